/*
 * Puts single units on a field, strikes them by hand and checks what comes of it: hit points and
 * armour, the numbers shown, loot and losses, and the player's profile. Put makes a unit, then
 * GetHit, SetDie or an attack event acts on it, and RunSeconds moves time on for what follows a
 * death. Numbers, loot and losses outlast a single blow, so the tests that loop over cases clear
 * them or compare with the count before.
 */
#include "battle/field/loot_container.h"
#include "engine/navigation/nav_grid.h"
#include "services/formulas/formula_util.h"
#include "services/game_signals.h"
#include "support/battle/combat_field.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::Pair;

using CombatTest = CombatFieldTest;

// Against armour a blow is first cut to four fifths and truncated, and the armour then soaks up
// what it can. Of 10 that leaves 8: the armour of 5 takes 5, and the other 3 bring 150 down to
// 147. The fifth that was cut off reaches neither. With no armour there is no cut, so 100 costs
// 100.
TEST_F(CombatTest, ArmourTakesFourFifthsOfABlowAndTheRestReachesTheHitPoints) {
  const Color white = kWhite;
  struct Case {
    std::string_view attacker;  // none, or the template that strikes
    int dmg, armour;
    std::string shown;
    bool red;
    int armourAfter, hpAfter;
  };
  const Case cases[] = {
      {"Test/Enemy", 10, 5, "8", true, 0, 147},     // 8 on the armour, 3 through
      {"Test/Troop", 1, 5, "0", false, 5, 150},     // truncated to nothing
      {"Test/Troop", 100, 0, "100", false, 0, 50},  // no armour: all of it
      {"Test/Enemy", 100, 0, "100", true, 0, 50},
      {"", 30, 40, "24", false, 16, 150},  // the armour holds it all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.attacker << " " << c.dmg << " on " << c.armour);
    // Numbers pile up from case to case; without this the check for exactly one would fail from
    // the second case on.
    ClearNumbers();
    // The struck unit is on the side opposite the attacker's, and the colour follows from that: a
    // blow on a troop is not white, while a blow on an enemy is, even when nobody struck it.
    const Ref<KY_AStarBase> struck =
        Put(c.attacker == "Test/Enemy" ? "Test/Troop" : "Test/Enemy", Vec3(0), 150, c.armour);
    const Ref<KY_AStarBase> attacker = c.attacker.empty() ? nullptr : Put(c.attacker, Vec3(5, 0, 0));
    struck->GetHit(c.dmg, attacker.get());
    EXPECT_EQ(struck->currentArmor(), c.armourAfter);
    EXPECT_EQ(struck->currentHp(), c.hpAfter);
    ASSERT_EQ(Numbers().size(), 1u);
    EXPECT_EQ(Numbers()[0].first, c.shown);
    if (c.red) {
      EXPECT_NE(Numbers()[0].second, white);
    } else {
      EXPECT_EQ(Numbers()[0].second, white);
    }
    // It turns on whoever struck it, or on nothing when nobody did.
    EXPECT_EQ(struck->_myTarget.get(), attacker.get());
  }
}

TEST_F(CombatTest, ABuildingCrumblesByStagesAndAWreckTakesNoMoreBlows) {
  const Ref<KY_AStarBase> building = Put("Test/Building", Vec3(0), 100);
  Animator& animator = *building->anim();
  animator.SetInt("hp", 1);
  // The blows leave 80, 60, 40, 20 and 0 of 100 hit points, which gives stages 1, 1, 2, 3 and 4.
  // The animator's "hp" holds this stage, not the hit points themselves.
  for (const auto& [hit, stage] : {std::pair{20, 1}, {20, 1}, {20, 2}, {20, 3}, {20, 4}}) {
    building->GetHit(hit, nullptr);
    EXPECT_EQ(animator.GetInt("hp"), stage) << "at " << building->currentHp();
  }
  EXPECT_TRUE(building->isDead());
  EXPECT_EQ(building->status, StatusType::Dead);
  EXPECT_TRUE(animator.GetBool("Dead"));
  // The wreck no longer blocks paths nor takes touches.
  EXPECT_FALSE(building->GetComponent<NavCut>()->enabled());
  EXPECT_FALSE(building->myCollider->enabled());
  ClearNumbers();
  // Both ways of dying are tried on the wreck: neither may move its hit points from 0 or show
  // another number.
  building->GetHit(50, nullptr);
  building->SetDie();
  EXPECT_EQ(building->currentHp(), 0);
  EXPECT_TRUE(Numbers().empty());
}

// What the adviser's task counts: each enemy that falls, the castle, and each wood item looted by its worth.
TEST_F(CombatTest, AFallenEnemyTheCastleAndLootedWoodAreToldOnceEachAndNothingElseIs) {
  std::vector<std::pair<PassType, int>> told;
  gameSignals().objectiveProgressed.Add(
      [&told](PassType type, int value) { told.emplace_back(type, value); });
  // The blow already kills, so the SetDie after it checks that one death is not told twice. The
  // building template is used with and without mainTarget, because that flag alone makes its fall
  // count as the castle's.
  const auto kill = [this](std::string_view what, bool mainTarget) {
    const Ref<KY_AStarBase> unit = Put(what, Vec3(0));
    unit->isMainTarget = mainTarget;
    unit->GetHit(99999, nullptr);
    unit->SetDie();
  };
  kill("Test/Enemy", false);
  kill("Test/Troop", false);
  kill("Test/Hero", false);
  kill("Test/OwnFarm", false);
  kill("Test/Building", false);
  battle().AddItemToTempItem(ItemType::Wood, 1, 1);
  battle().AddItemToTempItem(ItemType::Wood, 3, 4);
  battle().AddItemToTempItem(ItemType::Rock, 3, 1);
  battle().AddItemToTempItem(ItemType::Wood, 8, 1);
  kill("Test/Building", true);
  // The order of the reports is checked too. The wood values 1, 7 and 255 fit 2^n - 1 for levels
  // 1, 3 and 8, and the rock added between them leaves no entry.
  EXPECT_THAT(told, ElementsAre(Pair(PassType::KillEnemy, 1), Pair(PassType::LootWood, 1),
                                Pair(PassType::LootWood, 7), Pair(PassType::LootWood, 255),
                                Pair(PassType::KillCastle, 1)));
}

TEST_F(CombatTest, ATroopThatFallsLeavesTheBoardIsListedLostAndItsSoulFliesToTheShip) {
  struct Case {
    int id;
    bool summoned;
  };
  for (const Case& c : {Case{1250, false}, Case{1253, false}, Case{1250, true}}) {
    SCOPED_TRACE(testing::Message() << c.id << (c.summoned ? " summoned" : ""));
    const int tile = CommonUtil::ConvertVectorToPositionKey(3, 4);
    profile().gridMap[tile] = CommonUtil::GeneratePrefabKey(c.id, 2);
    profile().defencePosKeyMap = {tile};
    const Ref<KY_AStarBase> troop = Put("Test/Troop", Vec3(0));
    troop->myId = c.id;
    troop->posKey = tile;
    troop->isSpawn = c.summoned;
    // Souls and losses carry over from one case to the next, so the checks below compare
    // differences, not totals.
    const int soulsBefore = Temp(ItemType::Soul, 1);
    const int lostBefore = Lost(c.id, 2);
    troop->GetHit(1000, nullptr);
    EXPECT_EQ(troop->status, StatusType::Dead);
    EXPECT_FALSE(troop->aip()->enabled());
    // A summoned unit earns no soul, is not listed as lost and leaves the board's tile as it was.
    // For the others the soul is credited the moment they fall, before anything is seen to fly.
    const int souls = c.summoned ? 0 : FormulaUtil::GetSoulFromTroops(c.id, 2);
    EXPECT_EQ(Temp(ItemType::Soul, 1) - soulsBefore, souls);
    EXPECT_EQ(Lost(c.id, 2) - lostBefore, c.summoned ? 0 : 1);
    EXPECT_EQ(profile().gridMap.contains(tile), c.summoned);
    EXPECT_EQ(profile().defencePosKeyMap.size(), c.summoned ? 1u : 0u);
    // The two steps bracket the 1.5 s after which a fallen troop goes: at 1.45 s it must still be
    // there, at 1.55 s it must be gone.
    RunSeconds(1.45f);
    EXPECT_TRUE(troop->object().activeSelf());
    RunSeconds(0.1f);
    // A summoned unit stays as it fell; any other goes, and its soul takes off when it is worth one.
    EXPECT_EQ(troop->object().activeSelf(), c.summoned);
    const bool flying = static_cast<bool>(world().Find("FlyingSoul"));
    EXPECT_EQ(flying, souls > 0);
    RunSeconds(1);
    EXPECT_FALSE(world().Find("FlyingSoul"));
    // A second death of the same unit must not add another loss.
    troop->SetDie();
    EXPECT_EQ(Lost(c.id, 2) - lostBefore, c.summoned ? 0 : 1);
  }
}

TEST_F(CombatTest, HeroesAndBuildingsOfTheOwnSideAreMarkedDead) {
  UserProfile::UpdateBuildingOrHeroLevel(70001, 3);
  UserProfile::UpdateBuildingOrHeroLevel(802, 2);
  const Ref<KY_AStarBase> hero = Put("Test/Hero", Vec3(0));
  const Ref<KY_AStarBase> farm = Put("Test/OwnFarm", Vec3(3, 0, 0));
  hero->SetDie();
  farm->SetDie();
  EXPECT_TRUE(UserProfile::GetHeroStatus(70001)->isDeath);
  EXPECT_TRUE(profile().itemStatusMap.Find(802)->isDeath);
  // Losses are looked up by id and level: the hero's under the star on its unit, the farm's under
  // 2, the level set for it above.
  EXPECT_EQ(Lost(70001, hero->myStar), 1);
  EXPECT_EQ(Lost(802, 2), 1);
}

TEST_F(CombatTest, DuringTheTutorialHeroesHoldOnAndEveryDeathMakesTheSoulsTwo) {
  profile().introStep = 11;
  const Ref<KY_AStarBase> hero = Put("Test/Hero", Vec3(0));
  hero->GetHit(99999, nullptr);
  EXPECT_EQ(hero->currentHp(), 1);
  EXPECT_NE(hero->status, StatusType::Dead);

  // Five souls go in first, so the 2 checked below can only come from setting the amount; adding
  // to it could not end below 5.
  battle().AddItemToTempItem(ItemType::Soul, 1, 5);
  const int tile = CommonUtil::ConvertVectorToPositionKey(1, 1);
  // The key is the id followed by the level: 1250 at level 2.
  profile().gridMap[tile] = 12502;
  const Ref<KY_AStarBase> troop = Put("Test/Troop", Vec3(2, 0, 0));
  troop->posKey = tile;
  troop->SetDie();
  Put("Test/Enemy", Vec3(4, 0, 0))->SetDie();
  EXPECT_EQ(Temp(ItemType::Soul, 1), 2);
  // No soul is due, so the lesson's troops stay on the board.
  EXPECT_TRUE(profile().gridMap.contains(tile));

  // The hero also survives a blow taken at 1 hit point, and does so through step 12. At step 13
  // the same blow kills.
  profile().introStep = 12;
  hero->GetHit(99999, nullptr);
  EXPECT_EQ(hero->currentHp(), 1);
  profile().introStep = 13;
  hero->GetHit(99999, nullptr);
  EXPECT_EQ(hero->status, StatusType::Dead);
}

TEST_F(CombatTest, AMultiShotStrikesItsTargetAndTheNextOthersInRangeInListOrder) {
  const Ref<KY_AStarBase> archer = Put("Test/Troop", Vec3(0));
  archer->specialSkill = CharacterSpecialSkill::Shootx3;
  // A shooter without a projectile strikes as in melee.
  archer->attackType = AttackType::Shoot;
  ASSERT_FALSE(archer->bullet);
  std::vector<Ref<KY_AStarBase>> enemies;
  // The target is the third in the list, at 1.5. The two others struck are the first and second
  // entries, at 2.0 and 1.0, and the fourth goes unharmed because the target counts as one of the
  // three. Each takes the full 10, not a share of it.
  for (const float x : {2.0f, 1.0f, 1.5f, 2.5f}) enemies.push_back(Put("Test/Enemy", Vec3(x, 0, 0)));
  Put("Test/Enemy", Vec3(9, 0, 0));  // out of range
  archer->SetTarget(enemies[2].get());
  // The first event only arms the new target.
  archer->AnimationEvent_EnableAttack();
  for (const Ref<KY_AStarBase>& enemy : enemies) EXPECT_EQ(enemy->currentHp(), 100);
  archer->AnimationEvent_EnableAttack();
  EXPECT_EQ(enemies[2]->currentHp(), 90);
  EXPECT_EQ(enemies[0]->currentHp(), 90);
  EXPECT_EQ(enemies[1]->currentHp(), 90);
  EXPECT_EQ(enemies[3]->currentHp(), 100);
  EXPECT_EQ(archer->_manyTargets.size(), 3u);
}

TEST_F(CombatTest, AHealerMayRaiseItsTargetPastItsMaximumWhileTheSpellStopsThere) {
  // The last argument is the strength of the unit's strike, which a healer gives as hit points: 90
  // + 25 makes 115, above the friend's maximum of 100.
  const Ref<KY_AStarBase> healer = Put("Test/Troop", Vec3(0), 100, 0, 25);
  healer->attackType = AttackType::Heal;
  const Ref<KY_AStarBase> friendUnit = Put("Test/Troop", Vec3(1, 0, 0));
  friendUnit->_currentHp = 90;
  healer->AttackFunction(friendUnit.get());
  EXPECT_EQ(friendUnit->currentHp(), 115);
  EXPECT_TRUE(world().Find("HealEffect"));

  friendUnit->_currentHp = 90;
  ClearNumbers();
  friendUnit->HealHp(25);
  // HealHp stops at 100, yet the number shown is the 25 offered, not the 10 gained.
  EXPECT_EQ(friendUnit->currentHp(), 100);
  EXPECT_THAT(Numbers(), ElementsAre(Pair("25", testing::_)));

  // A heal that falls on the fallen raises nobody: a wreck with hit points would be struck at again.
  friendUnit->GetHit(1000, nullptr);
  friendUnit->HealHp(25);
  EXPECT_EQ(friendUnit->currentHp(), 0);
  EXPECT_TRUE(friendUnit->isDead());
}

// In a raid an enemy's soul leaves it after 1.5 s; a defender's attacker gives none and lies 3 s.
TEST_F(CombatTest, AnEnemyThatGivesNoSoulIsClearedFromTheFieldThreeSecondsAfterItFalls) {
  // This flag has to be set before the enemy falls, since the death itself decides whether a soul
  // is given.
  battle().isDefenceMode = true;
  const Ref<KY_AStarBase> enemy = Put("Test/Enemy", Vec3(0));
  enemy->GetHit(500, nullptr);
  EXPECT_EQ(Temp(ItemType::Soul, 1), 0);
  // 2.9 s and then 3.1 s bracket the moment when the body is cleared.
  RunSeconds(2.9f);
  EXPECT_TRUE(enemy->object().activeSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(enemy->object().activeSelf());
}

}  // namespace
