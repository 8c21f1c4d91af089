/*
 * Fills the album popup, with pages for heroes, units, materials, buildings and merge recipes, and
 * pays coins for new finds. Setup builds the lists once a run, records what the player already
 * owns, then opens the unit page. A change of page runs ShowPage, refresh and FillPage, which
 * reuse the cells made earlier. Cells read their state from AlbumRecord or, for recipes, from the
 * player's level, and hand taps to OnClickCell. That pays for heroes and units, saving before the
 * coins fly, and opens the details. Record keys join item and level, except for heroes, which go
 * by bare id.
 */
#include "meta/album/album.h"

#include "board/items/merge_rules.h"
#include "data/profile/album_record.h"
#include "data/save/save_data_manager.h"
#include "engine/content/resources.h"
#include "engine/core/format.h"
#include "engine/core/run_state.h"
#include "engine/render/camera.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "hud/overlay/open_over_hud.h"
#include "hud/overlay/overlay_game_ui.h"
#include "meta/album/album_pages.h"
#include "services/common_util.h"
#include "services/images/image_manager.h"
#include "services/texts/game_language_manager.h"
#include "services/texts/text_utils.h"

using namespace engine;

namespace {

constexpr std::string_view kTemplate = "Prefabs/KY_Ablum";
constexpr std::string_view kFlyingCoin = "Prefabs/FlyObj_Coin";
constexpr int kPageTitleText = 415;  // then one for each page, in the order of pageType
constexpr int kRecipeLevelText = 405;
constexpr int kMaterialLevels = 8;
constexpr std::string_view kUnknownPicture = "Sprite/Album/Unknown";

// Unseen pictures are dark shapes; what was seen on a level or two is pale.
const Color kUnseen = Color::FromBytes(0, 0, 0, 180);
const Color kSeen = Color::FromBytes(255, 255, 255, 160);

UserProfile& Profile() { return SaveDataManager::GetProfile(); }

void Show(const Ref<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Say(const Ref<FontPro>& label, std::string_view text) {
  if (label) label->SetText(text);
}

// Units have three levels; walls only one, which the album so counts as the whole wall.
int UnitLevels(int unit) { return std::clamp(MergeRuleEngine::MaxLevelOf(unit), 1, 3); }

// A building without a row in the table counts as having one level, so the loops over levels still
// look at level 1.
int BuildingLevels(int building) {
  const GameBuilding* row = StaticBuildingData::buildingMap.Find(building);
  return row ? row->maxLevel : 1;
}

// The levels of an entry that the album keeps, from 1.
int LevelsOf(int itemId, KY_Ablum::pageType page) {
  using enum KY_Ablum::pageType;
  // A recipe has the levels of the unit it produces, because its entry opens on the same finds as
  // that unit's.
  switch (page) {
    case hero: return 1;
    case unit:
    case recipe: return UnitLevels(itemId);
    case mat: return kMaterialLevels;
    case deco: return BuildingLevels(itemId);
  }
  return 1;
}

// Levels start at 1 here, while cells store an index from 0; callers add the 1 themselves.
int KeyAt(int itemId, int level) { return CommonUtil::GeneratePrefabKey(itemId, level); }

bool AnyDiscovered(int itemId, int levels) {
  bool any = false;
  // Every level is looked up, as the album enters each key it looks at.
  for (int level = 1; level <= levels; ++level) any |= AlbumRecord::IsDiscovered(KeyAt(itemId, level));
  return any;
}

}  // namespace

// A cell

void KY_AblumCell::Describe(Type<KY_AblumCell>& type) {
  type.Field("itemPage", &KY_AblumCell::itemPage)
      .Field("emptyPage", &KY_AblumCell::emptyPage)
      .Field("itemIcon", &KY_AblumCell::itemIcon)
      .Field("button", &KY_AblumCell::button)
      .Field("redDot", &KY_AblumCell::redDot)
      .Field("value", &KY_AblumCell::value)
      .Field("newText", &KY_AblumCell::newText)
      .Field("coinIcon", &KY_AblumCell::coinIcon)
      .Field("frame", &KY_AblumCell::frame)
      .Field("levelid", &KY_AblumCell::levelid)
      .Field("mat1", &KY_AblumCell::mat1)
      .Field("mat2", &KY_AblumCell::mat2)
      .Field("name", &KY_AblumCell::name)
      .Field("lockIcon", &KY_AblumCell::lockIcon)
      .Operation("OnClickThis", &KY_AblumCell::OnClickThis);
}

// What index means depends on the mode: the place in the list for most cells, the level less one
// for the level boxes, and for a recipe also the player level that opens it, less one. The button
// is switched on again because the cell may have served as a filler before.
void KY_AblumCell::Setup(cellmode cellMode, int index, int id) {
  itemId = id;
  sortId = index;
  mode = cellMode;
  if (button) button->SetInteractable(true);
  refresh();
}

void KY_AblumCell::Setup_Hero(int index, const GameArmy& hero) { Setup(cellmode::hero, index, hero.armyId); }
void KY_AblumCell::Setup_Unit(int index, const GameArmy& unit) { Setup(cellmode::unit, index, unit.armyId); }
void KY_AblumCell::Setup_Mat(int index, int itemType) { Setup(cellmode::mat, index, itemType); }
void KY_AblumCell::Setup_Deco(int index, const GameBuilding& building) {
  Setup(cellmode::deco, index, building.buildingItemKey);
}
void KY_AblumCell::Setup_Recipe(int index, const GameArmy& unit) {
  Setup(cellmode::recipe, index, unit.armyId);
}
void KY_AblumCell::Setup_MatCell(int levelIndex, int itemType) {
  Setup(cellmode::matcell, levelIndex, itemType);
}
void KY_AblumCell::Setup_DecoCell(int levelIndex, int building) {
  Setup(cellmode::decocell, levelIndex, building);
}

// A filler keeps its place in the grid but takes no taps. It skips refresh, so its mode and id
// mean nothing until a later Setup turns it into a real cell.
void KY_AblumCell::Setup_Empty() {
  Show(itemPage, false);
  Show(emptyPage, true);
  clickAction = nullptr;
  if (button) button->SetInteractable(false);
}

// Holds only for level boxes, where sortId is the level less one: sortId 2 gives the key of level
// 3. In the other modes sortId is a place in a list.
int KY_AblumCell::LevelKey() const { return KeyAt(itemId, sortId + 1); }

// Works from the stored id, index and mode alone, so it can be called again after a payment. The
// branches reset the marks they use before setting them, since a reused cell still carries its old
// ones.
void KY_AblumCell::refresh() {
  ShowIcon();
  Show(itemPage, true);
  Show(emptyPage, false);
  switch (mode) {
    case cellmode::hero:
      ShowLook(Look::unseen);
      SetDot(false);
      SetCanCoin(false);
      // The bare id is the record key here, though the picture above was looked up with the key of
      // level 1. A hero is either dark or in full colour, never pale.
      if (AlbumRecord::IsDiscovered(itemId)) {
        ShowLook(Look::discovered);
        SetCanCoin(!AlbumRecord::CoinsTaken(itemId));
      }
      return;
    case cellmode::unit: return RefreshUnit();
    case cellmode::mat: return RefreshLevels(kMaterialLevels);
    case cellmode::deco: return RefreshLevels(BuildingLevels(itemId));
    case cellmode::recipe: return RefreshRecipe();
    case cellmode::matcell:
    case cellmode::decocell: return RefreshLevelBox();
  }
}

// The coin mark appears if at least one found level is unpaid; the look depends on how many are
// found. With three levels, finding 1 and 3 leaves the picture pale, and finding 2 as well gives
// full colour. A wall has a single level, so its first find goes straight to full colour.
void KY_AblumCell::RefreshUnit() {
  ShowLook(Look::unseen);
  SetDot(false);
  SetCanCoin(false);
  const int levels = UnitLevels(itemId);
  int seen = 0;
  for (int level = 1; level <= levels; ++level) {
    const int key = KeyAt(itemId, level);
    if (!AlbumRecord::IsDiscovered(key)) continue;
    ++seen;
    ShowLook(Look::seen);
    if (!AlbumRecord::CoinsTaken(key)) SetCanCoin(true);
  }
  if (seen == levels) ShowLook(Look::discovered);
}

// One found level is enough for full colour here, unlike for units. Unpaid finds raise the red dot
// instead of the coin mark, because a tap on this cell only opens the page of levels and pays
// nothing itself.
void KY_AblumCell::RefreshLevels(int levels) {
  ShowLook(Look::unseen);
  SetCanCoin(false);
  SetDot(false);
  for (int level = 1; level <= levels; ++level) {
    const int key = KeyAt(itemId, level);
    if (!AlbumRecord::IsDiscovered(key)) continue;
    ShowLook(Look::discovered);
    if (!AlbumRecord::CoinsTaken(key)) SetDot(true);
  }
}

// Name and amount are written before ShowLook on purpose: for a level not yet found or not yet
// paid it replaces them with \"-\" and \"x?\". Written afterwards, they would give away what the
// dark picture hides.
void KY_AblumCell::RefreshLevelBox() {
  const int key = LevelKey();
  Say(name, GetTextUtils::GetItemName(key));
  // Only resources have an amount to show; for upgrade items and buildings the label is switched
  // off.
  const bool counted = mode == cellmode::matcell && CommonUtil::CheckIfResource(itemId);
  if (value) {
    value->object().SetActive(counted);
    if (counted)
      value->SetText(
          Format("x{}", CommonUtil::CalItemValueByTypeAndLv(static_cast<ItemType>(itemId), sortId + 1)));
  }
  // One lookup serves both questions, found and paid, as two bits of the same mask.
  const int mask = AlbumRecord::Mask(key);
  const bool discovered = Bitwise::IsTrue(AlbumRecord::kDiscovered, mask);
  const bool paid = Bitwise::IsTrue(AlbumRecord::kCoinsTaken, mask);
  // Until its box is tapped, a level that was found stays dark under its coin mark.
  SetCanCoin(discovered && !paid);
  ShowLook(discovered && paid ? Look::discovered : Look::unseen);
  deselected();
}

// This branch never calls ShowLook, so the icon keeps its colour; a locked recipe hides its icon
// and name instead of darkening them.
void KY_AblumCell::RefreshRecipe() {
  Say(levelid, Format("{} {}", GameLanguageManager::GetText(kRecipeLevelText), sortId + 1));
  SetDot(false);
  SetCanCoin(false);
  // The place in the list sets the level that opens a recipe: the first opens at player level 1,
  // and index 4 at level 5. Reordering recipe_data would therefore move the unlocks.
  const bool open = Profile().userLevel >= sortId + 1;
  Show(lockIcon, !open);
  if (itemIcon) itemIcon->object().SetActive(open);
  // Formulas are looked up by the bare unit id, without a level. A unit that no formula produces
  // gets a null pointer, and both ingredient pictures are hidden.
  const auto* formula = MergeRuleEngine::tables().resultToFormula.Find(itemId);
  for (const auto& [picture, item] :
       {std::pair{mat1, formula ? formula->first : 0}, std::pair{mat2, formula ? formula->second : 0}}) {
    if (!picture) continue;
    picture->object().SetActive(formula);
    picture->sprite = open ? QN_ImageManager::GetItemImage(item) : resources().Load<Sprite>(kUnknownPicture);
  }
  if (name) {
    name->object().SetActive(open);
    name->SetText(GetTextUtils::GetItemName(itemId));
  }
}

// Three kinds of key are in use: materials and buildings show the picture of their bare id, level
// boxes that of their own level, and heroes, units and recipes that of level 1.
void KY_AblumCell::ShowIcon() {
  if (!itemIcon) return;
  int shown = KeyAt(itemId, 1);
  if (mode == cellmode::mat || mode == cellmode::deco) shown = itemId;
  if (mode == cellmode::matcell || mode == cellmode::decocell) shown = LevelKey();
  itemIcon->sprite = QN_ImageManager::GetItemImage(shown);
}

void KY_AblumCell::ShowLook(Look look) {
  if (itemIcon) itemIcon->color = look == Look::unseen ? kUnseen : look == Look::seen ? kSeen : kWhite;
  // Only the unseen look touches the texts. A later change to a brighter look alters the colour
  // and does not bring the name or amount back, so a caller that needs them must write them
  // itself.
  if (look != Look::unseen) return;
  Say(name, "-");
  Say(value, "x?");
}

void KY_AblumCell::SetDiscover(bool discovered) { ShowLook(discovered ? Look::discovered : Look::unseen); }

void KY_AblumCell::SetSelected(bool isSelected) {
  const Color shade = isSelected ? kWhite : kBlack;
  if (frame) frame->color = shade;
  if (!name) return;
  // Remembered once, before the outline is first cleared. Read on a later call, it could already
  // be the clear colour, and a selected name would never get its outline back.
  if (!nameOutline_) nameOutline_ = name->outlineColor;
  name->color = shade;
  // White letters need their outline on a pale card; black ones read best without.
  name->outlineColor = isSelected ? *nameOutline_ : kClear;
}

// The dot and the coin mark share the cell, and the dot wins. Hiding the dot leaves the coin mark
// alone, so code that resets both may do it in either order.
void KY_AblumCell::SetDot(bool shown) {
  Show(redDot, shown);
  if (shown) SetCanCoin(false);
}

void KY_AblumCell::SetCanCoin(bool shown) {
  Show(newText, shown);
  Show(coinIcon, shown);
}

void KY_AblumCell::SetNoArrow() { Show(redDot, false); }

void KY_AblumCell::OnClickThis() {
  // Fillers have no action, and a tap on them does nothing.
  if (clickAction) clickAction(itemId, sortId, *this);
}

// The lists

KY_Ablum::Lists& KY_Ablum::lists() { return RunState<Lists>(); }

void KY_Ablum::BuildLists() {
  Lists& built = lists();
  // The flag lives in the run's state, not in the album, so closing and reopening the popup does
  // not walk the tables or load the building templates again.
  if (std::exchange(built.isDataSet, true)) return;
  for (const auto& [id, row] : StaticArmyData::armyMap) {
    if (CommonUtil::CheckIfHero(id)) built.hero_data.push_back(row);
    // Units enter both lists together, so a unit and its recipe have the same index.
    if (CommonUtil::CheckIfFriendlyUnit(id)) {
      built.unit_data.push_back(row);
      built.recipe_data.push_back(row);
    }
    if (CommonUtil::CheckIfWall(id)) built.unit_data_wall.push_back(row);
  }
  std::vector<int> types;
  for (const auto& [name, type] : NamesOf(ItemType{})) types.push_back(type);
  // Sorting puts the materials in order of their type number, whatever order the names come in.
  std::ranges::sort(types);
  for (const int type : types) {
    if (CommonUtil::CheckIfResource(type)) built.mat_data_res.push_back(type);
    if (CommonUtil::CheckIfUpgradeItem(type)) built.mat_data_upg.push_back(type);
  }
  for (const auto& [key, row] : StaticBuildingData::buildingMap) {
    // Some stand only on the enemy's islands, and can never be the player's.
    if (LoadTemplate(Format("DragItem/{}", KeyAt(key, 1)))) built.deco_data.push_back(row);
  }
}

// Opening and closing

void KY_Ablum::Describe(Type<KY_Ablum>& type) {
  type.Base<MetaScreen>()
      .Field("cell_icon", &KY_Ablum::cell_icon)
      .Field("cell_recipe", &KY_Ablum::cell_recipe)
      .Field("high_title", &KY_Ablum::high_title)
      .Field("high_flyto", &KY_Ablum::high_flyto)
      .Field("high_coins", &KY_Ablum::high_coins)
      .Field("low_highLight", &KY_Ablum::low_highLight)
      .Field("low_iconPos", &KY_Ablum::low_iconPos)
      .Field("hero_page", &KY_Ablum::hero_page)
      .Field("unit_page", &KY_Ablum::unit_page)
      .Field("mat_page", &KY_Ablum::mat_page)
      .Field("deco_page", &KY_Ablum::deco_page)
      .Field("recipe_page", &KY_Ablum::recipe_page)
      .Field("hero_parent", &KY_Ablum::hero_parent)
      .Field("unit_parent", &KY_Ablum::unit_parent)
      .Field("unit_parent_wall", &KY_Ablum::unit_parent_wall)
      .Field("mat_parent_res", &KY_Ablum::mat_parent_res)
      .Field("mat_parent_upg", &KY_Ablum::mat_parent_upg)
      .Field("deco_parent", &KY_Ablum::deco_parent)
      .Field("recipe_parent", &KY_Ablum::recipe_parent)
      .Field("matCell_page", &KY_Ablum::matCell_page)
      .Field("unitCell_page", &KY_Ablum::unitCell_page)
      .Operation("OnClickHero", &KY_Ablum::OnClickHero)
      .Operation("OnClickUnit", &KY_Ablum::OnClickUnit)
      .Operation("OnClickMat", &KY_Ablum::OnClickMat)
      .Operation("OnClickDeco", &KY_Ablum::OnClickDeco)
      .Operation("OnClickRecipe", &KY_Ablum::OnClickRecipe)
      .Operation("OnClickExit", &KY_Ablum::OnClickExit);
}

void KY_Ablum::OnCreate() {
  Instance = this;
  for (const Ref<KY_AblumCell>& model : {cell_icon, cell_recipe}) {
    if (model) model->object().SetActive(false);
  }
  if (matCell_page) matCell_page->object().SetActive(false);
  if (unitCell_page) unitCell_page->object().SetActive(false);
}

void KY_Ablum::OnDestroy() {
  // OnClickExit has usually cleared this already, and a new album may have opened while the old
  // one faded. Without the test, the old one's end would make the new one unreachable.
  if (Instance.get() == this) Instance = nullptr;
  MetaScreen::OnDestroy();
}

void KY_Ablum::Setup() {
  BuildLists();
  // What an older save holds was owned before the album kept count.
  AlbumRecord::DiscoverOwned(Profile());
  // An album that is still open is reused: it starts its opening animation again and returns to
  // the unit page. The finds are recorded above, before init fills the first cells from them.
  if (!Instance) Instance = OpenOverHud<KY_Ablum>(kTemplate);
  KY_Ablum& album = *Instance;
  album.MetaScreen::Open(true);
  album.init();
}

void KY_Ablum::init() {
  if (theAni) theAni->Restart(CommonUtil::openAni);
  if (matCell_page) matCell_page->object().SetActive(false);
  if (unitCell_page) unitCell_page->object().SetActive(false);
  ShowCoins();
  ShowPage(pageType::unit);
}

void KY_Ablum::OnClickExit() {
  if (closing()) return;
  // The next Setup makes a new album, also while this one fades.
  if (Instance.get() == this) Instance = nullptr;
  Close(true, false);
}

// Pages

void KY_Ablum::ShowPage(pageType page) {
  // On a quick second tap the first glide may still be running; cancelled, it cannot pull the
  // highlight against the new one.
  if (leanId_move.running()) leanId_move.Cancel();
  nowPage = page;
  const std::size_t tab = static_cast<std::size_t>(page);
  // A page with no icon position in the prefab still opens; the highlight just stays where it was.
  if (low_highLight && tab < low_iconPos.size() && low_iconPos[tab]) {
    leanId_move = tween::MoveLocal(low_highLight, low_iconPos[tab]->transform().localPosition(), 0.2f)
                      .SetEase(Ease::OutQuad);
  }
  refresh();
}

void KY_Ablum::refresh() {
  Say(high_title, GameLanguageManager::GetText(kPageTitleText + static_cast<int>(nowPage)));
  // Must stay in the order of pageType, because the page number is the index below. A new page
  // needs an entry here, a title text and an icon position in the same order.
  const Ref<Object> roots[] = {hero_page, unit_page, mat_page, deco_page, recipe_page};
  for (const Ref<Object>& root : roots) Show(root, false);
  FillPage();
  Show(roots[static_cast<int>(nowPage)], true);
}

void KY_Ablum::FillPage() {
  const Lists& data = lists();
  // Wraps one of the cell's setup methods in the form that FillGrid calls, so heroes, units and
  // walls share a single filler.
  const auto army = [](void (KY_AblumCell::*setup)(int, const GameArmy&)) {
    return [setup](KY_AblumCell& cell, int i, const GameArmy& row) { (cell.*setup)(i, row); };
  };
  const auto mat = [](KY_AblumCell& cell, int i, int type) { cell.Setup_Mat(i, type); };
  switch (nowPage) {
    case pageType::hero:
      return FillGrid(hero_list, hero_parent, data.hero_data, army(&KY_AblumCell::Setup_Hero));
    case pageType::unit:
      FillGrid(unit_list, unit_parent, data.unit_data, army(&KY_AblumCell::Setup_Unit));
      return FillGrid(unit_list_wall, unit_parent_wall, data.unit_data_wall, army(&KY_AblumCell::Setup_Unit));
    case pageType::mat:
      FillGrid(mat_list_res, mat_parent_res, data.mat_data_res, mat);
      return FillGrid(mat_list_upg, mat_parent_upg, data.mat_data_upg, mat);
    case pageType::deco:
      return FillGrid(deco_list, deco_parent, data.deco_data,
                      [](KY_AblumCell& cell, int i, const GameBuilding& row) { cell.Setup_Deco(i, row); });
    case pageType::recipe: return FillRecipes();
  }
}

Ref<KY_AblumCell> KY_Ablum::MakeCell(const KY_AblumCell& from, const Ref<Object>& parent) {
  const Ref<KY_AblumCell> made = Instantiate(from, parent);
  made->transform().SetLocalScale(Vec3(1));
  return made;
}

// Cells are made once and matched to entries by index on later fills, which only refresh them.
// Nothing is removed or hidden, so this relies on a list keeping its length for the run; a shorter
// one would leave old cells on view.
template <class Entry, class SetupCell>
void KY_Ablum::FillGrid(std::vector<Ref<KY_AblumCell>>& cells, const Ref<Object>& parent,
                        const std::vector<Entry>& entries, SetupCell setup) {
  if (!cell_icon || !parent) return;
  for (int i = 0; i < std::ssize(entries); ++i) {
    if (i >= std::ssize(cells)) cells.push_back(MakeCell(*cell_icon, parent));
    KY_AblumCell& cell = *cells[i];
    // The model was hidden in OnCreate, so its copies are switched on explicitly.
    cell.object().SetActive(true);
    setup(cell, i, entries[i]);
    cell.object().name = Format("Cell{}", cell.itemId);
    // The lambda holds the plain this, so a cell must not be tapped once its album is gone.
    cell.SetOnClick([this](int id, int sort, KY_AblumCell& tapped) { OnClickCell(id, sort, tapped); });
  }
  // Completes the last row. Were kColumns 4, ten entries would get two fillers. Fillers stay in
  // the same vector and count toward its size, so the next fill adds none, and an empty list gets
  // none at all.
  while (cells.size() % kColumns != 0) {
    const Ref<KY_AblumCell> filler = MakeCell(*cell_icon, parent);
    filler->object().name = "Filler";
    filler->Setup_Empty();
    filler->object().SetActive(true);
    cells.push_back(filler);
  }
}

void KY_Ablum::FillRecipes() {
  if (!cell_recipe || !recipe_parent) return;
  const std::vector<GameArmy>& entries = lists().recipe_data;
  for (int i = 0; i < std::ssize(entries); ++i) {
    if (i >= std::ssize(recipe_list)) recipe_list.push_back(MakeCell(*cell_recipe, recipe_parent));
    KY_AblumCell& cell = *recipe_list[i];
    cell.Setup_Recipe(i, entries[i]);
    cell.object().name = Format("Recipe{}", cell.itemId);
    cell.object().SetActive(true);
    cell.SetOnClick([this](int id, int sort, KY_AblumCell& tapped) { OnClickCell(id, sort, tapped); });
  }
}

// Entries

bool KY_Ablum::checkCanOpen_unit(int itemId, pageType page) {
  if (page == pageType::hero) return AlbumRecord::IsDiscovered(itemId);
  return AnyDiscovered(itemId, LevelsOf(itemId, page));
}

// Entries with nothing found ignore the tap. Coins are taken before the details open, so those
// already see the levels as paid. Materials, buildings and recipes pay nothing here.
void KY_Ablum::OnClickCell(int itemId, int /*sortId*/, KY_AblumCell& cell) {
  if (closing() || !checkCanOpen_unit(itemId, nowPage)) return;
  switch (nowPage) {
    case pageType::hero:
      checkTakeCoin_hero(itemId, cell);
      if (unitCell_page) unitCell_page->Setup_Hero(itemId);
      return;
    case pageType::unit:
      checkTakeCoin_unit(itemId, cell);
      if (unitCell_page) unitCell_page->Setup_Unit(itemId);
      return;
    case pageType::mat:
      if (matCell_page) matCell_page->Setup_Mat(itemId);
      return;
    case pageType::deco:
      if (matCell_page) matCell_page->Setup_Deco(itemId);
      return;
    case pageType::recipe:
      if (unitCell_page) unitCell_page->Setup_Unit(itemId);
      return;
  }
}

void KY_Ablum::checkTakeCoin_hero(int itemId, KY_AblumCell& cell) {
  if (TakeCoins(itemId, kHeroCoins, cell.object())) cell.refresh();
}

void KY_Ablum::checkTakeCoin_unit(int itemId, KY_AblumCell& cell) {
  // Each owed level is paid, saved and flown separately: with levels 1 and 2 found and unpaid, one
  // tap gives twice kLevelCoins. The cell is redrawn once, after the last level.
  for (int level = 1; level <= UnitLevels(itemId); ++level)
    TakeCoins(KeyAt(itemId, level), kLevelCoins, cell.object());
  cell.refresh();
}

// Returns false and changes nothing when no coins are owed. Otherwise the balance and the mark go
// into the same save, and the flight comes last as mere show, so closing the album midway loses
// nothing.
bool KY_Ablum::TakeCoins(int albumKey, int coins, const Object& from) {
  if (!AlbumRecord::OwesCoins(albumKey)) return false;
  CommonUtil::AddCoin(coins);
  AlbumRecord::SetCoinsTaken(albumKey);
  // At once, so that a restart never pays twice.
  SaveDataManager::SaveUserProfile_Locally();
  FlyCoins(from);
  return true;
}

void KY_Ablum::FlyCoins(const Object& from) {
  // The flight can outlast the album, so the callback keeps a Ref and tests it before touching the
  // label. The HUD is looked up on arrival for the same reason.
  const Ref<KY_Ablum> self = this;
  const auto arrived = [self] {
    if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->RefreshUICoin();
    if (self) self->ShowCoins();
  };
  const Ref<Object> coin = LoadTemplate(kFlyingCoin);
  // If the flight lacks its template, target, camera or counter, the counters are refreshed at
  // once; the coins have been paid either way.
  if (!coin || !high_flyto || !Camera::Main() || !CounterHud::current) return arrived();
  CommonUtil::Fly2DCoinTo2D(*coin, from.transform().position(), high_flyto->transform().position(),
                            ItemType::CoinPack, kFlyingCoins, arrived);
}

// Reads the balance from the profile, which TakeCoins has already raised, so after a payment the
// label catches up only when the coins arrive.
void KY_Ablum::ShowCoins() { Say(high_coins, std::to_string(Profile().userCoin)); }
