// How a new player gets the first hero: a free draw of one of the two starting heroes, shown by the draw
// reveal, after which the hero stands on the board and the tutorial goes on. A popup that lets the player
// pick either hero instead is kept ready, though nothing opens it.
#pragma once

#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/scene/component.h"

class QN_ArmyLabel;

class GX_FreeFirstDraw : public engine::Component {
 public:
  static void Describe(engine::Type<GX_FreeFirstDraw>& type);

  // Opens the popup from "Prefabs/GX_FreeFirstDraw".
  static engine::Ref<GX_FreeFirstDraw> InitAndPlay();
  void Show();
  void OnClickDraw();

  // A roll in 0..999: the lower half gives the first hero.
  static int HeroForRoll(int roll);
  // The reveal has closed, or the choice is made: the hero comes ashore and the first step is done.
  static void PlaceFirstHero(int hero);
  static void GoOnWithTheTutorial();

  engine::Ref<engine::ClipPlayer> animations;
  bool isClick = false;

  static constexpr float kTutorialDelay = 1.5f;
};

class GX_ChooseCharacter : public engine::Component {
 public:
  static void Describe(engine::Type<GX_ChooseCharacter>& type);

  // Opens the popup from "Prefabs/GX_ChooseCharacter".
  static engine::Ref<GX_ChooseCharacter> InitAndPlay();
  void OnClickCharacter(int value);
  void OnConfirmCharacter();
  void OnClickCancel();

  engine::Ref<engine::ClipPlayer> animations;
  int choice = 0;  // 1 for the fox, 2 for the cat
  bool selectedPage = false;
  engine::Ref<QN_ArmyLabel> armyLabel;
  std::vector<engine::Ref<engine::Object>> buttons;

 private:
  bool done_ = false;
};
