// The moving water, and the outlines of the things that stand in it.
#pragma once

#include "engine/core/active_list.h"
#include "engine/scene/component.h"

namespace engine {

// Endless water at its object's height. A camera draws the youngest sea on a layer that it sees.
class Sea : public Component {
 public:
  static void Describe(Type<Sea>& type);
  void OnEnable() override { Active<Sea>().Add(this); }
  void OnDisable() override { Active<Sea>().Remove(this); }

  // A hair above its object, so that a face lying exactly at that height is cleanly under water.
  float surface() const { return transform().position().y + 0.02f; }

  Color shallowColor = Color::FromBytes(0x62, 0xe6, 0xd6);
  Color color = Color::FromBytes(0x22, 0xc3, 0xd8);
  Color deepColor = Color::FromBytes(0x12, 0xa3, 0xd8);
  Color shadowColor = Color::FromBytes(0x0f, 0x8f, 0xae);  // at the foot of a shore
  Color foamColor = kWhite;
  float opacity = 0.6f;
  float clarity = 2.6f;  // the depth at which things are lost from sight
  float extent = 64;     // the side of the square round its object within which shores count
};

// The outline of something at the waterline: a rectangle with rounded corners, which a large `radius` makes a
// circle or a capsule. It moves, turns and scales with its object.
class Shore : public Component {
 public:
  enum class Kind {
    Land,    // foam, and shallows round it
    Shoal,   // only paler water
    Rising,  // land while its object is above the sea, a shoal while it can be seen below
  };

  static void Describe(Type<Shore>& type);
  void OnEnable() override { Active<Shore>().Add(this); }
  void OnDisable() override { Active<Shore>().Remove(this); }

  Kind kind = Kind::Land;
  Vec2 size{1.04f};  // along x and z
  Vec2 center{0};
  float radius = 0.08f;
  bool shallows = true;  // false for what floats: it makes foam alone
};

inline EnumNames<Shore::Kind> NamesOf(Shore::Kind) {
  return {{"land", Shore::Kind::Land}, {"shoal", Shore::Kind::Shoal}, {"rising", Shore::Kind::Rising}};
}

}  // namespace engine
