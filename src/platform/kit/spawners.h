// Receivers that create effects, summoned objects and help pages from templates, on an enabling or when a
// clip or binding asks, and others that destroy or hide objects on request. A template that is referenced
// is used before one named by a path; a path that names no template creates nothing.
#pragma once

#include "engine/scene/component.h"

// Creates "Prefabs/" + `prefabName` at the template's own pose.
class SuperCreater : public engine::Component {
 public:
  static void Describe(engine::Type<SuperCreater>& type);
  void Validate() const override;

  void CreatePrefab();
  // The same, below `targetParent`, keeping the world pose.
  void CreatePrefabUnderParent();

  std::string prefabName = "UIHelpPage/DummyPage";
  engine::Ref<engine::Object> targetParent;
};

// Creates the effect "Prefabs/Effects/" + path at `particlePoint`, turned as it is.
class SuperParticleEmitter : public engine::Component {
 public:
  static void Describe(engine::Type<SuperParticleEmitter>& type);
  void Validate() const override;

  void __SuperParticleEmitter(std::string_view path);

  engine::Ref<engine::Object> particlePoint;
};

// Creates an effect where it stands on every enabling.
class SuperOnEnableParticleEmitter : public engine::Component {
 public:
  static void Describe(engine::Type<SuperOnEnableParticleEmitter>& type);
  void OnEnable() override;
  void Validate() const override;

  std::string particleName;                    // below "Prefabs/Effects/"
  engine::Ref<engine::Object> particlePrefab;  // used before the name
  bool isWorldSpaceRot = false;                // unturned in the world, rather than turned as the spawner
  bool isCustomTranslateY = false;             // at the world height `translateY`
  bool isLocal = false;                        // below the spawner
  bool isCustomRotation = false;               // at the local Euler angles `CustomRotation`
  engine::Ref<engine::Object> parentOther;     // below this rather than the spawner
  float translateY = 0;
  engine::Vec3 CustomRotation{0};
};

// What the two summoners share: the template, the place and the last object they made.
class Summoner : public engine::Component {
 public:
  static void Describe(engine::Type<Summoner>& type);
  void Validate() const override;

  std::string prefabName;                    // below "Summon/"
  engine::Ref<engine::Object> prefabPrefab;  // used before the name
  bool isWorldSpaceRot = false;
  bool isCustomTranslateY = false;
  bool isLocal = false;
  bool reset000111 = false;  // a local pose of none once below the spawner
  bool isSetLayer = false;   // its own layer, not its children's
  bool genOnceOnly = false;  // while the last one still exists
  float translateY = 0;
  int layerNumber = 0;
  engine::Ref<engine::Object> temp;  // the last one made

 protected:
  // A new object at the spawner's place and turned as the spawner; none when there is no template.
  engine::Ref<engine::Object> Create();
  void ParentAndReset(engine::Object& made) const;
  void SetLayer(engine::Object& made) const;
  bool Spent() const { return genOnceOnly && temp; }
};

// Summons an object on every enabling.
class SuperOnEnablePrefabGenerator : public Summoner {
 public:
  static void Describe(engine::Type<SuperOnEnablePrefabGenerator>& type);
  void OnEnable() override;

  bool isCustomScale = false;
  bool isCustomRot = false;
  engine::Vec3 CustomScale{1};
  engine::Vec3 CustomRot{0};  // local Euler angles
};

// Summons an object by chance, at its first enabling only.
class SuperOnEnableRandomPrefabGenerator : public Summoner {
 public:
  static void Describe(engine::Type<SuperOnEnableRandomPrefabGenerator>& type);
  void OnEnable() override;

  float onEnablePercent = 0;  // chance
  int count = 0;              // tries so far
};

class SuperDestroyer : public engine::Component {
 public:
  static void Describe(engine::Type<SuperDestroyer>& type);

  void DestroyThis();
  // Leaves `target` and destroys what is directly below it, and so all below that.
  void DestroyUnderChild();

  engine::Ref<engine::Object> target;
};

// Destroys `here`, or its own object; with `once`, at the first call only.
class SelfDestroyer : public engine::Component {
 public:
  static void Describe(engine::Type<SelfDestroyer>& type);

  void DestroyMe();

  engine::Ref<engine::Object> here;
  bool once = false;
  int a = 0;  // destroy calls so far
};

// Deactivates `here`, or its own object.
class SelfDisabler : public engine::Component {
 public:
  static void Describe(engine::Type<SelfDisabler>& type);

  void DisableMe();

  engine::Ref<engine::Object> here;
};
