// Draws the models of one view: leaves out what is not seen, and draws equal ones in one call.
#pragma once

#include "engine/render/device_cache.h"
#include "engine/render/device_mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shading.h"
#include "engine/render/shadow_map.h"

namespace engine {

struct ModelPlacement {
  Mat4 toWorld{1};
  std::span<const LimbPose> pose;  // empty: at rest
  Color color;
  const Material* material = nullptr;
  const gl::Texture* texture = nullptr;
  bool castShadows = true;
  bool receiveShadows = true;
};

// For each view: Begin, Add every model, Prepare, bind the target, DrawSolid, DrawTranslucent.
class ModelPass {
 public:
  ModelPass();

  void Begin(const View& view);
  // What the placement points at must last until the view is drawn.
  void Add(const Asset<Model>& model, const ModelPlacement& placement);
  // Draws the shadow map, which takes the place of the bound target.
  void Prepare(FrameStats& stats);
  void DrawSolid(FrameStats& stats);
  void DrawTranslucent(FrameStats& stats);

  bool seesAny() const { return !pieces_.empty(); }
  const ShadowMap& shadows() const { return shadows_; }
  // Frees the meshes of models that are gone, and of those that have not been shown for a while: the
  // templates of every battle map visited keep their models, which need no copy on the device meanwhile.
  void DropOrphans();
  int meshCount() const { return meshes_.size(); }

 private:
  // In the order of drawing. A faded model is a solid one seen through, which still hides its own far side.
  enum class Stage { Shadow, Solid, Translucent, Faded };

  struct Entry {
    const Model* model;
    const DeviceMesh* mesh;
    ModelPlacement placement;
    Bounds bounds;
    bool posed;
    bool mirrored;
    bool seen;
  };
  // A range of an entry's indices in one stage.
  struct Piece {
    Stage stage;
    const Entry* entry;
    std::size_t begin, end;
    float depth;

    // Pieces that agree in this can share a call.
    auto kind() const {
      const Material* material = stage == Stage::Shadow ? nullptr : entry->placement.material;
      return std::tuple(stage, entry->mesh, material, entry->mirrored, begin, end);
    }
  };
  // Consecutive pieces, with their copies at the same indices.
  struct Batch {
    std::size_t first, count;
    bool posed;
    bool gathered = false;  // drawn with the others of few copies, from one mesh placed here
  };

  void AddEntry(const Model& model, const DeviceMesh& mesh, const ModelPlacement& placement);
  void AddSeenPieces(const Entry& entry);
  void AddShadowPieces();
  void FormBatches();
  void Upload();
  void GatherCasters();
  void DrawStage(Stage stage, FrameStats& stats);
  void DrawDepths(const Batch& batch, const Mat4& worldToClip, FrameStats& stats);
  void DrawColors(const Batch& batch, FrameStats& stats);
  void DrawGathered(FrameStats& stats);
  void Submit(const Batch& batch, gl::Program& program, FrameStats& stats);

  View view_;
  Mat4 worldToClip_{1};
  Frustum frustum_;
  std::vector<Entry> entries_;
  std::vector<Piece> pieces_;
  std::vector<Batch> batches_;
  std::vector<MeshCopy> copies_;
  std::vector<MeshCopy::Rows> limbs_;
  // Shadow casters of kinds with few copies, in the world's space: one call in place of one for each kind.
  // Only the corners that their casting triangles use, and only where they are.
  std::vector<Vec3> gatheredPositions_;
  std::vector<std::uint32_t> gatheredIndices_;
  std::vector<std::uint32_t> gatheredCorner_;  // of a mesh's vertex, its place among the positions
  DeviceMesh gathered_;

  DeviceCache<Model, DeviceMesh> meshes_;
  gl::Buffer copyBuffer_;
  std::optional<gl::Texture> limbTexture_;
  ShadowMap shadows_;
  ShaderVariants<1> depthShader_;
  ShaderVariants<3> colorShader_;
};

}  // namespace engine
