/*
 * Setup stores the item and refresh redraws every part that is set, so code that changes `item`
 * directly must call refresh itself. The picture comes from the image manager, the name from the
 * text utilities and the frame from RarityOf. ShowPicture then fits the picture as ImageScaleType
 * says.
 */
#include "services/images/item_icon.h"

#include "data/tables/equipment_table.h"
#include "data/vocabulary/item_keys.h"
#include "services/images/image_manager.h"
#include "services/lazy_utils.h"
#include "services/texts/text_utils.h"

using namespace engine;

namespace {

// An equipment rarity of 3 gives Common + 3 - 1, two steps above Common. Items outside the table
// have no rarity of their own and get a fixed one.
RarityType RarityOf(int item) {
  // The equipment table counts rarities from 1.
  if (const GameItemDetail* equipment = StaticItemData::GetItem(item))
    return static_cast<RarityType>(RarityType::Common + equipment->rarity - 1);
  return ItemKeys::CheckIfUpgradeItem(item) ? RarityType::Rare : RarityType::Fine;
}

}  // namespace

void KY_ItemIcon::Describe(Type<KY_ItemIcon>& type) {
  type.Field("Icon", &KY_ItemIcon::Icon)
      .Field("Rare", &KY_ItemIcon::Rare)
      .Field("Name", &KY_ItemIcon::Name)
      .Field("Value", &KY_ItemIcon::Value)
      .Field("ImageScaleType", &KY_ItemIcon::ImageScaleType);
}

void KY_ItemIcon::Setup(const GameItem& shown) {
  item = shown;
  refresh();
}

void KY_ItemIcon::refresh() {
  if (Icon) ShowPicture(QN_ImageManager::GetItemImage(item.itemId));
  if (Name) Name->SetText(GetTextUtils::GetText_Item(item.itemId));
  if (Value) {
    // A colour that a caller gave the count lasts only until the next refresh.
    Value->color = kWhite;
    Value->SetText(std::to_string(item.carryNumber));
  }
  // Unlike the picture, the frame needs the manager's instance to exist.
  if (Rare) Rare->sprite = QN_ImageManager::instance->GetIconBG(RarityOf(item.itemId));
}

void KY_ItemIcon::ShowPicture(Asset<Sprite> picture) {
  if (ImageScaleType == ImageScaleMethod::Width) return LazyUtils::SetImageByWidth(*Icon, std::move(picture));
  if (ImageScaleType == ImageScaleMethod::Height)
    return LazyUtils::SetImageByHeight(*Icon, std::move(picture));
  Icon->sprite = std::move(picture);
  // Comes after the sprite is set, since the native size is that of the current sprite.
  if (ImageScaleType == ImageScaleMethod::SetNative) Icon->SetNativeSize();
}
