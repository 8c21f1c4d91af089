/*
 * Checks which picture belongs to which item key, rarity or attack type, and how an item icon
 * shows it. Pictures are compared as loaded assets, and Named declares those that the game lacks,
 * so the rules for paths can be tested without artwork. The texts are set up before the icons,
 * because an icon takes its item's name from them.
 */
#include "engine/flat/draw_list.h"
#include "services/images/image_manager.h"
#include "services/images/item_icon.h"
#include "services/texts/game_language_manager.h"
#include "support/engine_test.h"

namespace {

using namespace engine;

class ImagesTest : public EngineTest {
 protected:
  ImagesTest() {
    MountGameAssets();
    GameLanguageManager::InitText();
    images = Instantiate<QN_ImageManager>("Prefabs/QN_ImageManager");
  }
  // A picture that the game lacks is declared on the spot.
  static Asset<Sprite> Named(const std::string& path) {
    // Pictures that exist are left as they are. A declared one is 40 by 20, and the width check
    // further down relies on that shape.
    if (!resources().Has(Sprite::kKind, "Sprite/" + path))
      AddContent("sprite Sprite/" + path + " size=40,20\n  rect");
    return resources().Load<Sprite>("Sprite/" + path);
  }

  Ref<QN_ImageManager> images;
};

TEST_F(ImagesTest, EveryKindOfKeyFindsItsFolder) {
  for (const int key : {1, 2, 3, 4, 5, 6, 1003, 1005, 1006}) EXPECT_TRUE(images->GetItemImage(key)) << key;
  // The folders do not follow simple ranges, and some keys are changed on the way: 1101 gets a 1
  // added, 8013 loses its last digit, and 10032 is used whole.
  const std::pair<int, const char*> cases[] = {
      {3, "RawItem/3"},          {4, "RawItem/4"},          {5, "ItemIcon/5"},
      {381, "RawItem/381"},      {801, "ItemIcon/801"},     {1006, "RawItem/1006"},
      {1007, "ItemIcon/1007"},   {1050, "RawItem/1050"},    {1101, "ItemIcon/11011"},
      {1120, "ItemIcon/1120"},   {1200, "RawItem/1200"},    {1201, "ItemIcon/1201"},
      {1250, "Monsters/1250"},   {1400, "ItemIcon/14001"},  {8013, "ItemIcon/801"},
      {10032, "ItemIcon/10032"}, {12011, "Monsters/12011"}, {70001, "Monsters/70001"},
      {70999, "Monsters/70999"}, {80002, "Weapon/80002"},
  };
  for (const auto& [key, path] : cases) {
    // This has to come before GetItemImage, which could not find a picture that is yet to be
    // declared.
    const Asset<Sprite> expected = Named(path);
    EXPECT_TRUE(images->GetItemImage(key) == expected) << key;
  }
  EXPECT_FALSE(images->GetItemImage(-7));
}

TEST_F(ImagesTest, ValuesOutsideAnEnumerationGetTheFallback) {
  EXPECT_TRUE(images->GetIconBG(RarityType(2)) == Named("UI/Slot/Rare"));
  EXPECT_TRUE(images->GetRarityImage(RarityTypeEnum(9)) == Named("Frame/Bronze"));
  EXPECT_TRUE(images->GetAtkTypeIcon(AtkType::None) == Named("AttackType/Melee"));
  // Tank has a picture of its own, which shows that Melee is not simply given to every value.
  EXPECT_TRUE(images->GetAtkTypeIcon(AtkType::Tank) == Named("AttackType/Tank"));
}

TEST_F(ImagesTest, AnItemIconShowsNameCountAndRarityAndSkipsThePartsItLacks) {
  const Ref<KY_ItemIcon> icon = Instantiate<KY_ItemIcon>("Prefabs/KY_ItemIcon");
  const std::pair<ItemType, std::string> cases[] = {{ItemType::Wood, "Uncommon"},
                                                    {ItemType::Hammer, "Rare"},
                                                    {ItemType::Steelbow, "Uncommon"},
                                                    {ItemType::HolyRing, "Legendary"}};
  for (const auto& [item, rarity] : cases) {
    icon->Setup(item, 12);
    EXPECT_TRUE(icon->Rare->sprite == Named("UI/Slot/" + rarity)) << item;
    EXPECT_EQ(icon->Name->text(), GameLanguageManager::GetText(item));
    EXPECT_EQ(icon->Value->text(), "12");
  }

  Named("ItemIcon/777");
  // Rare and Name are optional, and Setup must pass over them when they are null. With Width the
  // picture becomes 88 wide and keeps its shape: 88 * 20 / 40 = 44.
  icon->Rare = nullptr;
  icon->Name = nullptr;
  icon->ImageScaleType = ImageScaleMethod::Width;
  icon->Setup(777, 1);
  EXPECT_THAT(icon->Icon->transform().size(), IsNear(Vec2(88, 44)));
}

TEST_F(ImagesTest, AMissingPictureIsNotPaintedAsASquare) {
  const Ref<KY_ItemIcon> icon = Instantiate<KY_ItemIcon>("Prefabs/KY_ItemIcon");
  icon->Setup(-7, 1);
  DrawList list;
  // Without a sprite, Paint must add no vertices, or a plain rectangle would appear.
  icon->Icon->Paint(list);
  EXPECT_TRUE(list.vertices().empty());
}

}  // namespace
