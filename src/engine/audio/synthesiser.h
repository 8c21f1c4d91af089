// Plays one sound from its notes, block by block, so that no sound is ever held as samples.
#pragma once

#include "engine/audio/voice.h"

namespace engine {

class Synthesiser {
 public:
  // In a loop the last notes ring on into the next round, which leaves no seam.
  Synthesiser(Asset<Sound> sound, bool loop);

  const Sound& sound() const { return *sound_; }
  bool finished() const { return !loop_ && nextNote_ == sound_->notes.size() && voices_.empty(); }
  // Allocates nothing.
  StereoBlock NextBlock();

 private:
  void StartDueNotes(int upToBlock);

  Asset<Sound> sound_;
  bool loop_;
  int loopBlocks_;
  int block_ = 0;
  std::size_t nextNote_ = 0;
  std::vector<Voice> voices_;
};

}  // namespace engine
