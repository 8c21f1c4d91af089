/*
 * Draws a frame's models in as few calls as it can. Begin takes the view, Add collects entries,
 * and Prepare cuts them into pieces, sorts pieces of one kind into batches, uploads what differs
 * between copies and draws the shadow casters; DrawSolid and DrawTranslucent then draw the batches
 * of their stages. Pieces point into entries_, and entries at models and device meshes, so until
 * the last draw nothing may be added after Prepare, and no model or mesh may go. Copies line up
 * with pieces by index, which lets a batch draw straight from its place in the buffer.
 */
#include "engine/render/model_pass.h"

#include "engine/core/frame_time.h"

#include "engine/render/model_shaders.h"
#include "engine/render/sea.h"

namespace engine {
namespace {

constexpr int kTextureUnit = 0;
constexpr int kPoseUnit = 2;
constexpr int kLimbsPerRow = 64;  // of the pose texture, as the shader reads it
constexpr float kHeightFogDepth = 4;
// The heights that the shadow map covers move in such steps, so that a hop does not refit it.
constexpr float kSlabStep = 4;
// A mesh on the device that no renderer has shown for this long is let go, in seconds of play.
constexpr double kMeshIdleSeconds = 20;
// Shadow casters of a kind with fewer copies are placed on the processor and drawn together, since a call of
// their own would cost more than the placing.
constexpr std::size_t kGatheredCopies = 8;

const Material& MaterialOf(const ModelPlacement& placement) {
  static const Material plain;
  return placement.material ? *placement.material : plain;
}

Color TintOf(const ModelPlacement& placement) { return placement.color * MaterialOf(placement).color; }

// From each limb at rest to the world.
std::array<Mat4, Model::kMostLimbs> LimbMatrices(const Model& model, const ModelPlacement& placement,
                                                 bool posed) {
  // Only the first limbs.size() matrices are set. At rest each is the placement's own matrix.
  std::array<Mat4, Model::kMostLimbs> matrices;
  if (posed) model.PoseMatrices(placement.pose, std::span(matrices).first(model.limbs.size()));
  for (std::size_t i = 0; i < model.limbs.size(); ++i) {
    matrices[i] = posed ? placement.toWorld * matrices[i] : placement.toWorld;
  }
  return matrices;
}

}  // namespace

// The values given to Use later must follow the order of these option names.
ModelPass::ModelPass()
    : depthShader_("depth", Format("{}{}", kModelPlacing, kDepthVertex), std::string(kDepthFragment),
                   {"POSED"}),
      colorShader_("model", Format("{}{}", kModelPlacing, kModelVertex),
                   Format("{}{}", kShadowLookup, kModelFragment), {"POSED", "TEXTURED", "SHADOW_TAPS"}) {}

void ModelPass::DropOrphans() { meshes_.DropIdle(frameTime().unscaledElapsed - kMeshIdleSeconds); }

// Must run before Add, which tests bounds against this frustum.
void ModelPass::Begin(const View& view) {
  view_ = view;
  worldToClip_ = view.worldToClip();
  frustum_ = Frustum(worldToClip_);
  entries_.clear();
}

void ModelPass::Add(const Asset<Model>& model, const ModelPlacement& placement) {
  if (model->mesh.indices.empty() || TintOf(placement).a <= 0) return;
  const double now = frameTime().unscaledElapsed;
  const DeviceMesh* mesh = meshes_.Find(*model, now);
  if (!mesh) mesh = &meshes_.Put(model, DeviceMesh(*model), now);
  AddEntry(*model, *mesh, placement);

  ModelPlacement ghost = placement;
  ghost.castShadows = false;
  for (const Vec3& offset : MaterialOf(placement).ghostOffsets) {
    // Runs for zero offsets too, so the fade depends on the slot: with only the first and third
    // set, the copies get 0.55 and about 0.17 of the alpha.
    ghost.color.a *= 0.55f;
    ghost.toWorld[3] = placement.toWorld[3] + Vec4(offset, 0);
    if (offset != Vec3(0)) AddEntry(*model, *mesh, ghost);
  }
}

void ModelPass::AddEntry(const Model& model, const DeviceMesh& mesh, const ModelPlacement& placement) {
  const bool posed = std::ranges::any_of(placement.pose, [](const LimbPose& p) { return p != LimbPose{}; });
  Bounds bounds;
  // Limbs may reach beyond the box at rest, so a posed model's box is joined from those of its
  // limbs.
  if (posed) {
    const auto matrices = LimbMatrices(model, placement, true);
    for (std::size_t i = 0; i < model.limbs.size(); ++i) {
      const Bounds limb = mesh.limbBounds(i).Transformed(matrices[i]);
      if (limb.empty()) continue;
      bounds.Include(limb.min);
      bounds.Include(limb.max);
    }
  } else {
    bounds = model.mesh.bounds.Transformed(placement.toWorld);
  }
  // Bounds that are not finite could give NaN as a depth, and sorting needs keys that compare
  // consistently.
  if (!std::isfinite(Length(bounds.size()))) return;
  const bool mirrored = glm::determinant(Mat3(placement.toWorld)) < 0;
  entries_.push_back({&model, &mesh, placement, bounds, posed, mirrored, frustum_.Sees(bounds)});
}

void ModelPass::Prepare(FrameStats& stats) {
  pieces_.clear();
  for (const Entry& entry : entries_) {
    if (entry.seen) AddSeenPieces(entry);
  }
  AddShadowPieces();
  FormBatches();
  Upload();
  DrawStage(Stage::Shadow, stats);
}

void ModelPass::AddSeenPieces(const Entry& entry) {
  const Mesh& mesh = entry.model->mesh;
  const auto add = [&](Stage stage, std::size_t begin, std::size_t end) {
    if (begin < end) pieces_.push_back({stage, &entry, begin, end, view_.Depth(entry.bounds.center())});
  };
  // A blended material leaves nothing solid. With a solid one, a solidEnd of 300 and 360 indices,
  // the first 300 go to Solid or Faded and the last 60 to Translucent.
  const std::size_t solidEnd = MaterialOf(entry.placement).blend == Blend::Solid ? mesh.solidEnd : 0;
  add(TintOf(entry.placement).a < 1 ? Stage::Faded : Stage::Solid, 0, solidEnd);
  add(Stage::Translucent, solidEnd, mesh.indices.size());
}

void ModelPass::AddShadowPieces() {
  // Comes first, so that an early return leaves shadows off.
  shadows_.TurnOff();
  if (!view_.sun.shadows || view_.quality.shadowSize == 0) return;
  float floor = kInfinity, ceiling = -kInfinity;
  for (const Entry& entry : entries_) {
    if (!entry.seen || !entry.placement.receiveShadows) continue;
    // Rounded outwards: heights from 5.5 to 9 give a slab from 4 to 12. A top of exactly 8 also
    // gives 12.
    floor = std::min(floor, kSlabStep * std::floor(entry.bounds.min.y / kSlabStep));
    ceiling = std::max(ceiling, kSlabStep * std::floor(entry.bounds.max.y / kSlabStep + 1));
  }
  if (view_.sea) {
    // The surface replaces the floor found above, even where receivers lie deeper.
    floor = view_.sea->surface();
    ceiling = std::max(ceiling, kSlabStep * std::floor(floor / kSlabStep + 1));
  }
  // Without a receiver or a sea, the floor is still infinite and so above the ceiling.
  if (floor > ceiling || !shadows_.Begin(view_, floor, ceiling)) return;

  // How far a shadow travels for each unit that it falls: direction (0.6, -0.8, 0) gives (0.75,
  // -1, 0). The 0.1 bounds the length when the sun is low and avoids dividing by zero.
  const Vec3 fall = view_.sun.direction / std::max(-view_.sun.direction.y, 0.1f);
  for (const Entry& entry : entries_) {
    const std::size_t end = entry.model->mesh.castingEnd;
    const float height = entry.bounds.max.y - floor;
    const bool casts = entry.placement.castShadows && MaterialOf(entry.placement).blend == Blend::Solid &&
                       TintOf(entry.placement).a >= 0.5f;
    // Casters out of sight count too when their box, swept along the light down to the floor,
    // meets the view.
    if (casts && end > 0 && height > 0 && frustum_.Sees(entry.bounds, fall * height)) {
      pieces_.push_back({Stage::Shadow, &entry, 0, end, Dot(entry.bounds.center(), view_.sun.direction)});
    }
  }
}

void ModelPass::FormBatches() {
  // Solid things go from near to far, which spares hidden fragments; the rest must go the other way.
  const auto order = [](const Piece& piece) {
    // Negating the depth puts far pieces first: 9 before 4. The entry's address settles ties in
    // the order of Add, so pieces at equal depths keep one order.
    return std::tuple(piece.stage, piece.stage >= Stage::Translucent ? -piece.depth : piece.depth,
                      piece.entry);
  };
  // Kind leads, so that pieces that may share a call become neighbours. The draws read mesh,
  // range, material, texture and mirroring from a batch's first piece alone, so pieces that differ
  // in these must differ in kind.
  std::ranges::sort(pieces_, {}, [&](const Piece& piece) { return std::tuple(piece.kind(), order(piece)); });
  batches_.clear();
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    if (i == 0 || pieces_[i].kind() != pieces_[i - 1].kind()) batches_.push_back({i, 0, false});
    ++batches_.back().count;
    // One posed copy makes the whole batch use limb matrices.
    batches_.back().posed |= pieces_[i].entry->posed;
  }
  for (Batch& batch : batches_)
    batch.gathered = pieces_[batch.first].stage == Stage::Shadow && batch.count < kGatheredCopies;
  // Translucent batches keep together, at the place of their farthest piece: glows and blob shadows would
  // otherwise cost a call each.
  std::ranges::sort(batches_, {}, [&](const Batch& batch) { return order(pieces_[batch.first]); });
}

void ModelPass::Upload() {
  // The last copy places the gathered casters, which are in the world's space already.
  copies_.resize(pieces_.size() + 1);
  copies_.back() = {MeshCopy::RowsOf(Mat4(1)), kWhite, 0, 1};
  limbs_.clear();
  GatherCasters();
  for (const Batch& batch : batches_) {
    if (batch.gathered) continue;
    for (std::size_t i = batch.first; i < batch.first + batch.count; ++i) {
      const Entry& entry = *pieces_[i].entry;
      copies_[i] = {MeshCopy::RowsOf(entry.placement.toWorld), TintOf(entry.placement),
                    static_cast<float>(limbs_.size()), entry.placement.receiveShadows ? 1.0f : 0.0f};
      if (!batch.posed) continue;
      // A copy at rest in a posed batch still needs its matrices here, since the whole batch is
      // drawn with the posed shader.
      const auto matrices = LimbMatrices(*entry.model, entry.placement, entry.posed);
      std::ranges::transform(std::span(matrices).first(entry.model->limbs.size()), std::back_inserter(limbs_),
                             MeshCopy::RowsOf);
    }
  }
  copyBuffer_.Fill(GL_ARRAY_BUFFER, copies_, GL_STREAM_DRAW);
  if (limbs_.empty()) return;

  // A limb takes three texels, one for each matrix row, and rows of limbs round up: 70 limbs make
  // 192x2 texels.
  const gl::Size size(3 * kLimbsPerRow, (limbs_.size() + kLimbsPerRow - 1) / kLimbsPerRow);
  // Fills up the last row, since the write below reads whole rows.
  limbs_.resize(static_cast<std::size_t>(size.y) * kLimbsPerRow);
  // The texture never shrinks, and is made twice as high as needed so that slow growth seldom
  // makes a new one. OpenGL ES 3.0 cannot filter 32-bit floats, hence the nearest filter.
  if (!limbTexture_ || limbTexture_->size().y < size.y) {
    limbTexture_.emplace(size * gl::Size(1, 2),
                         gl::TextureOptions{.format = GL_RGBA32F, .filter = GL_NEAREST});
  }
  limbTexture_->Write({0, 0}, size, limbs_.data(), GL_RGBA, GL_FLOAT);
}

// Writes the placed triangles of the small shadow batches into one list. gatheredCorner_ remembers
// where each vertex of the current piece went, so corners 0 1 2 0 2 3 add four positions and six
// indices.
void ModelPass::GatherCasters() {
  constexpr std::uint32_t kUnplaced = ~std::uint32_t{0};
  gatheredPositions_.clear();
  gatheredIndices_.clear();
  for (const Batch& batch : batches_) {
    if (!batch.gathered) continue;
    for (std::size_t i = batch.first; i < batch.first + batch.count; ++i) {
      const Piece& piece = pieces_[i];
      const Entry& entry = *piece.entry;
      const auto matrices = LimbMatrices(*entry.model, entry.placement, entry.posed);
      const std::vector<Vertex>& vertices = entry.model->mesh.vertices;
      gatheredCorner_.assign(vertices.size(), kUnplaced);
      const auto place = [&](std::uint32_t index) {
        std::uint32_t& corner = gatheredCorner_[index];
        if (corner == kUnplaced) {
          const Vertex& vertex = vertices[index];
          corner = static_cast<std::uint32_t>(gatheredPositions_.size());
          gatheredPositions_.emplace_back(matrices[vertex.limb] * Vec4(vertex.position, 1));
        }
        gatheredIndices_.push_back(corner);
      };
      const std::vector<std::uint32_t>& indices = entry.model->mesh.indices;
      // A mirror turns the corners the other way round, which the front face no longer follows here.
      const int second = entry.mirrored ? 2 : 1;
      for (std::size_t corner = piece.begin; corner + 2 < piece.end; corner += 3) {
        place(indices[corner]);
        place(indices[corner + second]);
        place(indices[corner + 3 - second]);
      }
    }
  }
  if (!gatheredIndices_.empty()) gathered_.Refill(gatheredPositions_, gatheredIndices_);
}

void ModelPass::DrawSolid(FrameStats& stats) {
  gl::Apply({.depth = gl::Depth::TestAndWrite, .cullBackFaces = true});
  DrawStage(Stage::Solid, stats);
}

void ModelPass::DrawTranslucent(FrameStats& stats) {
  gl::Apply({.depth = gl::Depth::Test, .blend = true, .cullBackFaces = true});
  DrawStage(Stage::Translucent, stats);
  DrawStage(Stage::Faded, stats);
}

void ModelPass::DrawStage(Stage stage, FrameStats& stats) {
  for (const Batch& batch : batches_) {
    if (pieces_[batch.first].stage != stage) continue;
    if (stage == Stage::Shadow) {
      if (!batch.gathered) DrawDepths(batch, shadows_.worldToClip(), stats);
      continue;
    }
    // Depths go first, without colour, so that only the nearest surface of a faded model then
    // shows, not its inside. The depth shader has no option for textures and could not leave out
    // their clear parts, so textured pieces skip this.
    if (stage == Stage::Faded && !pieces_[batch.first].entry->placement.texture) {
      glColorMask(false, false, false, false);
      glDepthMask(true);
      DrawDepths(batch, worldToClip_, stats);
      glColorMask(true, true, true, true);
      glDepthMask(false);
    }
    DrawColors(batch, stats);
  }
  if (stage == Stage::Shadow) DrawGathered(stats);
}

void ModelPass::DrawDepths(const Batch& batch, const Mat4& worldToClip, FrameStats& stats) {
  gl::Program& program = depthShader_.Use({batch.posed});
  program.Set("uWorldToClip", worldToClip);
  Submit(batch, program, stats);
}

void ModelPass::DrawColors(const Batch& batch, FrameStats& stats) {
  const ModelPlacement& placement = pieces_[batch.first].entry->placement;
  const Material& material = MaterialOf(placement);
  const SceneLook& look = view_.look;
  gl::Program& program = colorShader_.Use({batch.posed, placement.texture != nullptr, shadows_.taps()});
  program.Set("uWorldToClip", worldToClip_);
  program.Set("uToSun", -view_.sun.direction);
  program.Set("uSun", ToLinear(view_.sun.color) * view_.sun.intensity);
  program.Set("uSky", ToLinear(look.ambientSky) * look.ambientIntensity);
  program.Set("uGround", ToLinear(look.ambientGround) * look.ambientIntensity);
  program.Set("uUnlit", material.unlit ? 1.0f : 0.0f);
  shadows_.Feed(program);

  // Added light fades to nothing, not to the colour of the fog.
  const float covering = material.blend == Blend::Additive ? 0 : 1;
  program.Set("uCovering", covering);
  const bool ownFog = material.fogEnd > material.fogStart;
  program.Set("uFogColor", Rgb(ownFog ? material.fogColor : look.fogColor) * covering);
  program.Set("uFogRamp", ownFog     ? Ramp(view_.depthPlane(), material.fogStart, material.fogEnd)
                          : look.fog ? Ramp(view_.depthPlane(), look.fogStart, look.fogEnd)
                                     : Vec4(0));
  const Vec4 down(0, -1, 0, 0);
  if (const Sea* sea = view_.sea; sea && material.heightFogColor.a == 0) {
    program.Set("uSinkColor", Rgb(sea->color) * covering);
    // Measured along -y: a surface at 2 and a clarity of 5 give -2 to 3, which are the heights
    // from 2 down to -3.
    program.Set("uSinkRamp", Ramp(down, -sea->surface(), sea->clarity - sea->surface()));
  } else {
    program.Set("uSinkColor", Rgb(material.heightFogColor) * covering);
    // A clear colour makes the ramp zero, so nothing fades into it.
    program.Set("uSinkRamp", Ramp(down, 0, kHeightFogDepth) * material.heightFogColor.a);
  }

  if (placement.texture) {
    placement.texture->Bind(kTextureUnit);
    program.Set("uTexture", kTextureUnit);
    // The texture repeats, so whole tiles can go: an offset of 7.25 acts as 0.25 and stays precise
    // however far it scrolls.
    program.Set("uUvTransform", Vec4(material.textureTiling, glm::fract(material.textureOffset)));
    program.Set("uCutOff", material.blend == Blend::Solid ? 0.5f : 0.0f);
  }
  Submit(batch, program, stats);
}

void ModelPass::DrawGathered(FrameStats& stats) {
  if (gatheredIndices_.empty()) return;
  gl::Program& program = depthShader_.Use({false});
  program.Set("uWorldToClip", shadows_.worldToClip());
  glFrontFace(GL_CW);
  // The copy after those of the pieces holds the identity matrix.
  gathered_.Draw(0, gatheredIndices_.size(), copyBuffer_, pieces_.size(), 1);
  ++stats.drawCalls;
  stats.triangles += static_cast<int>(gatheredIndices_.size() / 3);
}

void ModelPass::Submit(const Batch& batch, gl::Program& program, FrameStats& stats) {
  const Piece& piece = pieces_[batch.first];
  if (batch.posed) {
    limbTexture_->Bind(kPoseUnit);
    program.Set("uPoses", kPoseUnit);
  }
  // A mirrored matrix reverses the corners on screen, so the front face flips with it.
  glFrontFace(piece.entry->mirrored ? GL_CCW : GL_CW);
  piece.entry->mesh->Draw(piece.begin, piece.end, copyBuffer_, batch.first, batch.count);
  ++stats.drawCalls;
  stats.triangles += static_cast<int>((piece.end - piece.begin) / 3 * batch.count);
}

}  // namespace engine
