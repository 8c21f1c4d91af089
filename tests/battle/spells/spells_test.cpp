/*
 * Takes the battle's spells from the slot in the bar to their effect on units. Some tests drag a
 * spell with the finger, which passes through the slot, the cooldown and the camera lock. Others
 * make the spell object directly, so that only its effect is measured. The cooldown lives in the
 * profile as a start time, and the spell being carried, the spell manager and the battle manager
 * are reached through static instances. Tests that build the field several times therefore clear
 * it between cases. The last tests cover the target markers and the movable button.
 */
#include "battle/spells/spells.h"

#include "battle/deploy/deploy_bar.h"
#include "battle/feedback/combat_feedback.h"
#include "battle/scene/battle_manager.h"
#include "board/input/board_touch.h"
#include "data/profile/user_profile.h"
#include "engine/audio/audio_source.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "support/profile_test.h"

namespace {

using namespace engine;

constexpr int kMagicTower = 812;

// A battlefield of plain ground, seen as a raid sees it, with the real spell bar over it and small units that
// a test places and gives plain stats.
class SpellsTest : public ProfileTest {
 protected:
  SpellsTest() {
    MountGameAssets();
    // The values after test.unit follow the order of its define line: component, side, id, attack
    // type, layer. The medic is the one unit with the attack type Heal, which the test of the heal
    // marker needs.
    AddContent(R"(
statemachine Test/SpellUnitMachine
  bool Idle Run Attack Dead
  trigger GetHit Jump Landing
  int hp
  state Stand
define test.unit component type id attack layer
  layer {layer}
  {component} myType={type} attackType={attack} myId={id} myStar=1 myLevel=1
  CapsuleCollider radius=.2 height=.8 center=0,.4,0
  PathAgent maxSpeed=0 radius=.18
  Animator machine=Test/SpellUnitMachine
template Test/Troop
  use test.unit KY_Hero_Attack MyArmy 1250 None 6
template Test/Medic
  use test.unit KY_Hero_Attack MyArmy 1257 Heal 6
template Test/Enemy
  use test.unit KY_Enemy Enemy 1201 Melee 8
template Test/Building
  layer 8
  KY_AStarBase myType=EnemyBuilding attackType=None myId=810 myStar=1 myLevel=1
  BoxCollider size=1.8,1,1.8 center=0,.5,0
  NavCut size=2,2
)");
    profile().introStep = 13;
    // Choice 0 is the fireball, and with the tower at level 3 it has a value of 64 and a radius of
    // 3.
    profile().selectedMagic = 0;
    UserProfile::UpdateBuildingOrHeroLevel(kMagicTower, 3);
  }

  // The field and, unless `battle` is false, the battle's controller.
  void Build(bool battle = true) {
    // The ground box is 1 high with its centre at -0.5, so its top lies at a height of 0, the
    // height at which the tests aim and place units.
    field_ = Spawn(Format(R"(
  object Ground tag=PuzzleBuilding
    BoxCollider size=40,1,40 center=0,-.5,0
    NavGrid groundLayers=0 obstacleLayers=12
  object Eye tag=MainCamera position=0,50,-50 rotation=45,0,0
    Camera fieldOfView=20
    TouchGestures
    TouchCamera minHeight=30 maxHeight=90
  object Ads
    MyAdwell
{}
  object SpellBar : Prefabs/SpellBar)",
                          battle ? "  object Battle\n    KY_BattleManager" : ""));
    Frames(2);
  }
  // Takes the field away again, with all that was made on it.
  void Clear() {
    Destroy(field_);
    // Placed units are not children of the field and would survive it. Hidden ones are looked for
    // too, so that none is left to be hit or counted in the next case.
    for (const Ref<KY_AStarBase>& unit : world().FindAll<KY_AStarBase>(Inactive::Include))
      Destroy(&unit->object());
    Frames();
  }
  static bool Lists(const Ref<KY_AStarBase>& unit) {
    return std::ranges::find(battle().allHeros, Ref<KY_BattleSuperBase>(unit)) != battle().allHeros.end();
  }

  static KY_BattleManager& battle() { return *KY_BattleManager::instance; }
  static QN_MagicSkillSlot& slot() { return *KY_MagicSkillManager::instance->skills.at(0); }
  static bool busy() { return KY_MagicSkillManager::instance->isUsingSkill; }
  static bool cameraHeld() { return TouchCamera::instance->isStopGlobalCameraMove; }

  // A unit that has started, with plain stats.
  Ref<KY_AStarBase> Put(std::string_view path, Vec3 at, int hp = 100) {
    const Ref<KY_AStarBase> unit =
        Instantiate(*LoadTemplate(path), at, Quat(1, 0, 0, 0))->GetComponent<KY_AStarBase>();
    // The unit has to start before its stats are replaced, because its start would write its own
    // values over them.
    Frames();
    unit->_currentMaxHp = unit->_currentHp = hp;
    // Without armour and defence a hit takes its full value, so a fireball of 64 leaves 36 of 100.
    unit->_currentArmor = unit->_currentMaxArmor = 0;
    unit->_currentDef = 0;
    return unit;
  }

  static Vec2 OnScreen(Vec3 point) { return Vec2(Camera::Main()->WorldToScreen(point)); }
  static Vec2 SlotOnScreen() { return ScreenRect(slot().object()).center(); }

  // Takes the spell from its slot and carries it through the points, letting go at the last. Gives the spell
  // that the drag made, if any.
  Ref<QN_MagicSkillBase> DragSpell(std::initializer_list<Vec2> through) {
    Press(SlotOnScreen());
    Ref<QN_MagicSkillBase> spell;
    for (const Vec2& point : through) {
      MoveTo(point, 8);
      // The carried spell must be caught during the drag, as the static instance is empty again
      // once the finger lifts. It stays null if the slot gave no spell.
      if (!spell) spell = QN_MagicSkillBase::instance;
    }
    Release();
    return spell;
  }

  // A spell object as the slot makes it, at a point, cast at once.
  static Ref<QN_MagicSkillBase> Cast(std::string_view path, Vec3 at, float value, float radius) {
    const Ref<QN_MagicSkillBase> spell =
        Instantiate(*LoadTemplate(path), at, Quat(1, 0, 0, 0))->GetComponent<QN_MagicSkillBase>();
    // Value and radius are set before the cast, in the place of what the slot would work out from
    // the tower's level. The profile's cooldown plays no part on this way.
    spell->damage = value;
    spell->detectDist = radius;
    spell->StartUseSkill();
    return spell;
  }

  static Ticks Now() { return QN_TimeUtils::GetTimeNow(); }

  Ref<Object> field_;
};

TEST_F(SpellsTest, ValuesAndReachGrowWithTheTowersLevel) {
  struct Case {
    MagicEnum magic;
    int level;
    float value, radius;
  };
  // From level 1 to level 3 the fireball grows from 48 to 64 and its radius from 2 to 3. The two
  // entries that stand for no spell give 0 for both, whatever the level.
  const Case cases[] = {
      {MagicEnum::FireBallMagic, 3, 64, 3},      {MagicEnum::FireBallMagic, 1, 48, 2},
      {MagicEnum::RangeAddHpMagic, 2, 70, 2.5f}, {MagicEnum::MagicSpawnArmy, 4, 4, 7},
      {MagicEnum::MagicExit, 5, 0, 0},           {MagicEnum::None, 5, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(KY_MagicSkillManager::CalMagicDmg(c.magic, c.level), c.value) << c.magic;
    EXPECT_FLOAT_EQ(KY_MagicSkillManager::CalMagicDist(c.magic, c.level), c.radius) << c.magic;
  }
}

TEST_F(SpellsTest, TheBarShowsTheTowersChoiceOnlyOnceTheTowerStands) {
  struct Case {
    int towerLevel, choice;
    bool barShown, slotShown;
    std::string name;
  };
  // Two things are decided apart: the tower's level shows or hides the bar, and the choice fills
  // or hides the slot. Choices 3 and -1 name no spell, so the bar stands there with an empty
  // place.
  const Case cases[] = {
      {0, 0, false, true, "Fireball"}, {3, 0, true, true, "Fireball"}, {3, 1, true, true, "Healing Circle"},
      {3, 2, true, true, "Decoy"},     {3, 3, true, false, ""},        {3, -1, true, false, ""},
  };
  for (const Case& c : cases) {
    UserProfile::UpdateBuildingOrHeroLevel(kMagicTower, c.towerLevel);
    profile().selectedMagic = c.choice;
    const Ref<Object> bar = Instantiate("Prefabs/SpellBar");
    Frames();
    KY_MagicSkillManager& spells = *KY_MagicSkillManager::instance;
    spells.SetSkill(true);
    EXPECT_EQ(bar->activeSelf(), c.barShown) << c.towerLevel << " " << c.choice;
    EXPECT_EQ(spells.skills[0]->object().activeSelf(), c.slotShown) << c.choice;
    EXPECT_FALSE(spells.skills[1]->object().activeSelf());
    if (c.slotShown) {
      EXPECT_EQ(spells.skills[0]->skillName->text(), c.name);
      // Without a tower the slot is still filled, as if the level were 1.
      EXPECT_EQ(spells.skills[0]->Lv, std::max(c.towerLevel, 1));
      EXPECT_TRUE(spells.skills[0]->skillIcon->sprite) << c.choice;
    }
    // The next case makes a bar of its own, and the spell manager is reached through one static
    // instance, so the old bar has to go first.
    Destroy(bar);
    Frames();
  }
}

TEST_F(SpellsTest, TheCooldownRunsOnTheGameClockBetweenBattlesAndEndsInTheSavedGame) {
  struct Case {
    Ticks castAgo;
    bool locked;
    std::string label;
  };
  const Case cases[] = {
      {10 * kTicksPerMinute, true, "20:00"},
      {29 * kTicksPerMinute + 54 * kTicksPerSecond, true, "00:06"},
      {31 * kTicksPerMinute, false, ""},
      // A start from a clock that has since gone back never makes the wait longer than a cooldown.
      {-3 * kTicksPerDay, true, "30:00"},
  };
  for (const Case& c : cases) {
    // A cooldown lasts 30 minutes, so a cast 10 minutes ago leaves 20:00. The negative case puts
    // the start three days ahead of now, and the wait is then cut to the full 30:00.
    profile().magicCdStartTime = Now() - c.castAgo;
    Build();
    EXPECT_EQ(slot().locked, c.locked) << c.label;
    EXPECT_EQ(slot().cdTime->object().activeSelf(), c.locked);
    EXPECT_EQ(slot().skillIconGray->object().activeSelf(), c.locked);
    if (c.locked) {
      EXPECT_EQ(slot().cdTime->text(), c.label);
    } else {
      EXPECT_EQ(saved()->magicCdStartTime, 0) << "a finished cooldown is cleared and saved";
    }
    Clear();
  }

  profile().magicCdStartTime = Now() - (30 * kTicksPerMinute - 2 * kTicksPerSecond);
  // The running cooldown is saved first. Otherwise the saved start could already be 0 and the last
  // check would pass without anything being cleared.
  SaveDataManager::SaveUserProfile_Locally();
  Build();
  // The grey icon shows the share of the wait that is left: 2 of 30 × 60 = 1800 seconds.
  EXPECT_NEAR(slot().skillIconGray->fillAmount, 2.0f / 1800, 1e-3f);
  // The 2 s that were left run out during this wait, so the slot has to unlock by itself while the
  // battle goes on.
  Seconds(2.2f);
  EXPECT_FALSE(slot().locked);
  EXPECT_FALSE(slot().cdTime->object().activeSelf());
  EXPECT_EQ(saved()->magicCdStartTime, 0);
}

TEST_F(SpellsTest, TheSpellIsCastWhereTheFingerLastTouchedTheGround) {
  Build();
  const Vec3 aim(3, 0, 2);
  const Vec3 other(-2, 0, 4);
  struct Case {
    std::string what;
    Vec2 first, then;
    int thenFrames;
    std::optional<Vec3> expected;  // none: where it was made
  };
  // The slot is 102 pixels wide at this size; the finger stays on it 40 pixels above its middle.
  const Case cases[] = {
      {"let go on the ground", OnScreen(other), OnScreen(aim), 8, aim},
      {"let go over the interface", OnScreen(aim), SlotOnScreen(), 1, aim},
      {"never on the ground", SlotOnScreen() + Vec2(0, 40), SlotOnScreen() + Vec2(10, 30), 4, std::nullopt},
  };
  for (const Case& c : cases) {
    // The case before started a cooldown and hid the slot. Both are undone here, or the next press
    // would find nothing to drag.
    profile().magicCdStartTime = 0;
    slot().FillInfo(MagicEnum::FireBallMagic, true);
    Press(SlotOnScreen());
    MoveTo(c.first, 8);
    const Ref<QN_MagicSkillBase> spell = QN_MagicSkillBase::instance;
    ASSERT_TRUE(spell) << c.what;
    // This is where the spell was created. It is the expected place when the finger never touches
    // the ground.
    const Vec3 made = spell->transform().position();
    EXPECT_TRUE(busy());
    EXPECT_TRUE(cameraHeld());
    // The move back to the slot takes a single frame. A slower one would cross more ground on its
    // way, and the last point touched would no longer be the aim.
    MoveTo(c.then, c.thenFrames);
    Release();

    EXPECT_THAT(spell->transform().position(), IsNear(c.expected.value_or(made), 0.05f)) << c.what;
    EXPECT_TRUE(spell->cast());
    EXPECT_FALSE(QN_MagicSkillBase::instance);
    EXPECT_FALSE(slot().object().activeSelf()) << "the slot stays away for the rest of the battle";
    // The start of the cooldown is the moment of the cast, give or take a tenth of a second.
    EXPECT_LE(std::abs(profile().magicCdStartTime - Now()), kTicksPerSecond / 10);
    EXPECT_TRUE(busy()) << "the lifting finger must not tap the field";
    // The busy flag and the camera lock outlast the finger for up to a quarter of a second.
    // Cleared at once, they would let the same release count as a tap on the field.
    Seconds(0.25f);
    EXPECT_FALSE(busy());
    EXPECT_FALSE(cameraHeld());
    Seconds(2);
    EXPECT_FALSE(spell) << "the spell clears itself away";
  }
}

TEST_F(SpellsTest, ASpellStillCarriedWhenTheBattleIsDecidedCastsNothingAndCostsNothing) {
  Build();
  // A start time of 0 means that no cooldown runs, so the check for 0 at the end shows that the
  // spell was not paid for.
  profile().magicCdStartTime = 0;
  slot().FillInfo(MagicEnum::FireBallMagic, true);
  const Ref<KY_AStarBase> enemy = Put("Test/Enemy", Vec3(2, 0, 2));
  Press(SlotOnScreen());
  MoveTo(OnScreen(Vec3(2, 0, 2)), 8);
  const Ref<QN_MagicSkillBase> spell = QN_MagicSkillBase::instance;
  ASSERT_TRUE(spell);
  // The battle ends while the finger is still down. The enemy stands right at the aim, so a cast
  // on release would cost it 64 hit points.
  battle().BattleEndGame(false, true);
  Release();
  Seconds(1.5f);
  EXPECT_FALSE(spell) << "the spell is taken away";
  EXPECT_EQ(enemy->_currentHp, 100);
  EXPECT_EQ(profile().magicCdStartTime, 0);
  EXPECT_FALSE(slot().locked);
  EXPECT_FALSE(busy());
  EXPECT_FALSE(cameraHeld());
}

TEST_F(SpellsTest, FireballAndHealingReachUnitsByTheirPositionsWithinTheRadius) {
  Build();
  // The pause keeps the units from walking or fighting, so the distances in the table hold and
  // only the spell changes their hit points.
  battle().isPause = true;
  struct Case {
    std::string_view spell, unit;
    float distance;
    int hpAfter;
  };
  // Fireball 64 within 3, healing 70 within 2.5; units of 100 hit points, the healed ones at 50.
  const Case cases[] = {
      {"MagicSkill/MagicFireBall", "Test/Enemy", 2.9f, 36},
      {"MagicSkill/MagicFireBall", "Test/Enemy", 3.2f, 100},
      {"MagicSkill/MagicFireBall", "Test/Troop", 1, 100},
      // Its collider reaches 0.9 into the circle, but its middle stays outside.
      {"MagicSkill/MagicFireBall", "Test/Building", 3.6f, 100},
      {"MagicSkill/MagicFireBall", "Test/Building", 2.8f, 36},
      {"MagicSkill/MagicRangeAddHp", "Test/Troop", 2.4f, 100},
      {"MagicSkill/MagicRangeAddHp", "Test/Troop", 2.7f, 50},
      {"MagicSkill/MagicRangeAddHp", "Test/Enemy", 1, 50},
  };
  for (const Case& c : cases) {
    const bool heal = c.spell.ends_with("AddHp");
    const Ref<KY_AStarBase> unit = Put(c.unit, Vec3(c.distance, 0, 0));
    if (heal) unit->_currentHp = 50;
    const Ref<QN_MagicSkillBase> spell = Cast(c.spell, Vec3(0), heal ? 70 : 64, heal ? 2.5f : 3);
    // Healing stops at the unit's maximum: 50 + 70 would be 120, but the troop in reach ends with
    // 100.
    Seconds(1);
    EXPECT_EQ(unit->currentHp(), c.hpAfter) << c.spell << " on " << c.unit << " at " << c.distance;
    Seconds(1);
    EXPECT_FALSE(spell);
    // The unit is taken away so that the next spell, cast at the same point, meets just the unit
    // of its own case.
    Destroy(&unit->object());
    Frames();
  }
}

TEST_F(SpellsTest, EachSpellSoundsAsItsEffectAppearsAndTheFireballAgainAsItBursts) {
  Build();
  battle().isPause = true;
  Instantiate("Prefabs/SoundHandler");
  // The paths of the sounds that play now.
  const auto playing = [] {
    std::set<std::string> paths;
    for (const Ref<AudioSource>& source : world().FindAll<AudioSource>()) {
      // A source gives its sound but not the path, so each known path is loaded and compared. This
      // relies on Load giving the same object for the same path every time.
      for (const std::string& path : resources().Paths(Sound::kKind)) {
        if (source->isPlaying() && resources().Load<Sound>(path) == source->sound) paths.insert(path);
      }
    }
    return paths;
  };
  using testing::Contains;
  using testing::Not;
  Cast("MagicSkill/MagicFireBall", Vec3(0), 1, 1);
  Frames();
  EXPECT_THAT(playing(), Contains("Sound/Combat/Summon_Magic"));
  EXPECT_THAT(playing(), Not(Contains("Sound/Combat/Explosion_1")));
  // The burst comes after the first frame and is heard by 0.8 s, so the two sounds of the fireball
  // belong to two moments of the spell.
  Seconds(0.8f);
  EXPECT_THAT(playing(), Contains("Sound/Combat/Explosion_1"));
  Seconds(2);
  Cast("MagicSkill/MagicRangeAddHp", Vec3(0), 1, 1);
  Frames();
  EXPECT_THAT(playing(), Contains("Sound/Combat/Magic_Heal"));
  Cast("MagicSkill/MagicSpawnArmy", Vec3(0), 1, 1);
  Frames();
  EXPECT_THAT(playing(), Contains("Sound/Combat/Magic_Summon"));
}

TEST_F(SpellsTest, TheDecoyFliesFromTheShipLuresTheEnemiesNearItAndLetsThemGoAfterFiveSeconds) {
  // The first pass lets the decoy live out its time and the second kills it early. The lured enemy
  // has to be let go in both.
  for (const bool diesEarly : {false, true}) {
    Build();
    // A troop still stands; the decoy's death must not count as the last of the picked units.
    KY_SpawnHeroManager::battleHeros = {ItemPair(1250, 1, 0)};
    const Ref<KY_AStarBase> troop = Put("Test/Troop", Vec3(-8, 0, -8));
    const Vec3 at(4, 0, 3);
    // The spell below reaches 6 units. The first enemy stands 4 away from the point of the cast
    // and is lured, the second stands 8 away and is not.
    const Ref<KY_AStarBase> near = Put("Test/Enemy", at + Vec3(4, 0, 0));
    const Ref<KY_AStarBase> far = Put("Test/Enemy", at + Vec3(0, 0, 8));
    const Ref<QN_MagicSkillBase> spell = Cast("MagicSkill/MagicSpawnArmy", at, 3, 6);
    const Ref<KY_MagicSpawnArmy> effect = spell->mainObj->GetComponent<KY_MagicSpawnArmy>();
    const Ref<KY_AStarBase> decoy = effect->attracter;
    // The decoy starts at the ship and flies to the point of the cast. It joins the manager's list
    // only after landing, so enemies cannot pick it as a target in the air.
    EXPECT_THAT(decoy->transform().position(), IsNear(battle().ShipPosition()));
    EXPECT_FALSE(Lists(decoy)) << "nothing sees it on its way";

    Seconds(0.8f);
    EXPECT_THAT(decoy->transform().position(), IsNear(at, 0.05f)) << "it lands where it was cast";
    EXPECT_TRUE(Lists(decoy));
    EXPECT_TRUE(decoy->isSpawn);
    // Its bar is hung at a scale of one, so the anchor must make it a unit's width, not the whole field's.
    ASSERT_TRUE(decoy->hpBar);
    const Transform& bar = decoy->hpBar->object().Find("Hp")->transform();
    EXPECT_THAT(bar.size().x * bar.worldScale().x, testing::AllOf(testing::Ge(.4f), testing::Le(1.f)));
    EXPECT_EQ(near->_MustGoTarget.get(), decoy.get());
    EXPECT_FALSE(far->_MustGoTarget);
    const float gap = Distance(near->transform().position(), at);
    Seconds(2);
    EXPECT_LT(Distance(near->transform().position(), at), gap - 0.5f) << "the lured enemy walks to the decoy";
    // The damage is far above any hit points the decoy may have, so it dies from this single hit.
    if (diesEarly) decoy->GetHit(999999, nullptr);

    // By now 0.8 + 2 + 3 = 5.8 s have passed since the cast, so the five seconds are over in the
    // first pass as well.
    Seconds(3);
    EXPECT_TRUE(decoy->isDead());
    EXPECT_FALSE(near->_MustGoTarget) << (diesEarly ? "died early" : "");
    // Clearing the target is not enough. An enemy left in this status would go on walking towards
    // a decoy that is dead.
    EXPECT_NE(near->status, StatusType::ReadyWalkToTarget);
    // One unit was picked, so a counted death would end the battle at once. That is why the decoy
    // carries the isSpawn mark, and why it is missing from the losses too.
    EXPECT_FALSE(battle().ended()) << "a summoned unit's death loses no battle";
    EXPECT_TRUE(battle().lostMap.empty());
    Seconds(1.2f);
    EXPECT_FALSE(spell);
    EXPECT_FALSE(troop->isDead());
    Clear();
  }
}

TEST_F(SpellsTest, AVideoEndsTheCooldownAndAFailedOneLeavesItRunning) {
  using enum AdEvent;
  // Only the reward event ends the cooldown. A video closed early or one that failed to show
  // leaves the slot locked.
  const std::pair<std::vector<AdEvent>, bool> cases[] = {
      {{VideoOpened, VideoRewarded, VideoClosed}, true},
      {{VideoOpened, VideoClosed}, false},
      {{VideoShowFailed}, false},
  };
  for (const auto& [events, pays] : cases) {
    // The cast was 5 minutes ago, so 25 minutes of waiting are left and the slot is locked when it
    // is tapped.
    profile().magicCdStartTime = Now() - 5 * kTicksPerMinute;
    Build();
    scripted->advertising().videoEvents = events;
    Tap(SlotOnScreen());
    Frames(3);
    EXPECT_EQ(slot().locked, !pays);
    EXPECT_EQ(profile().magicCdStartTime == 0, pays);
    // Once the video has paid, the spell goes as far as the finger takes it.
    const Vec3 aim(2, 0, 2);
    const Ref<QN_MagicSkillBase> spell = DragSpell({OnScreen(aim)});
    // A paid slot disappears with the cast, while a locked one stays in the bar.
    EXPECT_EQ(slot().object().activeSelf(), !pays);
    EXPECT_EQ(static_cast<bool>(spell), pays);
    if (spell) {
      EXPECT_THAT(spell->transform().position(), IsNear(aim, 0.05f));
    }
    // The flags have to clear in every case, including those where the drag took no spell at all.
    Seconds(0.3f);
    EXPECT_FALSE(busy());
    EXPECT_FALSE(cameraHeld());
    Clear();
  }
}

TEST_F(SpellsTest, ADragWithoutABattleOrFromACoolingSlotAndATapOnAReadySlotDoNothing) {
  struct Case {
    std::string what;
    bool battle;
    Ticks castAgo;
  };
  const Case cases[] = {
      {"cooling down", true, 5 * kTicksPerMinute},
      {"on the home islands", false, 0},
  };
  for (const Case& c : cases) {
    // A castAgo of 0 stands for no cooldown. The second case therefore has a ready slot, and it is
    // the missing battle alone that stops the drag.
    profile().magicCdStartTime = c.castAgo ? Now() - c.castAgo : 0;
    Build(c.battle);
    slot().FillInfo(MagicEnum::FireBallMagic, false);
    scripted->advertising().videoEvents = {};
    DragSpell({OnScreen(Vec3(1, 0, 1))});
    EXPECT_FALSE(QN_MagicSkillBase::instance) << c.what;
    EXPECT_TRUE(slot().object().activeSelf()) << c.what;
    EXPECT_FALSE(busy()) << c.what;
    EXPECT_FALSE(cameraHeld()) << c.what;
    Clear();
  }
  // A tap on a ready slot asks for no video: none is watched.
  Build();
  Tap(SlotOnScreen());
  Frames(3);
  EXPECT_FALSE(slot().locked);
  EXPECT_THAT(scripted->analytics, testing::IsEmpty());
}

TEST_F(SpellsTest, TheMarkersHangUnderTheirTargetFirstAndTheHealMarkerWantsAHealer) {
  Build();
  battle().isPause = true;
  const Ref<KY_AStarBase> first = Put("Test/Enemy", Vec3(1, 0, 1));
  const Ref<KY_AStarBase> second = Put("Test/Building", Vec3(-3, 0, 2));
  for (const Ref<KY_AStarBase>& target : {first, second}) {
    ForceTarget::Create(*target);
    const Object& marker = ForceTarget::instance()->object();
    // The marker is a child of its target and sits at its origin, so it follows the unit without
    // any code of its own. It also goes when the unit's object is destroyed, so it has to be asked
    // for again afterwards.
    EXPECT_EQ(marker.parent(), Ref<Object>(target->object()));
    EXPECT_EQ(marker.siblingIndex(), 0);
    EXPECT_THAT(marker.transform().localPosition(), IsNear(Vec3(0)));
    EXPECT_TRUE(ForceTarget::_instance->animationHere->IsPlaying());
  }
  // Creating a marker for a second target must not leave the first one behind.
  EXPECT_EQ(world().FindAll<ForceTarget>().size(), 1u) << "there is one marker";

  HealTarget::Create(*first);
  // The request is dropped and not kept for later. Once the medic stands on the field, Create has
  // to be called again.
  EXPECT_FALSE(HealTarget::exists()) << "no healer, no heal marker";
  Put("Test/Medic", Vec3(-6, 0, -6));
  HealTarget::Create(*first);
  ASSERT_TRUE(HealTarget::exists());
  EXPECT_EQ(HealTarget::_instance->object().parent(), Ref<Object>(first->object()));
}

TEST_F(SpellsTest, TheMovableButtonKeepsToTheScreensEdgesAndPointsOffTheNearestOne) {
  Spawn(R"(
  object Canvas
    Canvas
    CanvasScaler
    object Button size=80,80
      MoveSkillButton refCanvas=Canvas snapObject=Arrow edgeTopRatio=60 edgeDownRatio=60 edgeLeftRatio=50 edgeRightRatio=50 snapRatio=40
      TouchArea
      object Arrow size=30,30)");
  Frames();
  const Ref<MoveSkillButton> button = world().sceneRoot().GetComponentInChildren<MoveSkillButton>();
  // The edge distances in the scene are canvas units, while touches are pixels. This ratio turns
  // one into the other, so the table holds at other screen sizes too.
  const float unit = button->scaleRatio;
  const Vec2 size = screen().size();
  struct Case {
    Vec2 to;
    Vec2 settles;
    std::optional<float> angle;
  };
  // The button snaps when it is less than 40 units from the line it may not cross. At 70 from the
  // left, with the line at 50, the gap is 20, so it settles at 50. Near a corner both lines pull
  // and the arrow points between them, as with 225. The top edge only holds the button back, at
  // 60, and shows no arrow.
  const Case cases[] = {
      {size / 2.0f + Vec2(60, 40), size / 2.0f + Vec2(60, 40), std::nullopt},
      {Vec2(70 * unit, size.y / 2), Vec2(50 * unit, size.y / 2), 180},
      {Vec2(size.x - 60 * unit, size.y / 2), Vec2(size.x - 50 * unit, size.y / 2), 0},
      {Vec2(size.x / 2, 80 * unit), Vec2(size.x / 2, 60 * unit), 270},
      {Vec2(70 * unit, 80 * unit), Vec2(50 * unit, 60 * unit), 225},
      {Vec2(size.x - 60 * unit, 80 * unit), Vec2(size.x - 50 * unit, 60 * unit), 315},
      {Vec2(size.x / 2, size.y - 10), Vec2(size.x / 2, size.y - 60 * unit), std::nullopt},
  };
  for (const Case& c : cases) {
    // The drag starts from where the case before left the button, so the position is read anew
    // each time.
    const Vec2 from = *ScreenPoint(button->object());
    Press(from);
    MoveTo(c.to, 6);
    EXPECT_TRUE(button->isDragging);
    Release();
    Frames(2);
    EXPECT_FALSE(button->isDragging);
    EXPECT_THAT(*ScreenPoint(button->object()), IsNear(c.settles, 1.5f)) << c.to.x << "," << c.to.y;
    EXPECT_EQ(button->snapObject->activeSelf(), c.angle.has_value());
    if (c.angle) {
      // The arrow's direction is compared and not its angle, since 270 and -90 degrees are the
      // same turn.
      const Vec3 pointing = button->snapObject->transform().localRotation() * Vec3(1, 0, 0);
      EXPECT_THAT(pointing,
                  IsNear(Vec3(std::cos(glm::radians(*c.angle)), std::sin(glm::radians(*c.angle)), 0), 1e-3f));
    }
  }
}

}  // namespace
