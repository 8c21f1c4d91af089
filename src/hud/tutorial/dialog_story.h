// The story dialog: plays one story of the tutorial line by line, with the speaker's name and, for the two
// first heroes, their portrait, each line typed out. A tap anywhere goes on; after the last line it leaves
// and a follow-up runs.
#pragma once

#include <functional>

#include "data/tables/dialog_table.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/tween.h"
#include "engine/ui/button.h"
#include "services/widgets/font_pro.h"

class GX_DialogStory : public engine::Component {
 public:
  using Action = std::function<void()>;

  static void Describe(engine::Type<GX_DialogStory>& type);
  void OnCreate() override;
  void OnDestroy() override;

  // Before the first lessons no story is told: the action runs at once.
  void OnShowDialog(int storyBeing, Action action);
  // A story still running gives way, and its follow-up with it.
  void OnShowDialog(int storyBeing, Action action, bool isResumeDrag);
  void ClickNextDialog();
  void RunNextSpeech();
  void TypeSpeech(std::string speech);
  void HideAllCharacters();
  void SwitchLockDialog(bool value) { lockNextDialog = value; }

  static inline engine::Ref<GX_DialogStory> instance;

  engine::Ref<engine::Object> master;
  engine::Ref<engine::Object> safeblock;
  engine::Ref<engine::Button> touchButton;
  engine::Ref<engine::ClipPlayer> animations;
  engine::Ref<FontPro> speaker;
  engine::Ref<FontPro> speechLabel;
  engine::Ref<engine::Object> heroScaler;
  engine::Ref<engine::Object> firstHero;
  engine::Ref<engine::Object> secondHero;
  engine::Ref<engine::ClipPlayer> characterHolder;

  const DialogDetail* currentDialog = nullptr;
  int dialogStep = 0;
  int currentSpeakerId = 0;
  Action followUpAction;
  bool lockNextDialog = false;
  bool resumeDragAfterSpeech = true;

  static constexpr int kFirstToldStep = 3;
  static constexpr float kOpenDelay = 0.5f;
  static constexpr float kTapLock = 0.3f;
  static constexpr float kSecondsPerCharacter = 0.06f;
  static constexpr float kBlockAfterClose = 0.4f;

 private:
  void SetTouchButton(bool on);

  engine::Tween speech_;
  engine::Tween unlock_;
};
