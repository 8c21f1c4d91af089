/*
 * Checks that the map and the set keep insertion order, leave other entries in place when they
 * change, and copy deeply.
 */
#include "engine/core/ordered_map.h"

#include "support/engine_test.h"

using namespace engine;
using testing::ElementsAre;
using testing::Pair;

TEST(OrderedMap, KeepsOrderAndReferencesThroughChanges) {
  OrderedMap<int, std::string> map{{7, "seven"}, {3, "three"}, {5, "five"}};
  const std::string* five = &map.at(5);
  // operator[] adds each missing key. The 900 additions and removals must not move the entry for
  // 5, as callers may hold a pointer to it.
  for (int key = 100; key < 1000; ++key) map[key];
  for (int key = 100; key < 1000; ++key) map.erase(key);
  EXPECT_EQ(map.Find(5), five);

  // Inserting a key that is present returns false and keeps the old value. Only erasing 7 and
  // adding it again moves it to the end.
  EXPECT_FALSE(map.insert({3, "again"}));
  map.erase(7);
  map[7] = "last";
  EXPECT_THAT(map, ElementsAre(Pair(3, "three"), Pair(5, "five"), Pair(7, "last")));
  EXPECT_EQ(ErrorOf([&] { map.at(100); }), "no entry for the key 100");
}

TEST(OrderedMap, ACopyIsIndependent) {
  // The second 3 is dropped, and the first keeps its place.
  OrderedMap<std::string, OrderedSet<int>> original{{"a", {3, 1, 3, 2}}};
  auto copy = original;
  copy.at("a").erase(1);
  EXPECT_THAT(copy.at("a"), ElementsAre(3, 2));
  EXPECT_THAT(original.at("a"), ElementsAre(3, 1, 2));
}
