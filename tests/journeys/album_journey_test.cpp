/*
 * Plays the album through its tabs, cards and detail pages, and checks what is found, what is paid
 * for a first look, and what each page draws. AlbumDay writes a save whose itemAchieveMap holds a
 * mask of flags for each key, and the tests compare those masks, the coins and the cells on
 * screen. Helpers such as Page, TapCard and Back move through the book, while Card, Row and Box
 * reach the cells behind it. These cells live only as long as the book is open, so they are looked
 * up anew after each opening.
 */
#include "board/input/board_touch.h"
#include "data/tables/army_table.h"
#include "engine/content/resources.h"
#include "engine/core/format.h"
#include "engine/render/model_renderer.h"
#include "engine/scene/template.h"
#include "journeys/town_journey.h"
#include "meta/album/album.h"
#include "meta/album/album_pages.h"
#include "services/formulas/battle_stats.h"
#include "services/images/image_manager.h"

namespace {

using namespace engine;

// Flags are counted from the top bit down: flag 0 is bit 31, the sign bit, and flag 1 is bit 30.
// The shift binds tighter than the bar, so the second value has both bits set. A mask of 0 means
// entered but not found.
constexpr int kFound = INT_MIN;                   // flag 0
constexpr int kFoundAndPaid = INT_MIN | 1 << 30;  // flags 0 and 1

// Past the tutorial; the castle and the pier stand where a new game has them, and two twigs lie on (3, 0)
// and (3, 1). `found` holds album keys and their claim masks.
Json AlbumDay(std::initializer_list<std::pair<int, int>> found = {}) {
  Json setup = Json::Parse(R"({
    "introStep": 25, "userCoin": 500, "userLevel": 6,
    "gridMap": {"10050998": 8011, "10000998": 8081, "10031000": 10031, "10031001": 10031}})");
  // The record is written even when nothing is found, as an empty object. Troops and materials
  // have a key for each level, the id times ten plus the level (12502 is level 2 of 1250); heroes
  // use their bare id.
  Json& record = setup["itemAchieveMap"];
  record = Json::Parse("{}");
  for (const auto& [key, mask] : found) record[std::to_string(key)] = mask;
  return setup;
}

class AlbumJourneyTest : public TownJourneyTest {
 protected:
  enum class Look { unseen, seen, discovered };

  void Open() {
    // With the book already open its button is covered, and a tap on it would fail, so Page can be
    // called from either state.
    if (KY_Ablum::Instance) return;
    Play("tap AlbumButton");
    Play("wait 1");
  }
  void Page(std::string_view tab) {
    Open();
    Play(Format("tap {}", tab));
    Play("wait 0.5");
  }
  // Scrolls the page by touch until the control is in view.
  void Reveal(std::string_view name) {
    const Vec2 middle = screen().size() / 2.0f;
    for (const float way : {-150.0f, 150.0f}) {  // towards the end, then back to the top
      // At most six swipes go each way, and none once the control can be tapped. If it never comes
      // into view this ends without complaint, and the tap that follows reports the failure.
      for (int swipe = 0; swipe < 6 && !pilot->CanTap(name); ++swipe) {
        pilot->Swipe(middle - Vec2(0, way), middle + Vec2(0, way));
        pilot->Wait(1.5);  // until it rests, or the next touch only stops it
      }
    }
  }
  void TapCard(std::string_view name) {
    Reveal(name);
    Play(Format("tap {}", name));
    Play("wait 1");
  }
  // Back to the book from a detail page.
  void Back() {
    // Both detail pages have a CloseButton, so the path names the page. With neither open this
    // does nothing but wait, which lets loops call it before their first round as well.
    for (const char* page : {"UnitPage", "MatPage"}) {
      if (pilot->CanTap(Format("{}/Window/CloseButton", page)))
        Play(Format("tap {}/Window/CloseButton", page));
    }
    Play("wait 0.5");
  }
  static KY_Ablum& Album() { return *KY_Ablum::Instance; }
  // On a page of the grids, or a row of the recipes.
  static KY_AblumCell& Card(int itemId) {
    // The recipes are left out on purpose: a recipe and a troop's card carry the same itemId, 1250
    // for instance, and one search over both would not say which it found.
    KY_Ablum& album = Album();
    for (const auto* cells : {&album.hero_list, &album.unit_list, &album.unit_list_wall, &album.mat_list_res,
                              &album.mat_list_upg, &album.deco_list}) {
      if (KY_AblumCell* cell = Find(*cells, itemId)) return *cell;
    }
    // The result is a reference and cannot be empty, so a missing card throws and names the id.
    throw std::runtime_error(Format("no card of {}", itemId));
  }
  static KY_AblumCell& Row(int itemId) {
    if (KY_AblumCell* row = Find(Album().recipe_list, itemId)) return *row;
    throw std::runtime_error(Format("no recipe of {}", itemId));
  }
  static KY_AblumCell* Find(const std::vector<Ref<KY_AblumCell>>& cells, int itemId) {
    const auto found =
        std::ranges::find(cells, itemId, [](const Ref<KY_AblumCell>& cell) { return cell->itemId; });
    // The pointer is borrowed from the list, which keeps the cell alive; null means that no cell
    // has that id.
    return found == cells.end() ? nullptr : found->get();
  }
  // Levels count from 1 and the list from 0; a level without a box throws instead of reading past
  // the end.
  static KY_AblumCell& Box(int level) { return *Album().matCell_page->cell_list.at(level - 1); }
  static Look LookOf(const KY_AblumCell& cell) {
    const Color shade = cell.itemIcon->color;
    // Black is tested first, since an unseen icon is told by its colour whatever its transparency.
    // Of the coloured ones, a faded icon means found in part, such as two levels of three, and a
    // solid one found in full.
    if (shade.r == 0) return Look::unseen;
    return shade.a < 1 ? Look::seen : Look::discovered;
  }
  static bool CoinMark(const KY_AblumCell& cell) {
    return cell.newText->activeSelf() && cell.coinIcon->activeSelf();
  }
  // Asks for the whole chain of parents, so a part switched on inside a closed page does not count
  // as shown; nor does a part that is not there.
  static bool Shown(const Ref<Object>& part) { return part && part->activeInHierarchy(); }
  static bool Shown(const Component& part) { return part.object().activeInHierarchy(); }
  static int Mask(int key) { return profile().itemAchieveMap.Get(key); }
  static bool BoardHeld() { return !TouchCamera::instance->enabled() && BoardPicking::isStopClickDragItem; }
  static Asset<Model> ModelShown(const KY_Ablum_UnitCell& page) { return ModelOf(*page.stage); }
  static Asset<Model> ModelShown(const KY_Ablum_MatCell& page) { return ModelOf(*page.stage); }
  static Asset<Model> ModelOf(const KY_AblumStage& stage) {
    return stage.the3D->GetComponent<ModelRenderer>()->model();
  }
  static Asset<Model> BoardModel(int templateKey) {
    // The model is read from the template itself, without putting an item on the board. Inactive
    // children are searched as well, because the renderer may sit on a part that is switched off.
    return LoadTemplate(Format("DragItem/{}", templateKey))
        ->GetComponentInChildren<ModelRenderer>(Inactive::Include)
        ->model();
  }
};

TEST_F(AlbumJourneyTest, TheHudOpensItItsTabsShowEachPageAndItsExitGivesTheBoardBack) {
  Start({.profile = AlbumDay()});
  Play("tap AlbumButton");
  Play("wait 1");
  ASSERT_TRUE(KY_Ablum::Instance);
  EXPECT_FALSE(pilot->CanTap("ShopButton")) << "the HUD's groups stand aside";
  EXPECT_TRUE(BoardHeld());
  EXPECT_EQ(Album().high_title->text(), "Troops") << "it opens on the troops";

  // The order is that of the tabs, because the row's index also picks the icon at which the glow
  // must stand.
  const struct {
    const char* tab;
    const char* title;
    Ref<Object> KY_Ablum::*page;
    int card;  // one that the page shows; 0 for the first recipe
  } pages[] = {
      {"HeroTab", "Heroes", &KY_Ablum::hero_page, 70001},
      {"UnitTab", "Troops", &KY_Ablum::unit_page, 1300},
      {"MatTab", "Resources", &KY_Ablum::mat_page, 1400},
      {"DecoTab", "Buildings", &KY_Ablum::deco_page, 808},
      {"RecipeTab", "Recipes", &KY_Ablum::recipe_page, 0},
  };
  for (std::size_t n = 0; n < std::size(pages); ++n) {
    const auto& [tab, title, page, card] = pages[n];
    SCOPED_TRACE(tab);
    Play(Format("tap {}", tab));
    Play("wait 0.5");
    EXPECT_EQ(Album().high_title->text(), title);
    // All five pages are checked at every tab, so one left open behind the new one is caught.
    for (const auto& other : pages) EXPECT_EQ(Shown(Album().*other.page), other.page == page) << other.tab;
    EXPECT_TRUE(Shown(card ? Card(card) : Row(1250)));
    EXPECT_EQ(Album().low_highLight->transform().localPosition(),
              Album().low_iconPos.at(n)->transform().localPosition())
        << "the glow stands at the tab";
  }

  Play("tap CloseButton");
  Play("wait 1");
  EXPECT_FALSE(KY_Ablum::Instance);
  EXPECT_TRUE(pilot->CanTap("ShopButton"));
  EXPECT_FALSE(BoardHeld());
  // A merge is the proof that touches reach the board again: two twigs 10031 become one 10032 on
  // the second tile.
  Play("drag 3 0 3 1");
  Play("wait 1");
  EXPECT_EQ(profile().gridMap.Get(ItemKeys::ConvertVectorToPositionKey(3, 1)), 10032) << "the board is back";
}

TEST_F(AlbumJourneyTest, WhatThePlayerHasOwnedIsFoundAndTheRestStaysDarkAndShut) {
  // A save from before the album: a hero, a castle of level 3 and loot on the ship, with no record of them.
  Json setup = AlbumDay();
  setup["heroStatusMap"]["70003"] = Json::Parse(R"({"itemId": 70003, "level": 2})");
  setup["itemStatusMap"] = Json::Parse(R"({"801": {"itemId": 801, "level": 3}, "808": {"itemId": 808}})");
  setup["gridMap"]["10050998"] = 8013;
  Start({.profile = setup});
  Open();
  // The record is filled from what the player has: a castle of level 3 gives 8011, 8012 and 8013,
  // not just its present level, and the pier, whose status names no level, counts at level 1.
  for (const int key : {70003, 8011, 8012, 8013, 8081, 10031}) EXPECT_EQ(Mask(key), kFound) << key;

  Page("HeroTab");
  EXPECT_EQ(LookOf(Card(70003)), Look::discovered);
  EXPECT_TRUE(CoinMark(Card(70003)));
  for (const int hero : {70001, 70002, 70004, 70005, 70006}) {
    EXPECT_EQ(LookOf(Card(hero)), Look::unseen) << hero;
    EXPECT_FALSE(CoinMark(Card(hero))) << hero;
  }
  const int coins = profile().userCoin;
  Play("tap Cell70001");
  // The wait gives a page that opens wrongly the time to appear before it is looked for.
  Play("wait 0.5");
  EXPECT_FALSE(Shown(*Album().unitCell_page)) << "what was never owned opens nothing";
  EXPECT_EQ(profile().userCoin, coins);

  Page("UnitTab");
  for (const GameArmy& unit : KY_Ablum::lists().unit_data) {
    EXPECT_EQ(LookOf(Card(unit.armyId)), Look::unseen) << unit.armyId;
    for (int level = 1; level <= 3; ++level) {
      // Find tells a key that is missing from one that holds 0, which the plain mask does not
      // show. Opening the page must enter each level, 12501 to 12503 for troop 1250, without
      // marking it found.
      const int* mask = profile().itemAchieveMap.Find(unit.armyId * 10 + level);
      EXPECT_TRUE(mask && *mask == 0) << "looked at, and so entered: " << unit.armyId * 10 + level;
    }
  }
  EXPECT_TRUE(profile().itemAchieveMap.contains(13001));
  EXPECT_FALSE(profile().itemAchieveMap.contains(13002)) << "a wall has one level";
  Play("tap Cell1250");
  Play("wait 0.5");
  EXPECT_FALSE(Shown(*Album().unitCell_page));

  Page("DecoTab");
  EXPECT_EQ(LookOf(Card(801)), Look::discovered);
  // Opening a building pays nothing by itself, so its card carries a dot, not coins, while levels
  // inside are still unpaid.
  EXPECT_TRUE(Shown(Card(801).redDot)) << "its levels pay in its detail page";
  EXPECT_FALSE(Shown(Card(802).redDot));
  EXPECT_EQ(LookOf(Card(802)), Look::unseen);

  // What play brings is found as it comes: two hammers of the first level make one of the second.
  Play("tap CloseButton");
  Play("wait 1");
  // Checked before the merge, so that the mark seen afterwards can only come from making the
  // second hammer.
  EXPECT_EQ(Mask(14002), 0);
  Play("drag -3 -3 -2 -3");
  Play("wait 1");
  ASSERT_EQ(profile().gridMap.Get(ItemKeys::ConvertVectorToPositionKey(-2, -3)), 14002);
  EXPECT_EQ(Mask(14002), kFound);
}

TEST_F(AlbumJourneyTest, FirstViewCoinsArePaidOnceSavedAtOnceAndNotAgainAfterARestart) {
  Start({.profile = AlbumDay({{12501, kFound},
                              {12502, kFound},
                              {70001, kFound},
                              {13001, kFound},
                              {10031, kFound},
                              {10032, kFoundAndPaid},
                              {10033, kFound},
                              {8018, kFound}})});
  // The order matters, since each tap changes what the next can pay. Cell1250 pays 5 for each of
  // its two found levels, 10 in all, then nothing. Key 8018 pays at whichever of the castle's
  // boxes 8, 9 and 10 is tapped first, here the ninth, and leaves 0 for the other two.
  const struct {
    const char* tab;  // none: on the page already open
    const char* tap;
    int coins;
  } taps[] = {
      {"UnitTab", "Cell1250", 10},  // levels 1 and 2, one flight each
      {"UnitTab", "Cell1250", 0},
      {"UnitTab", "Cell1300", 5},  // the one level of a wall
      {"HeroTab", "Cell70001", 100},
      {"MatTab", "Cell1003", 0},  // opening a material pays nothing until a box is tapped
      {nullptr, "Level1", 5},
      {nullptr, "Level2", 0},  // paid before
      {nullptr, "Level3", 5},
      {nullptr, "Level4", 0},  // never found
      {nullptr, "Level1", 0},
      {"DecoTab", "Cell801", 0},
      {nullptr, "Level9", 5},  // a castle's levels past 8 share the key of level 8
      {nullptr, "Level10", 0},
      {nullptr, "Level8", 0},
  };
  const auto play = [&](bool again) {
    for (const auto& [tab, tap, coins] : taps) {
      SCOPED_TRACE(Format("{} {}{}", tab ? tab : "", tap, again ? ", restarted" : ""));
      // A row with a tab first leaves any detail page and turns to its own page; a row without one
      // taps a box in the page that the row before it opened.
      if (tab) {
        Back();
        Page(tab);
      }
      Reveal(tap);
      const int before = profile().userCoin;
      // Each tap is doubled, so the amounts also show that a quick second tap is not paid.
      DoubleTap(tap);
      Play("wait 1");
      EXPECT_EQ(profile().userCoin - before, again ? 0 : coins);
      // Compared on every row, also where nothing is paid: the stored coins may never lag behind
      // the live ones.
      EXPECT_EQ(saved()->userCoin, profile().userCoin) << "saved at once";
    }
  };
  Open();
  EXPECT_EQ(LookOf(Card(1250)), Look::seen) << "two levels of three";
  EXPECT_TRUE(CoinMark(Card(1250)));
  play(false);
  Back();
  Page("UnitTab");
  // Looking takes the coin mark away but does not finish the card: level 3 of 1250 is still not
  // found, so it stays faded.
  EXPECT_EQ(LookOf(Card(1250)), Look::seen);
  EXPECT_FALSE(CoinMark(Card(1250)));
  EXPECT_EQ(LookOf(Card(1300)), Look::discovered) << "a wall with its one level found is whole";
  EXPECT_EQ(Mask(12503), 0);
  Page("MatTab");
  Play("tap Cell1003");
  Play("wait 1");
  EXPECT_EQ(LookOf(Box(1)), Look::discovered);
  EXPECT_EQ(LookOf(Box(3)), Look::discovered);
  EXPECT_EQ(LookOf(Box(4)), Look::unseen);

  Play("quit");
  pilot.reset();
  // No profile is given, so the paid flags come from the save; the second round then expects 0 at
  // each tap that paid before.
  Start();
  play(true);
}

TEST_F(AlbumJourneyTest, ARecipeShowsWhatMakesItAndOpensFromThePlayerLevelOnItsLabel) {
  Start({.profile = AlbumDay({{12501, kFound}})});
  Page("RecipeTab");
  // The stage on a label is the player level that opens it. At level 6, stage 6 is the last one
  // open and stage 7 the first one shut, so the limit itself is tested on both sides.
  const struct {
    int unit;
    const char* label;
    bool open;
    int first, second;
  } rows[] = {
      {1250, "Stage 1", true, ItemType::Villager, ItemType::Rod},
      {1254, "Stage 5", true, ItemType::Villager, ItemType::Sword},  // 1101 + 4 would be the bow
      {1255, "Stage 6", true, ItemType::Birdman, ItemType::Bow},     // and 1101 + 5 the sword
      {1256, "Stage 7", false, 0, 0},                                // above the player's level 6
  };
  for (const auto& [unit, label, open, first, second] : rows) {
    SCOPED_TRACE(unit);
    const KY_AblumCell& row = Row(unit);
    EXPECT_EQ(row.levelid->text(), label);
    EXPECT_EQ(Shown(row.lockIcon), !open);
    EXPECT_EQ(Shown(*row.itemIcon), open);
    // A shut row must not give its ingredients away: both pictures are the same unknown sign, and
    // the troop's icon is hidden.
    EXPECT_EQ(row.mat1->sprite,
              open ? QN_ImageManager::GetItemImage(first) : resources().Load<Sprite>("Sprite/Album/Unknown"));
    EXPECT_EQ(row.mat2->sprite, open ? QN_ImageManager::GetItemImage(second)
                                     : resources().Load<Sprite>("Sprite/Album/Unknown"));
  }
  // Every open row draws both ingredients and the troop, whatever the lookups above agree on.
  for (const Ref<KY_AblumCell>& row : Album().recipe_list) {
    if (Shown(row->lockIcon)) continue;
    SCOPED_TRACE(row->itemId);
    // Two lookups that both find no picture would compare as equal above, so here the pictures
    // themselves must exist.
    EXPECT_TRUE(row->mat1->sprite && row->mat2->sprite && row->itemIcon->sprite);
  }
  const int coins = profile().userCoin;
  // An open recipe is not enough to see the troop's page: 1250 has level 1 found and opens, while
  // 1251, open by level too, was never owned.
  Play("tap Recipe1250");
  Play("wait 1");
  EXPECT_TRUE(Shown(*Album().unitCell_page));
  EXPECT_EQ(Album().unitCell_page->itemId, 1250);
  EXPECT_EQ(profile().userCoin, coins) << "a recipe pays nothing";
  Back();
  Play("tap Recipe1251");
  Play("wait 1");
  EXPECT_FALSE(Shown(*Album().unitCell_page)) << "a troop never owned stays shut";
}

TEST_F(AlbumJourneyTest, TheUnitPageShowsTheFiguresTiersAndStarsOfEachKind) {
  Json setup = AlbumDay({{12521, kFound}, {12511, kFound}, {13011, kFound}, {70001, kFound}});
  // The hero is stored at level 4 with 8 star points, which the page must show as three stars.
  setup["heroStatusMap"]["70001"] = Json::Parse(R"({"itemId": 70001, "level": 4, "starExp": 8})");
  Start({.profile = setup});
  using Box = Ref<Object> KY_Ablum_UnitCell::*;
  const struct {
    const char* tab;
    int id;
    std::vector<Box> boxes;
    bool tiers;
    int stars;
    bool rightArrow;
  } kinds[] = {
      // No range, so its armour.
      {"UnitTab",
       1252,
       {&KY_Ablum_UnitCell::damage_box, &KY_Ablum_UnitCell::health_box, &KY_Ablum_UnitCell::speed_box,
        &KY_Ablum_UnitCell::armor_box},
       true,
       0,
       true},
      {"UnitTab",
       1251,
       {&KY_Ablum_UnitCell::damage_box, &KY_Ablum_UnitCell::health_box, &KY_Ablum_UnitCell::speed_box,
        &KY_Ablum_UnitCell::range_box},
       true,
       0,
       true},
      // A wall that does not attack or walk; it has no tiers.
      {"UnitTab", 1301, {&KY_Ablum_UnitCell::health_box, &KY_Ablum_UnitCell::range_box}, false, 0, false},
      {"HeroTab",
       70001,
       {&KY_Ablum_UnitCell::damage_box, &KY_Ablum_UnitCell::health_box, &KY_Ablum_UnitCell::speed_box,
        &KY_Ablum_UnitCell::range_box},
       false,
       3,
       false},
  };
  const Box all[] = {&KY_Ablum_UnitCell::damage_box, &KY_Ablum_UnitCell::health_box,
                     &KY_Ablum_UnitCell::speed_box, &KY_Ablum_UnitCell::range_box,
                     &KY_Ablum_UnitCell::armor_box};
  // The hero comes last in the list, and the check of his health after the loop relies on his page
  // still being open.
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.id);
    Back();
    Page(kind.tab);
    TapCard(Format("Cell{}", kind.id));
    const KY_Ablum_UnitCell& page = *Album().unitCell_page;
    ASSERT_TRUE(Shown(page));
    // Works both ways: a box in the list must be shown and one outside it must not, so an extra
    // figure fails as much as a missing one.
    for (const Box box : all) EXPECT_EQ(Shown(page.*box), std::ranges::count(kind.boxes, box) == 1);
    EXPECT_EQ(Shown(page.tier_page), kind.tiers);
    EXPECT_EQ(Shown(page.star_page), kind.stars > 0);
    EXPECT_EQ(std::ranges::count_if(page.star_icon, [](const Ref<Object>& star) { return Shown(star); }),
              kind.stars);
    EXPECT_FALSE(Shown(page.arrow_left));
    EXPECT_EQ(Shown(page.arrow_right), kind.rightArrow);
    EXPECT_EQ(ModelShown(page), BoardModel(ItemKeys::GeneratePrefabKey(kind.id, 1)));
  }
  const GameArmy& fox = StaticArmyData::armyMap.at(70001);
  // Level 4 and three stars go into the formula; a page that used level 1 or left the stars out
  // would show another number.
  EXPECT_EQ(Album().unitCell_page->health_value->text(), std::to_string(BattleUitls::CalHpArmy(4, 3, fox)))
      << "the hero's own level and stars";

  // Through the tiers of the wooden target.
  Back();
  Page("UnitTab");
  TapCard("Cell1252");
  const KY_Ablum_UnitCell& page = *Album().unitCell_page;
  const GameArmy& target = StaticArmyData::armyMap.at(1252);
  EXPECT_EQ(page.armor_value->text(), std::to_string(BattleUitls::CalArmorArmy(1, 1, target)));
  // The walk goes 1, 2, 3 and back to 1, so each end is reached once: the right arrow is gone at
  // tier 3 and the left one at tier 1. Only tier 1 was ever found, yet the others can be looked
  // at.
  for (const auto& [tap, tier, left, right] : {std::tuple{"Next", 2, true, true},
                                               {"Next", 3, true, false},
                                               {"Back", 2, true, true},
                                               {"Back", 1, false, true}}) {
    SCOPED_TRACE(tier);
    Play(Format("tap {}", tap));
    Play("wait 0.3");
    EXPECT_EQ(page.nowTier, tier);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(Shown(page.tier_icon.at(n - 1)), n == tier);
    EXPECT_EQ(Shown(page.arrow_left), left);
    EXPECT_EQ(Shown(page.arrow_right), right);
    EXPECT_EQ(page.health_value->text(), std::to_string(BattleUitls::CalHpArmy(1, tier, target)));
    // Figures and model have to change together; the tier is the last digit of the key, so tier 3
    // shows the model of 12523.
    EXPECT_EQ(ModelShown(page), BoardModel(12520 + tier));
  }

  // A finger across the model turns it about the vertical.
  const float yaw = page.stage->the3D->transform().localEulerAngles().y;
  const VisibleControl* view = nullptr;
  // The list is kept in a variable of its own because view points into it and is still used after
  // the loop.
  const std::vector<VisibleControl> controls = VisibleControls();
  for (const VisibleControl& control : controls) {
    if (control.object->path().ends_with("UnitPage/Window/View/Model")) view = &control;
  }
  ASSERT_TRUE(view);
  // The control's height is measured from the opposite edge to the one that touches use, so y is
  // turned over before the swipe.
  const Vec2 middle(view->rect.center().x, screen().height() - view->rect.center().y);
  pilot->Swipe(middle - Vec2(100, 0), middle + Vec2(100, 0));
  // Only the size of the turn is checked, not its direction, and it must be clearly more than
  // rounding.
  EXPECT_GT(std::abs(page.stage->the3D->transform().localEulerAngles().y - yaw), 5);
}

TEST_F(AlbumJourneyTest, TheMaterialPageHasABoxForEachLevelWithTheArrowOnToTheNext) {
  Start({.profile = AlbumDay({{8051, kFound}, {10031, kFound}, {14001, kFound}})});
  const struct {
    const char* tab;
    int id;
    int levels;
    bool counted;  // resources show what each level is worth
  } pages[] = {
      {"DecoTab", 805, 5, false},  // the fort
      {"MatTab", 1003, 8, true},
      {"MatTab", 1400, 8, false},
      {"DecoTab", 801, 10, false},
  };
  for (const auto& [tab, id, levels, counted] : pages) {
    SCOPED_TRACE(id);
    Back();
    Page(tab);
    Play(Format("tap Cell{}", id));
    Play("wait 1");
    const KY_Ablum_MatCell& page = *Album().matCell_page;
    ASSERT_TRUE(Shown(page));
    EXPECT_EQ(ModelShown(page), BoardModel(ItemKeys::GeneratePrefabKey(id, 1)));
    // The page has a fixed set of boxes that all items share, so moving from 1400 with eight
    // levels to 805 with five, or back, must also hide or show the rest.
    for (int level = 1; level <= KY_Ablum_MatCell::kBoxes; ++level) {
      const KY_AblumCell& box = Box(level);
      EXPECT_EQ(Shown(box), level <= levels) << level;
      if (level > levels) continue;
      // The arrow leads to the next level, so the last box has none: the fort with five levels has
      // arrows on 1 to 4.
      EXPECT_EQ(Shown(box.redDot), level < levels) << "the arrow of " << level;
      EXPECT_EQ(Shown(*box.value), counted) << level;
    }
  }
  // The castle was the last page of the loop and is still open here. Its levels 9 and 10 have no
  // keys of their own and stop at that of level 8.
  EXPECT_EQ(Box(9).LevelKey(), 8018);
  EXPECT_EQ(Box(10).LevelKey(), 8018);

  // A level found but not yet looked at stays dark until its box is tapped.
  Back();
  Page("MatTab");
  Play("tap Cell1003");
  Play("wait 1");
  EXPECT_EQ(Box(1).value->text(), "x?");
  EXPECT_TRUE(CoinMark(Box(1)));
  Play("tap Level1");
  Play("wait 0.5");
  EXPECT_EQ(Box(1).value->text(), "x1");
  EXPECT_EQ(Box(1).name->text(), "Twig");
  EXPECT_FALSE(CoinMark(Box(1)));
  // A level never found can still be picked to see its model, but the tap does not reveal its
  // worth, unlike that on level 1.
  Play("tap Level5");
  Play("wait 0.5");
  EXPECT_EQ(ModelShown(*Album().matCell_page), BoardModel(10035));
  EXPECT_EQ(Box(5).value->text(), "x?") << "never found";
}

}  // namespace
