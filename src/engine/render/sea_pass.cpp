/*
 * Draws the water as two flat layers, before and after the solid models: an opaque bed, then a
 * blended surface with foam, shallows, shadows and fog. Both go through DrawPlane, which gives
 * them the same plane and bed colour, because the surface subtracts the share of the bed that it
 * lets through. The noise is baked once, in the constructor; the shore map is brought up to date
 * at each surface draw.
 */
#include "engine/render/sea_pass.h"

#include "engine/core/frame_time.h"
#include "engine/core/random.h"

namespace engine {
namespace {

// The corners come from the vertex number alone: 0 to 3 give (-1, -1), (1, -1), (-1, 1) and (1,
// 1), the order of a triangle strip.
constexpr std::string_view kPlaneVertex = R"(
uniform mat4 uWorldToClip, uWorldToShadow;
uniform vec4 uPlane;  // the middle, and half the side
uniform vec4 uFogRamp;
uniform float uPixelScale, uShadowBias;
out vec4 vPoint;        // x and z, the fog, and the size of a pixel
out vec3 vShadowPoint;

void main() {
  vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0 - 1.0;
  vec4 world = vec4(uPlane.xyz + vec3(corner.x, 0.0, corner.y) * uPlane.w, 1.0);
  gl_Position = uWorldToClip * world;
  vPoint = vec4(world.xz, dot(uFogRamp, world), gl_Position.w * uPixelScale);
  vShadowPoint = (uWorldToShadow * (world + vec4(0.0, uShadowBias, 0.0, 0.0))).xyz;
}
)";

constexpr std::string_view kBedFragment = R"(
uniform vec3 uBed;
out vec4 oColor;
void main() { oColor = vec4(uBed, 1.0); }
)";

// Colours are mixed as squares, which is close to linear light and cheap to undo.
constexpr std::string_view kSurfaceFragment = R"(
uniform sampler2D uShores, uNoise;
uniform vec4 uShorePlacement, uShoreRanges, uDrift;
uniform vec3 uShallow, uMiddle, uDeep, uShadow, uFoam, uLit, uShaded, uFogColor, uBed;
uniform float uClearness, uLapping, uGlintPhase;
in vec4 vPoint;
in vec3 vShadowPoint;
out vec4 oColor;

float Above(float edge, float value, float softness) {
  return clamp((value - edge) / softness + 0.5, 0.0, 1.0);
}

// Scalloped strokes, at most one in each cell of a grid that lies square to the home camera.
float Glint(vec2 p, float pixel) {
  vec2 grid = vec2(p.x - p.y, -p.x - p.y) * vec2(0.46, 0.62);
  grid.x += floor(grid.y) * 0.43;
  vec2 chance = fract(floor(grid) * mat2(0.3183, 0.7549, 0.5698, 0.1379) + 0.37);
  chance = fract(chance * (chance.yx * 23.0 + 17.0));
  float age = fract(uGlintPhase + chance.y * 7.0);
  vec2 at = fract(grid) - 0.3 - chance * 0.4 - vec2(age - 0.5, 0.0) * 0.16;
  float arc = fract(at.x * 6.7);
  float width = 0.026 * min(age * (1.0 - age) * 6.0, 1.0) - at.x * at.x;
  return Above(abs(at.y - 0.2 * arc * (1.0 - arc)), width, pixel) * Above(0.004, width, 0.008) *
         step(0.3, chance.x);
}

void main() {
  vec2 p = vPoint.xy;
  float pixel = max(vPoint.w * 1.3, 0.012);
  vec3 shore = texture(uShores, p * uShorePlacement.xy + uShorePlacement.zw).rgb;
  shore = mix(uShoreRanges.xzx, uShoreRanges.ywy, shore);
  vec4 a = texture(uNoise, p * 0.1 + uDrift.xy);
  vec4 b = texture(uNoise, p.yx * 0.087 + uDrift.zw);

  float open = shore.g + (a.r - 0.5) * 0.3;
  float depth = 0.55 * smoothstep(-0.2, 2.3, open) +
                0.15 * (Above(0.4, open, 0.05) + Above(0.95, open, 0.05) + Above(1.7, open, 0.05));
  vec3 color = mix(mix(uShallow, uMiddle, min(depth * 2.0, 1.0)), uDeep, max(depth * 2.0 - 1.0, 0.0));
  color = mix(color, uShadow, 0.5 - 0.5 * smoothstep(0.0, 0.42, shore.b));

  float foam = Above(shore.r, 0.085 + (a.b + b.b) * 0.04 + uLapping * (b.r - 0.3) * 0.04, pixel);
  float ringWidth = 0.06 * (b.a - 0.42);
  float ring = Above(abs(shore.r - 0.27 - a.a * 0.08 - uLapping * 0.025), ringWidth + 0.007, pixel);
  foam = max(foam, 0.6 * ring * Above(0.0, ringWidth, 0.012));
#if DETAIL
  float ripple = 1.0 - smoothstep(0.04, 0.16, abs(a.g - 0.5 + (b.r - 0.5) * 0.4));
  color = mix(color, uFoam * vec3(0.7, 0.9, 0.9), ripple * 0.085 * (1.0 - smoothstep(0.5, 1.9, open)));
  foam = max(foam, 0.3 * Glint(p, pixel) * Above(1.2, shore.g, 0.3) * Above(0.55, shore.r, 0.1));
#endif

  color = sqrt(mix(color, uFoam, foam) * mix(uShaded, uLit, Sunlit(vShadowPoint)));
  float fog = smoothstep(0.0, 1.0, vPoint.z);
  color = mix(min(color, 1.0), uFogColor, fog);
  float through = uClearness * (1.0 - foam) * (1.0 - fog);
  oColor = vec4(max(color - uBed * through, 0.0), 1.0 - through);
}
)";

// The shore map, the noise and ShadowMap::kUnit are in use at the same time, so the three numbers
// must differ.
constexpr int kShoreUnit = 0;
constexpr int kNoiseUnit = 3;
constexpr float kOwnGlow = 0.5f;  // the share of the water's colour that needs no light

// Smooth noise from 0 to 1 that repeats where its argument passes a whole number.
class TilingNoise {
 public:
  explicit TilingNoise(int cells) : cells_(cells), values_(static_cast<std::size_t>(cells) * cells) {
    Random random(static_cast<std::uint64_t>(cells));
    for (float& value : values_) value = random.Value();
  }

  // Blends the four values round the point. Indices wrap: with 13 cells, x = 1 scales to 13 and
  // reads column 0 again. The point must not be negative, or an index could be too.
  float operator()(const Vec2& point) const {
    const Vec2 scaled = point * static_cast<float>(cells_);
    const gl::Size cell(scaled);
    const Vec2 t = glm::smoothstep(0.0f, 1.0f, scaled - Vec2(cell));
    const auto at = [&](int x, int y) {
      return values_[(cell.y + y) % cells_ * cells_ + (cell.x + x) % cells_];
    };
    return Lerp(Lerp(at(0, 0), at(1, 0), t.x), Lerp(at(0, 1), at(1, 1), t.x), t.y);
  }

 private:
  int cells_;
  std::vector<float> values_;
};

// Red is coarse noise, blue fine and alpha in between; ripples run where green crosses one half.
Picture BakeNoise() {
  const TilingNoise coarse(13), ripples(21), middling(25), warp(33), fine(45);
  Picture picture(256, 256);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Vec2 p = Vec2(x, y) / 256.0f;
      // The warp bends the ripple lines. The stretch by 3 leaves the crossing at one half in place
      // but steepens the slope there, 0.55 becoming 0.65, which makes the lines thinner.
      const float ripple = (ripples(p + warp(p) / 30) - 0.5f) * 3 + 0.5f;
      picture.At(x, y) = Color32::From({coarse(p), ripple, fine(p), middling(p)});
    }
  }
  return picture;
}

Vec3 Squared(const Color& color) { return Rgb(color) * Rgb(color); }

// Where in its period something that repeats is now; exact however long the game has run.
float Phase(double period) { return static_cast<float>(std::fmod(frameTime().elapsed / period, 1.0)); }

}  // namespace

// The shadow lookup comes before the surface source, which calls its `Sunlit`. The switches stand
// in the order in which DrawSurface gives their values.
SeaPass::SeaPass()
    : noise_(BakeNoise(), {.wrap = GL_REPEAT}),
      surfaceShader_("sea", std::string(kPlaneVertex), Format("{}{}", kShadowLookup, kSurfaceFragment),
                     {"DETAIL", "SHADOW_TAPS"}) {}

// True when the water's plane parts the first four corners from the last four; one far corner
// above the water makes it false. The view must have a sea.
bool SeaPass::Fills(const View& view) {
  const std::array<Vec3, 8> corners = view.Corners(view.farClip);
  const auto above = [&](const Vec3& corner) { return corner.y > view.sea->surface(); };
  return std::ranges::all_of(std::span(corners).first(4), above) &&
         std::ranges::none_of(std::span(corners).last(4), above);
}

void SeaPass::DrawBed(const View& view, FrameStats& stats) {
  gl::Apply({});
  if (!bedShader_) bedShader_.emplace("sea bed", kPlaneVertex, kBedFragment);
  bedShader_->Use();
  DrawPlane(view, *bedShader_, stats);
}

void SeaPass::DrawSurface(const View& view, const ShadowMap& shadows, FrameStats& stats) {
  const Sea& sea = *view.sea;
  // Must come before the texture is bound, because Update may replace it with a new one.
  shores_.Update(sea);
  // Shadows on water are faint, so one sample of them is enough.
  gl::Program& program = surfaceShader_.Use({view.quality.seaDetail, std::min(shadows.taps(), 1)});
  shadows.Feed(program);
  shores_.texture().Bind(kShoreUnit);
  noise_.Bind(kNoiseUnit);
  program.Set("uShores", kShoreUnit);
  program.Set("uNoise", kNoiseUnit);
  // These two undo the map's encoding: world position to texture coordinates, then stored values
  // to distances, red and blue by the first range and green by the second.
  program.Set("uShorePlacement", shores_.placement());
  program.Set("uShoreRanges", Vec4(ShoreMap::kFoamRange, ShoreMap::kOpenRange));

  // The phases are added to noise coordinates, so the jump from 1 back to 0 shifts the repeating
  // noise by one whole period and does not show.
  program.Set("uDrift", Vec4(Phase(130), Phase(210), -Phase(90), -Phase(170)));
  program.Set("uLapping", std::sin(2 * kPi * Phase(3.6)));
  program.Set("uGlintPhase", Phase(7));
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  // The height of a pixel in world units, for each unit of clip w. With `projection[1].y` at 2 and
  // 1000 rows it is 0.001, so at w = 20 a pixel spans 0.02.
  program.Set("uPixelScale", 2 / (view.projection[1].y * viewport[3]));

  program.Set("uShallow", Squared(sea.shallowColor));
  program.Set("uMiddle", Squared(sea.color));
  program.Set("uDeep", Squared(sea.deepColor));
  program.Set("uShadow", Squared(sea.shadowColor));
  program.Set("uFoam", Squared(sea.foamColor) * 1.1f);
  program.Set("uClearness", Clamp01(1 - sea.opacity));

  const SceneLook& look = view.look;
  const Vec3 ambient = ToLinear(look.ambientSky) * look.ambientIntensity;
  const Vec3 sun = ToLinear(view.sun.color) * view.sun.intensity * std::max(-view.sun.direction.y, 0.0f);
  // Half of each factor is fixed at 1, which keeps shadows faint: ambient 0.4 and sun 0.6 give 1
  // when lit, and 0.79 when shaded, halfway from 0.58 to 1.
  program.Set("uLit", Lerp(ambient + sun, Vec3(1), kOwnGlow));
  program.Set("uShaded", Lerp(ambient + sun * 0.3f, Vec3(1), kOwnGlow));
  program.Set("uFogColor", Rgb(look.fogColor));
  program.Set("uFogRamp", look.fog ? Ramp(view.depthPlane(), look.fogStart, look.fogEnd) : Vec4(0));

  gl::Apply({.depth = gl::Depth::TestAndWrite, .blend = true});
  DrawPlane(view, program, stats);
}

void SeaPass::DrawPlane(const View& view, gl::Program& program, FrameStats& stats) {
  program.Set("uWorldToClip", view.worldToClip());
  // The square follows the eye and ends two clip distances away; the patterns stay in place
  // because the shader takes them from world positions.
  program.Set("uPlane", Vec4(view.eye.x, view.sea->surface(), view.eye.z, 2 * view.farClip));
  // Not squared like the surface's colours, since the shader subtracts it after taking the root.
  // Over bare bed, the part let through and the part taken off cancel out.
  program.Set("uBed", Rgb(view.sea->color));
  noVertices_.Bind();
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  ++stats.drawCalls;
  stats.triangles += 2;
}

}  // namespace engine
