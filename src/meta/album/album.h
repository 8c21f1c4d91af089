// The collection album: five pages of what the player can collect (heroes; units and walls; resources and
// tools; buildings; troop recipes). What has not been owned yet shows dark; the first view of what has pays
// coins once, and a tap opens its detail page.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "data/tables/army_table.h"
#include "data/tables/building_table.h"
#include "engine/animation/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "meta/screens/meta_screen.h"
#include "services/widgets/font_pro.h"

class KY_Ablum_MatCell;
class KY_Ablum_UnitCell;

// One grid cell of the album, or one level box of a detail page. Any part may be left unset.
class KY_AblumCell : public engine::Component {
 public:
  enum class cellmode { unit = 0, hero = 1, mat = 2, deco = 3, recipe = 4, matcell = 5, decocell = 6 };
  using Action = std::function<void(int itemId, int sortId, KY_AblumCell& cell)>;

  static void Describe(engine::Type<KY_AblumCell>& type);

  void Setup_Hero(int index, const GameArmy& hero);
  void Setup_Unit(int index, const GameArmy& unit);
  void Setup_Mat(int index, int itemType);
  void Setup_Deco(int index, const GameBuilding& building);
  void Setup_Recipe(int index, const GameArmy& unit);
  // A level box: the level is the index + 1.
  void Setup_MatCell(int levelIndex, int itemType);
  void Setup_DecoCell(int levelIndex, int building);
  // A filler of a grid's last row: the empty look, and no tap.
  void Setup_Empty();

  void Refresh() { refresh(); }
  void refresh();
  void selected() { SetSelected(true); }
  void deselected() { SetSelected(false); }
  void SetSelected(bool isSelected);
  // The red dot hides the coin mark.
  void SetDot(bool shown);
  void SetCanCoin(bool shown);
  void SetDiscover(bool discovered);
  void SetNoArrow();
  void SetOnClick(Action action) { clickAction = std::move(action); }
  void OnClickThis();

  // The template key of a level box.
  int LevelKey() const;

  int itemId = 0;
  int sortId = 0;
  cellmode mode = cellmode::unit;
  Action clickAction;

  engine::Ref<engine::Object> itemPage, emptyPage;
  engine::Ref<engine::Image> itemIcon;
  engine::Ref<engine::Button> button;
  // A grid cell's red dot; a level box's arrow to the next level.
  engine::Ref<engine::Object> redDot;
  engine::Ref<FontPro> value;
  engine::Ref<engine::Object> newText, coinIcon;
  engine::Ref<engine::Image> frame;
  engine::Ref<FontPro> levelid;
  engine::Ref<engine::Image> mat1, mat2;
  engine::Ref<FontPro> name;
  engine::Ref<engine::Object> lockIcon;

 private:
  enum class Look { unseen, seen, discovered };

  void Setup(cellmode cellMode, int index, int id);
  void ShowLook(Look look);
  void ShowIcon();
  void RefreshUnit();
  void RefreshLevels(int levels);
  void RefreshLevelBox();
  void RefreshRecipe();

  std::optional<engine::Color> nameOutline_;  // the template's
};

class KY_Ablum : public MetaScreen {
 public:
  enum class pageType { hero = 0, unit = 1, mat = 2, deco = 3, recipe = 4 };

  // What the pages show, built once a run from the tables.
  struct Lists {
    bool isDataSet = false;
    std::vector<GameArmy> hero_data, unit_data, recipe_data, unit_data_wall;
    std::vector<int> mat_data_res, mat_data_upg;
    std::vector<GameBuilding> deco_data;
  };

  static void Describe(engine::Type<KY_Ablum>& type);
  void OnCreate() override;
  void OnDestroy() override;

  // Opens the album on its units, or sets up the open one anew.
  static void Setup();
  static Lists& lists();
  // Fills the lists if need be.
  static void BuildLists();

  void OnClickHero() { ShowPage(pageType::hero); }
  void OnClickUnit() { ShowPage(pageType::unit); }
  void OnClickMat() { ShowPage(pageType::mat); }
  void OnClickDeco() { ShowPage(pageType::deco); }
  void OnClickRecipe() { ShowPage(pageType::recipe); }
  void OnClickExit();
  void OnClickCell(int itemId, int sortId, KY_AblumCell& cell);

  static bool checkCanOpen_unit(int itemId, pageType page);
  void checkTakeCoin_hero(int itemId, KY_AblumCell& cell);
  void checkTakeCoin_unit(int itemId, KY_AblumCell& cell);
  // Pays the first-view coins of an album key that owes them, saves at once and flies them from the object
  // to the album's counter. False when nothing was owed.
  bool TakeCoins(int albumKey, int coins, const engine::Object& from);
  // To the album's counter, which then shows the balance, as the HUD's does.
  void FlyCoins(const engine::Object& from);

  void refresh();
  void ShowCoins();

  static constexpr int kHeroCoins = 100;
  static constexpr int kLevelCoins = 5;
  static constexpr int kFlyingCoins = 5;
  static constexpr int kColumns = 3;

  static inline engine::Ref<KY_Ablum> Instance;

  pageType nowPage = pageType::unit;
  engine::Tween leanId_move;  // the highlight's move to a tab

  std::vector<engine::Ref<KY_AblumCell>> hero_list, unit_list, unit_list_wall, mat_list_res, mat_list_upg,
      deco_list, recipe_list;

  engine::Ref<KY_AblumCell> cell_icon, cell_recipe;
  engine::Ref<FontPro> high_title;
  engine::Ref<engine::Object> high_flyto;
  engine::Ref<FontPro> high_coins;
  engine::Ref<engine::Object> low_highLight;
  std::vector<engine::Ref<engine::Object>> low_iconPos;  // a tab for each page, by page
  engine::Ref<engine::Object> hero_page, unit_page, mat_page, deco_page, recipe_page;
  engine::Ref<engine::Object> hero_parent, unit_parent, unit_parent_wall, mat_parent_res, mat_parent_upg,
      deco_parent, recipe_parent;
  engine::Ref<KY_Ablum_MatCell> matCell_page;
  engine::Ref<KY_Ablum_UnitCell> unitCell_page;

 private:
  void init();
  void ShowPage(pageType page);
  void FillPage();
  // Cells for the entries of a grid, and fillers to complete its last row of three.
  template <class Entry, class SetupCell>
  void FillGrid(std::vector<engine::Ref<KY_AblumCell>>& cells, const engine::Ref<engine::Object>& parent,
                const std::vector<Entry>& entries, SetupCell setup);
  void FillRecipes();
  engine::Ref<KY_AblumCell> MakeCell(const KY_AblumCell& from, const engine::Ref<engine::Object>& parent);
};
