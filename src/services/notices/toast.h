// A short text in the middle of the screen. It exists only while it has texts to show.
#pragma once

#include <deque>

#include "engine/animation/clip_player.h"
#include "services/widgets/font_pro.h"

class QN_MiddleJumpNotice : public engine::Component {
 public:
  static void Describe(engine::Type<QN_MiddleJumpNotice>& type);
  // Makes the toast if there is none.
  static engine::Ref<QN_MiddleJumpNotice> instance();

  // Waits its turn.
  void AddMsg(std::string_view text);
  void AddMsg(int id);
  // Replaces the text that is showing; those that wait still follow.
  void ShowMsg(std::string_view text);
  void ShowMsg(int id);
  // The end of the clip calls this.
  void MsgEnd();

  void NotEnoughCoin() { ShowMsg(3305); }
  void NotEnoughGem() { ShowMsg(3304); }
  void NotEnoughItem() { ShowMsg(3306); }
  void NotEnoughScroll() { ShowMsg(3307); }
  void NotEnoughTime() { ShowMsg(3308); }
  void Cong() { ShowMsg(3268); }

  engine::Ref<engine::ClipPlayer> TheAni;
  engine::Ref<FontPro> TheMsg;

 private:
  static inline engine::Ref<QN_MiddleJumpNotice> instance_;

  std::deque<std::string> queueWord_;
  bool isPlaying_ = false;
};
