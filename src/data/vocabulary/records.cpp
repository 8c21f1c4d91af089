/*
 * Builds an item record from its key; ids outside the hero template range keep one star.
 */
#include "data/vocabulary/records.h"

#include "data/profile/user_profile.h"
#include "data/vocabulary/item_keys.h"

ItemPair::ItemPair(int id, int level, int positionKey)
    : itemType(static_cast<ItemType>(id)), itemId(id), itemLv(level), posKey(positionKey) {
  if (ItemKeys::IsHeroTemplate(id)) heroStar = UserProfile::GetHeroStar(id);
}
