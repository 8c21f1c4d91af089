/*
 * Plays clips by name on the object that holds the player. Find turns a name into an entry with
 * this player's own loop and speed, Start puts that entry on the playhead and shows the first
 * pose, and Step then advances the playhead, poses the rig and fires events. The entries live in a
 * deque, because current_ points into it and must stay valid as more are appended.
 */
#include "engine/animation/clip_player.h"

#include "engine/core/active_list.h"
#include "engine/core/frame_time.h"
#include "engine/core/random.h"

namespace engine {
namespace {

struct Phases {
  Random random;
};

void BindAll(const ClipPlayer& player, Rig& rig) {
  if (player.clip) rig.Bind(player.object(), player.clip);
  for (const Asset<Clip>& clip : player.clips) rig.Bind(player.object(), clip);
}

}  // namespace

void ClipPlayer::Describe(Type<ClipPlayer>& type) {
  type.Field("clip", &ClipPlayer::clip)
      .Field("clips", &ClipPlayer::clips)
      .Field("playOnEnable", &ClipPlayer::playOnEnable)
      .Field("randomPhase", &ClipPlayer::randomPhase)
      .Field("speed", &ClipPlayer::speed)
      .Operation("Play", &ClipPlayer::Play)
      .Operation("Restart", &ClipPlayer::Restart)
      .Operation("Stop", &ClipPlayer::Stop);
}

// Bound early, a clip keeps hold of an object that is later moved elsewhere in the hierarchy.
void ClipPlayer::OnCreate() { BindAll(*this, rig_); }

// Binds against a rig of its own, so that a clip that does not fit the object is reported without
// touching rig_.
void ClipPlayer::Validate() const {
  Rig rig;
  BindAll(*this, rig);
}

void ClipPlayer::OnEnable() {
  Active<ClipPlayer>().Add(this);
  // Keeps a clip that was started earlier in this frame, before the player was enabled; the Stop
  // below would drop it.
  if (playing_ && startFrame_ == frameTime().frame) return;
  Stop();
  if (playOnEnable) PlayDefault();
}

void ClipPlayer::OnDisable() {
  Active<ClipPlayer>().Remove(this);
  Stop();
}

ClipPlayer::Entry* ClipPlayer::Find(std::string_view name) {
  for (Entry& entry : entries_) {
    if (entry.clip->name == name) return &entry;
  }
  const auto fits = [name](const Asset<Clip>& candidate) { return candidate && candidate->name == name; };
  const auto listed = std::ranges::find_if(clips, fits);
  Entry* entry = nullptr;
  Guard([&] {
    const Asset<Clip> found = fits(clip) ? clip : listed != clips.end() ? *listed : Clip::Find(name);
    if (!found) throw std::invalid_argument(Format("there is no clip `{}`", name));
    rig_.Bind(object(), found);
    // A name given as a longer path matches no entry by name, so the clip itself is looked up too,
    // lest it get a second entry with fresh settings.
    const auto known = std::ranges::find(entries_, found, &Entry::clip);
    entry = known != entries_.end() ? &*known : &entries_.emplace_back(Entry{found, found->loop});
  });
  return entry;
}

void ClipPlayer::Start(Entry* entry) {
  if (!entry) return;
  current_ = entry;
  playing_ = true;
  startFrame_ = frameTime().frame;
  const float phase = randomPhase && entry->loop ? RunState<Phases>().random.Value() : 0;
  playhead_.Start(rig_.Bind(object(), entry->clip), entry->loop, phase * entry->clip->length);
  ShowPose();
}

void ClipPlayer::Play(std::string_view name) {
  Entry* entry = Find(name);
  if (entry != current_ || !playing_ || !running() || playhead_.finished()) Start(entry);
}

void ClipPlayer::PlayDefault() {
  if (clip) Play(clip->name);
}

void ClipPlayer::Restart(std::string_view name) { Start(Find(name)); }

void ClipPlayer::Rewind() { current_ ? Start(current_) : PlayDefault(); }

// Keeps current_, which Rewind needs. Clearing the playhead changes its serial, which tells a
// running Step that its clip is gone.
void ClipPlayer::Stop() {
  playing_ = false;
  playhead_.Clear();
}

float ClipPlayer::Length(std::string_view name) {
  const Entry* entry = Find(name);
  return entry ? entry->clip->length : 0;
}

float ClipPlayer::Speed(std::string_view name) {
  const Entry* entry = Find(name);
  return entry ? entry->speed : 1;
}

void ClipPlayer::SetSpeed(std::string_view name, float clipSpeed) {
  if (Entry* entry = Find(name)) entry->speed = clipSpeed;
}

void ClipPlayer::SetLooping(std::string_view name, bool loop) {
  Entry* entry = Find(name);
  if (!entry) return;
  entry->loop = loop;
  if (entry == current_) playhead_.SetLooping(loop);
}

void ClipPlayer::ShowPose() {
  rig_.Mix(playhead_);
  rig_.Pose(Rig::Unused::Stays);
}

void ClipPlayer::Step(float dt) {
  if (!playing_) return;
  // Posing and events run code that may start or stop a clip. The serial then differs, and the
  // rest of this step would act on the wrong clip. Finishing is checked last, so that events at
  // the very end still fire.
  const unsigned serial = playhead_.serial();
  playhead_.Advance(dt * speed * current_->speed);
  ShowPose();
  if (playhead_.serial() == serial) playhead_.FireEvents();
  if (playhead_.serial() == serial && playhead_.finished()) Stop();
}

}  // namespace engine
