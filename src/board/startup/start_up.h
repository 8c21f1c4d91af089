// From the boot scene to a loaded profile: the persistent root, and the preparations made once per run.
#pragma once

#include "data/vocabulary/enums.h"
#include "engine/scene/component.h"

// In the boot scene. Makes the persistent root, once however often that scene is entered.
class SystemMasterStart : public engine::Component {
 public:
  static void Describe(engine::Type<SystemMasterStart>& type) {
    type.Field("dontDestroyRef", &SystemMasterStart::dontDestroyRef);
  }
  void OnCreate() override;

  engine::Ref<engine::Object> dontDestroyRef;
};

// Keeps its object across scene changes.
class DontDestroyManager : public engine::Component {
 public:
  void OnCreate() override;
};

// On the persistent root. Once it has started there is a profile, a clock and a language.
class GameStartUpManager : public engine::Component {
 public:
  void OnCreate() override;
  void OnStart() override;
  // Schedules the reminder to come back.
  void OnQuit() override;

  static void PrepareAllFile(bool forceLoadAll);

  static inline engine::Ref<GameStartUpManager> instance;

  LanguageType languageType = LanguageType::NoSetting;  // as it was stored at launch
};
