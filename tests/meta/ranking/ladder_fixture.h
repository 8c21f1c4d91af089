// The fixture of the tests that play the ranking ladder by touch: its rows and pinned row as the player reads
// them, and the keys that erase what the name field holds.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/input/input.h"
#include "engine/ui/inspection.h"
#include "journeys/home_board.h"
#include "journeys/town_journey.h"
#include "meta/ranking/sim_ranking.h"

class LadderTest : public TownJourneyTest {
 protected:
  static constexpr int kSeasonSeconds = 3 * 24 * 3600;

  void Open() {
    Play("tap RankingButton");
    Play("wait 1");
  }
  void Close() {
    Play("tap CloseButton");
    Play("wait 1");
  }
  void Erase(int letters) {
    for (int i = 0; i < letters; ++i) {
      engine::input().Push(engine::KeyEvent{engine::Key::Backspace, true});
      engine::input().Push(engine::KeyEvent{engine::Key::Backspace, false});
      pilot->Frames(2);
    }
  }
  // The ranks of the list's rows that can be read, top to bottom.
  static std::vector<int> RanksInList() {
    std::vector<std::pair<float, int>> rows;
    for (const engine::VisibleLabel& label : engine::VisibleLabels()) {
      if (label.name == "Rank" && label.object->path().find("/List/") != std::string::npos)
        rows.emplace_back(-label.rect.center().y, std::stoi(label.text));
    }
    std::ranges::sort(rows);
    std::vector<int> ranks;
    for (const auto& [y, rank] : rows) ranks.push_back(rank);
    return ranks;
  }
  // A label of the player's row below the list, or of the page at the season's end, by its path's end.
  static std::string Label(std::string_view path) {
    for (const engine::VisibleLabel& label : engine::VisibleLabels()) {
      if (label.object->path().ends_with(path)) return label.text;
    }
    return "none";
  }
  static std::string Pinned(std::string_view part) { return Label(engine::Format("MyCell/{}", part)); }
  // On the board and on the ship.
  int Owned(int templateKey) const {
    int owned = profile().templootMap.Get(templateKey);
    for (const auto& [at, key] : home_board::Seen(*pilot)) owned += key == templateKey;
    return owned;
  }
};
