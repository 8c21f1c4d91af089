// Rolling lines of text, the newest on top: how the game says "not enough", "not ready" and "not allowed".
#pragma once

#include "data/vocabulary/item_type.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/label.h"

// In a scene without one, messages are not shown.
class QN_BlockNotification : public engine::Component {
 public:
  static constexpr engine::Color kRed{1, 0, 0, 1};

  static void Describe(engine::Type<QN_BlockNotification>& type);
  void Validate() const override;
  void OnCreate() override { instance = this; }

  static void ShowMessage(std::string_view value, const engine::Color& color = kRed);
  // From the catalogue.
  static void ShowMessage(int id);
  static void NotEnoughRes(ItemType type = ItemType::None);

  static inline engine::Ref<QN_BlockNotification> instance;

  engine::Ref<engine::Object> grid;
  std::vector<engine::Ref<engine::Label>> lines;
  // One for each line, on the object that stands in the grid.
  std::vector<engine::Ref<engine::ClipPlayer>> lineAnimations;

 private:
  void Roll(std::string_view value, const engine::Color& color);

  std::size_t currentLine_ = 0;
};
