// Labelled contact sheets, laid out as scenes and drawn by the game's own renderer.
#pragma once

#include <span>

#include "common/scripted_run.h"

class Sheets {
 public:
  static constexpr std::size_t kMostModels = 24;
  static constexpr std::size_t kMostSprites = 60;

  // Replaces the run's scene and resizes its screen for each sheet.
  explicit Sheets(ScriptedRun& run);

  // Each as it stands on the board and at one scale, unless it is too large for its cell.
  engine::Picture OfModels(std::string_view title, std::span<const std::string> paths);
  engine::Picture OfSprites(std::string_view title, std::span<const std::string> paths);

 private:
  // Starts an empty sheet and gives the rectangle of each cell, in screen pixels.
  std::vector<engine::Rect> Begin(std::string_view title, std::size_t cells, int columns,
                                  engine::Vec2 cellSize);
  engine::Picture Finish();

  ScriptedRun& run_;
};
