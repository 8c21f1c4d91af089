// Scene behaviours for getting from one scene to the next: the hop out of the boot scene, a staged reveal
// with a progress count, authoring-only objects and an outside link.
#pragma once

#include "engine/animation/routine.h"
#include "services/widgets/font_pro.h"

// Loads a scene a quarter of a second after each enabling, whatever becomes of the component meanwhile.
class SuperOnEnableLoadScene : public engine::Component {
 public:
  static void Describe(engine::Type<SuperOnEnableLoadScene>& type) {
    type.Field("sceneName", &SuperOnEnableLoadScene::sceneName);
  }
  void OnEnable() override;
  void Validate() const override;

  std::string sceneName;
};

// Shows its objects one after another, with the count and the percentage shown so far; faster on devices with
// more memory.
class SuperEnableByTime_GameStart : public engine::Component {
 public:
  static void Describe(engine::Type<SuperEnableByTime_GameStart>& type);
  void OnEnable() override;

  int i = 0;  // shown so far, for the life of the component
  std::vector<engine::Ref<engine::Object>> obj;
  float timeBetween = 1;  // seconds
  engine::Ref<FontPro> percent;
  engine::Ref<FontPro> percent2;

 private:
  engine::Routine Reveal();

  bool scaled_ = false;
};

// Objects that exist only for authoring remove themselves in the game.
class SuperIfNotEditorDestroy : public engine::Component {
 public:
  void OnCreate() override;
};

// Opens an address outside the game.
class SuperExternalLink : public engine::Component {
 public:
  static void Describe(engine::Type<SuperExternalLink>& type) {
    type.Field("linkHere", &SuperExternalLink::linkHere)
        .Operation("OnClickSuperExternalLink", &SuperExternalLink::OnClickSuperExternalLink);
  }

  void OnClickSuperExternalLink();

  std::string linkHere;
};
