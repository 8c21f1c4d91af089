// Merges the static decoration models below an object into as few models as their materials allow, to cut
// draw calls: the scenery of the islands is many small plants, rocks and props.
#pragma once

#include "engine/render/combine_meshes.h"
#include "engine/render/model_renderer.h"
#include "platform/batching/material_atlas.h"

namespace Tessel {

// Known to content as "Tessel.Quillmesh".
class Quillmesh : public engine::Component {
 public:
  static constexpr std::string_view VERSION = "2.0";

  static void Describe(engine::Type<Quillmesh>& type);
  void OnStart() override;

  // Batches now. A second run finds no sources left.
  void DoThis();

  // Cleared whenever a batcher starts, set when a run on the plain path ends.
  static inline bool TesselCheck = false;

  bool reflectionProbes = false;
  bool castShadow = false;
  bool receiveShadow = false;
  int layerHere = 0;
  engine::Ref<engine::Object> parentHere;  // made as a new root object when missing
  bool isCustomObjects = false;
  bool isSearchByTag = false;
  std::string searchTag;
  bool isAddMeshCollider = false;
  bool isChangeTag = false;
  std::string changeTagText;
  float a = 0.5f;  // seconds from the start to the run
  std::vector<engine::Ref<engine::ModelRenderer>> objects;
  bool StartNoDo = false;
  // Only tagged decorations on unlocked tiles, which no longer move.
  bool isIsland = false;
  bool destroyOriginalObject = false;
  bool skipTextureAtlasing = false;  // false: one merged model for each kind of shading
  bool superFastNoDelay = false;
  QuillmeshInfo textureAtlasProperties;

 private:
  struct Group {
    engine::Asset<engine::Material> material;
    std::vector<engine::MeshInstance> instances;
    std::vector<engine::Ref<engine::ModelRenderer>> renderers;  // the source of each instance
  };
  // Shader text -> the groups of its materials, in the order they were met.
  using GroupingMap = std::vector<std::pair<std::string, std::vector<Group>>>;

  std::vector<engine::Ref<engine::ModelRenderer>> FindSources() const;
  GroupingMap Organise(std::span<const engine::Ref<engine::ModelRenderer>> sources) const;
  void CreateBatchedObjects(const GroupingMap& map);
  void CreateBatchedAtlasedObjects(const GroupingMap& map);
  engine::Ref<engine::Object> MakeGroup();
  engine::Ref<engine::ModelRenderer> MakePiece(engine::Object& group, engine::Asset<engine::Model> model,
                                               engine::Asset<engine::Material> material);
  void CleanUp();

  std::vector<engine::Ref<engine::ModelRenderer>> merged_;  // the sources of the merged models
};

}  // namespace Tessel
