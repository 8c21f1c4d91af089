// Finds the picture of an item, the frame of a rarity and the icon of an attack style.
#pragma once

#include "data/vocabulary/item_type.h"
#include "engine/ui/image.h"

// The colours of frames.
NAMED_ENUM(RarityTypeEnum, Bronze, White, Green, Blue, Purple, Gold, Red, Rainbow1, Rainbow2);

class QN_ImageManager : public engine::Component {
 public:
  using Picture = engine::Asset<engine::Sprite>;

  static void Describe(engine::Type<QN_ImageManager>& type);
  void Validate() const override;
  void OnCreate() override;

  // These give none when there is no such sprite; an Image with `preserveAspect` then shows nothing.
  // By item key or template key.
  static Picture GetItemImage(int prefabsKey);
  static Picture GetItemImage(ItemType item);
  static Picture GetResIconByType(ItemType /*type*/) { return GetItemImage(ItemType::Coin); }

  Picture GetRarityImage(RarityTypeEnum rank) const;
  Picture GetIconBG(RarityType rarity) const;
  Picture GetAtkTypeIcon(AtkType type) const;
  // Throws for Bronze, which has none.
  engine::Color GetRarityColor(RarityTypeEnum rarity) const { return rarityColors.at(rarity - 1); }
  // Also tints it. For grey alone, set the image's `grey`.
  void SetGrayImage(engine::Image& target, bool isGray) const;

  static inline engine::Ref<QN_ImageManager> instance;

  Picture coin;
  Picture star;
  std::vector<Picture> itemRarityBG;        // by RarityTypeEnum
  std::vector<Picture> rankIcon;            // None, then Common to Legendary
  std::vector<engine::Color> rarityColors;  // from White on
  engine::Color lightYellowColor = engine::kClear;
  engine::Color lightRedColor = engine::Color::FromBytes(255, 76, 76);
  engine::Color lightGrayColor = engine::Color::FromBytes(224, 224, 224);
  engine::Color mediumGrayColor = engine::Color::FromBytes(255, 76, 76);
  std::vector<Picture> attackTypeIcon;  // Melee to Tank
};
