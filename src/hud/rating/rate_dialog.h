// The rating dialog: one to five stars. Four or five start the store's review; fewer open a page whose button
// writes the support address a mail with the device's details. It closes itself when the player comes back
// to the game.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/host/host.h"
#include "engine/scene/component.h"

class RV_Rate : public engine::Component {
 public:
  using Action = std::function<void()>;

  static void Describe(engine::Type<RV_Rate>& type);
  void OnCreate() override;
  void OnDestroy() override;
  void OnFocus(bool focused) override;

  // The open dialog, made when there is none.
  static engine::Ref<RV_Rate> instance();
  // Runs once when the dialog closes.
  void Setup(Action callBack);
  // The game's wish for a rating opens the dialog. Listens for the rest of the run; calling it again
  // changes nothing.
  static void ListenForRequests();

  void OnClickStar(int num);
  void OnClickRate();
  void OnClickReview();
  void OpenReview();
  void OnClickEmail();
  void OnClickExit();

  // The mail to the support address. The device's texts are encoded, so that none of them can end the
  // subject or the body, or add a recipient.
  static std::string FeedbackMail(std::string_view address, std::string_view language,
                                  const engine::DeviceFacts& device);

  static inline engine::Ref<RV_Rate> _instance;
  static constexpr std::string_view rated_PKey = "Rated";
  static constexpr int kLeastForReview = 4;
  static constexpr float kReviewCloseSeconds = 5;
  static constexpr float kCloseSeconds = 0.25f;

  engine::Ref<engine::ClipPlayer> animationHere;   // the dialog
  engine::Ref<engine::ClipPlayer> animationHere1;  // the star page
  engine::Ref<engine::ClipPlayer> animationHere2;  // a review page, where there is one
  engine::Ref<engine::ClipPlayer> animationHere3;  // the feedback page
  std::vector<engine::Ref<engine::Object>> starObject;
  engine::Ref<engine::Object> ButtonOK, ButtonNoOK;
  int starCount = 0;
  Action callBack;
  // The ticket of the review that the store is showing.
  std::optional<std::string> _playReviewInfo;

 private:
  void PlayClick(bool back) const;
  void StartReview();
  bool closed_ = false;
};
