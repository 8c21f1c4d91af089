#include "engine/audio/synthesiser.h"

#include "engine/core/math.h"

namespace engine {
namespace {

// Bounds the work that one sound can ask of the device's thread. Further layers are left out.
constexpr std::size_t kMostVoices = 160;

int ToBlocks(float seconds) { return RoundToInt(seconds / kBlockSeconds); }

}  // namespace

Synthesiser::Synthesiser(Asset<Sound> sound, bool loop)
    : sound_(std::move(sound)), loop_(loop), loopBlocks_(ToBlocks(sound_->loopLength)) {
  voices_.reserve(kMostVoices);
}

StereoBlock Synthesiser::NextBlock() {
  if (loop_ && block_ >= loopBlocks_) {
    // A strummed chord may reach past the last bar.
    StartDueNotes(std::numeric_limits<int>::max());
    block_ = 0;
    nextNote_ = 0;
  }
  StartDueNotes(block_++);

  StereoBlock out;
  for (Voice& voice : voices_) voice.AddBlock(out);
  std::erase_if(voices_, [](const Voice& voice) { return voice.finished(); });
  return out;
}

void Synthesiser::StartDueNotes(int upToBlock) {
  const std::vector<Note>& notes = sound_->notes;
  for (; nextNote_ < notes.size() && ToBlocks(notes[nextNote_].start) <= upToBlock; ++nextNote_) {
    std::uint64_t seed = nextNote_ << 8;
    for (const Layer& layer : notes[nextNote_].instrument->layers) {
      if (voices_.size() < kMostVoices) voices_.emplace_back(notes[nextNote_], layer, ++seed);
    }
  }
}

}  // namespace engine
