/*
 * Emits particles from a clock and paints them as sprites. A particle keeps only what it was born
 * with and its age, and `Paint` works out its place, size and colour from these, without stepping
 * a simulation. `Begin` resets the clock; `OnLateFrame` then ages the particles, removes the
 * expired ones and lets `Emit` add new ones through `Spawn` and `Launch`. Playing, stopping,
 * clearing and the check for life walk the whole subtree of the object, so that an effect of
 * several systems acts as one.
 */
#include "engine/particles/particle_system.h"

#include "engine/core/frame_time.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr int kMostParticles = 10'000;
// What lies exactly on the ground would flicker through it.
constexpr float kGroundClearance = 0.02f;

struct Seeds {
  Random random;
};

// Visits the object's own systems first, then those of its children, to any depth.
template <class Visit>
void ForEachSystem(const Object& object, const Visit& visit) {
  for (const auto& component : object.components()) {
    if (auto* system = dynamic_cast<ParticleSystem*>(component.get())) visit(*system);
  }
  for (const auto& child : object.children()) ForEachSystem(*child, visit);
}

// Takes `t` from 0 to 1. With three stops, 0.25 gives place 0.5, halfway between the first and the
// second. The `min` keeps the upper stop in range at the very end.
template <class V>
V OverLife(const std::vector<V>& stops, float t, const V& otherwise) {
  if (stops.empty()) return otherwise;
  const float place = t * static_cast<float>(stops.size() - 1);
  const auto index = static_cast<std::size_t>(place);
  return Lerp(stops[index], stops[std::min(index + 1, stops.size() - 1)], place - std::floor(place));
}

// How far a particle has come for each unit of its first speed, and for each unit of gravity.
struct Travel {
  // Without drag these are the usual age and age² / 2. A tiny drag is treated as none, since the
  // formulas below divide by it.
  Travel(float age, float drag) : thrown(age), fallen(age * age / 2) {
    if (drag < 0.01f) return;
    // Speed fades as exp(-drag * age), and this is its integral; the next line is the integral of
    // this one. At drag 1 and age 1 they give about 0.63 and 0.37, instead of 1 and 0.5.
    thrown = -std::expm1(-drag * age) / drag;
    fallen = (age - thrown) / drag;
  }

  float thrown;
  float fallen;
};

}  // namespace

EnumNames<ParticleSystem::Shape> NamesOf(ParticleSystem::Shape) {
  using enum ParticleSystem::Shape;
  return {{"Point", Point}, {"Sphere", Sphere}, {"Circle", Circle}, {"Cone", Cone}, {"Box", Box}};
}

EnumNames<ParticleSystem::Facing> NamesOf(ParticleSystem::Facing) {
  using Facing = ParticleSystem::Facing;
  return {{"Camera", Facing::Camera}, {"Ground", Facing::Ground}, {"Motion", Facing::Motion}};
}

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
  using Self = ParticleSystem;
  type.Base<Painter>()
      .Field("sprite", &Self::sprite)
      .Field("additive", &Self::additive)
      .Field("onTop", &Self::onTop)
      .Field("facing", &Self::facing)
      .Field("playOnEnable", &Self::playOnEnable)
      .Field("destroyWhenDone", &Self::destroyWhenDone)
      .Field("loop", &Self::loop)
      .Field("delay", &Self::delay)
      .Field("duration", &Self::duration)
      .Field("burst", &Self::burst)
      .Field("rate", &Self::rate)
      .Field("maxParticles", &Self::maxParticles)
      .Field("simulationSpeed", &Self::simulationSpeed)
      .Field("shape", &Self::shape)
      .Field("radius", &Self::radius)
      .Field("angle", &Self::angle)
      .Field("box", &Self::box)
      .Field("worldSpace", &Self::worldSpace)
      .Field("life", &Self::life)
      .Field("speed", &Self::speed)
      .Field("size", &Self::size)
      .Field("rotation", &Self::rotation)
      .Field("spin", &Self::spin)
      .Field("tumble", &Self::tumble)
      .Field("drift", &Self::drift)
      .Field("gravity", &Self::gravity)
      .Field("drag", &Self::drag)
      .Field("colors", &Self::colors)
      .Field("sizeOverLife", &Self::sizeOverLife)
      .Field("colorOverLife", &Self::colorOverLife)
      .Operation("Play", &Self::Play)
      .Operation("Stop", &Self::Stop)
      .Operation("Clear", &Self::Clear);
}

void ParticleSystem::Validate() const {
  const auto require = [](bool holds, const std::string& reason) {
    if (!holds) throw std::runtime_error(reason);
  };
  require(burst > 0 || rate > 0, "a ParticleSystem needs a `burst` or a `rate`");
  require(duration > 0 && life.min > 0 && life.max > 0, "`duration` and `life` must be above 0");
  require(maxParticles <= kMostParticles, Format("`maxParticles` is at most {}", kMostParticles));
  require(burst <= maxParticles, "the `burst` is larger than `maxParticles`");
}

void ParticleSystem::OnCreate() {
  // One generator per run hands out the seeds, so that systems with equal fields still draw
  // different numbers.
  random_.Seed(RunState<Seeds>().random.Range(0, std::numeric_limits<int>::max()));
}

void ParticleSystem::OnEnable() {
  Painter::OnEnable();
  if (playOnEnable) Begin();
}

void ParticleSystem::OnDisable() {
  Painter::OnDisable();
  // Clearing `played_` as well makes `OnLateFrame` idle until the next `Begin`.
  emitting_ = played_ = false;
  particles_.clear();
}

// Particles still alive are kept. The last position is forgotten, so that no trail is drawn from
// where the object was during an earlier play.
void ParticleSystem::Begin() {
  emitting_ = played_ = true;
  clock_ = -delay;
  bursts_ = 0;
  owed_ = 0;
  lastPosition_.reset();
}

void ParticleSystem::Play() {
  ForEachSystem(object(), [](ParticleSystem& system) { system.Begin(); });
}

void ParticleSystem::Stop() {
  ForEachSystem(object(), [](ParticleSystem& system) { system.emitting_ = false; });
}

// Systems that are emitting go on doing so.
void ParticleSystem::Clear() {
  ForEachSystem(object(), [](ParticleSystem& system) { system.particles_.clear(); });
}

bool ParticleSystem::IsAlive() const {
  bool alive = false;
  ForEachSystem(object(), [&](const ParticleSystem& system) {
    alive = alive || (system.running() && (system.emitting_ || !system.particles_.empty()));
  });
  return alive;
}

void ParticleSystem::OnLateFrame(float dt) {
  // Also keeps a system that has not begun from being destroyed below as if it were done.
  if (!played_) return;
  // The cap comes before the simulation speed, so a faster system may still advance further in one
  // frame.
  dt = std::min(dt, frameTime().maximumParticleDelta * frameTime().scale) * simulationSpeed;
  if (dt > 0) {
    // Ageing comes before `Emit`, whose particles already start with their age at the end of this
    // frame.
    for (Particle& particle : particles_) particle.age += dt;
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
    if (emitting_) Emit(dt);
  }
  // Its own end is not enough: the object stays until the systems below it are done too. The walk
  // over them comes last, when the cheap tests have passed.
  if (destroyWhenDone && !emitting_ && particles_.empty() && !IsAlive()) Destroy(object());
}

void ParticleSystem::Emit(float dt) {
  // Time within the delay earns nothing. From a clock of -0.01 a step of 0.03 counts as 0.02,
  // which at a rate of 100 is two particles.
  const double from = std::max(clock_, 0.0);
  clock_ += dt;
  // Leaving before `lastPosition_` is set means that moves during the delay leave no trail.
  if (clock_ <= 0) return;
  // Without a rate all is done with the burst.
  emitting_ = loop || (rate > 0 && clock_ < duration);
  const double to = loop ? clock_ : std::min<double>(clock_, duration);

  // The number of cycles begun so far: with a duration of 2 and the clock at 4.5 it is 3. The
  // burst fires when this number rises, once per call at most.
  const double cycles = loop && duration > 0 ? std::floor(clock_ / duration) + 1 : 1;
  const int burstNow = std::exchange(bursts_, cycles) < cycles ? burst : 0;
  owed_ += std::max(rate, 0.0f) * static_cast<float>(to - from);
  // The small addition lets a sum that rounding left just short of a whole count as whole; `owed_`
  // may then dip slightly below 0, which evens out later.
  const float due = std::floor(owed_ + 1e-3f);
  owed_ -= due;

  const Vec3 position = transform().position();
  // Updated even when nothing is due, so the next particles are spread over one frame's way and
  // not over all since the last emission.
  const Vec3 lastPosition = std::exchange(lastPosition_, position).value_or(position);
  if (burstNow <= 0 && due <= 0) return;
  const bool flat = !standsAlone();
  // `maxParticles` can be set after `Validate`, so the hard limit is applied again. It also bounds
  // the loop below, where particles that expire within the frame never add to the count.
  const int most = std::min(maxParticles, kMostParticles);
  for (int i = 0; i < burstNow && particleCount() < most; ++i) Spawn(0, position, flat);
  // Spread over the frame and over the way that the object has come, so that a trail has no gaps.
  for (int i = 1; static_cast<float>(i) <= due && i <= most && particleCount() < most; ++i) {
    // With 4 due in 0.02 seconds, the first is 0.015 old and a quarter of the way along; the last
    // is new and at the present position.
    const float t = static_cast<float>(i) / due;
    Spawn((1 - t) * dt, Lerp(lastPosition, position, t), flat);
  }
}

void ParticleSystem::Spawn(float age, const Vec3& emitterPosition, bool flat) {
  Particle particle{.emitterPosition = emitterPosition,
                    .emitterRotation = transform().rotation(),
                    .age = age,
                    .life = Draw(life),
                    .size = Draw(size),
                    .rotation = Draw(rotation),
                    .spin = Draw(spin),
                    .tumble = Draw(tumble)};
  if (!colors.empty()) particle.color = colors[random_.Range(0, static_cast<int>(colors.size()))];
  Launch(particle, flat);
  // In a long frame a short life may be over before the particle is ever painted.
  if (particle.age >= particle.life) return;
  // Room for the busiest moment is made at once, so that a running loop does not allocate.
  if (particles_.capacity() == 0) {
    // The ends of a spread may come in either order. For a burst of 10, a rate of 20, a life of 2
    // and a looped duration of 1, this makes room for 10 * 3 + 20 * 2 + 2 = 72.
    const float longest = std::max(life.min, life.max);
    const float cycles = loop && duration > 0 ? std::ceil(longest / duration) + 1 : 1;
    const float busiest = static_cast<float>(burst) * cycles + rate * longest + 2;
    particles_.reserve(std::clamp(RoundToInt(busiest), 1, kMostParticles));
  }
  particles_.push_back(particle);
}

void ParticleSystem::Launch(Particle& particle, bool flat) {
  const float turn = random_.Range(0.0f, 2 * kPi);
  const Vec3 outwards =
      flat ? Vec3(std::cos(turn), std::sin(turn), 0) : Vec3(std::cos(turn), 0, std::sin(turn));
  Vec3 direction = kUp;
  switch (shape) {
    case Shape::Point:
    case Shape::Sphere: {
      // An even draw of the height spreads directions evenly over a sphere. On a canvas the height
      // is 0, which leaves a circle in its plane.
      const float height = flat ? 0 : random_.Range(-1.0f, 1.0f);
      direction = outwards * std::sqrt(1 - height * height) + kUp * height;
      // Volume grows with the cube of the radius, so the cube root keeps particles from crowding
      // at the centre of a ball.
      if (shape == Shape::Sphere) particle.start = direction * radius * std::cbrt(random_.Value());
      break;
    }
    case Shape::Circle:
      direction = outwards;
      particle.start = outwards * radius;
      break;
    case Shape::Cone: {
      const Vec3 aside = flat ? kRight : outwards;
      // One number sets both lean and start, so the outermost particles lean the most: with an
      // angle of 30, 0.5 gives 15 degrees and half the radius. The square root spreads them evenly
      // over the base; on a canvas the sign picks the side.
      const float offAxis = flat ? random_.Range(-1.0f, 1.0f) : std::sqrt(random_.Value());
      direction = kUp * std::cos(Radians(angle * offAxis)) + aside * std::sin(Radians(angle * offAxis));
      particle.start = aside * radius * offAxis;
      break;
    }
    case Shape::Box:
      for (int i = 0; i < (flat ? 2 : 3); ++i) particle.start[i] = box[i] * random_.Range(-0.5f, 0.5f);
      break;
  }
  particle.velocity = direction * Draw(speed);
}

void ParticleSystem::Paint(DrawList& list) const {
  if (particles_.empty()) return;
  const bool flat = !standsAlone();
  const Mat4 localToWorld = list.state.localToWorld;
  const Vec3 emitterPosition = transform().position();
  const Quat emitterRotation = transform().rotation();
  const Vec3 scale = transform().worldScale();
  // Gravity pulls down in the world, or down the canvas when there is one.
  const Vec3 down = (flat ? emitterRotation * -kUp : -kUp) * std::abs(scale.y);
  const Quat plane = flat                       ? emitterRotation
                     : facing == Facing::Ground ? emitterRotation * AngleAxis(90, kRight)
                                                : list.viewRotation;
  const Vec3 lift = facing == Facing::Ground && !flat ? kUp * kGroundClearance : Vec3(0);
  const float aspect = sprite && sprite->size.x > 0 ? sprite->size.y / sprite->size.x : 1;

  for (const Particle& particle : particles_) {
    // In world space a particle keeps the place and rotation of its birth; otherwise it follows
    // the object. The scale is the present one in both cases.
    const Quat& turn = worldSpace ? particle.emitterRotation : emitterRotation;
    const Travel travel(particle.age, drag);
    const Vec3 local = particle.start + particle.velocity * travel.thrown + drift * particle.age;
    const Vec3 position = (worldSpace ? particle.emitterPosition : emitterPosition) + turn * (local * scale) +
                          down * gravity * travel.fallen;

    float roll = particle.rotation + particle.spin * particle.age;
    if (facing == Facing::Motion) {
      // The velocity at this age: 1 - drag * thrown equals exp(-drag * age), and gravity has added
      // `thrown` times its strength.
      const Vec3 own = particle.velocity * (1 - drag * travel.thrown) + drift;
      // Undoing the rotation of the plane gives the motion as the sprite sees it. Straight up is
      // then a roll of 0, and along +x one of -90.
      const Vec3 seen = glm::conjugate(plane) * (turn * (own * scale) + down * gravity * travel.thrown);
      roll += Degrees(std::atan2(-seen.x, seen.y));
    }

    const float t = particle.age / particle.life;
    const float width = particle.size * OverLife(sizeOverLife, t, 1.0f) * std::abs(scale.x);
    // Tumbling is shown by flattening: at 60 degrees the height is half. The absolute value keeps
    // it from turning negative past 90.
    const float height = width * aspect * std::abs(std::cos(Radians(particle.tumble * particle.age)));
    list.state.localToWorld = Compose(position + lift, plane * AngleAxis(roll, kForward), {width, height, 1});
    list.AddSprite(sprite.get(), {Vec2(-0.5f), Vec2(0.5f)},
                   {.color = particle.color * OverLife(colorOverLife, t, kWhite), .additive = additive});
  }
  // The loop overwrote the list's transform for each sprite, so whatever is painted next needs the
  // old one back.
  list.state.localToWorld = localToWorld;
}

}  // namespace engine
