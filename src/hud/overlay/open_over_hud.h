// Makes a screen or popup from its template and shows its canvas with the home overlay's, so that it sorts
// with the other screens.
#pragma once

#include <string_view>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "hud/overlay/overlay_game_ui.h"

template <class T>
engine::Ref<T> OpenOverHud(std::string_view path) {
  const engine::Ref<T> screen = engine::Instantiate<T>(path);
  const engine::Ref<OverlayGameUI> hud = OverlayGameUI::Instance;
  if (const engine::Ref<engine::Canvas> canvas = screen->object().template GetComponent<engine::Canvas>();
      canvas && hud) {
    canvas->ShowOn(hud->uiCamera);
  }
  return screen;
}
