/*
 * Most pictures are loaded by path, as `Sprite/<folder>/<number>`, where the range that a key
 * falls in picks the folder. Star and Coin, the frames and the small icons come instead from
 * fields that the scene fills in through Describe. So the static lookups work mostly without an
 * instance, while the others need one. Validate fixes the lengths of three lists, on which the
 * index arithmetic of the getters relies.
 */
#include "services/images/image_manager.h"

#include "data/vocabulary/item_keys.h"
#include "engine/content/resources.h"

using namespace engine;

namespace {

// Both ends belong to the range.
constexpr bool Within(int key, int first, int last) { return key >= first && key <= last; }

Asset<Sprite> LoadSprite(std::string_view folder, int number) {
  return resources().Load<Sprite>(Format("Sprite/{}/{}", folder, number));
}

}  // namespace

void QN_ImageManager::Describe(Type<QN_ImageManager>& type) {
  type.Field("coin", &QN_ImageManager::coin)
      .Field("star", &QN_ImageManager::star)
      .Field("itemRarityBG", &QN_ImageManager::itemRarityBG)
      .Field("rankIcon", &QN_ImageManager::rankIcon)
      .Field("rarityColors", &QN_ImageManager::rarityColors)
      .Field("lightYellowColor", &QN_ImageManager::lightYellowColor)
      .Field("lightRedColor", &QN_ImageManager::lightRedColor)
      .Field("lightGrayColor", &QN_ImageManager::lightGrayColor)
      .Field("mediumGrayColor", &QN_ImageManager::mediumGrayColor)
      .Field("attackTypeIcon", &QN_ImageManager::attackTypeIcon);
}

// The getters index these lists by enum value, so a short list would make `at` throw in the middle
// of play.
void QN_ImageManager::Validate() const {
  if (itemRarityBG.size() != 9 || rankIcon.size() != 6 || attackTypeIcon.size() != 5)
    throw std::runtime_error("it needs 9 `itemRarityBG`, 6 `rankIcon` and 5 `attackTypeIcon`");
}

void QN_ImageManager::OnCreate() {
  // The first manager stays the instance; a later one does not replace it.
  if (!instance) instance = this;
}

// Named item types are sorted out first, because some of them may lie inside the number ranges
// tested below.
Asset<Sprite> QN_ImageManager::GetItemImage(int prefabsKey) {
  const bool isSpell = Within(prefabsKey, 380, 384);
  const bool isTroop = Within(prefabsKey, 12000, 12999);
  const bool isBuilding = Within(prefabsKey, 8000, 8200);
  if (IsDefined<ItemType>(prefabsKey)) return GetItemImage(static_cast<ItemType>(prefabsKey));
  if (isSpell || Within(prefabsKey, 1000, 1100)) return LoadSprite("RawItem", prefabsKey);
  if (isTroop || ItemKeys::CheckIfHero(prefabsKey)) return LoadSprite("Monsters", prefabsKey);
  // Ten neighbouring building keys share one picture: 8015 gives 8015 / 10 = 801, so
  // `Sprite/ItemIcon/801`.
  return LoadSprite("ItemIcon", isBuilding ? prefabsKey / 10 : prefabsKey);
}

Asset<Sprite> QN_ImageManager::GetItemImage(ItemType item) {
  using enum ItemType;
  // Star and Coin are the two items whose picture depends on the instance. Before it exists they
  // have none.
  if (item == Star) return instance ? instance->star : nullptr;
  if (item == Coin) return instance ? instance->coin : nullptr;
  if (item == Box || item == Gem || item == Villager || Within(item, CoinPack, Soul))
    return LoadSprite("RawItem", item);
  if (ItemKeys::CheckIfHero(item) || ItemKeys::CheckIfFriendlyUnit(item)) return LoadSprite("Monsters", item);
  if (ItemKeys::CheckIfHeroItem(item)) return LoadSprite("Weapon", item);
  // Materials and tools are shown at their first level.
  const bool hasLevels = Within(item, 1100, 1151) || Within(item, Hammer, Scroll);
  // The level is appended as a last digit, so 1100 becomes 1100 * 10 + 1 = 11001.
  return LoadSprite("ItemIcon", hasLevels ? item * 10 + 1 : item);
}

// A value outside the enum gets the Bronze frame instead of an exception.
Asset<Sprite> QN_ImageManager::GetRarityImage(RarityTypeEnum rank) const {
  return itemRarityBG.at(IsDefined<RarityTypeEnum>(rank) ? rank : RarityTypeEnum::Bronze);
}

Asset<Sprite> QN_ImageManager::GetIconBG(RarityType rarity) const {
  if (rarity == RarityType::None) return rankIcon.at(0);
  // Slot 0 belongs to None, so Common lands at 1 + Common - Common = 1 and the rest follow. An
  // undefined rarity is drawn as Rare.
  return rankIcon.at(1 + (IsDefined<RarityType>(rarity) ? rarity : RarityType::Rare) - RarityType::Common);
}

Asset<Sprite> QN_ImageManager::GetAtkTypeIcon(AtkType type) const {
  // A type outside Melee to Tank falls back to the first icon, that of Melee.
  return attackTypeIcon.at(Within(type, AtkType::Melee, AtkType::Tank) ? type - AtkType::Melee : 0);
}

void QN_ImageManager::SetGrayImage(Image& target, bool isGray) const {
  target.grey = isGray;
  // Turning grey off sets the tint to white, so a colour that the image had before is not
  // restored.
  target.color = isGray ? mediumGrayColor : kWhite;
}
