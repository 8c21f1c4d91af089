// The welcome gift of the tutorial: the player names the island, then takes coins, gems and drop boxes; new
// tiles rise, the raid button and the mine appear, and a big title leads on. Used once per player.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_field.h"
#include "services/widgets/font_pro.h"

class IslandBlock;

class KY_GiftManager : public engine::Component {
 public:
  static void Describe(engine::Type<KY_GiftManager>& type);
  void OnFrame(float dt) override;
  void OnDestroy() override;

  static engine::Ref<KY_GiftManager> GetInstance();
  void Show();

  // The field has been touched: the hand that pointed at it has done its work.
  void OnClickTextField();
  void OnTextUpdate();
  void OnClickSubmitName();
  void OnClickOK();

  // The id of the notice that refuses the name, or 0 for a name that is fine. Trims it first.
  static int CheckName(std::string& name);

  static inline engine::Ref<KY_GiftManager> instance;

  engine::Ref<engine::Canvas> mainCanvas;
  engine::Ref<engine::ClipPlayer> animations;
  engine::Ref<engine::Button> buttonOK;
  engine::Ref<engine::Button> buttonName;
  engine::Ref<FontPro> nameLabel;
  engine::Ref<engine::TextField> nameField;

  static constexpr int kCoins = 80;
  static constexpr int kGems = 10;
  static constexpr int kDropBoxes = 40;
  static constexpr int kTilesAfter = 36;
  static constexpr int kLongestName = 15;  // in UTF-16 units

 private:
  void OnCoinsArrived();

  std::vector<engine::Ref<IslandBlock>> risen_;
  bool named_ = false;
  bool taken_ = false;
};
