/*
 * Runs the stock of drop boxes and the boxes themselves, from the clock that refills the stock to
 * the item a box bursts into. A press on the button takes one box from the profile, puts a box
 * object on a free tile and enters it in the saved grid; a moment later that box opens, hands the
 * tile to an item and leaves the shared list. Stock and refill clock live in the profile and are
 * read anew at each use. SetupButton chooses the button's whole look, refreshDropBtn keeps the
 * countdown, and CheckBoxTime is the one place here that moves the clock. A box on the water takes
 * another path: its tap makes a hidden box on a tile, shown once the flight ends.
 */
#include "board/boxes/drop_boxes.h"

#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "board/items/item_factory.h"
#include "buildings/panel/building_panel.h"
#include "data/profile/tutor_flags.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/host/host.h"
#include "engine/scene/world.h"
#include "hud/tutorial/tutor_manager.h"
#include "meta/popups/quick_purchase.h"
#include "services/common_util.h"
#include "services/formulas/formula_util.h"
#include "services/game_signals.h"
#include "services/lazy_utils.h"
#include "services/notices/notice_lines.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

// One key stands for every box in the saved grid, since CreateDropBox makes no difference between
// rarities.
constexpr int kBoxTemplateKey = ItemKeys::GeneratePrefabKey(ItemType::Box, 1);
constexpr int kNoFreeTileText = 20005;

// After the tutorial the upgrade panel's fill buttons follow what the boxes bring.
void RefreshUpgradePanel() {
  if (UserProfile::GetIntroStep() < TutorFlags::FinishTutorialStep) return;
  if (const engine::Ref<KYBuildingManager3> panel = KYBuildingManager3::FindInstance())
    panel->CheckIfResourceAvailable();
}
// Seconds from the box's OnStart to its burst. It is longer than kLandingSeconds, so the thud of a
// falling box comes before the burst.
constexpr float kBurstDelay = 0.2f;
constexpr float kLandingSeconds = 0.15f;  // of a box that falls from the sky
constexpr float kMeterSeconds = 0.5f;

// A reference to the live profile: a change through it counts at once, but reaches the disk only
// when a save is scheduled.
UserProfile& Profile() { return SaveDataManager::GetProfile(); }

// This and the two helpers below skip a null reference, so a scene may leave out parts of the
// button and the callers need no tests.
void Show(const Ref<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetFill(const Ref<Image>& image, float amount) {
  if (image) image->fillAmount = amount;
}

void Say(const Ref<FontPro>& label, std::string_view text) {
  if (label) label->SetText(text);
}

// A scene may name other templates; these are the boxes of the board and of the sea.
Ref<Object> BoxTemplate(const Ref<DropBoxItem>& chosen, std::string_view path) {
  if (chosen) return &chosen->object();
  const Ref<Object> found = LoadTemplate(path);
  // Callers dereference the template at once, so a missing one stops here with its path in the
  // message.
  if (!found) throw std::runtime_error(Format("there is no drop box {}", path));
  return found;
}

// The period truncated to whole seconds, as the stock counts it.
Ticks RefillPeriod() { return static_cast<Ticks>(FormulaUtil::GetNormalBoxTime()) * kTicksPerSecond; }

std::string Stock(int boxes, int capacity) { return Format("{}/{}", boxes, capacity); }

void PlaySound(std::string_view clip, float volume) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(clip, volume);
}

}  // namespace

// Only what a scene or a clip binds by name is listed. isTutorMode, isLockButton and hasCountdown
// are running state and stay out.
void DropItemManager::Describe(Type<DropItemManager>& type) {
  type.Field("dropBoxRef", &DropItemManager::dropBoxRef)
      .Field("dropBoxOnWaterRef", &DropItemManager::dropBoxOnWaterRef)
      .Field("speedUpIndicator", &DropItemManager::speedUpIndicator)
      .Field("dropBoxButton", &DropItemManager::dropBoxButton)
      .Field("noMoreBoxPart", &DropItemManager::noMoreBoxPart)
      .Field("dropIcon_Gold", &DropItemManager::dropIcon_Gold)
      .Field("dropIcon_Silver", &DropItemManager::dropIcon_Silver)
      .Field("dropIcon_Normal", &DropItemManager::dropIcon_Normal)
      .Field("drop_Value", &DropItemManager::drop_Value)
      .Field("drop_Time_Object", &DropItemManager::drop_Time_Object)
      .Field("drop_Time", &DropItemManager::drop_Time)
      .Field("drop_Time_Fill", &DropItemManager::drop_Time_Fill)
      .Field("counterBar", &DropItemManager::counterBar)
      .Field("tutorialCounter", &DropItemManager::tutorialCounter)
      .Field("buttonAnimations", &DropItemManager::buttonAnimations)
      .Field("longTaphint", &DropItemManager::longTaphint)
      .Field("SellButton", &DropItemManager::SellButton)
      .Operation("OnClickDropItem", &DropItemManager::OnClickDropItem)
      .Operation("CallbackTutorial", &DropItemManager::CallbackTutorial);
}

void DropItemManager::OnCreate() {
  Instance = this;
  // Whoever changes the stock elsewhere raises this signal, and the whole button is built again
  // from the profile.
  gameSignals().boxStockChanged.Add(this, [this] { SetupButton(); });
}

void DropItemManager::OnStart() { SetupButton(); }

void DropItemManager::OnFrame(float /*dt*/) {
  // Polling lasts only as long as a countdown is shown. A full stock, or a gold or silver box,
  // clears hasCountdown, and the frames cost nothing until SetupButton runs again.
  if (hasCountdown && !isTutorMode) refreshDropBtn();
}

void DropItemManager::OnDestroy() {
  // A newer manager may already have taken Instance over; the old one must then leave both
  // Instance and the shared list alone.
  if (Instance.get() != this) return;
  Instance = nullptr;
  dropBoxList.clear();
}

// Gold goes before silver and silver before normal: with 2 gold and 3 silver boxes the button
// shows the gold icon and "x2".
void DropItemManager::SetupButton() {
  const UserProfile& profile = Profile();
  Show(counterBar, true);
  const auto showIcon = [this](const Ref<Object>& shown) {
    for (const Ref<Object>& icon : {dropIcon_Gold, dropIcon_Silver, dropIcon_Normal})
      Show(icon, icon == shown);
  };
  // Better boxes stand in for the stock of normal ones, which runs on unseen.
  if (profile.goldBox > 0 || profile.silverBox > 0) {
    const bool gold = profile.goldBox > 0;
    showIcon(gold ? dropIcon_Gold : dropIcon_Silver);
    Say(drop_Value, Format("x{}", gold ? profile.goldBox : profile.silverBox));
    Show(drop_Time_Object, false);
    // Stops the polling in OnFrame. No refill is lost by it, as CheckBoxTime later counts all the
    // periods that have passed since the clock's last mark.
    hasCountdown = false;
    return;
  }

  showIcon(dropIcon_Normal);
  Say(drop_Value, Stock(profile.normalBox, FormulaUtil::GetMaxNormalBox()));
  if (isTutorMode) {
    Show(drop_Time_Object, false);
    SetFill(drop_Time_Fill, 1);
  } else {
    if (profile.normalBox < FormulaUtil::GetMaxNormalBox()) {
      Show(drop_Time_Object, true);
      // Due refills go in before refreshDropBtn runs, so that it normally finds the clock less
      // than a period old and need not call back into this method.
      CheckBoxTime();
    } else {
      Show(drop_Time_Object, false);
      SetFill(drop_Time_Fill, 1);
    }
    refreshDropBtn();
  }

  // With an empty stock, normal play shows noMoreBoxPart, while the tutorial hides that part and
  // the button as well.
  if (profile.normalBox <= 0) {
    if (tutorialCounter) Show(&tutorialCounter->object(), false);
    SetFill(drop_Time_Fill, 1);
    if (isTutorMode) {
      Show(dropBoxButton, false);
      Show(noMoreBoxPart, false);
    } else {
      Show(noMoreBoxPart, true);
    }
    return;
  }
  Show(noMoreBoxPart, false);
  Show(dropBoxButton, true);
}

void DropItemManager::refreshDropBtn() {
  // A reference, so the reads below see the stock as CheckBoxTime leaves it.
  const UserProfile& profile = Profile();
  const Ticks period = RefillPeriod();
  const Ticks now = host().UtcNow();
  // This cheap test keeps most frames away from CheckBoxTime. A clock still at zero passes it too
  // and is started there.
  if (now - profile.lastFillBoxTime > period) {
    const int before = profile.normalBox;
    // At a full stock the call only moves the clock; the count stays the same and the method goes
    // on. Calling SetupButton only on a changed count keeps the two methods from calling each
    // other without end.
    CheckBoxTime();
    // A refill changes the whole button; SetupButton comes back here once the stock has settled.
    if (Profile().normalBox != before) return SetupButton();
  }
  const int capacity = FormulaUtil::GetMaxNormalBox();
  if (profile.normalBox < capacity) {
    // The clamp holds the time within one period: a clock that runs ahead of the device would
    // otherwise show a longer wait than a refill takes.
    const Ticks remaining = std::clamp<Ticks>(profile.lastFillBoxTime + period - now, 0, period);
    // Only a new second changes the button, so that a waiting frame makes nothing.
    const std::int64_t second = remaining / kTicksPerSecond;
    // hasCountdown is tested as well because shownSecond_ survives a pause of the countdown and
    // could match by chance, which would leave an old text standing.
    if (!hasCountdown || second != shownSecond_) {
      shownSecond_ = second;
      Say(drop_Time, LazyUtils::ToTimeLeft_1H(remaining));
      // The bar grows as the wait shrinks: with a period of 600 seconds and 150 remaining it
      // stands at 1 - 150/600 = 0.75.
      SetFill(drop_Time_Fill, 1 - static_cast<float>(remaining) / static_cast<float>(period));
      Say(drop_Value, Stock(profile.normalBox, capacity));
    }
    Show(drop_Time_Object, true);
    // From here on OnFrame calls this method each frame, outside the tutorial.
    hasCountdown = true;
  } else {
    Show(drop_Time_Object, false);
    hasCountdown = false;
    Say(drop_Value, Stock(profile.normalBox, capacity));
  }
  // Matters only to other callers, since SetupButton and OnFrame do not come here in tutorial
  // mode.
  if (isTutorMode) SetFill(drop_Time_Fill, 1);
}

void DropItemManager::CheckBoxTime() {
  UserProfile& profile = Profile();
  const Ticks now = host().UtcNow();
  const int capacity = FormulaUtil::GetMaxNormalBox();
  // A clock that was never started, or that runs ahead of the device's, starts now.
  if (profile.lastFillBoxTime <= 0 || profile.lastFillBoxTime > now) profile.lastFillBoxTime = now;
  if (profile.normalBox >= capacity) {
    // Time spent at a full stock earns nothing: whatever has passed is dropped whenever this runs.
    profile.lastFillBoxTime = now;
    return;
  }
  const Ticks period = RefillPeriod();
  // Counts whole periods, at most as many as there is room for. With a period of 600 seconds, 1500
  // seconds passed and 3 boxes of 10, two are due and the stock becomes 5. The period is a
  // divisor, so the formula must give at least one second.
  const Ticks due = std::min<Ticks>((now - profile.lastFillBoxTime) / period, capacity - profile.normalBox);
  profile.normalBox += static_cast<int>(due);
  if (profile.normalBox < capacity) {
    // The clock moves on by the paid periods only, not to now, so the rest counts towards the next
    // box: in the example above it advances 1200 seconds and 300 stay earned.
    profile.lastFillBoxTime += due * period;
  } else {
    // Once full, the surplus is dropped: at 9 of 10 boxes, 1500 seconds bring one box and the
    // other 900 are not kept.
    profile.lastFillBoxTime = now;
  }
  // The boxes that the clock brought are the player's: a quit, or a clock set back, must not take them.
  if (due > 0) SaveDataManager::SaveUserProfile_Locally_Schedule();
}

void DropItemManager::OnClickDropItem() {
  if (isLockButton) return;
  UserProfile& profile = Profile();
  // One box left or none: more are offered, and the last one still drops.
  if (profile.normalBox <= 1 && profile.introStep >= TutorFlags::FinishTutorialStep)
    KY_PopupBuyBox::instance().Setup();
  if (profile.normalBox <= 0) return;
  // The tile is sought before the stock is touched, so a press with no free tile on the screen
  // costs no box.
  const Ref<IslandBlock> tile = DragBlockManager::GetFreeIslandOnScreen();
  if (!tile) return QN_BlockNotification::ShowMessage(kNoFreeTileText);

  --profile.normalBox;
  const Ref<DropBoxItem> box = CreateDropBox(0, *tile, true, false);
  // The thud comes as the box lands.
  DelayedCall(this, kLandingSeconds, [] {
    if (SoundHandler::instance) SoundHandler::instance->PlayDropBoxSound();
  });
  if (isTutorMode) Say(tutorialCounter, std::to_string(profile.normalBox));
  if (box && TutorFlags::Tutor_TeachTapDropbox) GX_TutorManager::OnClickDropBoxButton(*box);
  // The open upgrade panel would hide where the box falls.
  if (KYBuildingManager3::isShowingFullDetails) {
    if (const Ref<KYBuildingManager3> panel = KYBuildingManager3::FindInstance()) panel->Exit();
  }
  // One save covers both the spent box and the grid entry that CreateDropBox has made.
  SaveDataManager::SaveUserProfile_Locally_Schedule();
  SetupButton();
}

Ref<DropBoxItem> DropItemManager::CreateDropBox(int /*rarityType*/, IslandBlock& island, bool fromSky,
                                                bool isDisableInDefault) {
  // Every box is a normal one, whatever its rarity.
  const Ref<DropBoxItem> box =
      Instantiate(*BoxTemplate(dropBoxRef, "Prefabs/DropBoxItem_1"), &object())->GetComponent<DropBoxItem>();
  // This also switches the box on, so isDisableInDefault has to be applied after it.
  AssignDropBoxToIsland(island.PositionKey, *box);
  if (fromSky) box->PlayDropBox();
  // The tile holds a box in the saved grid from now on. HandleOnTap looks for an entry under the
  // same key before it puts the item in its place.
  UserProfile::RegisterGridItem(island.PositionKey, kBoxTemplateKey);
  if (isDisableInDefault) box->object().SetActive(false);
  return box;
}

// Ties box and tile together both ways, through dropBoxItem and assignedIsland; HandleOnTap cuts
// both links again. If the key has no tile, the box stays out of the list and, without
// assignedIsland, a tap on it does nothing.
void DropItemManager::AssignDropBoxToIsland(int positionKey, DropBoxItem& dropBox) {
  const Ref<DragBlockManager> manager = DragBlockManager::instance;
  const Ref<IslandBlock> tile = manager ? manager->islandGrid.Get(positionKey) : nullptr;
  if (!tile) return;
  dropBoxList.insert(&dropBox);
  dropBox.transform().SetPosition(tile->movable->transform().position());
  tile->dropBoxItem = dropBox;
  dropBox.assignedIsland = tile;
  dropBox.object().SetActive(true);
  Show(tile->deco, false);
}

// A box on the water has no tile: it joins neither dropBoxList nor the saved grid, so TapAllBox
// passes it by.
Ref<DropBoxItem> DropItemManager::CreateDropBoxOnWater(int /*rarityType*/, Vec3 position, bool isEnable) {
  const Ref<DropBoxItem> box =
      Instantiate(*BoxTemplate(dropBoxOnWaterRef, "Prefabs/DropBoxOnWater"), &object())
          ->GetComponent<DropBoxItem>();
  box->transform().SetPosition(position);
  box->isEnableForTap = isEnable;
  return box;
}

void DropItemManager::RemoveBox(DropBoxItem& dropBoxItem) { dropBoxList.erase(&dropBoxItem); }

void DropItemManager::TapAllBox() {
  if (dropBoxList.empty()) return;
  // A copy: each burst may change the list.
  const std::vector<Ref<DropBoxItem>> boxes(dropBoxList.begin(), dropBoxList.end());
  for (const Ref<DropBoxItem>& box : boxes) {
    // With true, the box leaves the list and the upgrade panel alone; both are dealt with once,
    // after the loop.
    if (box) box->HandleOnTap(true);
  }
  RefreshUpgradePanel();
  for (auto box = dropBoxList.begin(); box != dropBoxList.end();) {
    // Drops the boxes that have burst and those already destroyed. One that found no item keeps
    // isExplodeBox false and stays, so it can be tapped again.
    box = !*box || (*box)->isExplodeBox ? dropBoxList.erase(box) : std::next(box);
  }
}

// Only the objects are switched; the boxes stay in the list and on their tiles.
void DropItemManager::EnableDisableAllDropBox(bool isEnable) {
  for (const Ref<DropBoxItem>& box : dropBoxList) {
    if (box) box->object().SetActive(isEnable);
  }
}

void DropItemManager::SwitchToTutor(bool isTrue) {
  isTutorMode = isTrue;
  if (drop_Value) Show(&drop_Value->object(), !isTrue);
  // Leaving the mode brings back just the stock text. The rest of the button follows with the next
  // SetupButton.
  if (!isTrue) return;
  SetFill(drop_Time_Fill, 1);
  Show(counterBar, true);
  Show(drop_Time_Object, false);
  Say(tutorialCounter, std::to_string(Profile().normalBox));
}

void DropItemManager::CountNormalBoxTo(Action callback) {
  if (tutorialCounter) {
    Show(&tutorialCounter->object(), true);
    if (const Ref<ClipPlayer> clips = tutorialCounter->GetComponent<ClipPlayer>())
      clips->Restart("PopDropBoxMeter");
  }
  // The callback comes after half a second even when the scene has no counter, so a tutorial that
  // waits for it goes on.
  if (callback) DelayedCall(this, kMeterSeconds, std::move(callback));
}

void DropItemManager::SetHint(bool show) { Show(longTaphint, show); }

void DropItemManager::SetButtonVisible(bool show) { Show(dropBoxButton, show); }

void DropItemManager::EnableSpeedUp(bool speedUpDropBox) { Show(speedUpIndicator, speedUpDropBox); }

void DropItemManager::CallbackTutorial() { GX_TutorManager::OnDropButtonShown(); }

void DropItemManager::ResetSellButton() {
  if (!SellButton) return;
  // Needs at least two entries in myObj.
  SellButton->myObj.at(0)->SetActive(true);
  SellButton->myObj.at(1)->SetActive(false);
}

// RemoveAndDestory has to stay registered under this very name: the burst clip ends by calling it,
// and that is what destroys the box.
void DropBoxItem::Describe(Type<DropBoxItem>& type) {
  type.Field("isOnWater", &DropBoxItem::isOnWater)
      .Field("animations", &DropBoxItem::animations)
      .Field("isOnWater_ParticleFly", &DropBoxItem::isOnWater_ParticleFly)
      .Field("isOnWater_ParticleEnd", &DropBoxItem::isOnWater_ParticleEnd)
      .Field("isEnableForTap", &DropBoxItem::isEnableForTap)
      .Operation("EnteredSea", &DropBoxItem::EnteredSea)
      .Operation("RemoveAndDestory", &DropBoxItem::RemoveAndDestory)
      .Operation("OnTapOnWaterBox", &DropBoxItem::OnTapOnWaterBox);
}

void DropBoxItem::OnStart() {
  // A box on a tile opens by itself, unless the tutorial has disabled it to wait for a tap.
  if (!isOnWater) DelayedCall(this, kBurstDelay, [this] { HandleOnTap(false); });
}

void DropBoxItem::HandleOnTap(bool isTapAll) {
  // The timer, a tap and TapAllBox can all reach the same box; the first that succeeds sets
  // isExplodeBox and the others end here.
  if (isExplodeBox || !assignedIsland) return;
  // Taken before assignedIsland is cleared, because the tile's key is still needed further down.
  IslandBlock& tile = *assignedIsland;
  const Ref<DragBlockFactory> factory = DragBlockFactory::instance;
  if (!factory) return;
  // While the lesson scripts them, the boxes burst into what it teaches.
  const bool scripted = TutorFlags::Tutor_TouchBoxExplode;
  const Ref<DragBlock> item = scripted ? factory->InitDragItem(GX_TutorManager::GetItemIDOnTapDropBox(), tile)
                                       : factory->GetRandomDragItem(tile);
  // The box stays, and is saved, until it has something to burst into.
  if (!item) return LogError("a drop box on {} has nothing to burst into", tile.object().path());

  PlayExplodeBox();
  if (item->animator) {
    item->animator->SetEnabled(true);
    item->animator->SetTrigger("Show");
  }
  tile.dropBoxItem = nullptr;
  assignedIsland = nullptr;
  // Under TapAllBox the list is swept after the loop instead.
  if (!isTapAll) DropItemManager::RemoveBox(*this);
  // The item replaces the box's entry in the saved grid. A tile without an entry gets none from a
  // burst.
  if (Profile().gridMap.contains(tile.PositionKey)) UserProfile::RegisterGridItem(*item);
  if (!isTapAll) RefreshUpgradePanel();
  if (scripted) {
    GX_TutorManager::NotifyTapOnBoxExplode();
  } else {
    SaveDataManager::SaveUserProfile_Locally_Schedule();
  }
}

void DropBoxItem::PlayDropBox() {
  if (animations) animations->Restart(isOnWater ? "DropBox_Sea_DropFromSky" : "DropBox_DropFromSky");
}

void DropBoxItem::EnteredSea() {
  if (animations) animations->Restart("DropBox_Sea_Floating");
}

void DropBoxItem::RemoveAndDestory() {
  object().SetActive(false);
  Destroy(&object());
}

void DropBoxItem::PlayExplodeBox() {
  // Set before the clip starts, so that taps during the clip find the box already spent.
  isExplodeBox = true;
  PlaySound("Merge/BreakBoxShort", 1);
  // The clip ends by calling RemoveAndDestory.
  if (animations) {
    animations->Restart("DropBox_ExplodeBox");
  } else {
    // Without a clip player no clip event will come, so the box removes itself here.
    RemoveAndDestory();
  }
}

void DropBoxItem::OnTapOnWaterBox() {
  if (isExplodeBox) return;
  const Ref<DropItemManager> manager = DropItemManager::Instance;
  const Ref<IslandBlock> tile = DragBlockManager::GetFreeIslandOnScreen();
  if (!manager || !tile) {
    QN_BlockNotification::ShowMessage(kNoFreeTileText);
    return PlaySound("Tune_Wrong", 1);
  }
  // It turns into the box on the tile, once.
  isExplodeBox = true;
  if (animations) animations->Restart("DropBox_Sea_OnTap");
  PlaySound("Merge/Player_Water_Out", 0.5f);
  // Both effects are made now but stay hidden until the flight and the landing need them.
  const Ref<Object> fly = isOnWater_ParticleFly ? Instantiate(*isOnWater_ParticleFly) : nullptr;
  const Ref<Object> end = isOnWater_ParticleEnd ? Instantiate(*isOnWater_ParticleEnd) : nullptr;
  Show(fly, false);
  Show(end, false);
  if (fly) fly->transform().SetPosition(transform().position());

  // The box on the tile is made at once but hidden. It already holds the tile and its grid entry
  // during the flight, so no other box takes the place and a save in between contains it.
  const Ref<DropBoxItem> box = manager->CreateDropBox(0, *tile, false, true);
  const Vec3 surface = tile->movable->transform().position();
  const Vec3 target(surface.x, tile->movable->transform().localPosition().y, surface.z);
  const Ref<DropBoxItem> self = this;
  // The floating box shows its tap before it goes.
  DelayedCall(this, 0.08f, [self, fly, end, box, target] {
    if (self) self->object().SetActive(false);
    // With no flight effect there is nothing to wait for, and the box appears straight away.
    if (!fly) {
      if (box) box->object().SetActive(true);
      return;
    }
    fly->SetActive(true);
    tween::MoveX(fly, target.x, 0.6f);
    tween::RotateAroundLocal(fly, {0, 0, 1}, 720, 0.6f);
    // Five units up in 0.3 seconds and down again in 0.3, which together match the 0.6 seconds of
    // the sideways moves and make an arc.
    tween::MoveY(fly, target.y + 5, 0.3f).SetEase(Ease::OutQuad).OnComplete([fly, target] {
      if (fly) tween::MoveY(fly, target.y, 0.3f).SetEase(Ease::InCubic);
    });
    // The end of this tween stands for the landing: the splash, the real box and the sound all
    // come here, about 0.68 seconds after the tap.
    tween::MoveZ(fly, target.z, 0.6f).OnComplete([fly, end, box, target] {
      if (end) {
        end->transform().SetPosition(target);
        end->SetActive(true);
      }
      if (box) box->object().SetActive(true);
      Destroy(fly);
      PlaySound("Merge/GetBigWarm", 0.5f);
    });
  });
  // In the lesson the tutor is told and no save is scheduled here.
  if (TutorFlags::Tutor_TouchBoxOnWater) {
    GX_TutorManager::NotifyTapOnWaterBox(*this);
  } else {
    SaveDataManager::SaveUserProfile_Locally_Schedule();
  }
}
