// Scatters short-lived sprites: sparks, smoke, confetti. docs/animation.md lists the fields.
#pragma once

#include "engine/core/random.h"
#include "engine/flat/painter.h"

namespace engine {

// Each particle draws its own number from it. Content writes one number, or the two ends.
struct Spread {
  float min = 0;
  float max = 0;
};

template <>
struct Codec<Spread> {
  static Spread Take(Words& words) {
    const float min = engine::Take<float>(words);
    return {min, words.done() ? min : engine::Take<float>(words)};
  }
};

// Lengths are in its object's units, so scaling the object scales the effect. Below a canvas all lies in the
// plane of the canvas.
class ParticleSystem : public Painter {
 public:
  enum class Shape { Point, Sphere, Circle, Cone, Box };
  enum class Facing { Camera, Ground, Motion };

  static void Describe(Type<ParticleSystem>& type);
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame(float dt) override;
  void Validate() const override;
  void Paint(DrawList& list) const override;
  Space space() const override { return onTop ? Space::WorldOnTop : Space::World; }

  // An effect is often several systems, so these four take in those on and below its object.
  // Starts from the beginning. Nothing is emitted before the late frame, so it may still be moved.
  void Play();
  // The living particles live on.
  void Stop();
  void Clear();
  // Emitting, or with particles left.
  bool IsAlive() const;

  int particleCount() const { return static_cast<int>(particles_.size()); }

  Asset<Sprite> sprite;
  bool additive = false;
  bool onTop = false;
  Facing facing = Facing::Camera;

  bool playOnEnable = true;
  bool destroyWhenDone = false;
  bool loop = false;
  float delay = 0;
  float duration = 1;
  int burst = 0;   // at the start of each cycle
  float rate = 0;  // per second
  int maxParticles = 200;
  float simulationSpeed = 1;

  Shape shape = Shape::Point;
  float radius = 0;
  float angle = 25;  // from a cone's axis to its side
  Vec3 box{1};
  bool worldSpace = false;  // particles stay behind when the object moves

  Spread life{1, 1};
  Spread speed;
  Spread size{1, 1};  // the width
  Spread rotation;
  Spread spin;
  Spread tumble;  // degrees per second about its own x axis, as paper falls
  Vec3 drift{0};  // a steady velocity on top of its own
  float gravity = 0;
  float drag = 0;                   // its speed falls to about a third in 1 / drag seconds
  std::vector<Color> colors;        // each particle takes one
  std::vector<float> sizeOverLife;  // factors, spread evenly over the life
  std::vector<Color> colorOverLife;

 private:
  // Only its age changes; where it is follows from that when it is painted.
  struct Particle {
    Vec3 start{0};  // with the velocity, in the emitter's space
    Vec3 velocity{0};
    Vec3 emitterPosition{0};  // at its birth
    Quat emitterRotation{1, 0, 0, 0};
    float age = 0;
    float life = 0;
    float size = 0;
    float rotation = 0;
    float spin = 0;
    float tumble = 0;
    Color color;
  };

  void Begin();
  void Emit(float dt);
  void Spawn(float age, const Vec3& emitterPosition, bool flat);
  void Launch(Particle& particle, bool flat);
  float Draw(const Spread& spread) { return random_.Range(spread.min, spread.max); }

  std::vector<Particle> particles_;
  Random random_;
  bool emitting_ = false;
  bool played_ = false;
  double clock_ = 0;  // since the delay ended
  double bursts_ = 0;
  float owed_ = 0;  // the fraction of a particle that the rate has built up
  std::optional<Vec3> lastPosition_;
};

EnumNames<ParticleSystem::Shape> NamesOf(ParticleSystem::Shape);
EnumNames<ParticleSystem::Facing> NamesOf(ParticleSystem::Facing);

}  // namespace engine
