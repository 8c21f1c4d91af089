/*
 * Asks the engine whether the pointer is over the interface, and passes requests on as game
 * signals, so callers need not know who answers them.
 */
#include "services/common_util.h"

#include "engine/input/input.h"
#include "engine/ui/pointer.h"
#include "services/game_signals.h"

bool CommonUtil::IsPointerOverUIObject() {
  return engine::IsOverInterface(engine::input().pointerPosition());
}

void CommonUtil::OnShowAskForReview() { gameSignals().reviewWanted.Emit(); }

void CommonUtil::EnableDisableAllTypeOfDragBlock(ItemType type, bool isEnable, bool isEnableSellPrice) {
  if (!CheckIfHero(type)) gameSignals().itemVisibilityWanted.Emit(type, isEnable, isEnableSellPrice);
}
