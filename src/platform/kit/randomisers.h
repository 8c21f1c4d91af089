// Scenery that varies from copy to copy: a random turn, mirror, size, subset or text, and a chooser that
// shows one variant part of a model.
#pragma once

#include "engine/core/random.h"
#include "services/widgets/font_pro.h"

// The draws of the scene kit. They are decoration, so they leave the rules' numbers alone; seeding this
// repeats a look.
engine::Random& SceneryRandom();

// Shows `objectHere` with a chance of `chance` percent.
class SuperAwakeEnableByChance : public engine::Component {
 public:
  static void Describe(engine::Type<SuperAwakeEnableByChance>& type);
  void OnCreate() override;

  int chance = 0;  // percent
  engine::Ref<engine::Object> objectHere;
};

// Mirrors its object in x, or not.
class SuperAwakeRandomFlipX : public engine::Component {
 public:
  void OnCreate() override;
};

// Mirrors its object in z, or not, on every enabling.
class SuperOnEnableRandomFlipZ : public engine::Component {
 public:
  void OnEnable() override;
};

// On every enabling gives `obj` (its own object unless set) a yaw from `range1` up to but not including
// `range2`, or none at all without `customRange`.
class SuperAwakeRandomRotate : public engine::Component {
 public:
  static void Describe(engine::Type<SuperAwakeRandomRotate>& type);
  void OnEnable() override;

  engine::Ref<engine::Object> obj;
  bool customRange = false;
  int range1 = 0;  // degrees
  int range2 = 0;
};

class SuperOnEnableRandomRotate : public SuperAwakeRandomRotate {
 public:
  static void Describe(engine::Type<SuperOnEnableRandomRotate>& type) { type.Base<SuperAwakeRandomRotate>(); }
};

// Turns its object about its own vertical axis by a whole number of degrees, from where it stands.
class SuperRandomRotate : public engine::Component {
 public:
  void OnCreate() override;
};

// The same by a quarter turn, a half, three quarters or none.
class SuperRandomRotate_90Degree : public engine::Component {
 public:
  void OnCreate() override;
};

// Turns `rotateObject` as SuperRandomRotate turns its own object.
class SuperRandomRotate_Child : public engine::Component {
 public:
  static void Describe(engine::Type<SuperRandomRotate_Child>& type);
  void OnCreate() override;
  void Validate() const override;

  engine::Ref<engine::Object> rotateObject;
};

// An even local scale between `angle1` and `angle2`.
class SuperRandomScale : public engine::Component {
 public:
  static void Describe(engine::Type<SuperRandomScale>& type);
  void OnCreate() override;

  float angle1 = 1;
  float angle2 = 1;
};

// What the two subset pickers share: from `minCount` to `maxCount` distinct indices, drawn once.
class RandomSubset : public engine::Component {
 public:
  static void Describe(engine::Type<RandomSubset>& type);

  int minCount = 1;
  int maxCount = 1;
  std::vector<int> listNumbers;  // the indices picked
  int objectRange = 0;
  int temp = 0;

 protected:
  // Draws the subset of `count` entries and tells `pick` of each index. A count that cannot be met, or
  // `usable` false, picks nothing.
  void Pick(std::size_t count, bool usable, const std::function<void(std::size_t)>& pick);
  void ValidateCounts(std::size_t count) const;
};

// Activates from `minCount` to `maxCount` distinct objects of the list; the others keep their state.
class SuperRandomEnableObject : public RandomSubset {
 public:
  static void Describe(engine::Type<SuperRandomEnableObject>& type);
  void OnCreate() override;
  void Validate() const override;

  std::vector<engine::Ref<engine::Object>> inputObjectsHere;
};

// The same, and deactivates the objects at the picked indices of the second list.
class SuperRandomEnableObjectAndReverseDisable : public RandomSubset {
 public:
  static void Describe(engine::Type<SuperRandomEnableObjectAndReverseDisable>& type);
  void OnCreate() override;
  void Validate() const override;

  std::vector<engine::Ref<engine::Object>> inputEnableObjectsHere;
  std::vector<engine::Ref<engine::Object>> inputDisableObjectsHere;
};

// Shows one of its texts, drawn anew on every enabling.
class SuperRandomText : public engine::Component {
 public:
  static void Describe(engine::Type<SuperRandomText>& type);
  void OnEnable() override;
  void Validate() const override;

  std::vector<int> textNumber;  // text ids
  engine::Ref<FontPro> textHere;
};

// Shows one of the variant parts of a model, by the caller's index.
class SuperSkinGenerator : public engine::Component {
 public:
  static void Describe(engine::Type<SuperSkinGenerator>& type);
  void Validate() const override;

  // An index that names no part changes nothing.
  void GenSkinPart(int skinNumber);

  std::vector<engine::Ref<engine::Object>> skinParts;
};
