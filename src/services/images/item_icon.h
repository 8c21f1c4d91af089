// Shows one item with its picture, name, count and rarity. Any of the four parts may be left unset.
#pragma once

#include "data/vocabulary/records.h"
#include "engine/ui/image.h"
#include "services/widgets/font_pro.h"

// What becomes of the icon's size: it stays, keeps only its width or its height, or is the sprite's own.
NAMED_ENUM(ImageScaleMethod, None, Width, Height, SetNative);

class KY_ItemIcon : public engine::Component {
 public:
  static void Describe(engine::Type<KY_ItemIcon>& type);

  void Setup(const GameItem& shown);
  void Setup(int type, int value) { Setup(GameItem(type, value)); }
  void refresh();
  const GameItem& GetItem() const { return item; }

  GameItem item;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Image> Rare;
  engine::Ref<FontPro> Name;
  engine::Ref<FontPro> Value;
  ImageScaleMethod ImageScaleType = ImageScaleMethod::None;

 private:
  void ShowPicture(engine::Asset<engine::Sprite> picture);
};
