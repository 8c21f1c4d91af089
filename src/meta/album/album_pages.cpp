/*
 * Fills and runs the album's two detail pages, each with a turning model on its own stage and stat
 * boxes or level boxes beside it. A Setup method opens a page: it shows the page, stores the id
 * and draws the first tier or level; arrows and box taps then change that number and draw again.
 * The shared base makes the stage with the page, switches it on and off with it and destroys it at
 * the end. Closing hides the page by a delayed call, which a new opening has to cancel. Tapping a
 * level box also claims that level's coins through the enclosing album.
 */
#include "meta/album/album_pages.h"

#include <cmath>

#include "data/profile/album_record.h"
#include "data/profile/user_profile.h"
#include "data/tables/building_table.h"
#include "engine/animation/tween.h"
#include "engine/core/format.h"
#include "engine/core/frame_time.h"
#include "engine/render/model_renderer.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/ui/pointer_events.h"
#include "meta/album/album.h"
#include "services/common_util.h"
#include "services/formulas/battle_stats.h"
#include "services/images/image_manager.h"
#include "services/texts/game_language_manager.h"
#include "services/texts/text_utils.h"

using namespace engine;

namespace {

// The number of levels for every item that Setup_Mat opens; a building takes its own from its
// table row instead.
constexpr int kMaterialLevels = 8;
constexpr int kUnitTiers = 3;
constexpr int kHeroTiers = 5;
// Degrees per pixel that the finger moves, per second of the frame.
constexpr float kTurnRate = -10;

// Things turn to the camera as the board shows them; figures nearly face it.
constexpr float kItemYaw = 225, kFigureYaw = 200;
// Where a model stands, over the shadow of the picture's backdrop, and how large it may be there, also while
// it turns.
constexpr float kFloor = 0.02f;
// The first limits the drawn size, the second the enlargement: a model 0.2 across would need a
// scale of 6.5 to fill 1.3, and gets 3.
constexpr float kLargest = 1.3f;
constexpr float kMostScale = 3;

void Show(const Ref<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Say(const Ref<FontPro>& label, std::string_view text) {
  if (label) label->SetText(text);
}

}  // namespace

// The stage

void KY_AblumStage::Describe(Type<KY_AblumStage>& type) {
  type.Field("obj3d_parent", &KY_AblumStage::obj3d_parent).Field("the3D", &KY_AblumStage::the3D);
}

// A missing template or renderer gives a null model, which replaces the previous item's instead of
// leaving that one under the new name. The pose is set afresh each time, so turns made by finger
// are dropped.
void KY_AblumStage::Show(int templateKey, float yaw) {
  if (!the3D) return;
  const Ref<ModelRenderer> renderer = the3D->GetComponent<ModelRenderer>();
  if (!renderer) return;
  // The board's own model of the item, without what makes it a board item.
  const Ref<Object> boardItem = LoadTemplate(Format("DragItem/{}", templateKey));
  const Ref<ModelRenderer> shown =
      boardItem ? boardItem->GetComponentInChildren<ModelRenderer>(Inactive::Include) : nullptr;
  const Asset<Model> model = shown ? shown->model() : nullptr;
  renderer->SetModel(model);
  float scale = 1;
  float lift = 0;
  if (model && !model->mesh.bounds.empty()) {
    const Bounds& bounds = model->mesh.bounds;
    const Vec3 size = bounds.size();
    // Its footprint's diagonal, so that no corner leaves the picture as it turns.
    const float extent = std::max(size.y, std::hypot(size.x, size.z));
    // A model of size 1 by 2 by 1 has a footprint diagonal of about 1.41, so its height of 2
    // decides: the scale is 1.3 / 2 = 0.65. The floor of 0.01 keeps a flat or tiny model from
    // dividing by zero.
    scale = std::min(kLargest / std::max(extent, 0.01f), kMostScale);
    // Puts the scaled model's lowest point on the floor wherever its origin lies: with min.y at
    // -0.5 and a scale of 0.65, the lift is 0.02 + 0.325 = 0.345.
    lift = kFloor - bounds.min.y * scale;
  }
  Transform& pose = the3D->transform();
  pose.SetLocalPosition({0, lift, 0});
  pose.SetLocalScale(Vec3(scale));
  pose.SetLocalEulerAngles({0, yaw, 0});
  the3D->SetLayerWithChildren(kLayer);
}

void KY_AblumStage::Turn(float pointerDeltaX) {
  if (!the3D) return;
  Transform& pose = the3D->transform();
  Vec3 angles = pose.localEulerAngles();
  // A move of 20 pixels to the right in a frame of 0.05 seconds turns the model by -10 degrees.
  angles.y += kTurnRate * pointerDeltaX * frameTime().delta;
  pose.SetLocalEulerAngles(angles);
}

// What both pages share

void KY_AblumPage::Describe(Type<KY_AblumPage>& type) {
  type.Field("theAni", &KY_AblumPage::theAni)
      .Field("stage", &KY_AblumPage::stagePrefab)
      .Operation("On3DDrag", &KY_AblumPage::On3DDrag)
      .Operation("OnClickExit", &KY_AblumPage::OnClickExit)
      .Operation("goDisable", &KY_AblumPage::goDisable);
}

void KY_AblumPage::OnCreate() {
  // The stage is made without a parent, so it does not follow the page by itself: OnEnable,
  // OnDisable and OnDestroy below pass the page's state on to it. Without a template the stage
  // stays null, which its users check.
  if (stagePrefab) stage = Instantiate(*stagePrefab)->GetComponent<KY_AblumStage>();
}

// The stage's camera draws only while the page shows.
void KY_AblumPage::OnEnable() {
  if (stage) stage->object().SetActive(true);
}

void KY_AblumPage::OnDisable() {
  if (stage) stage->object().SetActive(false);
}

void KY_AblumPage::OnDestroy() {
  if (stage) Destroy(stage->object());
}

void KY_AblumPage::Show() {
  object().SetActive(true);
  // A page reopened within kHideAfter of its closing would otherwise be hidden by the call still
  // pending from OnClickExit.
  CancelCalls(*this, "goDisable");
  if (theAni) theAni->Restart(CommonUtil::openAni);
}

void KY_AblumPage::On3DDrag() {
  if (stage) stage->Turn(currentPointer().delta.x);
}

void KY_AblumPage::OnClickExit() {
  if (theAni) theAni->Play(CommonUtil::closeAni);
  // The page stays active until the closing clip has had its time. The name must match the one
  // that Show cancels.
  CallLater(*this, "goDisable", kHideAfter);
}

// The material page

void KY_Ablum_MatCell::Describe(Type<KY_Ablum_MatCell>& type) {
  type.Base<KY_AblumPage>().Field("cell", &KY_Ablum_MatCell::cell).Field("Name", &KY_Ablum_MatCell::Name);
}

void KY_Ablum_MatCell::OnCreate() {
  KY_AblumPage::OnCreate();
  // The cell is only the model for the boxes that Open copies, so it must not show as a box
  // itself.
  if (cell) cell->object().SetActive(false);
}

void KY_Ablum_MatCell::Setup_Mat(int itemType) { Open(PageMode::mat, itemType, kMaterialLevels); }

void KY_Ablum_MatCell::Setup_Deco(int building) {
  const GameBuilding* row = StaticBuildingData::buildingMap.Find(building);
  // A building without a table row still gets one box, for level 1.
  Open(PageMode::deco, building, row ? row->maxLevel : 1);
}

// Reuses one pool of boxes for every item, so each opening has to reset what the last one left:
// visibility, contents, tap action and arrow. Levels beyond kBoxes get no box.
void KY_Ablum_MatCell::Open(PageMode mode, int id, int levels) {
  Show();
  if (!cell) return;
  // Makes boxes on the first opening only; later ones find the pool full.
  while (std::ssize(cell_list) < kBoxes) {
    const Ref<KY_AblumCell> box = Instantiate(*cell, cell->object().parent());
    box->transform().SetLocalScale(Vec3(1));
    box->object().name = Format("Level{}", cell_list.size() + 1);
    cell_list.push_back(box);
  }
  // An item with 8 levels opened after one with 12 would otherwise keep four boxes of the earlier
  // item.
  for (const Ref<KY_AblumCell>& box : cell_list) box->object().SetActive(false);

  pageMode = mode;
  itemId = id;
  Say(Name, GameLanguageManager::GetText(itemId));
  const int shown = std::min(levels, kBoxes);
  for (int i = 0; i < shown; ++i) {
    KY_AblumCell& box = *cell_list[i];
    if (mode == PageMode::mat) {
      box.Setup_MatCell(i, itemId);
    } else {
      box.Setup_DecoCell(i, itemId);
    }
    box.SetOnClick([this](int tapped, int sort, KY_AblumCell& at) { OnClickCell(tapped, sort, at); });
    box.object().SetActive(true);
    // The arrow leads on to the next level.
    if (box.redDot) box.redDot->SetActive(i < shown - 1);
  }
  // The check also guards the index, as a level count of zero leaves no last box.
  if (shown > 0) cell_list[shown - 1]->SetNoArrow();
  // The first level's model shows at once, but its coins wait for a tap: only OnClickCell pays.
  selectLv = 1;
  setSelect();
}

void KY_Ablum_MatCell::OnClickCell(int /*itemId*/, int sortId, KY_AblumCell& box) {
  // The old box must be deselected before selectLv is overwritten, since that number is the only
  // record of which box it was.
  if (selectLv >= 1 && selectLv <= std::ssize(cell_list)) cell_list[selectLv - 1]->deselected();
  selectLv = sortId + 1;
  setSelect();
  // The coins are settled before the refresh, so that the box is redrawn from the state after the
  // payment. The highlight is set last, on the redrawn box.
  TakeLevelCoins(box);
  box.refresh();
  box.selected();
}

void KY_Ablum_MatCell::setSelect() {
  if (!stage) return;
  stage->Show(CommonUtil::GeneratePrefabKey(itemId, selectLv), kItemYaw);
}

// Tapping the same box again pays nothing more, because TakeCoins pays only a key that still owes.
// On a page that is not inside an album the key is masked, but no coins are paid.
void KY_Ablum_MatCell::TakeLevelCoins(KY_AblumCell& box) {
  const int key = box.LevelKey();
  AlbumRecord::Mask(key);
  if (const Ref<KY_Ablum> album = object().GetComponentInParent<KY_Ablum>())
    album->TakeCoins(key, KY_Ablum::kLevelCoins, box.object());
}

// The unit page

void KY_Ablum_UnitCell::Describe(Type<KY_Ablum_UnitCell>& type) {
  type.Base<KY_AblumPage>()
      .Field("Name", &KY_Ablum_UnitCell::Name)
      .Field("Rare", &KY_Ablum_UnitCell::Rare)
      .Field("arrow_left", &KY_Ablum_UnitCell::arrow_left)
      .Field("arrow_right", &KY_Ablum_UnitCell::arrow_right)
      .Field("tier_page", &KY_Ablum_UnitCell::tier_page)
      .Field("star_page", &KY_Ablum_UnitCell::star_page)
      .Field("tier_icon", &KY_Ablum_UnitCell::tier_icon)
      .Field("star_icon", &KY_Ablum_UnitCell::star_icon)
      .Field("damage_box", &KY_Ablum_UnitCell::damage_box)
      .Field("damage_value", &KY_Ablum_UnitCell::damage_value)
      .Field("health_box", &KY_Ablum_UnitCell::health_box)
      .Field("health_value", &KY_Ablum_UnitCell::health_value)
      .Field("speed_box", &KY_Ablum_UnitCell::speed_box)
      .Field("speed_value", &KY_Ablum_UnitCell::speed_value)
      .Field("range_box", &KY_Ablum_UnitCell::range_box)
      .Field("range_value", &KY_Ablum_UnitCell::range_value)
      .Field("armor_box", &KY_Ablum_UnitCell::armor_box)
      .Field("armor_value", &KY_Ablum_UnitCell::armor_value)
      .Field("class_icon", &KY_Ablum_UnitCell::class_icon)
      .Operation("OnClickNext", &KY_Ablum_UnitCell::OnClickNext)
      .Operation("OnClickBack", &KY_Ablum_UnitCell::OnClickBack);
}

// Walls take the unit path too; refresh tells them apart by their id.
void KY_Ablum_UnitCell::Setup(int id) {
  if (CommonUtil::CheckIfHero(id)) return Setup_Hero(id);
  Setup_Unit(id);
}

void KY_Ablum_UnitCell::Setup_Hero(int hero) { Open(PageMode::hero, hero); }
void KY_Ablum_UnitCell::Setup_Unit(int unit) { Open(PageMode::unit, unit); }

void KY_Ablum_UnitCell::Open(PageMode mode, int id) {
  itemId = id;
  // Null when the table has no such id; refresh then stops after the model and the name.
  gameArmy = StaticArmyData::armyMap.Find(id);
  pageMode = mode;
  // Cleared first, so that a unit or a hero without a status does not show the level and stars of
  // the hero opened before.
  heroStatus.reset();
  if (mode == PageMode::hero) {
    if (const GameItemStatus* status = UserProfile::GetHeroStatus(id)) heroStatus = *status;
  }
  // The member Show hides the file's own helper of that name inside this class, which is why the
  // helper is called as ::Show below.
  KY_AblumPage::Show();
  nowTier = 1;
  ::Show(arrow_right, true);
  ::Show(arrow_left, false);
  // Must follow the arrow settings above, because refresh hides both arrows again for heroes and
  // walls.
  refresh();
}

void KY_Ablum_UnitCell::OnClickNext() {
  const int cap = pageMode == PageMode::hero ? kHeroTiers : kUnitTiers;
  ++nowTier;
  ::Show(arrow_left, true);
  ::Show(arrow_right, true);
  // For a unit at tier 2 the step gives 3, which equals the cap, so the right arrow goes; a step
  // beyond is pulled back to the cap.
  if (nowTier >= cap) {
    nowTier = cap;
    ::Show(arrow_right, false);
  }
  changeTier();
}

void KY_Ablum_UnitCell::OnClickBack() {
  --nowTier;
  ::Show(arrow_left, true);
  ::Show(arrow_right, true);
  if (nowTier <= 1) {
    nowTier = 1;
    ::Show(arrow_left, false);
  }
  changeTier();
}

// Redraws the whole page from itemId, nowTier and heroStatus. Every optional part is hidden first,
// and only those that the row calls for are shown again, so nothing of the previous item stays.
void KY_Ablum_UnitCell::refresh() {
  const bool hero = pageMode == PageMode::hero;
  if (stage) {
    stage->Show(hero ? itemId : CommonUtil::GeneratePrefabKey(itemId, nowTier),
                CommonUtil::CheckIfWall(itemId) ? kItemYaw : kFigureYaw);
  }
  Say(Name, GameLanguageManager::GetText(itemId));
  for (const Ref<Object>& part :
       {damage_box, health_box, speed_box, range_box, armor_box, tier_page, star_page})
    ::Show(part, false);
  if (!gameArmy) return;
  const GameArmy& row = *gameArmy;
  Say(Rare, GetTextUtils::GetRareName(row.rarity));

  // A hero that the player lacks is shown as drawn: level 1, one star.
  const int level = hero && heroStatus ? heroStatus->level : 1;
  // A unit's tier goes into the formulas in the place of a hero's stars, so paging through the
  // tiers changes the stats.
  const int star = hero ? (heroStatus ? heroStatus->GetStar() : 1) : nowTier;
  const auto stat = [](const Ref<Object>& box, const Ref<FontPro>& label, float number) {
    ::Show(box, true);
    Say(label, FormatStat(number));
  };
  if (row.attack > 0) stat(damage_box, damage_value, BattleUitls::CalAttackArmy(level, star, row, nullptr));
  stat(health_box, health_value, BattleUitls::CalHpArmy(level, star, row, nullptr));
  if (row.walkSpeed > 0) stat(speed_box, speed_value, row.walkSpeed);
  // Range and armor exclude each other here: a row that has both shows only its range.
  if (row.range > 0) {
    stat(range_box, range_value, row.range);
  } else if (row.armor > 0) {
    stat(armor_box, armor_value, BattleUitls::CalArmorArmy(level, star, row));
  }

  if (hero) {
    ::Show(star_page, true);
    // Stars fill up, so 3 stars light the first three icons; the tier icons below light only the
    // one that matches.
    for (int i = 0; i < std::ssize(star_icon); ++i) ::Show(star_icon[i], star >= i + 1);
    ::Show(arrow_left, false);
    ::Show(arrow_right, false);
  } else if (CommonUtil::CheckIfWall(itemId)) {
    ::Show(arrow_left, false);
    ::Show(arrow_right, false);
  } else {
    ::Show(tier_page, true);
    for (int i = 0; i < std::ssize(tier_icon); ++i) ::Show(tier_icon[i], nowTier == i + 1);
  }

  if (class_icon) {
    // A plain wall has no style of attack to show.
    class_icon->object().SetActive(row.attackType != AtkType::None && QN_ImageManager::instance);
    if (QN_ImageManager::instance)
      class_icon->sprite = QN_ImageManager::instance->GetAtkTypeIcon(row.attackType);
  }
}

// Rounds to tenths first and decides on those: 12.34 gives "12.3", 2.04 gives "2", and 0.04 rounds
// to nothing and gives an empty text.
std::string KY_Ablum_UnitCell::FormatStat(float value) {
  const float tenths = std::round(value * 10);
  if (tenths == 0) return "";
  std::string text = std::fmod(tenths, 10.0f) == 0 ? Format("{}", static_cast<long long>(tenths / 10))
                                                   : Format("{:.1f}", tenths / 10);
  // As "#.#" writes it: ".5", not "0.5".
  const std::size_t zero = text.find("0.");
  // The position matters, since "10.5" also contains "0.": there it follows a digit and stays,
  // while "0.5" becomes ".5" and "-0.5" becomes "-.5".
  if (zero != std::string::npos && (zero == 0 || (zero == 1 && text[0] == '-'))) text.erase(zero, 1);
  return text;
}
