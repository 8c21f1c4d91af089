// Clips tied to one object tree: their clocks, and the mixing of their tracks into a pose.
#pragma once

#include <deque>

#include "engine/animation/property.h"
#include "engine/scene/event.h"

namespace engine {

struct BoundClip {
  Asset<Clip> clip;
  std::vector<int> slots;       // of the rig, for each track; -1 for one that is skipped
  std::vector<Binding> events;  // for each of the clip's
};

// How far a clip has been played.
class Playhead {
 public:
  // It stands still for the rest of this frame. Events before `time` are passed over.
  void Start(const BoundClip& clip, bool looping, float time = 0);
  void Clear();
  // A loop that is switched off plays its pass to the end.
  void SetLooping(bool looping);
  // Changes with every Start and Clear, by which a caller sees that a callback has taken over.
  unsigned serial() const { return serial_; }

  void Advance(float seconds);
  // Calls each event that has been passed, once for each pass, until one of them starts or clears this.
  void FireEvents();

  const BoundClip* bound() const { return bound_; }
  // Within the clip.
  float time() const;
  // 1 for each length of the clip since its start; it counts on after the end.
  float passes() const;
  bool HasPlayed(double passes) const;
  bool finished() const { return !loop_ && HasPlayed(1); }

 private:
  double length() const { return bound_ ? bound_->clip->length : 0; }

  const BoundClip* bound_ = nullptr;
  bool loop_ = false;
  double elapsed_ = 0;
  std::int64_t startFrame_ = 0;
  double eventPass_ = 0;
  std::size_t nextEvent_ = 0;
  unsigned serial_ = 0;
};

class Rig {
 public:
  // What becomes of a value that the last pose moved and this one does not.
  enum class Unused { Stays, Rests };

  // Finds what the clip's tracks and events name, from `root` on. Throws ContentError.
  const BoundClip& Bind(Object& root, const Asset<Clip>& clip);

  // Lays a clip over what has been mixed for the next pose.
  void Mix(const Playhead& playhead, float weight = 1);
  // What the clip moves glides from where it is into the coming poses.
  void Fade(const BoundClip& clip, float seconds);
  // Shows the mix and begins the next.
  void Pose(Unused unused, float dt = 0);
  bool fading() const { return fading_; }

 private:
  struct Slot {
    std::shared_ptr<Property> property;
    Vec4 mix{0};
    glm::bvec4 mixed{false};
    glm::bvec4 held{false};  // the channels that the last pose kept from rest
    Vec4 fadeFrom{0};
    float fadeLeft = 0;
    float fadeLength = 0;
  };

  int BindTrack(Object& object, const Clip::Track& track);

  std::deque<BoundClip> clips_;
  std::vector<Slot> slots_;
  unsigned poses_ = 0;
  bool fading_ = false;
};

}  // namespace engine
