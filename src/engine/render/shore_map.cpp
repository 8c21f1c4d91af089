/*
 * Keeps a texture of the waters round the sea's object: red holds the distance to the nearest
 * foaming outline, blue the same for its shade, green how open the water is. Update turns the
 * active shores into footprints and compares them with those of the last call. MarkStale flags the
 * chunks that a change can reach, and Redo rebuilds these from all footprints, not just the
 * changed ones.
 */
#include "engine/render/shore_map.h"

#include <array>

namespace engine {
namespace {

constexpr int kChunk = 32;  // texels
constexpr float kTexel = 1.0f / 12;
constexpr float kChunkSide = kChunk * kTexel;
// Openness is smooth, so it is worked out only at every fourth texel.
constexpr int kCoarse = 4;
// Nine, since the last knot lies on the first of the next chunk: interpolation reaches the edge,
// and neighbours agree there.
constexpr int kKnots = kChunk / kCoarse + 1;

constexpr float kFoamReach = 1;
constexpr float kOpenReach = 3.2f;
constexpr float kOpenSharpness = 3.5f;
constexpr float kShoalDistance = 0.6f;  // a shoal counts as land this much further away
// Blue is measured at the point moved by this, so the shade lies towards negative x and z.
const Vec2 kShadowShift{0.1f, 0.22f};

// What bobs or sways a little must not redo the map in every frame.
Vec2 Snapped(const Vec2& value) { return glm::round(value * 64.0f) / 64.0f; }

std::uint8_t Encode(float value, const Vec2& range) {
  return static_cast<std::uint8_t>(Clamp01((value - range.x) / (range.y - range.x)) * 255 + 0.5f);
}

}  // namespace

// Measures in the outline's own axes, from the inner rectangle `core`, less the radius. With a
// core of 0.5 and a radius of 0.1, a point 1.1 out along the axis is 0.5 away. Inside the core it
// is minus the radius throughout. `axis` must have length 1.
float ShoreMap::Footprint::Distance(const Vec2& point) const {
  const Vec2 offset = point - center;
  const Vec2 local(Dot(offset, axis), offset.y * axis.x - offset.x * axis.y);
  return Length(glm::max(glm::abs(local) - core, 0.0f)) - radius;
}

Rect ShoreMap::Footprint::Reach(float distance) const {
  const Vec2 along = glm::abs(axis);
  const Vec2 half = along * core.x + Vec2(along.y, along.x) * core.y + radius + distance;
  return {center - half, center + half};
}

std::optional<ShoreMap::Footprint> ShoreMap::FootprintOf(const Shore& shore, const Sea& sea) {
  const Mat4& toWorld = shore.transform().localToWorld();
  const Vec3 center = TransformPoint(toWorld, {shore.center.x, 0, shore.center.y});
  const Vec2 axis(toWorld[0].x, toWorld[0].z);
  const Vec2 scale(Length(axis), Length(Vec2(toWorld[2].x, toWorld[2].z)));
  const Vec2 half = Snapped(shore.size * scale / 2.0f);
  const float depth = sea.surface() - center.y;
  const bool rising = shore.kind == Shore::Kind::Rising;
  // The negated test turns away NaN too. A positive half width also means that `axis` is not zero
  // when it is normalized below.
  if (!(half.x > 0 && half.y > 0) || !std::isfinite(Length(center) + Length(half))) return std::nullopt;
  if (rising && depth > sea.clarity) return std::nullopt;
  // Held to the shorter half, so the core is never negative: halves of 2 and 1 with a large radius
  // leave a core of 1 by 0, a capsule.
  const float radius = std::clamp(Snapped(scale).x * shore.radius, 0.0f, std::min(half.x, half.y));
  return Footprint{.center = Snapped({center.x, center.z}),
                   .axis = Normalized(Snapped(Normalized(axis))),
                   .core = half - radius,
                   .radius = radius,
                   .foam = rising ? depth < 0 : shore.kind == Shore::Kind::Land,
                   .shallows = shore.shallows};
}

void ShoreMap::Update(const Sea& sea) {
  const int across = std::clamp(RoundToInt(sea.extent / kChunkSide), 2, 64);
  const Vec3 middle = sea.transform().position();
  const Vec2 corner = glm::round(Vec2(middle.x, middle.z)) - across * kChunkSide / 2;
  if (across != chunksAcross_ || corner != corner_) {
    chunksAcross_ = across;
    corner_ = corner;
    texture_.emplace(Picture(across * kChunk, across * kChunk, {255, 255, 255, 255}));
    stale_.assign(static_cast<std::size_t>(across) * across, false);
    // With nothing to compare with, every footprint counts as changed below and is drawn into the
    // blank map.
    footprints_.clear();
  }

  std::swap(footprints_, earlier_);
  footprints_.clear();
  Active<Shore>().ForEach([&](const Shore& shore) {
    if (const auto footprint = FootprintOf(shore, sea)) footprints_.push_back(*footprint);
  });
  // The set difference needs both lists sorted by key.
  std::ranges::sort(footprints_, {}, &Footprint::key);
  earlier_.reserve(footprints_.size());
  changed_.clear();
  // A shore that moved appears twice, as it was and as it is, so its old place is redone as well
  // as its new one.
  std::ranges::set_symmetric_difference(footprints_, earlier_, std::back_inserter(changed_), {},
                                        &Footprint::key, &Footprint::key);
  if (changed_.empty()) return;

  for (const Footprint& footprint : changed_) MarkStale(footprint);
  for (int i = 0; i < across * across; ++i) {
    if (stale_[i]) Redo({i % across, i / across});
    stale_[i] = false;
  }
}

// With 24 chunks and a corner at -32 the scale is 1/64, and world 0 lands on 0.5.
Vec4 ShoreMap::placement() const {
  const float scale = 1 / (chunksAcross_ * kChunkSide);
  return {Vec2(scale), -corner_ * scale};
}

void ShoreMap::MarkStale(const Footprint& footprint) {
  // The extra texel allows for Redo's grid, which starts half a texel inside the chunk.
  const Rect reach = footprint.Reach(footprint.shallows ? kOpenReach + kTexel : kFoamReach);
  const auto chunkAt = [&](const Vec2& point) {
    return gl::Size(glm::clamp((point - corner_) / kChunkSide, 0.0f, chunksAcross_ - 1.0f));
  };
  const gl::Size first = chunkAt(reach.min), last = chunkAt(reach.max);
  for (int y = first.y; y <= last.y; ++y) {
    for (int x = first.x; x <= last.x; ++x) stale_[y * chunksAcross_ + x] = true;
  }
}

void ShoreMap::Redo(gl::Size chunk) {
  const Vec2 origin = corner_ + Vec2(chunk) * kChunkSide + kTexel / 2;
  const Rect area{origin, origin + kChunkSide};
  // Knots start here, so one with no shore near comes out as kOpenReach, and the logarithm never
  // meets 0.
  const float faintest = std::exp(-kOpenSharpness * kOpenReach);
  std::array<Color32, kChunk * kChunk> texels;
  texels.fill({255, 255, 255, 255});
  std::array<float, kKnots * kKnots> knots;
  knots.fill(faintest);

  for (const Footprint& footprint : footprints_) {
    if (footprint.shallows && !footprint.Reach(kOpenReach).Intersection(area).empty()) {
      // A rock makes less of a shallow than a tile does.
      const float smallness = 1 - 2 * (std::max(footprint.core.x, footprint.core.y) + footprint.radius);
      // Counts as added distance: 0.6 for land of half width 0.2, nothing from 0.5 upwards.
      const float setBack = std::max(smallness, 0.0f) + (footprint.foam ? 0 : kShoalDistance);
      for (int i = 0; i < kKnots * kKnots; ++i) {
        const float distance = footprint.Distance(origin + Vec2(i % kKnots, i / kKnots) * (kCoarse * kTexel));
        const float nearness = std::exp(-kOpenSharpness * (distance + setBack));
        // Less the faintest value, a contribution fades to exactly zero, so no step shows where a
        // footprint's reach ends.
        knots[i] += std::max(nearness - faintest, 0.0f);
      }
    }
    const Rect near = footprint.Reach(kFoamReach).Intersection(area);
    if (!footprint.foam || near.empty()) continue;
    const gl::Size first((near.min - origin) / kTexel);
    // The area is a full chunk wide, so its far edge would give index 32, one too many.
    const gl::Size last = glm::min(gl::Size((near.max - origin) / kTexel), kChunk - 1);
    for (int y = first.y; y <= last.y; ++y) {
      for (int x = first.x; x <= last.x; ++x) {
        const Vec2 point = origin + Vec2(x, y) * kTexel;
        Color32& texel = texels[y * kChunk + x];
        texel.r = std::min(texel.r, Encode(footprint.Distance(point), kFoamRange));
        texel.b = std::min(texel.b, Encode(footprint.Distance(point + kShadowShift), kFoamRange));
      }
    }
  }

  // A soft minimum: one shore gives back its own distance, two at distance 1 about 0.8, so
  // neighbouring shallows melt together.
  for (float& knot : knots) knot = -std::log(knot) / kOpenSharpness;
  for (int i = 0; i < kChunk * kChunk; ++i) {
    const gl::Size at(i % kChunk, i / kChunk);
    const float* knot = &knots[at.y / kCoarse * kKnots + at.x / kCoarse];
    const Vec2 t = Vec2(at % kCoarse) / static_cast<float>(kCoarse);
    const float openness = Lerp(Lerp(knot[0], knot[1], t.x), Lerp(knot[kKnots], knot[kKnots + 1], t.x), t.y);
    // The outermost texels stand for all the water beyond.
    const gl::Size whole = chunk * kChunk + at;
    const bool rim = std::min(whole.x, whole.y) == 0 || std::max(whole.x, whole.y) == texture_->size().x - 1;
    texels[i].g = Encode(openness, kOpenRange);
    if (rim) texels[i] = {255, 255, 255, 255};
  }
  texture_->Write(chunk * kChunk, gl::Size(kChunk), texels.data());
}

}  // namespace engine
