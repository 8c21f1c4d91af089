/*
 * Fires single shots in a small combat field and follows them to a hit, a miss or a splash. The
 * fixture adds the shot templates, Fire hands one to a unit and returns the mover in flight, and
 * the tests then step time and read positions and health.
 */
#include "battle/field/projectile.h"
#include "support/battle/combat_field.h"

namespace {

using namespace engine;

class ProjectileTest : public CombatFieldTest {
 protected:
  ProjectileTest() {
    AddContent(R"(
template Test/Arrow
  ProjectileMover speed=15 height=20
  SphereCollider radius=.1 isTrigger=true
template Test/Bomb
  ProjectileMover speed=10 height=10 rangeDist=1.5 DestroyObj=@Test/Boom
  SphereCollider radius=.1 isTrigger=true
template Test/Boom)");
  }

  // A shooter at the origin whose shot is in the air.
  Ref<ProjectileMover> Fire(const Ref<KY_AStarBase>& shooter, KY_AStarBase& target, std::string_view shot) {
    shooter->bullet = LoadTemplate(shot);
    shooter->Shoot(target);
    // The last mover found is the new shot as long as no other is in the air.
    const std::vector<Ref<ProjectileMover>> flying = world().FindAll<ProjectileMover>();
    return flying.empty() ? nullptr : flying.back();
  }
};

TEST_F(ProjectileTest, AShotFifteenAwayArcsToItsTargetInOneSecondPeakingHalfwayAtTwoAndAHalf) {
  const Ref<KY_AStarBase> archer = Put("Test/Troop", Vec3(0));
  // The aim is the middle of the collider, which this puts level with the archer.
  const Ref<KY_AStarBase> target = Put("Test/Enemy", {15, -0.4f, 0});
  // Fifteen away at speed 15 takes one second. A path that rises 2.5 and is level again after that
  // second leaves at 10 up and 15 along, so the nose's y is near 10 / 18 = 0.55.
  const Ref<ProjectileMover> arrow = Fire(archer, *target, "Test/Arrow");
  ASSERT_TRUE(arrow);
  // Nose up as it leaves.
  EXPECT_GT(arrow->transform().forward().y, 0.5f);
  float apex = 0;
  float apexAt = 0;
  float landedAt = 0;
  // If 80 frames pass without a hit, landedAt stays 0 and the check for 1 fails. The Ref is tested
  // before each reading because it turns false once the shot is destroyed.
  for (int frame = 1; frame <= 80 && landedAt == 0; ++frame) {
    Run(1);
    if (target->currentHp() < 100) landedAt = static_cast<float>(frame) * kStep;
    if (arrow && arrow->transform().position().y > apex) {
      apex = arrow->transform().position().y;
      apexAt = static_cast<float>(frame) * kStep;
    }
  }
  EXPECT_NEAR(landedAt, 1, 0.06f);
  EXPECT_LE(apex, 2.5f);
  EXPECT_GT(apex, 2.3f);
  EXPECT_NEAR(apexAt, 0.5f, 0.05f);
  EXPECT_EQ(target->currentHp(), 90);
  Run(1);
  EXPECT_FALSE(arrow);
}

TEST_F(ProjectileTest, AShotKeepsItsWaySoATargetThatMovesOffIsMissedAndTheShotGoesAfterFiveSeconds) {
  const Ref<KY_AStarBase> archer = Put("Test/Troop", Vec3(0));
  const Ref<KY_AStarBase> target = Put("Test/Enemy", {15, -0.4f, 0});
  const Ref<ProjectileMover> arrow = Fire(archer, *target, "Test/Arrow");
  Run(10);
  target->transform().SetPosition({15, -0.4f, 8});
  // The ten frames already run are taken off, so the shot is 4.8 seconds old here and 5.05 after
  // the next run.
  RunSeconds(4.8f - 10 * kStep);
  EXPECT_TRUE(arrow);
  RunSeconds(0.25f);
  EXPECT_FALSE(arrow);
  EXPECT_EQ(target->currentHp(), 100);
}

TEST_F(ProjectileTest, ASplashFallsOnTheSideOppositeItsShooter) {
  for (const bool enemyShoots : {true, false}) {
    SCOPED_TRACE(enemyShoots ? "enemy shooter" : "own shooter");
    const std::string_view shooterSide = enemyShoots ? "Test/Enemy" : "Test/Troop";
    const std::string_view targetSide = enemyShoots ? "Test/Troop" : "Test/Enemy";
    const float z = enemyShoots ? 0 : 20;  // each round on a field of its own
    const Ref<KY_AStarBase> shooter = Put(shooterSide, {0, 0, z});
    const Ref<KY_AStarBase> target = Put(targetSide, {6, 0, z});
    const Ref<KY_AStarBase> beside = Put(targetSide, {6.8f, 0, z});
    const Ref<KY_AStarBase> far = Put(targetSide, {9, 0, z});
    // At 1 from the target this unit is within the bomb's rangeDist of 1.5, as is the one at 0.8,
    // so its side alone spares it. The one 3 away is out of reach.
    const Ref<KY_AStarBase> ally = Put(shooterSide, {6, 0, z + 1});
    Fire(shooter, *target, "Test/Bomb");
    RunSeconds(1.2f);
    EXPECT_EQ(target->currentHp(), 90);
    EXPECT_EQ(beside->currentHp(), 90);
    EXPECT_EQ(far->currentHp(), 100);
    EXPECT_EQ(ally->currentHp(), 100);
    EXPECT_TRUE(world().Find("Boom"));
    // Removed so that the second round cannot find the first one's Boom.
    Destroy(world().Find("Boom"));
  }
}

}  // namespace
