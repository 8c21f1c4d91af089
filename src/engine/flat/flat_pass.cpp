/*
 * Draws painters as batches of triangles in painting order. Gather picks and sorts the painters,
 * Paint lets them fill one draw list, Batch turns its pieces into vertices with places in the
 * atlas, and Submit uploads these and issues the calls. Batch only reads the draw list, so it can
 * run again after the atlas has been emptied or made coarser. GL objects and lists are kept from
 * one draw to the next.
 */
#include "engine/flat/flat_pass.h"

#include "engine/flat/atlas.h"
#include "engine/flat/painter.h"
#include "engine/render/camera_effects.h"
#include "engine/render/render_texture_store.h"

namespace engine {
namespace {

// `style` holds the edge and the greyness, and the page comes in uv.z. They pass on without
// interpolation, being the same for a whole piece.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in vec2 style;
uniform mat4 worldToScreen;
uniform mat4 worldToClip;
out vec2 vUv;
out vec4 vColor;
flat out vec3 vStyle;  // the edge of a glyph, greyness, the page
#ifdef CLIPPED
out vec2 vInClip;
#endif

void main() {
  gl_Position = worldToScreen * vec4(position, 1.0);
  vUv = uv.xy;
  vColor = color;
  vStyle = vec3(style, uv.z);
#ifdef CLIPPED
  vInClip = (worldToClip * vec4(position, 1.0)).xy;
#endif
}
)";

// An edge above 0 marks a glyph. The distance of the field from that edge is turned into screen
// pixels, so coverage rises from 0 to 1 over about one pixel at any size and is 0.5 on the edge
// itself. The clip does the same with the signed distance to a rounded rectangle. PixelsPer adds
// 1e-20 because plain white has constant coordinates, with no change to divide by.
constexpr std::string_view kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
flat in vec3 vStyle;
#ifdef RENDER_TEXTURE
uniform sampler2D pixels;
#else
uniform lowp sampler2DArray pixels;
uniform float fieldSpan;  // how far in the texture a glyph's field rises from 0 to 1
#endif
#ifdef CLIPPED
in vec2 vInClip;
uniform vec4 clipArea;  // the middle, and half the size less the radius
uniform float clipRadius;
#endif
out vec4 result;

// How many pixels it takes for `value` to change by one.
float PixelsPer(vec2 value) {
  vec4 change = vec4(dFdx(value), dFdy(value));
  return inversesqrt(0.5 * dot(change, change) + 1e-20);
}

void main() {
#ifdef RENDER_TEXTURE
  vec4 texel = texture(pixels, vUv);
#else
  vec4 texel = texture(pixels, vec3(vUv, vStyle.z));
  float letter = clamp((texel.a - vStyle.x) * fieldSpan * PixelsPer(vUv) + 0.5, 0.0, 1.0);
  texel = vStyle.x > 0.0 ? vec4(letter) : texel;
#endif
  texel *= vColor;
  texel.rgb = mix(texel.rgb, vec3(dot(texel.rgb, vec3(0.3, 0.59, 0.11))), vStyle.y);
#ifdef CLIPPED
  vec2 beyond = abs(vInClip - clipArea.xy) - clipArea.zw;
  float outside = length(max(beyond, 0.0)) + min(max(beyond.x, beyond.y), 0.0) - clipRadius;
  texel *= clamp(0.5 - outside * PixelsPer(vInClip), 0.0, 1.0);
#endif
  result = texel;
}
)";

// Screen pixels; depth plays no part.
Mat4 OverlayToScreen() {
  const Vec2 scale = 2.0f / screen().size();
  // Takes 0 to -1 and the full width or height to 1. The third column is 0, which drops z.
  return {{scale.x, 0, 0, 0}, {0, scale.y, 0, 0}, {0, 0, 0, 0}, {-1, -1, 0, 1}};
}

}  // namespace

class FlatPass::Device {
 public:
  Device(Photograph photograph, RenderTextureStore& renderTextures)
      : photograph_(std::move(photograph)), renderTextures_(renderTextures) {}

  void Draw(const Camera* camera, const Vec2& targetSize, FrameStats& stats) {
    Gather(camera);
    Paint(camera);
    if (list_.pieces().empty()) return;
    worldToScreen_ = camera ? DrawnProjection(*camera) * camera->worldToView() : OverlayToScreen();
    targetSize_ = targetSize;
    target_ = camera ? camera->target.get() : nullptr;

    if (!atlas_) atlas_.emplace(photograph_);
    atlas_->BeginRound();
    // Coarsen empties the atlas before each new try. When it gives up it leaves the contents
    // alone, so what was batched before the first piece without room is still drawn.
    if (!Batch()) {
      // Every page holds something in use; packed afresh, or smaller, it all fits.
      atlas_->Empty();
      while (!Batch() && atlas_->Coarsen()) continue;
    }
    Submit(stats);
  }

 private:
  // The place of one painter in the order. Its pieces run from the `piecesEnd` of the turn before
  // up to its own.
  struct Turn {
    Painter* painter;
    int sortingOrder;
    float nearness;
    std::size_t arrival;  // keeps the order of equals without the memory that a stable sort takes
    bool hiddenByModels;
    std::size_t piecesEnd = 0;
  };
  // What one draw call has in common.
  struct Setup {
    const gl::Texture* renderTexture = nullptr;
    int clip = -1;
    bool hiddenByModels = false;
    bool operator==(const Setup&) const = default;
  };
  struct Call {
    Setup setup;
    std::size_t indicesEnd = 0;
  };

  void Gather(const Camera* camera) {
    turns_.clear();
    const Mat4 worldToView = camera ? camera->worldToView() : Mat4(0);
    Active<Painter>().ForEach([&](Painter& painter) {
      painter.Guard([&] {
        if (!painter.standsAlone()) return;
        const Painter::Space space = painter.space();
        const bool overlay = space == Painter::Space::Overlay;
        // With a camera, what it sees except overlays; without one, overlays only.
        if (camera ? overlay || !painter.SeenBy(*camera) : !overlay) return;
        const float depth = TransformPoint(worldToView, painter.transform().position()).z;
        // A depth that is not a number would break the ordering that the sort relies on.
        if (!std::isfinite(depth)) return;
        const bool hiddenByModels = space == Painter::Space::World && !camera->flatOnly;
        turns_.push_back({&painter, painter.sortingOrder, -depth, turns_.size(), hiddenByModels});
      });
    });
    // Within a sorting order, the larger depth in view space is painted first.
    std::ranges::sort(turns_, {}, [](const Turn& turn) {
      return std::tuple(turn.sortingOrder, turn.nearness, turn.arrival);
    });
  }

  void Paint(const Camera* camera) {
    list_.Clear();
    list_.viewRotation = camera ? camera->transform().rotation() : Quat(1, 0, 0, 0);
    for (Turn& turn : turns_) {
      // Set afresh for each painter, so that no clip or opacity leaks from one to the next.
      list_.state = {.localToWorld = turn.painter->transform().localToWorld()};
      turn.painter->Guard([&] { turn.painter->Paint(list_); });
      turn.piecesEnd = list_.pieces().size();
    }
  }

  // False when something found no room in the atlas.
  bool Batch() {
    vertices_.clear();
    indices_.clear();
    calls_.clear();
    std::size_t next = 0;
    for (const Turn& turn : turns_) {
      for (; next < turn.piecesEnd; ++next) {
        if (!AddPiece(list_.pieces()[next], turn.hiddenByModels)) return false;
      }
    }
    return true;
  }

  bool AddPiece(const DrawList::Piece& piece, bool hiddenByModels) {
    const auto corners = list_.vertices().subspan(piece.firstVertex, piece.vertexCount);
    // Here and below, true also stands for a piece that is skipped; false is kept for a full
    // atlas, which makes Draw start over.
    if (IsOutOfView(corners)) return true;
    Setup setup{.clip = piece.clip, .hiddenByModels = hiddenByModels};
    std::optional<FlatAtlas::Region> region;
    if (piece.glyph) {
      region = atlas_->RegionOf(*piece.glyph);
    } else if (piece.sprite && piece.sprite->texture) {
      setup.renderTexture = renderTextures_.Find(*piece.sprite->texture);
      // GL leaves undefined what comes of reading a texture while drawing into it.
      if (!setup.renderTexture || piece.sprite->texture.get() == target_) return true;
      region = {.scale = Vec2(1)};
    } else if (piece.sprite && piece.sprite->art) {
      region = atlas_->RegionOf(*piece.sprite, PixelsPerUnit(*piece.sprite, corners));
    } else {
      region = atlas_->White();
    }
    if (!region) return false;

    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (const DrawList::Vertex& corner : corners)
      vertices_.emplace_back(corner).uv = region->Map(Vec2(corner.uv));
    // Four corners give the triangles 0, 1, 2 and 0, 2, 3.
    for (std::uint32_t i = 2; i < corners.size(); ++i)
      indices_.insert(indices_.end(), {first, first + i - 1, first + i});
    // Only the last call may take more indices; joining an earlier one would change the painting
    // order.
    if (calls_.empty() || calls_.back().setup != setup) calls_.push_back({setup});
    calls_.back().indicesEnd = indices_.size();
    return true;
  }

  bool IsOutOfView(std::span<const DrawList::Vertex> corners) const {
    Vec4 within(-kInfinity);  // how far the piece reaches in from each side
    for (const DrawList::Vertex& corner : corners) {
      const Vec4 point = worldToScreen_ * Vec4(corner.position, 1);
      // w + x is above 0 within the left side, w - x within the right, and likewise for bottom and
      // top. If even the best corner gives 0 or less for one side, the whole piece lies beyond it.
      // A piece that passes a corner of the screen diagonally may be kept, which costs only time.
      within = glm::max(within, point.w + Vec4(point.x, -point.x, point.y, -point.y));
    }
    return std::min({within.x, within.y, within.z, within.w}) <= 0;
  }

  float PixelsPerUnit(const Sprite& sprite, std::span<const DrawList::Vertex> corners) const {
    const auto pixelOf = [&](int corner) {
      const Vec4 point = worldToScreen_ * Vec4(corners[corner].position, 1);
      // The offset to the middle of the target is left out, as only distances are taken. The limit
      // on w keeps a corner at or behind the eye from dividing by 0 or less.
      return Vec2(point) / std::max(point.w, 1e-6f) * targetSize_ / 2.0f;
    };
    const auto along = [&](int from, int to) {
      const float units = Length(Vec2(corners[to].uv - corners[from].uv) * sprite.size);
      return Distance(pixelOf(from), pixelOf(to)) / std::max(units, 1e-6f);
    };
    const float first = along(0, 1), second = along(1, 2);
    const SpriteBorder& border = sprite.border;
    // A sprite of 100 by 50 units without a border, shown on 200 by 50 pixels, gives 2 and 1, and
    // 1 is used.
    if (border.left + border.top + border.right + border.bottom == 0) return std::min(first, second);
    // The stretching of slices says nothing of how fine they must be, and they must match each other.
    return std::min(std::max(first, second), 1.0f);
  }

  void Submit(FrameStats& stats) {
    using Corner = DrawList::Vertex;
    // Bound first, because the index buffer and the attributes below are recorded in it.
    vertexArray_.Bind();
    vertexBuffer_.Fill(GL_ARRAY_BUFFER, vertices_, GL_STREAM_DRAW);
    indexBuffer_.Fill(GL_ELEMENT_ARRAY_BUFFER, indices_, GL_STREAM_DRAW);
    gl::Attribute(0, 3, GL_FLOAT, sizeof(Corner), offsetof(Corner, position));
    gl::Attribute(1, 3, GL_FLOAT, sizeof(Corner), offsetof(Corner, uv));
    gl::Attribute(2, 4, GL_UNSIGNED_BYTE, sizeof(Corner), offsetof(Corner, color), true);
    // Reads two floats from `edge` on, so `grey` must stay right behind it in Vertex.
    gl::Attribute(3, 2, GL_FLOAT, sizeof(Corner), offsetof(Corner, edge));
    glActiveTexture(GL_TEXTURE0);
    // The atlas stays bound for all calls. A render texture can use unit 0 as well, since a 2D
    // texture and an array are different targets.
    atlas_->Bind();

    std::size_t begin = 0;
    for (const Call& call : calls_) {
      Use(call.setup);
      const auto count = static_cast<int>(call.indicesEnd - begin);
      glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(begin * sizeof(std::uint32_t)));
      ++stats.drawCalls;
      stats.triangles += count / 3;
      begin = call.indicesEnd;
    }
    glBindVertexArray(0);
  }

  void Use(const Setup& setup) {
    const bool clipped = setup.clip >= 0;
    // Each of the four variants is built when first needed and then kept.
    std::optional<gl::Program>& program = programs_[clipped][setup.renderTexture != nullptr];
    if (!program) {
      program.emplace("flat", kVertexShader, kFragmentShader,
                      Format("{}{}", clipped ? "#define CLIPPED\n" : "",
                             setup.renderTexture ? "#define RENDER_TEXTURE\n" : ""));
    }
    program->Use();
    program->Set("worldToScreen", worldToScreen_);
    program->Set("fieldSpan", FlatAtlas::kGlyphFieldSpan);
    if (clipped) {
      const DrawList::Clip& clip = list_.clips()[setup.clip];
      const Vec2 half = clip.area.size() / 2.0f;
      // At most half the shorter side, so that the radius does not push `half - radius` below 0.
      // An area of 100 by 40 with a radius of 30 gets 20, and passes (30, 0) to the shader.
      const float radius = std::max(0.0f, std::min({clip.cornerRadius, half.x, half.y}));
      program->Set("worldToClip", clip.worldToClip);
      program->Set("clipArea", Vec4(clip.area.center(), half - radius));
      program->Set("clipRadius", radius);
    }
    if (setup.renderTexture) setup.renderTexture->Bind(0);
    gl::Apply({.depth = setup.hiddenByModels ? gl::Depth::Test : gl::Depth::Ignore, .blend = true});
  }

  Photograph photograph_;
  RenderTextureStore& renderTextures_;
  std::optional<FlatAtlas> atlas_;
  std::optional<gl::Program> programs_[2][2];  // by clip, then by render texture
  gl::VertexArray vertexArray_;
  gl::Buffer vertexBuffer_;
  gl::Buffer indexBuffer_;

  Mat4 worldToScreen_{1};
  Vec2 targetSize_{0};
  const RenderTexture* target_ = nullptr;
  // Kept for their memory.
  std::vector<Turn> turns_;
  DrawList list_;
  std::vector<DrawList::Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Call> calls_;
};

FlatPass::FlatPass(Photograph photograph, RenderTextureStore& renderTextures)
    : device_(std::make_unique<Device>(std::move(photograph), renderTextures)) {}

// Defined here, where Device is complete, as unique_ptr needs that to delete it.
FlatPass::~FlatPass() = default;

void FlatPass::Draw(const Camera* camera, const Vec2& targetSize, FrameStats& stats) {
  device_->Draw(camera, targetSize, stats);
}

}  // namespace engine
