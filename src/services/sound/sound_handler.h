// Plays all music and effects. Names are paths below "Sound/"; one that does not exist plays nothing.
#pragma once

#include <map>

#include "engine/audio/audio_source.h"

class SoundHandler : public engine::Component {
 public:
  using Clip = engine::Asset<engine::Sound>;

  static void Describe(engine::Type<SoundHandler>& type);
  void OnCreate() override { instance = this; }
  void OnFrame(float dt) override;

  // Music ignores `isMute`. Its names are below "Sound/BGM/".
  void PlayBackground(std::string_view clipName, float volume);
  void PlayBackground(Clip clip, float volume);
  void StopBackground();
  void ResumeBackground();
  // The music to resume when none has been played yet.
  void PredefineMusic(std::string name) { currentMusicName = std::move(name); }

  // An effect that was asked for less than 0.1 s ago is left out, so that a burst does not pile up.
  void PlayEffectSound(std::string_view clipName, float volume) { PlayWithDelay(0, clipName, volume); }
  void PlayEffectSound(Clip clip, float volume) { Play(0, std::move(clip), volume); }
  void PlayWithDelay(float delay, std::string_view clipName, float volume);
  void Play(float delay, Clip clip, float volume);

  // Climbs the scale while merges follow each other.
  void PlayMergeSound();
  void PlayDropBoxSound();
  void PlayDeployTroops();
  void PlayDie();
  void PlayEnemyDie() { PlayEffectSound("Combat/EnemyDie", 1); }
  // Cuts off the previous one.
  void PlaySpeechSound(float volume);

  static inline engine::Ref<SoundHandler> instance;

  engine::Ref<engine::AudioSource> BackgroundMusic;
  engine::Ref<engine::AudioSource> speechPlayer;
  Clip UI_Click;
  Clip UI_Click_Back;
  bool isMute = false;
  bool isPlayingBackgroundMusic = false;
  std::string currentMusicName;

 private:
  Clip FindEffect(std::string_view clipName);
  engine::AudioSource& IdleSource();
  void PlayVariant(std::string_view family, int first, int count);

  std::vector<engine::Ref<engine::AudioSource>> audioSourceList;
  std::map<std::string, Clip, std::less<>> clipMap;
  std::vector<Clip> clipList;  // those started just now
  int mergeCount = 0;
  bool triggeredMergeCount = false;
  float coolDownTime = 0;
  int dropBoxCount = 0;  // picks the variant of box, deploy and death sounds alike
};
