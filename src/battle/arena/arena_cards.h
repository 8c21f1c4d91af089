// The cards of the duel. A card costs water, which fills by one a second up to ten, and cools down once it is
// played; it is never used up. The player's bar holds the units brought along; the opponent, drawn from the
// ladder near the player's rank, holds cards made from its strength and tries one at random every few
// seconds.
#pragma once

#include <optional>
#include <vector>

#include "data/profile/saved_records.h"
#include "data/vocabulary/records.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

class KY_ReadyGoSlot;
class QN_HPBar;

inline constexpr int kMostWater = 10;

class KY_PvpAI : public engine::Component {
 public:
  static void Describe(engine::Type<KY_PvpAI>& type);
  void OnCreate() override;
  void OnFrame(float dt) override;

  // The ladder entry that the player meets: one near the player's rank, never the player's own and never one
  // that bears the player's name. None when the ladder has nobody else.
  static std::optional<std::size_t> DrawOpponent(const std::vector<SimRankingClass>& ladder, int ownRank,
                                                 const std::string& playerName);
  // The cards of an opponent: heroes by its ship's level, troops of a kind by its power.
  static std::vector<PvpSpawnDetail> MakeCards(const SimRankingClass& entry);

  void SetupRandomEnemy();
  void StartAction();
  // Plays the card at that index when water and cool-down allow; true when it did.
  bool EnemyCreateArmy(int index);

  std::vector<PvpSpawnDetail> enemySpawnList;
  SimRankingClass enemyData;
  float _countFillOneWater = 0;
  float fillOneWaterTime = 1;
  int currentWater = 0;

 private:
  engine::Routine CardRoutine();
};

class KY_PvpSpawnHeroSlot : public engine::Component {
 public:
  static void Describe(engine::Type<KY_PvpSpawnHeroSlot>& type);
  void OnFrame(float dt) override;

  static int CalNeedWaterByPrefabId(const ItemPair& pair);
  static int CalNeedCDByPrefabId(const ItemPair& pair);

  void FillData(const ItemPair& _data);
  // Plays the card at the point; refused while water is short or the card cools down.
  void SpawnHero(engine::Vec3 _pos);
  void OnClickMe();
  void SetCDingUI(int _sec);
  void SetCanSpawnUI();

  engine::Ref<KY_ReadyGoSlot> iconSlot;
  engine::Ref<engine::Object> selected;
  engine::Ref<QN_HPBar> hpBar;
  ItemPair myData;
  engine::Ref<engine::Label> spentWater;
  engine::Ref<engine::ClipPlayer> monsterIconAnim;
  engine::Ref<engine::Object> CDGp;
  engine::Ref<engine::Image> cdFill;
  engine::Ref<engine::Image> cardBack;
  int needWater = 0;
  float cdTime = 0;
  float cdCounter = 0;
  bool spawned = false;

 private:
  void Grey(bool grey);
};

class KY_PvpSpawnHeroManager : public engine::Component {
 public:
  static void Describe(engine::Type<KY_PvpSpawnHeroManager>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnDestroy() override;

  void Setup();
  void OnClickSlot(KY_PvpSpawnHeroSlot& _slot);
  void SpawnHero(engine::Vec3 _pos);
  void GetCurrentSlot();
  void RefreshWater();
  void RefreshWaterSlider();

  static inline engine::Ref<KY_PvpSpawnHeroManager> instance;
  // The units handed over by the pre-battle screen, troops first; they outlive the scene change.
  static inline std::vector<ItemPair> battleHeros;

  std::vector<engine::Ref<KY_PvpSpawnHeroSlot>> heroSlots;
  engine::Ref<KY_PvpSpawnHeroSlot> currentSlot;
  float _countFillOneWater = 0;
  float fillOneWaterTime = 1;
  int currentWater = 0;
  engine::Ref<engine::Bar> waterFillSlider;
  engine::Ref<engine::Label> waterText;
};
