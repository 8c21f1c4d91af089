// The screen that picks the units for a battle over the board, and the raid and mine-cave buttons that open
// it; Go hands the picked units to the battle scene through statics and sends the ship off.
#pragma once

#include <functional>
#include <vector>

#include "data/vocabulary/item_type.h"
#include "data/vocabulary/records.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"

class DragBlock;
class KY_ReadyGoSlot;

class KY_ReadyGoBattleManager : public engine::Component {
 public:
  static void Describe(engine::Type<KY_ReadyGoBattleManager>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // The live screen, made from its template when there is none.
  static engine::Ref<KY_ReadyGoBattleManager> instance();
  static bool exists() { return static_cast<bool>(_instance); }
  void Setup(int itemType, int bossId, bool isPvp);
  void FillInSelectedTroops(DragBlock* block);
  void OnClickRaid();
  void OnClickGoPvp();
  void OnClickClose();
  void OnClickStartDefend();
  int CalculateAllTroops() const;
  void CheckIfTutor();
  static int GetStartFrom() { return startFrom; }
  // Where the picked units wait for the battle: the mine cave for the mine's, else the ship's tile.
  static engine::Ref<engine::Object> WaitingPlace();

  static inline engine::Ref<KY_ReadyGoBattleManager> _instance;
  // 806 raid or duel, 807 mine cave, 10070 boss mission, 805 fort.
  static inline int startFrom = 0;
  static inline bool isBattleSelectMode = false;
  static inline bool hasChangedDefend = false;
  static inline std::function<void()> onEnterCallback;

  engine::Ref<engine::Object> goButton, goPvpButton, startDefButton, closeButton;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::ClipPlayer> animations;
  engine::Ref<engine::Label> title, killTargetBonus;
  std::vector<engine::Ref<engine::Object>> allRaidParts, allMineParts, allKillParts, allFortParts;
  std::vector<engine::Ref<KY_ReadyGoSlot>> allSlot, allSlotHero;
  int unlockedSlot = 1;
  int unlockedHero = 1;
  bool isPvp = false;
  int switchNum = 0;

 private:
  void FillDefenders();
  void AutoFill();
  bool IsPicked(const DragBlock& block) const;
  void FlyToWaitingPlace(DragBlock& block);
  // The units in the usable slots, troops first, as the battle takes them.
  std::vector<ItemPair> PickedUnits() const;
  // What Go and the duel's Go share once the units are handed over.
  void Depart(bool withBanner);

  bool leaving_ = false;  // Go or Close has been pressed: the screen acts no more
};

// The HUD's raid button.
class RaidButton : public engine::Component {
 public:
  static void Describe(engine::Type<RaidButton>& type);
  void OnCreate() override { instance = this; }
  void OnDestroy() override;
  void OnClickRaid();
  void SetVisible(bool visible);
  void ShowButton() { SetVisible(true); }
  void ResumeExit();

  static inline engine::Ref<RaidButton> instance;
  engine::Ref<engine::CanvasGroup> canvasGroup;
};

// The HUD's mine-cave button, shown from intro step 20.
class MineButton : public engine::Component {
 public:
  static void Describe(engine::Type<MineButton>& type);
  void OnCreate() override { instance = this; }
  void OnStart() override;
  void OnDestroy() override;
  void OnClickRaid();
  void SetVisible(bool visible);
  void ShowButton() { SetVisible(true); }
  void ResumeExit();

  static inline engine::Ref<MineButton> instance;
  engine::Ref<engine::CanvasGroup> canvasGroup;
};
