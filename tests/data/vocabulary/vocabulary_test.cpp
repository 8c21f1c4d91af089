/*
 * Pins the text names of enumerations, the number keys made from items and positions, and the
 * stars a hero pair shows. Keys are turned both ways, so that encoding and decoding stay in step.
 */
#include "data/vocabulary/item_keys.h"
#include "support/profile_test.h"

using namespace engine;

namespace {

using Vocabulary = ProfileTest;

struct Chest : Component {
  static void Describe(Type<Chest>& type) { type.Field("holds", &Chest::holds); }
  ItemType holds = ItemType::None;
};

TEST_F(Vocabulary, EnumerationsKnowTheirNames) {
  EXPECT_EQ(NamesOf(ItemType{}).size(), 130u);
  EXPECT_TRUE(IsDefined<ItemType>(5));
  EXPECT_FALSE(IsDefined<ItemType>(1502));
  // After a comment in the list, a negative number, a number left to the compiler, no name at all.
  EXPECT_EQ(NameOf(ItemType::ArcherFox), "ArcherFox");
  EXPECT_EQ(NameOf(LanguageType::NoSetting), "NoSetting");
  EXPECT_EQ(NameOf(static_cast<UserIntMapId>(11154)), "Shop_Scroll_Pay");
  // A number without an enumerator comes back as its own digits.
  EXPECT_EQ(NameOf(static_cast<ItemType>(1502)), "1502");
  EXPECT_EQ(ErrorOf([] { ParseEnumerators("A = 1 << 2"); }), "`A = 1 << 2` needs a plain number");

  RegisterComponents<Chest>();
  EXPECT_EQ(Spawn("  Chest holds=Rock\n")->GetComponent<Chest>()->holds, 1005);
}

TEST_F(Vocabulary, TemplateKeysEncodeAndDecode) {
  // Most rows append the level as a digit: 1003 at level 1 is 10031. Ids 70005 and 80013 serve as
  // keys unchanged, so their level is lost and decodes as 1.
  const struct {
    int item, level, key, decodedLevel;
  } cases[] = {
      {3, 3, 33, 3},     {1003, 1, 10031, 1},  {1201, 9, 12019, 9},  {802, 9, 8028, 8},
      {808, 0, 8080, 0}, {70005, 7, 70005, 1}, {80013, 2, 80013, 1}, {71000, 2, 710002, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ItemKeys::GeneratePrefabKey(c.item, c.level), c.key);
    const ItemPair pair = ItemKeys::ConvertPrefabKeyToItemPair(c.key);
    EXPECT_THAT(pair, testing::FieldsAre(c.item, c.item, c.decodedLevel, 1, 0));
  }
  EXPECT_THAT(ItemKeys::ConvertPrefabKeyToItemPair(1003), testing::FieldsAre(1003, 1003, 1, 1, 0));
}

TEST_F(Vocabulary, PositionKeysRoundHalvesToEven) {
  // (-3 + 1000) * 10000 + (7 + 1000) = 9971007. The offset keeps small negative coordinates
  // positive.
  EXPECT_EQ(ItemKeys::ConvertVectorToPositionKey(-3, 7), 9971007);
  EXPECT_EQ(ItemKeys::ConvertPositionKeyToVector(9971007), Vec2(-3, 7));
  // x 2.5 becomes 2 and z -1.5 becomes -2, giving 1002 and 0998. The height plays no part.
  EXPECT_EQ(ItemKeys::ConvertVectorToPositionKey(Spawn("  position 2.5 9 -1.5\n")), 10020998);
}

TEST_F(Vocabulary, AHeroPairTakesItsStarsFromTheProfile) {
  EXPECT_EQ(ItemPair(ItemType::MagicianCat, 1).heroStar, 0);
  EXPECT_EQ(ItemPair(ItemType::Warrior, 3).heroStar, 1);

  GameItemStatus& hero = UserProfile::UpdateBuildingOrHeroLevel(ItemType::MagicianCat, 1);
  const struct {
    int star, starExp, shown;
  } cases[] = {{0, 1, 1}, {0, 2, 2}, {2, 7, 3}, {4, 7, 4}, {0, 159, 10}, {0, 9999, 11}};
  // The saved star is a floor: an experience of 7 shows 3 over a star of 2, but 4 over a star of
  // 4.
  for (const auto& c : cases) {
    hero.star = c.star;
    hero.starExp = c.starExp;
    EXPECT_EQ(ItemPair(ItemType::MagicianCat, 1).heroStar, c.shown) << c.starExp;
  }
}

}  // namespace
