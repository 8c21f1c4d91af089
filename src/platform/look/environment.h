// The look of a scene: ambient light, fog, sky, shadow distance and the colours of the shared materials of
// the scenery. Materials are shared, so an environment recolours all that use them for the rest of the run.
#pragma once

#include "engine/audio/sound.h"
#include "engine/render/lighting.h"
#include "engine/render/model_renderer.h"
#include "engine/ui/image.h"

// A layer of ground that fades into a fog of its own.
struct FogLayer {
  static void Describe(engine::Type<FogLayer>& type) {
    type.Field("fogColor", &FogLayer::fogColor)
        .Field("fogStart", &FogLayer::fogStart)
        .Field("fogEnd", &FogLayer::fogEnd);
  }

  engine::Color fogColor;
  float fogStart = 0;
  float fogEnd = 0;
};

// The same with a colour and a texture.
struct TexturedLayer {
  static void Describe(engine::Type<TexturedLayer>& type) {
    type.Field("color", &TexturedLayer::color)
        .Field("texture", &TexturedLayer::texture)
        .Field("fogColor", &TexturedLayer::fogColor)
        .Field("fogStart", &TexturedLayer::fogStart)
        .Field("fogEnd", &TexturedLayer::fogEnd);
  }

  engine::Color color;
  engine::Asset<engine::Sprite> texture;
  engine::Color fogColor;
  float fogStart = 0;
  float fogEnd = 0;
};

// The newer environment, which also sets the scene's music.
class SuperEnvironment : public engine::Component {
 public:
  using Materials = std::vector<engine::Asset<engine::Material>>;

  static void Describe(engine::Type<SuperEnvironment>& type);
  void OnCreate() override { Apply(); }
  void OnEnable() override { Apply(); }
  void OnStart() override { Apply(); }
  void OnDisable() override { BringBackPrevious(); }
  void OnDestroy() override { BringBackPrevious(); }

  static inline engine::Ref<SuperEnvironment> instance;

  bool isInstance = false;
  bool destroyPrevious = false;
  bool disablePrevious = false;
  bool enablePreviousWhenDisable = false;
  engine::Ref<engine::Object> previous;
  engine::Asset<engine::Sound> BGM;
  bool keepPreviousBGM = false;

  engine::Color ambientColor;
  engine::Color fogColor;
  bool UseFog = false;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  engine::Asset<engine::Material> skybox;
  float shadowDistance = 40;

  engine::Asset<engine::Material> fogColorMat;
  engine::Color BGColor;
  engine::Asset<engine::Material> BGColorMat;
  engine::Color GNDShadowColor;
  engine::Asset<engine::Material> GNDShadowColorMat;
  engine::Color grassShadowColor;
  engine::Asset<engine::Material> grassShadowColorMat;
  std::array<engine::Color, 8> colors;  // Color1 .. Color8
  std::array<engine::Asset<engine::Material>, 8> colorMats;
  std::array<engine::Color, 3> cameraFogColors;  // cameraFog1Color .. cameraFog3Color
  std::array<engine::Asset<engine::Material>, 3> cameraFogColorMats;
  FogLayer GNDLayer1;
  FogLayer GNDLayer2;
  FogLayer GNDLayer3;
  engine::Asset<engine::Material> GNDLayer1FogMat;
  engine::Asset<engine::Material> GNDLayer1SelfRotate;
  engine::Asset<engine::Material> GNDLayer2FogMat;
  engine::Asset<engine::Material> GNDLayer3FogMat;
  TexturedLayer GNDStoneBrick;
  engine::Asset<engine::Material> GNDStoneBrickFogMat;
  TexturedLayer GNDStoneBrickDark;
  engine::Asset<engine::Material> GNDStoneBrickDarkFogMat;
  std::array<TexturedLayer, 3> mpLayers;  // mpLayer1 .. mpLayer3
  std::array<engine::Asset<engine::Material>, 3> mpLayerMats;
  engine::Color mpGrassColor;
  engine::Asset<engine::Sprite> mpGrassTexture;
  engine::Asset<engine::Material> mpGrassMat;
  Materials XchangeMaterial;
  std::vector<engine::Color> XchangeMaterialColor;
  std::vector<engine::Asset<engine::Sprite>> XchangeMaterialTexture;
  engine::Color bigMapGradient1Color;
  engine::Asset<engine::Material> bigMapGradient1Mat;
  engine::Color bigMapGradient2Color;
  engine::Asset<engine::Material> bigMapGradient2Mat;

 private:
  void Apply();
  void ApplyMaterials() const;
  void BringBackPrevious();
};

// What the older environments share: the look, without music.
class OlderEnvironment : public engine::Component {
 public:
  using Materials = std::vector<engine::Asset<engine::Material>>;

  static void Describe(engine::Type<OlderEnvironment>& type);

  void Apply() const;

  engine::Ref<engine::Light> light;
  engine::Color ambientColor;
  engine::Color fogColor;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  engine::Asset<engine::Material> skybox;
  float shadowDistance = 40;

  std::array<engine::Color, 8> shadowColors;  // shadowColor, shadowColor2 .. shadowColor8
  engine::Asset<engine::Material> shadowColorMat1;
  engine::Asset<engine::Material> shadowColorMat2;
  engine::Asset<engine::Material> shadowColor2Mat1;
  std::array<engine::Asset<engine::Material>, 4> shadowColor3Mats;     // shadowColor3Mat1 .. shadowColor3Mat4
  std::array<engine::Asset<engine::Material>, 5> shadowColorHighMats;  // shadowColor4Mat1 .. shadowColor8Mat1
  engine::Asset<engine::Material> fogColorMat1;
  engine::Asset<engine::Material> changePolybox1Standard;
  engine::Color polybox1Color;
  engine::Color polybox1HeightFogColor;
  Materials changeMaterial;
  std::vector<engine::Color> changeMaterialColor;
  Materials XchangeMaterial;
  std::vector<engine::Color> XchangeMaterialColor;
  std::vector<engine::Asset<engine::Sprite>> XchangeMaterialTexture;
  Materials changeMaterialTintColor;
  std::vector<engine::Color> changeMaterialTintColor_Color;
  Materials materialList;  // read by the assign companions
};

// The older environment, which companions read. A newer one destroys the object of the one before.
class SuperChangeEnvironment : public OlderEnvironment {
 public:
  static void Describe(engine::Type<SuperChangeEnvironment>& type) { type.Base<OlderEnvironment>(); }
  void OnCreate() override;
  void OnEnable() override { Apply(); }

  static inline engine::Ref<SuperChangeEnvironment> instance;
};

// The same look, never published.
class SuperChangeEnvironment_NoInstance : public OlderEnvironment {
 public:
  static void Describe(engine::Type<SuperChangeEnvironment_NoInstance>& type) {
    type.Base<OlderEnvironment>();
  }
  void OnCreate() override { Apply(); }
  void OnEnable() override { Apply(); }
};

// Sets the ambient light and the fog's colour when it starts, and leaves the fog on or off.
class SuperChangeAmbientFogColor : public engine::Component {
 public:
  static void Describe(engine::Type<SuperChangeAmbientFogColor>& type) {
    type.Field("ambientColor", &SuperChangeAmbientFogColor::ambientColor)
        .Field("fogColor", &SuperChangeAmbientFogColor::fogColor);
  }
  void OnStart() override;

  engine::Color ambientColor;
  engine::Color fogColor;
};

// Each gives its renderer's shared material a colour of the older environment.
class EnvironmentColorCopy : public engine::Component {
 public:
  void OnStart() override { Apply(); }
  void OnEnable() override { Apply(); }

 protected:
  virtual engine::Color ColorOf(const SuperChangeEnvironment& environment) const = 0;

 private:
  void Apply() const;
};

class SuperChangeFakeFog : public EnvironmentColorCopy {
  engine::Color ColorOf(const SuperChangeEnvironment& environment) const override {
    return environment.fogColor;
  }
};

// The shadow colour of a number: 1 is `shadowColor`, 2 `shadowColor2` and so on.
template <int N>
class SuperChangeShadowColorOf : public EnvironmentColorCopy {
  engine::Color ColorOf(const SuperChangeEnvironment& environment) const override {
    return environment.shadowColors[N - 1];
  }
};
class SuperChangeShadowColor : public SuperChangeShadowColorOf<1> {};
class SuperChangeShadowColor2 : public SuperChangeShadowColorOf<2> {};
class SuperChangeShadowColor3 : public SuperChangeShadowColorOf<3> {};
class SuperChangeShadowColor4 : public SuperChangeShadowColorOf<4> {};
class SuperChangeShadowColor5 : public SuperChangeShadowColorOf<5> {};

// Gives its renderer an entry of the older environment's `materialList`.
class SuperChangeEnvironment_AssignMaterial : public engine::Component {
 public:
  static void Describe(engine::Type<SuperChangeEnvironment_AssignMaterial>& type) {
    type.Field("materialID", &SuperChangeEnvironment_AssignMaterial::materialID);
  }
  void OnStart() override { Apply(); }
  void OnEnable() override { Apply(); }

  int materialID = 0;

 private:
  void Apply() const;
};

// The same for several entries. A renderer has one material, which takes the first.
class SuperChangeEnvironment_AssignMultiMaterial : public engine::Component {
 public:
  static void Describe(engine::Type<SuperChangeEnvironment_AssignMultiMaterial>& type) {
    type.Field("materialID", &SuperChangeEnvironment_AssignMultiMaterial::materialID);
  }
  void OnStart() override;

  std::vector<int> materialID;
  std::vector<engine::Asset<engine::Material>> temp;
};

// One colour set: entry k for image group k.
struct SuperUIImage {
  static void Describe(engine::Type<SuperUIImage>& type) { type.Field("colors", &SuperUIImage::colors); }

  std::vector<engine::Color> colors;
};

// Switches eleven groups of images between colour sets.
class SuperChangeUIColor : public engine::Component {
 public:
  static constexpr int kGroups = 11;
  using Images = std::vector<engine::Ref<engine::Image>>;

  static void Describe(engine::Type<SuperChangeUIColor>& type);

  void DoThis(int num);

  std::vector<SuperUIImage> colorSet;
  std::array<Images, kGroups> groups;  // obj0 .. obj10
};
