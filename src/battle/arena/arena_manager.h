// The duel in the arena: two bases, one for each side, and units played from cards that walk at the other
// side's base. The controller is the battle's own with a start of its own: the bases, the opponent drawn from
// the ladder, the versus card, then the battle; a fallen base brings the end card, which changes the ladder
// score and grants the winnings.
#pragma once

#include <vector>

#include "battle/scene/battle_manager.h"
#include "data/profile/saved_records.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

class KY_PvpAI;
class CountingLabel;

class KY_PvpManager : public KY_BattleManager {
 public:
  static void Describe(engine::Type<KY_PvpManager>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnDestroy() override;

  // A base has fallen: the player's gives a loss, the opponent's a win. The duel is decided once: a fall
  // after it, or one that goes against the clock's verdict, changes nothing.
  void CheckPvpEnd(bool isWin);
  // The clock has run out: the base with more hit points wins, a tie for the player. Nothing once a base has
  // decided the duel.
  void TimeOut();
  bool decided() const { return decided_; }
  bool IsBase(const KY_BattleSuperBase* member) const;
  // What a base has left; a base that is gone has nothing.
  static int HpOf(const engine::Ref<KY_AStarBase>& base);

  static inline engine::Ref<KY_PvpManager> pvpInstance;

  std::vector<engine::Ref<KY_SpawnPoint>> allEnemySpawnPt;
  engine::Ref<engine::Object> myShip;  // where the player's units start their flight
  engine::Ref<KY_AStarBase> myBuilding;
  engine::Ref<KY_AStarBase> enemyBuilding;
  engine::Ref<KY_PvpAI> enemyAI;
  bool startBattle = false;
  float versusSeconds = 3;
  float closeSeconds = 1;
  float endCardDelay = 3;

 private:
  engine::Routine StartFlow();
  void HandleLandingTaps();

  bool decided_ = false;
  bool basesSetUp_ = false;
  bool timedOut_ = false;
  bool timeOutWin_ = false;
  int pressing_ = -1;
};

class KY_PvpStartUI : public engine::Component {
 public:
  static void Describe(engine::Type<KY_PvpStartUI>& type);
  void Setup(const SimRankingClass& _enemyData);
  void CloseUI();

  engine::Ref<engine::ClipPlayer> anim;
  engine::Ref<engine::Label> myName, myPower, myRanking;
  engine::Ref<engine::Image> myIcon;
  engine::Ref<engine::Label> enemyName, enemyPower, enemyRanking;
  engine::Ref<engine::Image> enemyIcon;
};

class KY_PvpEndUI : public engine::Component {
 public:
  static void Describe(engine::Type<KY_PvpEndUI>& type);

  // The ladder score that a duel wins or loses against an opponent of that rank.
  static int ScoreChange(int ownRank, int enemyRank, bool isWin);
  // The score after the change, never below 0.
  static int NewScore(int score, int change);
  // The four winnings, each drawn apart: wood, rock, souls and coins.
  static std::array<float, 4> DrawAmounts(bool isWin);

  void Setup(const SimRankingClass& _enemyData, bool isWin);
  void OnClickAdDouble();
  void OnClickClaim();
  void CloseUI();

  engine::Ref<engine::ClipPlayer> anim;
  engine::Ref<engine::Image> MyIcon;
  engine::Ref<engine::Label> MyName, MyPower, MyRanking;
  engine::Ref<CountingLabel> myScore;
  engine::Ref<engine::Label> getScore;
  engine::Ref<engine::Image> getScoreBG;
  engine::Ref<CountingLabel> getWoodValue, getRockValue, getSoulValue, getCoinValue;
  engine::Ref<engine::Object> WinObj, LoseObj, AdDoubleObj;
  float getWood = 0, getRock = 0, getSoul = 0, getCoin = 0;
  bool clicked = false;
  bool clicked2 = false;
  // Set once the card has changed the ladder score.
  bool shown = false;
};

class KY_PvpBattleUI : public engine::Component {
 public:
  static void Describe(engine::Type<KY_PvpBattleUI>& type);
  void OnCreate() override { instance = this; }
  void OnDestroy() override;

  static inline engine::Ref<KY_PvpBattleUI> instance;
  engine::Ref<KY_PvpStartUI> pvpStartUI;
  engine::Ref<KY_PvpEndUI> pvpEndtUI;
};

// A pad of the field that shows and hides by turns, and clones, once, a unit of its side that steps on it.
class KY_PvpDoubleCube : public engine::Component {
 public:
  static void Describe(engine::Type<KY_PvpDoubleCube>& type);
  void OnFrame(float dt) override;
  void OnTriggerEnter(engine::Collider& other) override;

  std::string tagT = "Player";
  engine::Ref<engine::Object> main;
  float showTime = 6;
  float showCD = 6;
  float countTime = 0;
};
