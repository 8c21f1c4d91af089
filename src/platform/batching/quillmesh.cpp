#include "platform/batching/quillmesh.h"

#include "board/islands/island_block.h"
#include "engine/animation/tween.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "platform/quality/super_constant.h"
#include "platform/quality/super_quality.h"

namespace Tessel {

using namespace engine;

namespace {

// What the tier removes never enters a merged model, so it cannot come back at a lower tier.
bool TierKeeps(const Object& object) {
  const int tier = SuperConstant::QualitySettingNum;
  if (const Ref<SuperQualityV2_Destroyer> destroyer = object.GetComponent<SuperQualityV2_Destroyer>()) {
    if (tier < destroyer->minimumQuality) {
      Destroy(object);
      return false;
    }
  }
  if (const Ref<SuperQuality> bound = object.GetComponent<SuperQuality>()) {
    // It removes its object itself.
    if ((!bound->LowQuality && tier < 3) || (!bound->MidQuality && tier < 5)) return false;
  }
  return true;
}

bool OnUnlockedTile(const Object& object) {
  for (Ref<Object> above = object.parent(); above; above = above->parent()) {
    if (const Ref<IslandBlock> tile = above->GetComponent<IslandBlock>()) return tile->currentUnlockStep >= 5;
  }
  return false;
}

// Into the rectangle (x, y, width, height) of the atlas.
void OffsetUVs(Mesh& mesh, const Rect& rect) {
  for (Vertex& vertex : mesh.vertices) vertex.uv = rect.min + vertex.uv * rect.size();
}

// The first position whose main texture is this one, or else the first of all.
const TexturePosition& PositionOf(const AtlasOutput& atlas, const Asset<Sprite>& texture) {
  for (const TexturePosition& position : atlas.positions) {
    if (!position.textures.empty() && position.textures.front() == texture) return position;
  }
  return atlas.positions.front();
}

}  // namespace

void Quillmesh::Describe(Type<Quillmesh>& type) {
  type.Name("Tessel.Quillmesh")
      .Field("reflectionProbes", &Quillmesh::reflectionProbes)
      .Field("castShadow", &Quillmesh::castShadow)
      .Field("receiveShadow", &Quillmesh::receiveShadow)
      .Field("layerHere", &Quillmesh::layerHere)
      .Field("parentHere", &Quillmesh::parentHere)
      .Field("isCustomObjects", &Quillmesh::isCustomObjects)
      .Field("isSearchByTag", &Quillmesh::isSearchByTag)
      .Field("searchTag", &Quillmesh::searchTag)
      .Field("isAddMeshCollider", &Quillmesh::isAddMeshCollider)
      .Field("isChangeTag", &Quillmesh::isChangeTag)
      .Field("changeTagText", &Quillmesh::changeTagText)
      .Field("a", &Quillmesh::a)
      .Field("objects", &Quillmesh::objects)
      .Field("StartNoDo", &Quillmesh::StartNoDo)
      .Field("isIsland", &Quillmesh::isIsland)
      .Field("destroyOriginalObject", &Quillmesh::destroyOriginalObject)
      .Field("skipTextureAtlasing", &Quillmesh::skipTextureAtlasing)
      .Field("superFastNoDelay", &Quillmesh::superFastNoDelay)
      .Field("textureAtlasProperties", &Quillmesh::textureAtlasProperties)
      .Operation("DoThis", &Quillmesh::DoThis);
}

void Quillmesh::OnStart() {
  TesselCheck = false;
  if (StartNoDo) return;
  if (superFastNoDelay) a = 0;
  DelayedCall(*this, a, [this] { DoThis(); });
}

void Quillmesh::DoThis() {
  const std::vector<Ref<ModelRenderer>> sources = FindSources();
  const GroupingMap map = Organise(sources);
  if (skipTextureAtlasing) {
    CreateBatchedObjects(map);
  } else {
    CreateBatchedAtlasedObjects(map);
  }
  CleanUp();
}

std::vector<Ref<ModelRenderer>> Quillmesh::FindSources() const {
  if (isCustomObjects) return objects;
  std::vector<Ref<ModelRenderer>> found = object().GetComponentsInChildren<ModelRenderer>();
  if (isSearchByTag || isIsland) {
    std::erase_if(found, [this](const Ref<ModelRenderer>& renderer) {
      const Object& source = renderer->object();
      return source.tag != searchTag || (isIsland && !OnUnlockedTile(source));
    });
  }
  return found;
}

Quillmesh::GroupingMap Quillmesh::Organise(std::span<const Ref<ModelRenderer>> sources) const {
  GroupingMap map;
  const std::optional<Mat4> worldToLocal = transform().worldToLocal();
  if (!worldToLocal) return map;
  try {
    for (const Ref<ModelRenderer>& renderer : sources) {
      if (!renderer || !TierKeeps(renderer->object())) continue;
      // In island mode a decoration counts even while its tile keeps its renderer off.
      if (!renderer->model() || (!isIsland && !renderer->enabled())) continue;
      const std::string key = skipTextureAtlasing ? std::string() : ShaderText(renderer->material.get());
      auto shader = std::ranges::find(map, key, &GroupingMap::value_type::first);
      if (shader == map.end()) shader = map.insert(map.end(), {key, {}});
      std::vector<Group>& groups = shader->second;
      auto group = std::ranges::find(groups, renderer->material, &Group::material);
      if (group == groups.end()) group = groups.insert(groups.end(), Group{.material = renderer->material});
      const Mat4 matrix = *worldToLocal * renderer->transform().localToWorld();
      group->instances.push_back({.model = renderer->model(), .matrix = matrix, .color = renderer->color});
      group->renderers.push_back(renderer);
    }
  } catch (const std::exception& failure) {
    // What was collected so far is still merged.
    LogWarning("{}: organising stopped: {}", object().path(), failure.what());
  }
  return map;
}

Ref<Object> Quillmesh::MakeGroup() {
  const Ref<Object> group = CreateObject("a");
  group->transform().SetPosition(transform().position());
  group->transform().SetRotation(transform().rotation());
  // The merged models are in the batcher's space, its scale included.
  group->transform().SetLocalScale(transform().worldScale());
  if (!parentHere) parentHere = CreateObject(object().name + " Batched");
  group->SetParent(parentHere);
  return group;
}

Ref<ModelRenderer> Quillmesh::MakePiece(Object& group, Asset<Model> model, Asset<Material> material) {
  const Ref<Object> piece = CreateObject("a", group);
  piece->tag = object().tag;
  piece->layer = layerHere;
  piece->transform().SetLocalPosition(Vec3(0));
  piece->transform().SetLocalScale(Vec3(1));
  const Ref<ModelRenderer> renderer = piece->AddComponent<ModelRenderer>();
  renderer->SetModel(std::move(model));
  renderer->material = std::move(material);
  return renderer;
}

void Quillmesh::CreateBatchedObjects(const GroupingMap& map) {
  try {
    const auto plain = std::ranges::find(map, std::string(), &GroupingMap::value_type::first);
    for (const Group& group : plain == map.end() ? std::vector<Group>() : plain->second) {
      const Asset<Model> merged = CombineMeshes(group.instances);
      const Ref<Object> holder = MakeGroup();
      const Ref<ModelRenderer> renderer = MakePiece(*holder, merged, group.material);
      merged_.insert(merged_.end(), group.renderers.begin(), group.renderers.end());
      renderer->castShadows = castShadow;
      renderer->receiveShadows = receiveShadow;
      if (isAddMeshCollider) {
        renderer->object().AddComponent<ModelCollider>();
        renderer->SetEnabled(false);
      }
      if (isChangeTag) renderer->object().tag = changeTagText;
    }
  } catch (const std::exception& failure) {
    LogWarning("{}: merging stopped: {}", object().path(), failure.what());
  }
  TesselCheck = true;
}

void Quillmesh::CreateBatchedAtlasedObjects(const GroupingMap& map) {
  for (const auto& [shader, groups] : map) {
    std::vector<Asset<Material>> materials;
    for (const Group& group : groups) materials.push_back(group.material);
    const std::optional<AtlasOutput> atlas = CombineMaterials(materials, textureAtlasProperties);
    if (!atlas || atlas->positions.empty()) continue;
    std::vector<MeshInstance> combined;
    for (const Group& group : groups) {
      const Material* look = group.material.get();
      const Rect& rect = PositionOf(*atlas, look ? look->texture : nullptr).rect;
      const Color tint = ColorOf(group.material);
      for (MeshInstance instance : group.instances) {
        if (rect.min != Vec2(0) || rect.max != Vec2(1)) {
          // The source's own copy, so that the shared model keeps its UVs.
          auto copy = std::make_shared<Model>(*instance.model);
          OffsetUVs(copy->mesh, rect);
          instance.model = copy;
        }
        instance.color = instance.color * tint;
        combined.push_back(instance);
      }
      merged_.insert(merged_.end(), group.renderers.begin(), group.renderers.end());
    }
    const Ref<Object> holder = MakeGroup();
    MakePiece(*holder, CombineMeshes(combined), atlas->material)
        ->transform()
        .SetLocalRotation(Quat(1, 0, 0, 0));
  }
}

// Only what went into a merged model goes: a group that could not be merged stays as it was.
void Quillmesh::CleanUp() {
  if (destroyOriginalObject) {
    Destroy(object());
    return;
  }
  // A renderer without its model shows nothing, even if something switches it on again.
  for (const Ref<ModelRenderer>& source : merged_) {
    if (!source) continue;
    source->SetModel({});
    source->SetEnabled(false);
  }
  merged_.clear();
}

}  // namespace Tessel
