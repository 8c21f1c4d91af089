#include "data/vocabulary/item_keys.h"

#include "engine/scene/component.h"

ItemPair ItemKeys::ConvertPrefabKeyToItemPair(int prefabKey) {
  const bool whole =
      IsHeroTemplate(prefabKey) || CheckIfHeroItem(prefabKey) || (prefabKey >= 1000 && prefabKey <= 1100);
  // Not through the constructor: a key says nothing of a hero's stars.
  ItemPair pair;
  pair.itemId = whole ? prefabKey : prefabKey / 10;
  pair.itemType = static_cast<ItemType>(pair.itemId);
  pair.itemLv = whole ? 1 : prefabKey % 10;
  return pair;
}

int ItemKeys::ConvertVectorToPositionKey(engine::Ref<engine::Object> object) {
  const engine::Vec3 position = object->transform().position();
  // An object that has flown far off must not overflow the key.
  const auto tile = [](float coordinate) { return std::clamp(engine::RoundToInt(coordinate), -1000, 8999); };
  return ConvertVectorToPositionKey(tile(position.x), tile(position.z));
}
