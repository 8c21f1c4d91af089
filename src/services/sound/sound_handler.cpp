/*
 * Plays music on one looping source and effects on a pool of sources that grows on demand. Named
 * effects go through FindEffect, which caches the clips, and then through Play, which drops a clip
 * that is still in clipList. Music has its own path: PlayBackground cancels running tweens before
 * it starts, StopBackground fades out, and ResumeBackground starts again with the clip that the
 * source still holds. OnFrame only times the end of a merge streak.
 */
#include "services/sound/sound_handler.h"

#include "engine/animation/tween.h"

using namespace engine;

namespace {

constexpr float kRepeatGap = 0.1f;
constexpr int kMergeSteps = 8;
constexpr float kMergeStreakSeconds = 8;
constexpr float kVariantVolume = 0.5f;
constexpr float kFadeFromVolume = 0.25f;
constexpr float kFadeSeconds = 0.25f;
constexpr float kResumedVolume = 0.35f;

}  // namespace

void SoundHandler::Describe(Type<SoundHandler>& type) {
  type.Field("BackgroundMusic", &SoundHandler::BackgroundMusic)
      .Field("speechPlayer", &SoundHandler::speechPlayer)
      .Field("UI_Click", &SoundHandler::UI_Click)
      .Field("UI_Click_Back", &SoundHandler::UI_Click_Back);
}

// Eight seconds without a merge end the streak, and the next merge starts again at the first step.
// PlayMergeSound sets the time back to zero at each merge.
void SoundHandler::OnFrame(float dt) {
  if (!triggeredMergeCount) return;
  coolDownTime += dt;
  if (coolDownTime < kMergeStreakSeconds) return;
  triggeredMergeCount = false;
  coolDownTime = 0;
  mergeCount = 0;
}

void SoundHandler::PlayBackground(std::string_view clipName, float volume) {
  if (const Clip clip = resources().Load<Sound>(Format("Sound/BGM/{}", clipName)))
    PlayBackground(clip, volume);
}

void SoundHandler::PlayBackground(Clip clip, float volume) {
  CancelTweens(object());
  if (!BackgroundMusic) BackgroundMusic = object().AddComponent<AudioSource>();
  BackgroundMusic->loop = true;
  BackgroundMusic->sound = std::move(clip);
  BackgroundMusic->volume = volume;
  BackgroundMusic->Play();
  isPlayingBackgroundMusic = true;
}

void SoundHandler::StopBackground() {
  if (!BackgroundMusic) return;
  tween::Value(this, kFadeFromVolume, 0, kFadeSeconds, [this](float volume) {
    BackgroundMusic->volume = volume;
  }).OnComplete([this] { BackgroundMusic->Stop(); });
  // Cleared at once, while the fade still runs, so that ResumeBackground can take over before the
  // music has stopped.
  isPlayingBackgroundMusic = false;
}

void SoundHandler::ResumeBackground() {
  if (!BackgroundMusic || isPlayingBackgroundMusic) return;
  // Going through PlayBackground ends a fade that would otherwise stop the music again.
  if (BackgroundMusic->sound) {
    PlayBackground(BackgroundMusic->sound, kResumedVolume);
  } else {
    PlayBackground(currentMusicName, kResumedVolume);
  }
  isPlayingBackgroundMusic = true;
}

void SoundHandler::PlayWithDelay(float delay, std::string_view clipName, float volume) {
  if (!isMute) Play(delay, FindEffect(clipName), volume);
}

void SoundHandler::Play(float delay, Clip clip, float volume) {
  // The clip alone is the key, whatever its delay or volume: two different clips both play, even
  // in the same frame.
  if (isMute || !clip || std::ranges::find(clipList, clip) != clipList.end()) return;
  clipList.push_back(clip);
  // Unbound, or starting music would cancel it and the clip would never play again.
  DelayedCall(kRepeatGap, [self = Ref<SoundHandler>(this), clip] {
    if (self) std::erase(self->clipList, clip);
  });

  AudioSource& source = IdleSource();
  source.sound = std::move(clip);
  source.volume = volume;
  source.PlayDelayed(delay);
}

void SoundHandler::PlayMergeSound() {
  // The first merge plays GetBig_0001, the eighth GetBig_0008, and later ones stay there until the
  // streak ends.
  mergeCount = std::min(kMergeSteps, mergeCount + 1);
  coolDownTime = 0;
  triggeredMergeCount = true;
  PlayEffectSound(Format("Merge/GetBig_000{}", mergeCount), kVariantVolume);
}

void SoundHandler::PlayDropBoxSound() { PlayVariant("Merge/DropBox", 0, 2); }

void SoundHandler::PlayDeployTroops() { PlayVariant("Combat/Deploy", 1, 6); }

void SoundHandler::PlayDie() { PlayVariant("Combat/Die", 1, 6); }

void SoundHandler::PlaySpeechSound(float volume) {
  if (isMute) return;
  speechPlayer->volume = volume;
  const Clip clip = FindEffect("Merge/speech_dialog");
  if (!clip) return;
  speechPlayer->sound = clip;
  speechPlayer->Play();
}

SoundHandler::Clip SoundHandler::FindEffect(std::string_view clipName) {
  if (const auto known = clipMap.find(clipName); known != clipMap.end()) return known->second;
  Clip clip = resources().Load<Sound>(Format("Sound/{}", clipName));
  // A name that was not found is not remembered, so it is looked up again at the next request.
  if (clip) clipMap.emplace(clipName, clip);
  return clip;
}

AudioSource& SoundHandler::IdleSource() {
  for (const Ref<AudioSource> source : audioSourceList) {
    if (!source->isPlaying()) return *source;
  }
  return *audioSourceList.emplace_back(object().AddComponent<AudioSource>());
}

// The count goes up before the remainder is taken. With first 1 and count 6, a dropBoxCount of 0
// becomes 1 and gives "_02", and 5 becomes 6 and gives "_01"; the numbers thus run from first to
// first + count - 1.
void SoundHandler::PlayVariant(std::string_view family, int first, int count) {
  if (!isMute) PlayEffectSound(Format("{}_0{}", family, first + ++dropBoxCount % count), kVariantVolume);
}
