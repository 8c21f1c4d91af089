// The album's two detail pages, which turn a model round under the finger: the unit page (a hero, unit or
// wall, with its rarity, attack style, stats and tiers or stars) and the material page (a resource, tool or
// building, with a box for each level that pays that level's first-view coins when it is tapped).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/profile/saved_records.h"
#include "data/tables/army_table.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/image.h"
#include "services/widgets/font_pro.h"

class KY_AblumCell;

// Where a page's model stands, far below the islands, with the camera that draws it into the page's
// picture. Made for the page, and gone with it.
class KY_AblumStage : public engine::Component {
 public:
  static void Describe(engine::Type<KY_AblumStage>& type);

  // Shows the board's model of that template key, turned by `yaw`, as large as the picture holds it.
  void Show(int templateKey, float yaw);
  // Turns it about the vertical by the finger's move across the last frame.
  void Turn(float pointerDeltaX);

  static constexpr int kLayer = 14;

  engine::Ref<engine::Object> obj3d_parent;
  engine::Ref<engine::Object> the3D;
};

// Shared by both pages: the model that they show, and their clips.
class KY_AblumPage : public engine::Component {
 public:
  static void Describe(engine::Type<KY_AblumPage>& type);
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void On3DDrag();
  void OnClickExit();
  void goDisable() { object().SetActive(false); }

  static constexpr float kHideAfter = 0.35f;

  engine::Ref<engine::ClipPlayer> theAni;
  engine::Ref<engine::Object> stagePrefab;  // a template
  engine::Ref<KY_AblumStage> stage;

 protected:
  // Shows the page, brought in by its clip; a close that is still fading is called off.
  void Show();
};

class KY_Ablum_MatCell : public KY_AblumPage {
 public:
  enum class PageMode { mat = 0, deco = 1 };

  static void Describe(engine::Type<KY_Ablum_MatCell>& type);
  void OnCreate() override;

  void Setup_Mat(int itemType);
  void Setup_Deco(int building);
  void OnClickCell(int itemId, int sortId, KY_AblumCell& box);
  void OnClickCell_deco(int itemId, int sortId, KY_AblumCell& box) { OnClickCell(itemId, sortId, box); }
  void setSelect();
  // The first-view coins of the selected level, from its box.
  void TakeLevelCoins(KY_AblumCell& box);

  static constexpr int kBoxes = 12;

  int itemId = 0;
  PageMode pageMode = PageMode::mat;
  int selectLv = 1;
  std::vector<engine::Ref<KY_AblumCell>> cell_list;
  engine::Ref<KY_AblumCell> cell;
  engine::Ref<FontPro> Name;

 private:
  void Open(PageMode mode, int id, int levels);
};

class KY_Ablum_UnitCell : public KY_AblumPage {
 public:
  enum class PageMode { unit = 0, hero = 1 };

  static void Describe(engine::Type<KY_Ablum_UnitCell>& type);

  void Setup(int id);
  void Setup_Hero(int hero);
  void Setup_Unit(int unit);
  void OnClickNext();
  void OnClickBack();
  void changeTier() { refresh(); }
  void refresh();

  // "#.#": at most one decimal, no trailing zero, no leading zero, and nothing for 0.
  static std::string FormatStat(float value);

  int itemId = 0;
  const GameArmy* gameArmy = nullptr;
  PageMode pageMode = PageMode::unit;
  std::optional<GameItemStatus> heroStatus;  // none for a unit, or a hero that the player lacks
  int nowTier = 1;

  engine::Ref<FontPro> Name, Rare;
  engine::Ref<engine::Object> arrow_left, arrow_right;
  engine::Ref<engine::Object> tier_page, star_page;
  std::vector<engine::Ref<engine::Object>> tier_icon, star_icon;
  engine::Ref<engine::Object> damage_box, health_box, speed_box, range_box, armor_box;
  engine::Ref<FontPro> damage_value, health_value, speed_value, range_value, armor_value;
  engine::Ref<engine::Image> class_icon;

 private:
  void Open(PageMode mode, int id);
};
