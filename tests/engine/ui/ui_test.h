// The fixture of the interface's tests: a screen on which one unit is one pixel.
#pragma once

#include "engine/core/screen.h"
#include "engine/ui/pointer.h"
#include "support/engine_test.h"

class UiTest : public EngineTest {
 protected:
  static inline const engine::Vec2 kMiddle{360, 640};

  UiTest() { engine::screen().Resize(720, 1280); }

  // Spawns an overlay canvas with this body and runs a frame.
  engine::Ref<engine::Object> Show(const std::string& body) {
    const engine::Ref<engine::Object> root = Spawn("  Canvas\n  CanvasScaler\n" + body);
    Frames();
    return root;
  }
  static engine::Object& At(std::string_view name) { return *engine::world().Find(name); }
  template <class T>
  static T& The(std::string_view name) {
    return *At(name).GetComponent<T>();
  }
  static engine::Vec2 MiddleOf(std::string_view name) { return engine::ScreenRect(At(name)).center(); }
  // Left, bottom, right and top, from the middle of the screen.
  static engine::Vec4 Edges(std::string_view name) {
    const engine::Rect rect = engine::ScreenRect(At(name));
    return {rect.min - kMiddle, rect.max - kMiddle};
  }
};
