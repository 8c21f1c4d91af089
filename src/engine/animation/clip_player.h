// Plays one clip at a time on its object and what is below it.
#pragma once

#include "engine/animation/rig.h"

namespace engine {

// Clips go by the last part of their path. An unknown name is a logged error. When a clip ends or is stopped
// its values stay as they are.
class ClipPlayer : public Component {
 public:
  static void Describe(Type<ClipPlayer>& type);
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Validate() const override;

  // Shows the first pose at once. A clip that is already playing just goes on. A player that is not running
  // plays it only if it is enabled within the frame.
  void Play(std::string_view name);
  void PlayDefault();
  // As Play, but always from the start.
  void Restart(std::string_view name);
  // Restarts the clip that played last, or else the default one.
  void Rewind();
  void Stop();

  bool IsPlaying() const { return playing_; }
  bool IsPlaying(std::string_view name) const { return playing_ && current_->clip->name == name; }
  // In seconds at speed 1.
  float Length(std::string_view name);
  // These hold for this player only. Speed 0 freezes the clip.
  float Speed(std::string_view name);
  void SetSpeed(std::string_view name, float clipSpeed);
  void SetLooping(std::string_view name, bool loop);

  void Step(float dt);

  Asset<Clip> clip;                // the default one
  std::vector<Asset<Clip>> clips;  // the others; the content check can vouch only for those listed
  bool playOnEnable = true;
  bool randomPhase = false;  // a loop starts anywhere, so that neighbours do not move in step
  float speed = 1;

 private:
  struct Entry {
    Asset<Clip> clip;
    bool loop = false;
    float speed = 1;
  };

  Entry* Find(std::string_view name);
  void Start(Entry* entry);
  void ShowPose();

  Rig rig_;
  std::deque<Entry> entries_;
  Entry* current_ = nullptr;
  Playhead playhead_;
  bool playing_ = false;
  std::int64_t startFrame_ = 0;
};

}  // namespace engine
