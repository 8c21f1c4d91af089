/*
 * Moves time through a clip and turns its tracks into scene values. Bind resolves a clip's targets
 * once; a frame then mixes playheads into the slots with Mix, in order, and Pose writes the result
 * and empties the mix for the next frame. The Playhead keeps the elapsed time and the next event
 * to fire. Its serial changes whenever it is started or cleared, by which callers see that a
 * callback replaced the clip.
 */
#include "engine/animation/rig.h"

#include "engine/animation/timing.h"
#include "engine/core/frame_time.h"

namespace engine {
namespace {

// Keeps an absurd speed from hanging a frame in a loop's events.
constexpr double kMostPassesAtOnce = 1000;

Object& FindTarget(Object& root, const Clip::Target& target) {
  Object* object = target.object.empty() ? &root : ResolveObject(target.object, target.line, {&root, &root});
  if (!object || !object->IsWithin(root)) target.line.Fail("there is no object `{}`", target.object);
  return *object;
}

Vec4 Blend(const PropertyName& name, Vec4 from, const Vec4& to, float t) {
  if (t >= 1) return to;
  if (name.discrete()) return t < 0.5f ? from : to;
  if (name.kind == PropertyName::Kind::Rotation) {
    // Moves the start to within half a turn of the goal: on the way from 350 to 10 it becomes -10,
    // and halfway is 0 instead of 180.
    for (int i = 0; i < 3; ++i) from[i] = to[i] - DeltaAngle(from[i], to[i]);
  }
  return LerpUnclamped(from, to, t);
}

}  // namespace

void Playhead::Start(const BoundClip& clip, bool looping, float time) {
  Clear();
  bound_ = &clip;
  loop_ = looping;
  elapsed_ = std::max(time, 0.0f);
  // With length 2 and time 5, a loop has done 2 passes and is at 1, so events before 1 are skipped
  // and one at 1 still fires.
  if (loop_ && length() > 0) eventPass_ = std::floor(elapsed_ / length());
  const auto& events = clip.clip->events;
  nextEvent_ = std::ranges::lower_bound(events, elapsed_ - eventPass_ * length(), {}, &Clip::Event::time) -
               events.begin();
}

void Playhead::Clear() {
  const unsigned serial = serial_;
  *this = {};
  serial_ = serial + 1;
  startFrame_ = frameTime().frame;
}

void Playhead::SetLooping(bool looping) {
  if (loop_ && !looping && length() > 0) {
    // At 5 seconds of a clip of 2, two passes are dropped and 1 second is left, so the clip ends
    // with the pass it is in.
    const double done = std::floor(elapsed_ / length());
    elapsed_ -= done * length();
    eventPass_ -= done;
    // Events that were lined up for the next pass will not come.
    if (eventPass_ > 0) nextEvent_ = bound_->events.size();
  }
  loop_ = looping;
}

void Playhead::Advance(float seconds) {
  // Time stands still in the frame of the start, so the first pose is not skipped.
  if (seconds > 0 && startFrame_ != frameTime().frame) {
    elapsed_ += std::min<double>(seconds, length() * kMostPassesAtOnce);
  }
}

void Playhead::FireEvents() {
  if (!bound_ || bound_->events.empty()) return;
  for (const unsigned serial = serial_; serial == serial_;) {
    if (nextEvent_ == bound_->events.size()) {
      if (!loop_ || length() == 0) return;
      nextEvent_ = 0;
      ++eventPass_;
    }
    if (!HasReached(elapsed_, eventPass_ * length() + bound_->clip->events[nextEvent_].time)) return;
    // The index moves on before the call, since the event may start or clear this playhead, or
    // come back to FireEvents.
    bound_->events[nextEvent_++].Invoke();
  }
}

float Playhead::time() const {
  // With the slack a key is reached in the same frame as an event at its time.
  const double time = elapsed_ > 0 ? elapsed_ + kTimeSlack / 10 : 0;
  if (loop_ && length() > 0) return static_cast<float>(time - std::floor(time / length()) * length());
  return static_cast<float>(HasPlayed(1) ? length() : time);
}

float Playhead::passes() const { return length() > 0 ? static_cast<float>(elapsed_ / length()) : 1; }

bool Playhead::HasPlayed(double passes) const { return HasReached(elapsed_, passes * length()); }

const BoundClip& Rig::Bind(Object& root, const Asset<Clip>& clip) {
  const auto known = std::ranges::find(clips_, clip, &BoundClip::clip);
  if (known != clips_.end()) return *known;

  // Built aside and stored at the end, so a failed bind leaves no half-bound clip behind. A slot
  // of -1 marks an optional track without a target, which Mix and Fade pass over.
  BoundClip bound{clip, std::vector<int>(clip->tracks.size(), -1), std::vector<Binding>(clip->events.size())};
  const auto attempt = [&](const Clip::Target& target, const auto& bind) {
    try {
      bind(FindTarget(root, target));
    } catch (const ContentError&) {
      if (!target.optional) throw;
    }
  };
  for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
    attempt(clip->tracks[i], [&](Object& object) { bound.slots[i] = BindTrack(object, clip->tracks[i]); });
  }
  for (std::size_t i = 0; i < clip->events.size(); ++i) {
    attempt(clip->events[i], [&](Object& object) {
      bound.events[i] = Read<Binding>(clip->events[i].line, {.self = &object});
    });
  }
  return clips_.emplace_back(std::move(bound));
}

int Rig::BindTrack(Object& object, const Clip::Track& track) {
  const PropertyName& name = track.property;
  std::shared_ptr<Property> property = Property::Of(object, name);
  if (!property) {
    if (track.optional) return -1;
    track.line.Fail("{} has no {}", object.path(),
                    name.component ? name.component->info.name : Format("limb `{}`", name.limb));
  }
  const auto index = std::ranges::find(slots_, property, &Slot::property) - slots_.begin();
  if (index == std::ssize(slots_)) slots_.push_back({std::move(property)});
  return static_cast<int>(index);
}

void Rig::Mix(const Playhead& playhead, float weight) {
  const BoundClip* bound = playhead.bound();
  if (!bound || weight <= 0) return;
  const float time = playhead.time();
  const std::vector<Clip::Track>& tracks = bound->clip->tracks;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    if (bound->slots[i] < 0) continue;
    const Clip::Track& track = tracks[i];
    Slot& slot = slots_[bound->slots[i]];
    // The first track to reach a slot since the last Pose starts from rest, and later ones from
    // the mix so far: 10 at full weight, then 20 at weight 0.25, gives 12.5.
    if (!glm::any(slot.mixed)) {
      slot.property->NoticeChanges();
      slot.mix = slot.property->rest();
    }
    Vec4 value = track.Sample(time);
    if (track.relative) value = track.property.multiplies() ? slot.mix * value : slot.mix + value;
    slot.mix = glm::mix(slot.mix, Blend(track.property, slot.mix, value, weight), track.channels);
    slot.mixed = slot.mixed || track.channels;
  }
}

void Rig::Fade(const BoundClip& clip, float seconds) {
  for (const int index : clip.slots) {
    if (index < 0) continue;
    Slot& slot = slots_[index];
    slot.property->NoticeChanges();
    // Taking the value as it stands lets a fade begin in the middle of another without a jump.
    slot.fadeFrom = slot.property->value();
    slot.fadeLeft = slot.fadeLength = seconds;
  }
}

void Rig::Pose(Unused unused, float dt) {
  fading_ = false;
  // By index, and only while this is the latest pose: switching an object runs code that may play clips.
  const unsigned pose = ++poses_;
  for (std::size_t i = 0; i < slots_.size() && pose == poses_; ++i) {
    Slot& slot = slots_[i];
    const glm::bvec4 mixed = std::exchange(slot.mixed, glm::bvec4(false));
    // Under Rests, a channel that clips moved at the last pose and no longer do is written once
    // more, back to rest. A fade keeps it held until it is over.
    const glm::bvec4 written = unused == Unused::Rests ? mixed || slot.held : mixed;
    if (!glm::any(written)) {
      slot.fadeLeft = 0;
      continue;
    }
    Property& property = *slot.property;
    if (!glm::any(mixed)) property.NoticeChanges();
    Vec4 value = glm::mix(property.rest(), slot.mix, mixed);
    slot.held = mixed;
    slot.fadeLeft -= std::min(dt, slot.fadeLeft);
    if (slot.fadeLeft > kTimeSlack) {
      // With 0.4 of 0.5 seconds left, the value is a fifth of the way from fadeFrom.
      value = Blend(property.name(), slot.fadeFrom, value, 1 - slot.fadeLeft / slot.fadeLength);
      slot.held = written;
      fading_ = true;
    }
    property.Write(glm::mix(property.value(), value, written));
  }
}

}  // namespace engine
