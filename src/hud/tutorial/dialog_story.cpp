/*
 * Plays a story as a chain of timed steps on one component. Opening resets the state and, after a
 * short delay, shows the first line; each accepted tap then shows the next, until the table
 * reports that the story is finished. A set currentDialog means that a story is running, and
 * dialogStep is the line to show next. The typing and the tap lock are tweens held by handle, so a
 * new line or a new story can cancel them. The follow-up runs at the closing, before safeblock is
 * lifted.
 */
#include "hud/tutorial/dialog_story.h"

#include "data/profile/user_profile.h"
#include "data/save/save_data_manager.h"
#include "data/vocabulary/item_type.h"
#include "engine/text/unicode.h"
#include "services/common_util.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

constexpr float kSpeechVolume = 0.4f;

}  // namespace

void GX_DialogStory::Describe(Type<GX_DialogStory>& type) {
  type.Field("master", &GX_DialogStory::master)
      .Field("safeblock", &GX_DialogStory::safeblock)
      .Field("touchButton", &GX_DialogStory::touchButton)
      .Field("animations", &GX_DialogStory::animations)
      .Field("speaker", &GX_DialogStory::speaker)
      .Field("speechLabel", &GX_DialogStory::speechLabel)
      .Field("heroScaler", &GX_DialogStory::heroScaler)
      .Field("firstHero", &GX_DialogStory::firstHero)
      .Field("secondHero", &GX_DialogStory::secondHero)
      .Field("characterHolder", &GX_DialogStory::characterHolder)
      .Operation("ClickNextDialog", &GX_DialogStory::ClickNextDialog);
}

void GX_DialogStory::OnCreate() { instance = this; }

void GX_DialogStory::OnDestroy() {
  currentDialog = nullptr;
  followUpAction = nullptr;
  speech_.Cancel();
  // Cleared only when it still points here, since another dialog may have registered itself in
  // OnCreate meanwhile.
  if (instance.get() == this) instance = nullptr;
}

// When the story is skipped, one that is already running is left alone. This form passes true for
// isResumeDrag, so the closing also lifts safeblock and checks for the next level.
void GX_DialogStory::OnShowDialog(int storyBeing, Action action) {
  if (UserProfile::GetIntroStep() >= kFirstToldStep) return OnShowDialog(storyBeing, std::move(action), true);
  if (action) action();
}

void GX_DialogStory::SetTouchButton(bool on) {
  touchButton->SetInteractable(on);
  touchButton->object().SetActive(on);
}

void GX_DialogStory::OnShowDialog(int storyBeing, Action action, bool isResumeDrag) {
  followUpAction = std::move(action);
  resumeDragAfterSpeech = isResumeDrag;
  currentDialog = &StaticDialogData::GetStory(storyBeing);
  dialogStep = 0;
  currentSpeakerId = 0;

  // A story that opens over one still running takes its place: its pending steps must not touch this one.
  CancelTweens(object());
  speech_.Cancel();
  unlock_.Cancel();
  // The cancelled unlock_ can no longer release the lock, so it is released here.
  lockNextDialog = false;

  // currentDialog is already set, so a tap during the opening would show the first line early, and
  // the delayed call would then skip to the second.
  SetTouchButton(false);
  speechLabel->SetText("");
  HideAllCharacters();
  safeblock->SetActive(true);
  master->SetActive(true);
  animations->Restart("Show_Dialog");
  DelayedCall(this, kOpenDelay, [this] {
    SetTouchButton(true);
    RunNextSpeech();
  });
}

// A tap while a line is still being typed goes on to the next line; it does not complete the
// current one.
void GX_DialogStory::ClickNextDialog() {
  if (!lockNextDialog && currentDialog) RunNextSpeech();
}

void GX_DialogStory::RunNextSpeech() {
  if (!currentDialog) return;
  if (currentDialog->hasFinishDialog(dialogStep)) {
    // The story has been told: the dialog acts no more until the next one opens.
    currentDialog = nullptr;
    speech_.Cancel();
    SetTouchButton(false);
    animations->Play("Remove_Dialog");
    characterHolder->Play("Leave_Character");
    // The action is moved out of the field before it runs, so a follow-up that opens another story
    // can store its own there without losing it.
    if (const Action action = std::exchange(followUpAction, nullptr)) action();
    if (resumeDragAfterSpeech) {
      DelayedCall(this, kBlockAfterClose, [this] {
        safeblock->SetActive(false);
        CommonUtil::checkNextLv();
      });
    }
    return;
  }

  speechLabel->SetText("");
  const std::string text = GameLanguageManager::GetText(currentDialog->GetSpeechId(dialogStep));
  const int speakerId = currentDialog->GetSpeakerId(dialogStep);
  speaker->SetText(GameLanguageManager::GetText(speakerId));

  HideAllCharacters();
  if (speakerId == ItemType::ArcherFox) {
    firstHero->SetActive(true);
    heroScaler->SetActive(true);
  } else if (speakerId == ItemType::MagicianCat) {
    secondHero->SetActive(true);
    heroScaler->SetActive(true);
  }
  // Consecutive lines of one speaker do not replay the entrance. The reset to 0 on opening makes
  // the first line play it for a speaker with a nonzero id.
  if (speakerId != currentSpeakerId) characterHolder->Restart("Show_Character");
  currentSpeakerId = speakerId;

  TypeSpeech(text);
  lockNextDialog = true;
  ++dialogStep;
  // RunNextSpeech can also be called directly while the lock is on; an older timer would then
  // release the new line's lock too early.
  unlock_.Cancel();
  unlock_ = DelayedCall(this, kTapLock, [this] { lockNextDialog = false; });
}

// The length is counted in characters, not bytes, so a letter of several bytes is never cut. A
// line of 20 characters gets a tween of 20 * 0.06 = 1.2 seconds. The tween's own value is ignored:
// the counter decides how much is shown.
void GX_DialogStory::TypeSpeech(std::string speech) {
  speechLabel->SetText("");
  speech_.Cancel();
  const int count = CharacterCount(speech);
  // Shared, so that copies of the callback advance one and the same count.
  auto shown = std::make_shared<int>(0);
  // One letter for each step of the tween, as a typewriter would; the last step shows the whole line, however
  // few frames there were.
  speech_ =
      tween::Value(this, 0.0f, static_cast<float>(count), static_cast<float>(count) * kSecondsPerCharacter,
                   [this, shown, count, speech](float) {
                     if (*shown >= count) return;
                     ++*shown;
                     speechLabel->SetText(FirstCharacters(speech, *shown));
                   })
          .OnComplete([this, speech] { speechLabel->SetText(speech); });
  if (const Ref<SoundHandler> sound = SoundHandler::instance) sound->PlaySpeechSound(kSpeechVolume);
}

void GX_DialogStory::HideAllCharacters() {
  firstHero->SetActive(false);
  secondHero->SetActive(false);
  heroScaler->SetActive(false);
}
