/*
 * Writes an environment's look into two shared places: the scene's look, read through sceneLook(),
 * and the material assets its content names. The newer environment may first switch off or destroy
 * the published one and take its place, then sets the music, the scene's look and the materials in
 * that order. The older one does the same work without music. Both publish themselves through a
 * static instance, and small companion components read the older one's instance to colour or
 * replace their own renderer's material. Nothing written here is put back later, so whichever
 * environment applied last decides what is seen.
 */
#include "platform/look/environment.h"

#include "engine/scene/world.h"
#include "platform/quality/super_constant.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

using MaterialAsset = Asset<Material>;

// Fields of content, one for each entry of an array member.
template <class T, class V, std::size_t N>
void ArrayFields(Type<T>& type, const std::array<std::string_view, N>& names, std::array<V, N> T::*member) {
  // Each pair of accessors captures its index by value, so it still points at its own entry after
  // the loop has ended. The shared N makes a name table of the wrong length fail to compile. With
  // the names Color1 to Color8, "Color3" gets i = 2 and reads and writes colors[2].
  for (std::size_t i = 0; i < N; ++i) {
    type.Field(
        names[i], [member, i](const T& owner) -> const V& { return (owner.*member)[i]; },
        [member, i](T& owner, V value) { (owner.*member)[i] = std::move(value); });
  }
}

// An empty handle is passed over, so content may leave any of the material slots unset.
void SetColor(const MaterialAsset& material, const Color& color) {
  if (material) material->color = color;
}

// Takes a reference, so the caller has to test the asset first, as both forms of SetLayer do.
void SetFog(Material& material, const Color& color, float start, float end) {
  material.SetColor("_FogColor", color);
  material.SetFloat("_FogEnd", end);
  material.SetFloat("_FogStart", start);
}

// Sets the fog alone. The material keeps its own colour and texture.
void SetLayer(const MaterialAsset& material, const FogLayer& layer) {
  if (material) SetFog(*material, layer.fogColor, layer.fogStart, layer.fogEnd);
}

// The texture is written as it stands, so a layer without one also replaces whatever texture the
// material had.
void SetLayer(const MaterialAsset& material, const TexturedLayer& layer) {
  if (!material) return;
  material->color = layer.color;
  material->texture = layer.texture;
  SetFog(*material, layer.fogColor, layer.fogStart, layer.fogEnd);
}

// Only when the list is there at all, which its first entry shows. Entries beyond a shorter parallel list
// keep that part.
template <class Each>
void ForListed(const std::vector<MaterialAsset>& materials, Each&& each) {
  // An empty first entry switches off the whole list, even when later entries are set.
  if (materials.empty() || !materials.front()) return;
  // The index passed on is the place in the materials list, so a gap does not shift the pairing.
  // For a list of A, empty, C the calls are (A, 0) and (C, 2).
  for (std::size_t i = 0; i < materials.size(); ++i) {
    if (materials[i]) each(*materials[i], i);
  }
}

// Colours and textures are bounded separately. With three materials, two colours and one texture,
// the first material gets both, the second only a colour, and the third stays as it was.
void SetExchanged(const std::vector<MaterialAsset>& materials, const std::vector<Color>& colors,
                  const std::vector<Asset<Sprite>>& textures) {
  ForListed(materials, [&](Material& material, std::size_t i) {
    if (i < colors.size()) material.color = colors[i];
    if (i < textures.size()) material.texture = textures[i];
  });
}

// Fog colour and distances are stored even when fog is off, so they are already in place if
// something else turns it on.
void SetRenderSettings(const Color& ambient, bool fog, const Color& fogColor, float fogStart, float fogEnd,
                       const MaterialAsset& sky, float shadowDistance) {
  SceneLook& look = sceneLook();
  // A single ambient colour lights what faces up and down alike.
  look.ambientSky = ambient;
  look.ambientGround = ambient;
  // Set each time, so that an intensity left by an earlier look does not scale this one's ambient
  // colour.
  look.ambientIntensity = 1;
  look.fog = fog;
  look.fogColor = fogColor;
  look.fogStart = fogStart;
  look.fogEnd = fogEnd;
  look.sky = sky;
  look.shadowDistance = shadowDistance;
}

// Looked up anew on each call and possibly empty, so callers test the result before using it.
Ref<ModelRenderer> RendererOf(const Component& component) { return component.GetComponent<ModelRenderer>(); }

}  // namespace

// The tables hold the names that content uses, in the order of the arrays they describe.
// Reordering a table without its array would load values into the wrong entries without any error.
void SuperEnvironment::Describe(Type<SuperEnvironment>& type) {
  static constexpr std::array<std::string_view, 8> kColors{"Color1", "Color2", "Color3", "Color4",
                                                           "Color5", "Color6", "Color7", "Color8"};
  static constexpr std::array<std::string_view, 8> kColorMats{"Color1Mat1", "Color2Mat1", "Color3Mat1",
                                                              "Color4Mat1", "Color5Mat1", "Color6Mat1",
                                                              "Color7Mat1", "Color8Mat1"};
  static constexpr std::array<std::string_view, 3> kCameraFogs{"cameraFog1Color", "cameraFog2Color",
                                                               "cameraFog3Color"};
  static constexpr std::array<std::string_view, 3> kCameraFogMats{"CameraFog1ColorMat", "CameraFog2ColorMat",
                                                                  "CameraFog3ColorMat"};
  static constexpr std::array<std::string_view, 3> kLayers{"mpLayer1", "mpLayer2", "mpLayer3"};
  static constexpr std::array<std::string_view, 3> kLayerMats{"mpLayer1Mat", "mpLayer2Mat", "mpLayer3Mat"};
  type.Field("isInstance", &SuperEnvironment::isInstance)
      .Field("destroyPrevious", &SuperEnvironment::destroyPrevious)
      .Field("disablePrevious", &SuperEnvironment::disablePrevious)
      .Field("enablePreviousWhenDisable", &SuperEnvironment::enablePreviousWhenDisable)
      .Field("previous", &SuperEnvironment::previous)
      .Field("BGM", &SuperEnvironment::BGM)
      .Field("keepPreviousBGM", &SuperEnvironment::keepPreviousBGM)
      .Field("ambientColor", &SuperEnvironment::ambientColor)
      .Field("fogColor", &SuperEnvironment::fogColor)
      .Field("UseFog", &SuperEnvironment::UseFog)
      .Field("fogStartDistance", &SuperEnvironment::fogStartDistance)
      .Field("fogEndDistance", &SuperEnvironment::fogEndDistance)
      .Field("skybox", &SuperEnvironment::skybox)
      .Field("shadowDistance", &SuperEnvironment::shadowDistance)
      .Field("fogColorMat", &SuperEnvironment::fogColorMat)
      .Field("BGColor", &SuperEnvironment::BGColor)
      .Field("BGColorMat", &SuperEnvironment::BGColorMat)
      .Field("GNDShadowColor", &SuperEnvironment::GNDShadowColor)
      .Field("GNDShadowColorMat", &SuperEnvironment::GNDShadowColorMat)
      .Field("grassShadowColor", &SuperEnvironment::grassShadowColor)
      .Field("grassShadowColorMat", &SuperEnvironment::grassShadowColorMat)
      .Field("GNDLayer1", &SuperEnvironment::GNDLayer1)
      .Field("GNDLayer2", &SuperEnvironment::GNDLayer2)
      .Field("GNDLayer3", &SuperEnvironment::GNDLayer3)
      .Field("GNDLayer1FogMat", &SuperEnvironment::GNDLayer1FogMat)
      .Field("GNDLayer1SelfRotate", &SuperEnvironment::GNDLayer1SelfRotate)
      .Field("GNDLayer2FogMat", &SuperEnvironment::GNDLayer2FogMat)
      .Field("GNDLayer3FogMat", &SuperEnvironment::GNDLayer3FogMat)
      .Field("GNDStoneBrick", &SuperEnvironment::GNDStoneBrick)
      .Field("GNDStoneBrickFogMat", &SuperEnvironment::GNDStoneBrickFogMat)
      .Field("GNDStoneBrickDark", &SuperEnvironment::GNDStoneBrickDark)
      .Field("GNDStoneBrickDarkFogMat", &SuperEnvironment::GNDStoneBrickDarkFogMat)
      .Field("mpGrassColor", &SuperEnvironment::mpGrassColor)
      .Field("mpGrassTexture", &SuperEnvironment::mpGrassTexture)
      .Field("mpGrassMat", &SuperEnvironment::mpGrassMat)
      .Field("XchangeMaterial", &SuperEnvironment::XchangeMaterial)
      .Field("XchangeMaterialColor", &SuperEnvironment::XchangeMaterialColor)
      .Field("XchangeMaterialTexture", &SuperEnvironment::XchangeMaterialTexture)
      .Field("bigMapGradient1Color", &SuperEnvironment::bigMapGradient1Color)
      .Field("bigMapGradient1Mat", &SuperEnvironment::bigMapGradient1Mat)
      .Field("bigMapGradient2Color", &SuperEnvironment::bigMapGradient2Color)
      .Field("bigMapGradient2Mat", &SuperEnvironment::bigMapGradient2Mat);
  // Colours and their materials are separate arrays joined only by index: "Color1" goes to
  // colors[0] and "Color1Mat1" to colorMats[0], and ApplyMaterials pairs them again.
  ArrayFields(type, kColors, &SuperEnvironment::colors);
  ArrayFields(type, kColorMats, &SuperEnvironment::colorMats);
  ArrayFields(type, kCameraFogs, &SuperEnvironment::cameraFogColors);
  ArrayFields(type, kCameraFogMats, &SuperEnvironment::cameraFogColorMats);
  ArrayFields(type, kLayers, &SuperEnvironment::mpLayers);
  ArrayFields(type, kLayerMats, &SuperEnvironment::mpLayerMats);
}

// Runs on create, on enable and on start, so it has to bear repeating. Once this environment is
// the instance, the two blocks about the previous one are skipped, while music, look and materials
// are set again.
void SuperEnvironment::Apply() {
  // Must come before the instance is replaced, since it is the only way to reach the environment
  // before this one. The object is remembered so that BringBackPrevious can switch it on again.
  // This does not depend on isInstance: an environment that is never published can still switch
  // off the published one.
  if (disablePrevious && instance && instance.get() != this) {
    previous = &instance->object();
    previous->SetActive(false);
  }
  if (isInstance && instance.get() != this) {
    // Destroy has to precede the assignment below. After it, instance names this component, and
    // the call would destroy this environment's own object.
    if (instance && destroyPrevious) Destroy(instance->object());
    instance = this;
  }
  // With keepPreviousBGM the current music is left alone. Without it an empty BGM means silence,
  // so the background is stopped rather than left playing.
  if (!keepPreviousBGM && SoundHandler::instance) {
    if (BGM) {
      SoundHandler::instance->PlayBackground(BGM, 0.3f);
    } else {
      SoundHandler::instance->StopBackground();
    }
  }
  SetRenderSettings(ambientColor, UseFog, fogColor, fogStartDistance, fogEndDistance, skybox, shadowDistance);
  ApplyMaterials();
}

// A material named in several slots ends up with the last value written to it, so the order of
// these calls matters for content that shares one material between slots.
void SuperEnvironment::ApplyMaterials() const {
  SetColor(fogColorMat, fogColor);
  SetColor(BGColorMat, BGColor);
  SetColor(GNDShadowColorMat, GNDShadowColor);
  SetColor(grassShadowColorMat, grassShadowColor);
  // Both arrays have eight entries by their types, so the size of one bounds the other. The camera
  // fogs and the mpLayers below are paired in the same way.
  for (std::size_t i = 0; i < colors.size(); ++i) SetColor(colorMats[i], colors[i]);
  for (std::size_t i = 0; i < cameraFogColors.size(); ++i)
    SetColor(cameraFogColorMats[i], cameraFogColors[i]);
  // The first ground layer feeds two materials, which therefore always get the same fog from here.
  SetLayer(GNDLayer1FogMat, GNDLayer1);
  SetLayer(GNDLayer1SelfRotate, GNDLayer1);
  SetLayer(GNDLayer2FogMat, GNDLayer2);
  SetLayer(GNDLayer3FogMat, GNDLayer3);
  SetLayer(GNDStoneBrickFogMat, GNDStoneBrick);
  SetLayer(GNDStoneBrickDarkFogMat, GNDStoneBrickDark);
  for (std::size_t i = 0; i < mpLayers.size(); ++i) SetLayer(mpLayerMats[i], mpLayers[i]);
  // Grass has a colour and a texture but no fog of its own, so it does not go through SetLayer.
  if (mpGrassMat) {
    mpGrassMat->color = mpGrassColor;
    mpGrassMat->texture = mpGrassTexture;
  }
  // The material's colour is also its "_TintColor".
  SetExchanged(XchangeMaterial, XchangeMaterialColor, XchangeMaterialTexture);
  SetColor(bigMapGradient1Mat, bigMapGradient1Color);
  SetColor(bigMapGradient2Mat, bigMapGradient2Color);
}

// Reached from both disable and destroy, so it can run twice for one environment; the second call
// merely asks for the active state again. Since previous is also a content field, it may name an
// object that Apply never switched off.
void SuperEnvironment::BringBackPrevious() {
  if (enablePreviousWhenDisable && previous) previous->SetActive(true);
}

void OlderEnvironment::Describe(Type<OlderEnvironment>& type) {
  // The first name carries no number, so number n sits at index n - 1: "shadowColor" is entry 0
  // and "shadowColor4" is entry 3. Apply and the shadow colour companions count on this.
  static constexpr std::array<std::string_view, 8> kShadowColors{
      "shadowColor",  "shadowColor2", "shadowColor3", "shadowColor4",
      "shadowColor5", "shadowColor6", "shadowColor7", "shadowColor8"};
  static constexpr std::array<std::string_view, 4> kShadow3Mats{"shadowColor3Mat1", "shadowColor3Mat2",
                                                                "shadowColor3Mat3", "shadowColor3Mat4"};
  // Starts at the fourth colour, because the materials of the first three are held in fields of
  // their own.
  static constexpr std::array<std::string_view, 5> kShadowHighMats{
      "shadowColor4Mat1", "shadowColor5Mat1", "shadowColor6Mat1", "shadowColor7Mat1", "shadowColor8Mat1"};
  type.Field("light", &OlderEnvironment::light)
      .Field("ambientColor", &OlderEnvironment::ambientColor)
      .Field("fogColor", &OlderEnvironment::fogColor)
      .Field("fogStartDistance", &OlderEnvironment::fogStartDistance)
      .Field("fogEndDistance", &OlderEnvironment::fogEndDistance)
      .Field("skybox", &OlderEnvironment::skybox)
      .Field("shadowDistance", &OlderEnvironment::shadowDistance)
      .Field("shadowColorMat1", &OlderEnvironment::shadowColorMat1)
      .Field("shadowColorMat2", &OlderEnvironment::shadowColorMat2)
      .Field("shadowColor2Mat1", &OlderEnvironment::shadowColor2Mat1)
      .Field("fogColorMat1", &OlderEnvironment::fogColorMat1)
      .Field("changePolybox1Standard", &OlderEnvironment::changePolybox1Standard)
      .Field("polybox1Color", &OlderEnvironment::polybox1Color)
      .Field("polybox1HeightFogColor", &OlderEnvironment::polybox1HeightFogColor)
      .Field("changeMaterial", &OlderEnvironment::changeMaterial)
      .Field("changeMaterialColor", &OlderEnvironment::changeMaterialColor)
      .Field("XchangeMaterial", &OlderEnvironment::XchangeMaterial)
      .Field("XchangeMaterialColor", &OlderEnvironment::XchangeMaterialColor)
      .Field("XchangeMaterialTexture", &OlderEnvironment::XchangeMaterialTexture)
      .Field("changeMaterialTintColor", &OlderEnvironment::changeMaterialTintColor)
      .Field("changeMaterialTintColor_Color", &OlderEnvironment::changeMaterialTintColor_Color)
      .Field("materialList", &OlderEnvironment::materialList);
  ArrayFields(type, kShadowColors, &OlderEnvironment::shadowColors);
  ArrayFields(type, kShadow3Mats, &OlderEnvironment::shadowColor3Mats);
  ArrayFields(type, kShadowHighMats, &OlderEnvironment::shadowColorHighMats);
}

// Changes the light, the scene's look and the materials but none of its own fields, so it can be
// repeated on each enable with the same outcome.
void OlderEnvironment::Apply() const {
  // The comparison is strict: a setting of 2 leaves the shadows off, and 3 turns them on. It is
  // read only here, so a later change of quality shows at the next Apply.
  if (light) light->shadows = SuperConstant::QualitySettingNum > 2;
  // Fog is always on here, as this kind of environment has no switch for it.
  SetRenderSettings(ambientColor, true, fogColor, fogStartDistance, fogEndDistance, skybox, shadowDistance);
  SetColor(fogColorMat1, fogColor);
  // One colour serves both materials of the first group. In the same way, the third colour serves
  // all four materials of its group below.
  SetColor(shadowColorMat1, shadowColors[0]);
  SetColor(shadowColorMat2, shadowColors[0]);
  SetColor(shadowColor2Mat1, shadowColors[1]);
  for (const MaterialAsset& material : shadowColor3Mats) SetColor(material, shadowColors[2]);
  // The offset skips the three colours already used. Entry 0 takes shadowColors[3] and entry 4
  // takes shadowColors[7], the last one, so lengthening the materials array needs more colours as
  // well.
  for (std::size_t i = 0; i < shadowColorHighMats.size(); ++i)
    SetColor(shadowColorHighMats[i], shadowColors[3 + i]);
  if (changePolybox1Standard) {
    changePolybox1Standard->SetColor("_Color", polybox1Color);
    changePolybox1Standard->SetColor("_HeightFogColor", polybox1HeightFogColor);
  }
  ForListed(changeMaterial, [&](Material& material, std::size_t i) {
    if (i < changeMaterialColor.size()) material.color = changeMaterialColor[i];
  });
  SetExchanged(XchangeMaterial, XchangeMaterialColor, XchangeMaterialTexture);
  // Goes last, so for a material that is also in one of the lists above, this tint is the one that
  // stays.
  ForListed(changeMaterialTintColor, [&](Material& material, std::size_t i) {
    if (i < changeMaterialTintColor_Color.size())
      material.SetColor("_TintColor", changeMaterialTintColor_Color[i]);
  });
}

// Publishing comes with no condition here, unlike in SuperEnvironment. The older object is
// destroyed while instance still names it, and the test against this keeps a repeated call from
// destroying its own object.
void SuperChangeEnvironment::OnCreate() {
  if (instance && instance.get() != this) Destroy(instance->object());
  instance = this;
  Apply();
}

// Acts once, on start. An environment that applies afterwards overwrites these values.
void SuperChangeAmbientFogColor::OnStart() {
  sceneLook().ambientSky = ambientColor;
  sceneLook().ambientGround = ambientColor;
  sceneLook().ambientIntensity = 1;
  sceneLook().fogColor = fogColor;
}

// The subclass picks the colour through ColorOf, and the checks here cover all of them. It writes
// into the material itself, so other renderers showing that material change too. With no
// environment published it does nothing until the next enable.
void EnvironmentColorCopy::Apply() const {
  const Ref<SuperChangeEnvironment>& environment = SuperChangeEnvironment::instance;
  const Ref<ModelRenderer> renderer = RendererOf(*this);
  if (environment && renderer && renderer->material) renderer->material->color = ColorOf(*environment);
}

void SuperChangeEnvironment_AssignMaterial::Apply() const {
  const Ref<SuperChangeEnvironment>& environment = SuperChangeEnvironment::instance;
  const Ref<ModelRenderer> renderer = RendererOf(*this);
  // Negative numbers are turned away before the cast to an unsigned type in the bounds test below.
  if (!environment || !renderer || materialID < 0) return;
  const auto& list = environment->materialList;
  // Points this renderer at another material and leaves the material itself untouched. An entry
  // within range is assigned even if it is empty.
  if (static_cast<std::size_t>(materialID) < list.size()) renderer->material = list[materialID];
}

// Indices outside the list are passed over.
void SuperChangeEnvironment_AssignMultiMaterial::OnStart() {
  const Ref<SuperChangeEnvironment>& environment = SuperChangeEnvironment::instance;
  const Ref<ModelRenderer> renderer = RendererOf(*this);
  if (!environment || !renderer) return;
  // Emptied first, so that entries from an earlier start do not pile up or stay in front.
  temp.clear();
  // The order of the numbers is kept, so the first valid one decides. With three materials in the
  // list and the numbers 5, 2, 0, the 5 is dropped, temp holds entries 2 and 0, and the renderer
  // shows entry 2.
  for (const int id : materialID) {
    if (id >= 0 && static_cast<std::size_t>(id) < environment->materialList.size())
      temp.push_back(environment->materialList[id]);
  }
  // If no number was valid, the renderer keeps the material it had.
  if (!temp.empty()) renderer->material = temp.front();
}

void SuperChangeUIColor::Describe(Type<SuperChangeUIColor>& type) {
  // Sized by kGroups, like the groups array, so a change to that constant must be matched by the
  // names here.
  static constexpr std::array<std::string_view, kGroups> kNames{
      "obj0", "obj1", "obj2", "obj3", "obj4", "obj5", "obj6", "obj7", "obj8", "obj9", "obj10"};
  type.Field("colorSet", &SuperChangeUIColor::colorSet).Operation("DoThis", &SuperChangeUIColor::DoThis);
  ArrayFields(type, kNames, &SuperChangeUIColor::groups);
}

// A number outside the sets leaves the images as they are.
void SuperChangeUIColor::DoThis(int num) {
  if (num < 0 || static_cast<std::size_t>(num) >= colorSet.size()) return;
  const std::vector<Color>& colors = colorSet[num].colors;
  // Stops at the shorter of the two. A set with four colours recolours groups 0 to 3, and groups 4
  // to 10 keep what an earlier set gave them.
  for (std::size_t k = 0; k < groups.size() && k < colors.size(); ++k) {
    for (const Ref<Image>& image : groups[k]) {
      if (image) image->color = colors[k];
    }
  }
}
