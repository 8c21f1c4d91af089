// Components for scenes in which content is looked over. The game's own scenes carry none.
#pragma once

#include "engine/ui/label.h"

// Marks for an authoring tool. The game draws nothing of them.
class SuperGizmo : public engine::Component {
 public:
  static constexpr engine::Color kYellow{1, 1, 0, 1};

  static void Describe(engine::Type<SuperGizmo>& type);

  bool drawCircle = false;
  float circleSize = 1;
  engine::Color circleColor = kYellow;
  engine::Ref<engine::Object> otherObj;
  bool drawLine = false;
  engine::Color lineColor = kYellow;
  engine::Ref<engine::Object> Obj1;
  engine::Ref<engine::Object> Obj2;
  bool drawText = false;
  std::string text;
  int fontSize = 15;
  engine::Color fontColor = kYellow;
  engine::Ref<engine::Object> textOtherObj;
};

// Shows the templates of `prefab` in turn, for ever, each beside those of the same index in the other lists.
class SuperQuickTest : public engine::Component {
 public:
  using Templates = std::vector<engine::Ref<engine::Object>>;

  static void Describe(engine::Type<SuperQuickTest>& type);
  void OnStart() override;
  void OnEnable() override;

  void go();

  engine::Ref<engine::Object> parentFolder;
  engine::Ref<engine::Object> parentFolderB;
  engine::Ref<engine::Object> parentFolderC;
  Templates prefab;
  Templates prefabB;
  Templates prefabC;
  engine::Ref<engine::Label> version;
  engine::Ref<engine::Label> versionB;

 private:
  std::size_t num_ = 0;
};

// Lists texts of the catalogue, each on a new line.
class SuperTextTest : public engine::Component {
 public:
  static void Describe(engine::Type<SuperTextTest>& type);
  void OnEnable() override;

  engine::Ref<engine::Label> textHere;
  std::vector<int> textNumber;
};
