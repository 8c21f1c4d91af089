// Small operations that many screens share.
#pragma once

#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "services/clock/time_texts.h"

struct LazyUtils : TimeTexts {
  // By the device's clock.
  static engine::Ticks NextMidNight();
  // The first one after today.
  static engine::Ticks NextMonday();
  static engine::Ticks TimeUntilNextDay();

  // Show the sprite in its own proportions, keeping one side of the image as it is.
  static void SetImageByWidth(engine::Image& image, engine::Asset<engine::Sprite> sprite);
  static void SetImageByHeight(engine::Image& image, engine::Asset<engine::Sprite> sprite);
  static constexpr engine::Color rgba(int r, int g, int b, int a) {
    return engine::Color::FromBytes(r, g, b, a);
  }

  // Within `radius` of the position, in the x-y plane. Decoration brings its own generator.
  static engine::Vec3 RandomFlatCircle2D(const engine::Vec3& position, float radius,
                                         engine::Random& random = engine::sharedRandom());
  // Throws for an empty list.
  template <class List>
  static auto Random(const List& list) {
    return list.at(engine::sharedRandom().Range(0, static_cast<int>(list.size())));
  }
  // The callback may take the index.
  template <class Callback>
  static void Loop(int count, Callback callback) {
    for (int i = 0; i < count; ++i) {
      if constexpr (std::invocable<Callback, int>) {
        callback(i);
      } else {
        callback();
      }
    }
  }
};
