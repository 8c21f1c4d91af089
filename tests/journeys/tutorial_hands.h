// Playing the tutorial by what its pointing hand shows, on the screen shapes that the game is made for, with
// the checks that a player could do what the hand shows.
#pragma once

#include "board/input/board_touch.h"
#include "data/save/save_data_manager.h"
#include "engine/core/format.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "hud/tutorial/tutor_hand.h"
#include "support/journey_test.h"

namespace tutorial_hands {

struct Shape {
  const char* name;
  int width, height;
};
inline void PrintTo(const Shape& shape, std::ostream* out) {
  *out << shape.name << " " << shape.width << "x" << shape.height;
}
inline constexpr Shape kShapes[] = {{"Tablet", 768, 1024}, {"Phone", 540, 960}, {"TallPhone", 540, 1200}};

inline engine::Vec2 Point(const engine::Json& at) {
  return {static_cast<float>(at.array()[0].integer()), static_cast<float>(at.array()[1].integer())};
}

inline std::string At(const engine::Json& at) {
  return engine::Format("{} {}", at.array()[0].integer(), at.array()[1].integer());
}

class HandTest : public JourneyTest {
 protected:
  static int Step() { return SaveDataManager::GetProfile().introStep; }

  bool WaitFor(const std::function<bool()>& done, double seconds) {
    for (double waited = 0; !done(); waited += 0.25) {
      if (waited >= seconds) return false;
      pilot->Wait(0.25);
    }
    return true;
  }

  // Where the hand points, after a check that a finger there reaches what the hand is on: an interface hand
  // its control, a world hand what it presses in the world. Null while none shows.
  engine::Json Hand() {
    const engine::Json hand = pilot->Execute("hand").at("hand");
    if (hand.isNull()) return hand;
    const bool inWorld = hand.at("in").string() == "world";
    for (const char* part : {"at", "from", "to"}) {
      const engine::Json* at = hand.Find(part);
      if (!at) continue;
      SCOPED_TRACE(engine::Format("the {} hand's `{}` at step {}", hand.at("in").string(), part, Step()));
      EXPECT_FALSE(at->isNull()) << "no camera sees it";
      if (at->isNull()) continue;
      const engine::Vec2 seen = Point(*at);
      const engine::Vec2 size = engine::screen().size();
      EXPECT_TRUE(seen.x >= 0 && seen.y >= 0 && seen.x < size.x && seen.y < size.y)
          << "(" << At(*at) << ") on a screen of " << size.x << "x" << size.y;
      const engine::Vec2 point(seen.x, size.y - seen.y);
      if (inWorld) {
        // The hand in the world presses on the board or on a control that stands in the world, such as an
        // upgrade bar: never on one of the HUD, which would take the touch.
        const engine::Ref<engine::Object> receiver = engine::PressReceiver(point);
        const engine::Ref<engine::Canvas> canvas =
            receiver ? receiver->GetComponentInParent<engine::Canvas>() : nullptr;
        if (receiver) {
          EXPECT_TRUE(canvas && canvas->root().mode == engine::CanvasMode::World)
              << "(" << At(*at) << ") is under " << receiver->path();
        } else {
          EXPECT_TRUE(BoardPicking::instance && BoardPicking::instance->PickableAt(point))
              << "nothing on the board is touched at (" << At(*at) << ")";
        }
      } else if (const engine::Ref<GX_TutorHand> flat = GX_TutorHand2D::instance) {
        const engine::Ref<engine::Object> control = flat->object().parent();
        const engine::Ref<engine::Object> receiver = engine::PressReceiver(point);
        EXPECT_TRUE(control && receiver && receiver->IsWithin(*control))
            << "a touch at (" << At(*at) << ") goes to " << (receiver ? receiver->path() : "nothing")
            << ", not to " << (control ? control->path() : "a control");
        // Nor does the screen's edge cut the picture of the hand.
        const std::vector<engine::Ref<engine::Image>> pictures =
            flat->object().GetComponentsInChildren<engine::Image>();
        EXPECT_FALSE(pictures.empty());
        engine::Rect drawn{engine::Vec2(engine::kInfinity), engine::Vec2(-engine::kInfinity)};
        for (const engine::Ref<engine::Image>& picture : pictures) {
          const engine::Rect part = engine::ScreenRect(picture->object());
          drawn = {glm::min(drawn.min, part.min), glm::max(drawn.max, part.max)};
        }
        EXPECT_TRUE(drawn.min.x >= -1 && drawn.min.y >= -1 && drawn.max.x <= size.x + 1 &&
                    drawn.max.y <= size.y + 1)
            << "the hand is drawn from (" << drawn.min.x << ", " << size.y - drawn.max.y << ") to ("
            << drawn.max.x << ", " << size.y - drawn.min.y << ")";
      }
    }
    return hand;
  }

  // One thing that the game shows, done: a line of the story, a press where the hand presses, or the drag
  // that it shows. False when nothing is shown.
  bool Follow() {
    TapThroughStory();
    const engine::Json hand = Hand();
    if (hand.isNull() || hand.at("at").isNull()) return false;
    const engine::Json* from = hand.Find("from");
    const engine::Json* to = hand.Find("to");
    if (from && to && !from->isNull() && !to->isNull()) {
      pilot->Execute(engine::Format("swipe {} {}", At(*from), At(*to)));
    } else {
      pilot->Execute(engine::Format("tap-at {}", At(hand.at("at"))));
    }
    pilot->Wait(1);
    return true;
  }
};

}  // namespace tutorial_hands
