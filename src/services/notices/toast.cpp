/*
 * Shows one text at a time and keeps the others in a queue. AddMsg shows a text at once when
 * nothing is playing and queues it otherwise; MsgEnd shows the next text or, with none left,
 * destroys the object.
 */
#include "services/notices/toast.h"

#include "engine/scene/world.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

void QN_MiddleJumpNotice::Describe(Type<QN_MiddleJumpNotice>& type) {
  type.Field("TheAni", &QN_MiddleJumpNotice::TheAni)
      .Field("TheMsg", &QN_MiddleJumpNotice::TheMsg)
      .Operation("MsgEnd", &QN_MiddleJumpNotice::MsgEnd);
}

Ref<QN_MiddleJumpNotice> QN_MiddleJumpNotice::instance() {
  if (!instance_) instance_ = Instantiate<QN_MiddleJumpNotice>("Prefabs/QN_MiddleJumpNotice");
  return instance_;
}

void QN_MiddleJumpNotice::AddMsg(std::string_view text) {
  if (!isPlaying_) return ShowMsg(text);
  queueWord_.emplace_back(text);
}

void QN_MiddleJumpNotice::AddMsg(int id) { AddMsg(GameLanguageManager::GetStringById(id)); }

void QN_MiddleJumpNotice::ShowMsg(std::string_view text) {
  TheMsg->SetText(text);
  isPlaying_ = true;
  TheAni->Rewind();
}

void QN_MiddleJumpNotice::ShowMsg(int id) { ShowMsg(GameLanguageManager::GetStringById(id)); }

void QN_MiddleJumpNotice::MsgEnd() {
  isPlaying_ = false;
  if (queueWord_.empty()) {
    // Forgetting the instance lets the next call of instance() make a new toast.
    if (instance_.get() == this) instance_ = nullptr;
    return Destroy(object());
  }
  // The view refers to the string inside the queue, so the removal has to come after the text is
  // set.
  ShowMsg(queueWord_.front());
  queueWord_.pop_front();
}
