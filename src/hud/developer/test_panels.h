// What helps a developer try the game: two panels of buttons that change scenes, grant coins, gems and
// experience and open the pickers of the mine raid and the home defence; the developer key that shows them
// over the home islands; and a walker that follows a target over the path grid.
#pragma once

#include "engine/animation/routine.h"
#include "engine/navigation/path_agent.h"
#include "engine/scene/component.h"

class TestUI : public engine::Component {
 public:
  static void Describe(engine::Type<TestUI>& type);

  void OnClickMain();
  void OnClickBattle();
  void OnClickAddExp();
  void OnClickAddGemCoin();
};

class ForTest_UIMain : public engine::Component {
 public:
  static void Describe(engine::Type<ForTest_UIMain>& type);

  void OnClickGoBattle();
  void OnClickGoDefence();
  void OnClickGetItem();
  engine::Routine GetAllBoatLoot();

  engine::Ref<engine::Object> flyPos;  // where the scene would have things fly; nothing uses it
};

// Walks `aa` to wherever `target` is now, every frame.
class FollowTargetTest : public engine::Component {
 public:
  static void Describe(engine::Type<FollowTargetTest>& type);
  void OnFrame(float dt) override;

  engine::Ref<engine::PathAgent> aa;
  engine::Ref<engine::Object> target;
};

// In the home scene: the developer key opens the panels over the islands, and closes them again. A player's
// build never shows them.
class DeveloperPanels : public engine::Component {
 public:
  static constexpr char kKey = 't';

  static void Describe(engine::Type<DeveloperPanels>& type);
  void OnFrame(float dt) override;
  void OnDestroy() override;

  static void Toggle();
  // Puts the panels away while a picker lies over the board.
  static void Close();

  static inline engine::Ref<engine::Object> shown;
};
