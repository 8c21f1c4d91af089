#include "engine/navigation/crowd.h"

namespace engine {
namespace {

using Crowd = std::span<Walker* const>;

// Distances in world units.
constexpr float kAtEnd = 0.005f;
constexpr float kContact = 0.06f;  // a gap this small is shoulder to shoulder
constexpr float kLookAhead = 0.3f;
constexpr float kPatience = 6;  // of detour, before a walker insists
constexpr float kDeadEndDelay = 1.5f;
constexpr float kInsistence = 1.2f;
constexpr float kNearEnd = 1.2f;
constexpr float kFurthestNudge = 0.25f;
constexpr float kHarmlessOverlap = 0.002f;

constexpr float kSqueezedRadius = 0.4f;  // of the usual
constexpr float kShuffleSpeed = 1.5f;    // at which anybody can be moved out of another
constexpr int kSeparationPasses = 3;
constexpr int kTurnSteps = 9;
// Rotations as cosine and sine, spelled out so that no maths library can change a battle.
const Vec2 kTurnStep(0.9659258f, 0.2588190f);
const Vec2 kSkew(0.9950042f, 0.0998334f);

Vec2 Turned(Vec2 v, Vec2 turn, int side = 1) {
  const float sine = turn.y * static_cast<float>(side);
  return {v.x * turn.x - v.y * sine, v.x * sine + v.y * turn.x};
}

bool Within(Vec2 a, Vec2 b, float reach) { return Dot(a - b, a - b) < reach * reach; }

bool ShareEnd(const Walker& a, const Walker& b) {
  return a.speed > 0 && b.speed > 0 && Within(a.end, b.end, a.radius + b.radius);
}

// Those who go the same way make room by themselves.
bool Obstructs(const Walker& other, const Walker& walker) {
  if (!other.walking) return true;
  return !ShareEnd(other, walker) && Dot(other.next - other.position, walker.next - walker.position) < 0;
}

bool Squeezes(const Walker& walker) {
  return walker.walking && walker.insisting > 0 && !Within(walker.position, walker.end, kNearEnd);
}

bool HasArrived(const Walker& walker, Crowd crowd) {
  if (walker.speed <= 0) return false;
  const float left = Distance(walker.position, walker.end);
  const bool endInSight = walker.next == walker.end;
  if (endInSight && left < (walker.arrived ? kContact : kAtEnd)) return true;
  int gathered = 0;
  bool against = false;
  const float contact = kContact * (walker.arrived ? 2 : 1);
  for (const Walker* other : crowd) {
    if (!other->arrived || !ShareEnd(*other, walker) || Distance(other->position, other->end) >= left)
      continue;
    ++gathered;
    against = against || Within(other->position, walker.position, walker.radius + other->radius + contact);
  }
  // It looks for a place in a round gathering, and joins the tail of a queue only when it finds none.
  const float roomTaken = walker.radius * (1 + 1.5f * std::sqrt(static_cast<float>(gathered)));
  return against && (walker.arrived || walker.insisting > 0 || (endInSight && left < roomTaken));
}

const Walker* FirstInTheWay(const Walker& walker, Vec2 heading, float look, Crowd crowd) {
  const Walker* first = nullptr;
  float nearest = kInfinity;
  for (const Walker* other : crowd) {
    const Vec2 offset = other->position - walker.position;
    const float ahead = Dot(offset, heading);
    if (ahead <= 0 || ahead >= nearest) continue;
    if (!Within(offset, heading * std::min(ahead, look), (walker.radius + other->radius) * 0.98f)) continue;
    if (!Obstructs(*other, walker)) continue;
    first = other;
    nearest = ahead;
  }
  return first;
}

// The least turn to the walker's side that is free of others; none when the ground ends there.
std::optional<Vec2> WayRound(const Walker& walker, Vec2 heading, Crowd crowd, const WalkMap& map) {
  for (int i = 0; i < kTurnSteps; ++i) {
    heading = Turned(heading, kTurnStep, walker.side);
    if (FirstInTheWay(walker, heading, kLookAhead, crowd)) continue;
    if (map.IsClear(walker.position, walker.position + heading * (kLookAhead / 2))) return heading;
    break;
  }
  return std::nullopt;
}

// Two who go round the same crowd in opposite ways would block each other; the longer delayed one leads.
int ChooseSide(const Walker& walker, const Walker& blocker, Vec2 straight, Crowd crowd) {
  for (const Walker* other : crowd) {
    if (other->walking && other->side != 0 && other->delay > walker.delay &&
        Within(other->position, walker.position, walker.radius + other->radius + kContact)) {
      return other->side;
    }
  }
  if (walker.side != 0) return walker.side;
  const Vec2 offset = blocker.position - walker.position;
  return straight.x * offset.y - straight.y * offset.x < 0 ? 1 : -1;
}

void Advance(Walker& walker, Crowd crowd, const WalkMap& map, float dt) {
  const float stride = walker.speed * dt;
  const float left = Distance(walker.position, walker.next);
  const Vec2 straight = Normalized(walker.next - walker.position);
  const Walker* blocker =
      walker.insisting > 0 ? nullptr : FirstInTheWay(walker, straight, std::min(left, kLookAhead), crowd);
  if (!blocker) {
    walker.insisting = std::max(0.0f, walker.insisting - stride);
    walker.delay = std::max(0.0f, walker.delay - stride);
    if (walker.delay == 0) walker.side = 0;
    walker.heading = straight;
    walker.position = map.Slide(walker.position, MoveTowards(walker.position, walker.next, stride));
    return;
  }

  walker.side = ChooseSide(walker, *blocker, straight, crowd);
  walker.delay += stride;
  if (const std::optional<Vec2> heading = WayRound(walker, straight, crowd, map)) {
    walker.heading = *heading;
    walker.position = map.Slide(walker.position, walker.position + *heading * stride);
  } else {
    walker.side = -walker.side;
    walker.delay += kDeadEndDelay;
  }
  if (walker.delay > kPatience) {
    // Enough is left that it keeps to its side if insisting does not help.
    walker.delay = kInsistence + kLookAhead;
    walker.insisting = kInsistence;
  }
}

// How much of their overlap `a` takes on itself.
float ShareOf(const Walker& a, const Walker& b) {
  // Of those who press towards one spot, the nearest must be let onto it.
  if (ShareEnd(a, b)) {
    const float leftA = Distance(a.position, a.end);
    const float leftB = Distance(b.position, b.end);
    if (std::min(leftA, leftB) < a.radius + b.radius) return leftA < leftB ? 0 : 1;
  }
  if (a.walking == b.walking) return 0.5f;
  if (a.walking) return 1 - ShareOf(b, a);
  return b.insisting > 0 && Within(a.position, a.restPlace, kFurthestNudge) ? 0.3f : 0;
}

// False when nobody overlapped.
bool Separate(Crowd crowd, const WalkMap& map) {
  bool any = false;
  for (std::size_t i = 0; i < crowd.size(); ++i) {
    for (std::size_t j = i + 1; j < crowd.size(); ++j) {
      Walker& a = *crowd[i];
      Walker& b = *crowd[j];
      float reach = a.radius + b.radius;
      if (!Within(a.position, b.position, reach)) continue;
      if ((Squeezes(a) && Obstructs(b, a)) || (Squeezes(b) && Obstructs(a, b))) reach *= kSqueezedRadius;
      const float overlap = reach - Distance(a.position, b.position);
      if (overlap < kHarmlessOverlap) continue;
      any = true;
      const Vec2 apart = Normalized(a.position - b.position);
      // The skew lets two who meet dead centre slip off each other, and a line of them fan out.
      const Vec2 push = Turned(apart == Vec2(0) ? Vec2(1, 0) : apart, kSkew) * overlap;
      const float share = ShareOf(a, b);
      if (share > 0) a.position = map.Slide(a.position, a.position + push * share);
      if (share < 1) b.position = map.Slide(b.position, b.position - push * (1 - share));
    }
  }
  return any;
}

}  // namespace

void StepCrowd(Crowd crowd, const WalkMap& map, float dt) {
  for (Walker* walker : crowd) {
    walker->before = walker->position;
    walker->arrived = HasArrived(*walker, crowd);
    if (walker->walking) walker->restPlace = walker->position;
    walker->walking = walker->speed > 0 && !walker->arrived;
    if (!walker->walking) walker->delay = walker->insisting = 0;
  }
  for (Walker* walker : crowd) {
    if (walker->walking) Advance(*walker, crowd, map, dt);
  }
  for (int pass = 0; pass < kSeparationPasses && Separate(crowd, map); ++pass) continue;
  for (Walker* walker : crowd) {
    const float furthest = std::max(walker->speed, kShuffleSpeed) * dt;
    if (Within(walker->before, walker->position, furthest * 1.001f)) continue;
    walker->position = map.Slide(walker->before, MoveTowards(walker->before, walker->position, furthest));
  }
}

}  // namespace engine
