/*
 * The static calls find the scene's instance and hand the text to Roll, which uses a fixed set of
 * lines in turn and creates none.
 */
#include "services/notices/notice_lines.h"

#include "services/texts/game_language_manager.h"

using namespace engine;

void QN_BlockNotification::Describe(Type<QN_BlockNotification>& type) {
  type.Field("grid", &QN_BlockNotification::grid)
      .Field("lines", &QN_BlockNotification::lines)
      .Field("lineAnimations", &QN_BlockNotification::lineAnimations);
}

// Roll takes the index modulo the number of lines, so there must be at least one.
void QN_BlockNotification::Validate() const {
  if (lines.empty() || lines.size() != lineAnimations.size())
    throw std::runtime_error("it needs `lines`, and as many `lineAnimations`");
}

void QN_BlockNotification::ShowMessage(std::string_view value, const Color& color) {
  if (instance) instance->Roll(value, color);
}

void QN_BlockNotification::ShowMessage(int id) { ShowMessage(GameLanguageManager::GetStringById(id)); }

void QN_BlockNotification::NotEnoughRes(ItemType type) {
  // All types but Coin and Gem, the default None included, share the last text.
  ShowMessage(type == ItemType::Coin ? 20002 : type == ItemType::Gem ? 20003 : 20004);
}

void QN_BlockNotification::Roll(std::string_view value, const Color& color) {
  Label& label = *lines.at(currentLine_);
  ClipPlayer& line = *lineAnimations.at(currentLine_);
  // With three lines the order is 0, 1, 2, 0, so a new message takes over the line used longest
  // ago, even if it still shows.
  currentLine_ = (currentLine_ + 1) % lines.size();

  label.color = color;
  label.SetText(value);
  line.object().SetActive(true);
  line.object().SetParent(grid, Keep::LocalPose);
  // The first place in the grid is the top one.
  line.object().SetSiblingIndex(0);
  line.Restart("Block_Notification_Show");
}
