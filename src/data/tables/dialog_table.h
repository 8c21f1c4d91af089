// The tutorial's stories: how many lines each has and who speaks them.
#pragma once

#include <vector>

#include "data/tables/table.h"
#include "data/vocabulary/enums.h"

struct DialogDetail {
  // As a speaker: the hero whom the player picked first.
  static constexpr int kFirstHero = -1;

  // The text id of a line, counted from 0.
  int GetSpeechId(int subStep) const { return storyKey + subStep; }
  // A hero's item key. Throws beyond the last line.
  int GetSpeakerId(int subStep) const;
  bool hasFinishDialog(int subStep) const { return subStep > maxStep; }

  int storyKey = 0;
  int maxStep = 0;
  std::vector<int> speechStream;  // the speaker of each line
};

struct StaticDialogData {
  // Throws for what is no StoryKey.
  static const DialogDetail& GetStory(int storyKey) { return storyMap.at(storyKey); }

  static const Table<DialogDetail> storyMap;
};
