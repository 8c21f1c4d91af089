// The raid's templates: that everything a raid can field has one under its template key, with the shape that
// the battle code takes for granted.

#include "battle/field/field_pieces.h"
#include "battle/field/projectile.h"
#include "battle/units/battle_unit.h"
#include "data/tables/army_table.h"
#include "data/vocabulary/item_keys.h"
#include "engine/model/model.h"
#include "engine/navigation/nav_grid.h"
#include "engine/render/model_renderer.h"
#include "engine/scene/template.h"
#include "services/widgets/super_base.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

using enum ItemType;

enum class Kind { OwnTroop, Hero, Enemy, Building, Wall, Pile };

struct Case {
  Kind kind;
  int id;
  int level;
};

class BattleTemplatesTest : public EngineTest {
 protected:
  BattleTemplatesTest() { MountGameAssets(); }

  // Every unit of the army table at the levels it takes to a raid, the buildings that stand on enemy islands
  // at every level they have a look for, and every pile that loot can lie in.
  static std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const auto& [id, army] : StaticArmyData::armyMap) {
      if (ItemKeys::CheckIfHero(id)) cases.push_back({Kind::Hero, id, 1});
      if (ItemKeys::CheckIfWall(id)) cases.push_back({Kind::Wall, id, 1});
      const bool own = ItemKeys::CheckIfFriendlyUnit(id), enemy = id >= Warrior && id <= Bombard;
      for (int level = 1; level <= 3 && (own || enemy); ++level)
        cases.push_back({own ? Kind::OwnTroop : Kind::Enemy, id, level});
    }
    for (const auto& [id, levels] : {std::pair{Castle, 8},
                                     {Farm, 8},
                                     {Lumber, 8},
                                     {Barrack, 8},
                                     {Fort, 5},
                                     {Pier, 8},
                                     {MagicTower, 8}}) {
      for (int level = 1; level <= levels; ++level) cases.push_back({Kind::Building, id, level});
    }
    for (const auto& [id, levels] : {std::pair{CoinPack, 3}, {Wood, 8}, {Food, 8}, {Rock, 8}, {Soul, 8}}) {
      for (int level = 1; level <= levels; ++level) cases.push_back({Kind::Pile, id, level});
    }
    for (int id = Rod; id <= SteelPlane; ++id) cases.push_back({Kind::Pile, id, 1});
    for (int id = Hammer; id <= Scroll; ++id) {
      for (int level = 1; level <= 8; ++level) cases.push_back({Kind::Pile, id, level});
    }
    return cases;
  }

  static AttackType StyleOf(int id) {
    // The bomber dog holds the front, but fights with the bomb it throws.
    if (id == BomberDog) return AttackType::Shoot;
    switch (StaticArmyData::armyMap.at(id).attackType) {
      case AtkType::Melee:
      case AtkType::Tank: return AttackType::Melee;
      case AtkType::Shooter:
      case AtkType::Magic: return AttackType::Shoot;
      case AtkType::Healer: return AttackType::Heal;
      default: return AttackType::None;
    }
  }

  static Asset<Clip> ClipOf(const Animator& animator, std::string_view name) {
    for (const Asset<Clip>& clip : animator.clips) {
      if (clip->name == name) return clip;
    }
    for (const auto& layer : animator.machine()->layers) {
      for (const auto& state : layer.states) {
        if (state.clip && state.clip->name == name) return state.clip;
      }
    }
    return nullptr;
  }

  static bool StrikesIn(const Clip& clip) {
    return std::ranges::any_of(clip.events, [](const Clip::Event& event) {
      return !event.line.words.empty() && event.line.words[0] == "AnimationEvent_EnableAttack";
    });
  }
};

TEST_F(BattleTemplatesTest, EverythingARaidFieldsHasTheShapeTheBattleCodeTakesForGranted) {
  const Color player = *resources().FindColor("player"), enemy = *resources().FindColor("enemy");
  const float barWidth = LoadTemplate("Prefabs/HpBar_Player")->Find("Hp")->transform().size().x;
  int checked = 0;
  for (const auto& [kind, id, level] : Cases()) {
    const std::string path = Format("Battle/{}", ItemKeys::GeneratePrefabKey(id, level));
    SCOPED_TRACE(path);
    ASSERT_TRUE(resources().Has(Template::kKind, path));
    const Object& root = *resources().Load<Template>(path)->root;
    ++checked;

    if (kind == Kind::Pile) {
      const Ref<KY_BattleResources> pile = root.GetComponent<KY_BattleResources>();
      ASSERT_TRUE(pile);
      EXPECT_EQ(pile->myType, MyTypeEnum::EnemyRes);
      EXPECT_EQ(static_cast<int>(pile->res_type), id);
      EXPECT_EQ(pile->res_lv, level);
      EXPECT_EQ(root.layer, 10);
      // What flies to the ship is a child that carries the item's own look.
      ASSERT_TRUE(pile->objOnly && pile->objOnly.get() != &root);
      const Ref<ModelRenderer> loot = pile->objOnly->GetComponentInChildren<ModelRenderer>(Inactive::Include);
      ASSERT_TRUE(loot);
      EXPECT_EQ(loot->model(), resources().Load<Model>(
                                   Format("Models/Item/{}{}", NameOf(static_cast<ItemType>(id)), level)));
      EXPECT_TRUE(pile->tail);
      const Ref<BoxCollider> box = root.GetComponent<BoxCollider>();
      ASSERT_TRUE(box);
      EXPECT_THAT(box->size().x, testing::AllOf(testing::Ge(.7f), testing::Le(.9f)));
      continue;
    }

    const Ref<KY_AStarBase> unit = root.GetComponent<KY_AStarBase>();
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->myId, id);
    const bool figure = kind == Kind::OwnTroop || kind == Kind::Hero || kind == Kind::Enemy;
    const bool own = kind == Kind::OwnTroop || kind == Kind::Hero;
    EXPECT_EQ(root.layer, own ? 6 : 8);
    EXPECT_EQ(unit->isMainTarget, id == Castle);
    switch (kind) {
      case Kind::OwnTroop:
        EXPECT_TRUE(root.GetComponent<KY_Hero_Attack>());
        EXPECT_EQ(unit->myType, MyTypeEnum::MyArmy);
        EXPECT_EQ(unit->myStar, level);  // the death's bookkeeping reads a troop's level here
        EXPECT_EQ(unit->myLevel, 1);
        break;
      case Kind::Hero:
        EXPECT_TRUE(root.GetComponent<KY_Hero_Attack>());
        EXPECT_EQ(unit->myType, MyTypeEnum::MyHero);
        break;
      case Kind::Enemy:
        EXPECT_TRUE(root.GetComponent<KY_Enemy>());
        EXPECT_TRUE(root.GetComponent<KY_EnemyBattleItemHelper>());
        EXPECT_EQ(unit->myType, MyTypeEnum::Enemy);
        EXPECT_EQ(unit->myStar, level);
        break;
      case Kind::Building:
        EXPECT_EQ(unit->myType, MyTypeEnum::EnemyBuilding);
        EXPECT_EQ(unit->myStar, level);
        EXPECT_EQ(unit->myLevel, level);
        break;
      case Kind::Wall: {
        const Ref<KY_Wall> wall = root.GetComponent<KY_Wall>();
        ASSERT_TRUE(wall);
        ASSERT_TRUE(wall->LinkedWallRef);
        EXPECT_TRUE(wall->LinkedWallRef->GetComponent<SuperBase>());
        break;
      }
      case Kind::Pile: break;
    }

    // A tap must find a unit, and a wreck must stop blocking once its cut is switched off.
    if (figure) {
      const Ref<CapsuleCollider> capsule = root.GetComponent<CapsuleCollider>();
      ASSERT_TRUE(capsule);
      EXPECT_GE(capsule->radius(), .15f);
      const Ref<PathAgent> agent = root.GetComponent<PathAgent>();
      ASSERT_TRUE(agent);
      EXPECT_EQ(agent->maxSpeed, 0);
      EXPECT_FALSE(root.GetComponent<NavCut>());
    } else {
      const Ref<BoxCollider> box = root.GetComponent<BoxCollider>();
      ASSERT_TRUE(box);
      EXPECT_THAT(box->size().x, testing::AllOf(testing::Ge(.7f), testing::Le(.9f)));
      EXPECT_TRUE(root.GetComponent<NavCut>());
      EXPECT_FALSE(root.GetComponent<PathAgent>());
    }

    // The figure or building, which forwards the blow, and the machine that runs it.
    const Ref<Object> model = root.Find("Model");
    ASSERT_TRUE(model);
    const Ref<ModelRenderer> look = model->GetComponent<ModelRenderer>();
    ASSERT_TRUE(look && look->model());
    EXPECT_TRUE(model->GetComponent<KY_CharacterAnimatorSuper>());
    const Ref<Animator> animator = root.GetComponent<Animator>();
    ASSERT_TRUE(animator && animator->machine());
    EXPECT_EQ(animator->machine(),
              resources().Load<StateMachine>(figure ? "Machines/BattleUnit" : "Machines/BattleBuilding"));
    const Asset<Clip> strike = ClipOf(*animator, figure ? "Unit_Attack" : "Building_Fire");
    ASSERT_TRUE(strike);
    EXPECT_TRUE(strike->loop && StrikesIn(*strike)) << strike->name;

    // The bar hangs above the top of the figure or building, and is hung at a scale of one, so the anchor
    // gives it its width in the world.
    ASSERT_TRUE(unit->hpBarPoint);
    const Transform& anchor = unit->hpBarPoint->transform();
    const float top = look->model()->mesh.bounds.max.y * model->transform().localScale().y +
                      model->transform().localPosition().y;
    EXPECT_GT(anchor.localPosition().y, top);
    EXPECT_THAT(barWidth * anchor.localScale().x, testing::AllOf(testing::Ge(.4f), testing::Le(1.f)));

    // Shooters have a shot that flies, hits and leaves its impact; no one else has one.
    if (kind != Kind::Building) {
      EXPECT_EQ(unit->attackType, kind == Kind::Wall && StaticArmyData::armyMap.at(id).attack == 0
                                      ? AttackType::None
                                      : StyleOf(id));
    }
    EXPECT_EQ(static_cast<bool>(unit->bullet), unit->attackType == AttackType::Shoot);
    if (unit->bullet) {
      const Ref<ProjectileMover> shot = unit->bullet->GetComponent<ProjectileMover>();
      ASSERT_TRUE(shot);
      EXPECT_TRUE(shot->DestroyObj);
      const Ref<SphereCollider> trigger = unit->bullet->GetComponent<SphereCollider>();
      ASSERT_TRUE(trigger);
      EXPECT_TRUE(trigger->isTrigger);
    }

    // Sides are told apart by the stand under every figure.
    if (figure) {
      const Ref<Object> base = root.Find("Base");
      ASSERT_TRUE(base);
      const Ref<ModelRenderer> stand = base->GetComponent<ModelRenderer>();
      ASSERT_TRUE(stand);
      EXPECT_EQ(stand->model(), resources().Load<Model>("Models/Figure/Base"));
      EXPECT_EQ(stand->color, own ? player : enemy);
    }
  }
  EXPECT_EQ(checked, 19 * 3 * 2 + 6 + 5 + 53 + 3 + 4 * 8 + 11 + 4 * 8);
}

// Every unit sets these; a machine that lacks one logs an error on each frame that sets it.
TEST_F(BattleTemplatesTest, BothMachinesKnowEveryParameterTheUnitsSet) {
  using Type = StateMachine::ParameterType;
  for (const char* path : {"Machines/BattleUnit", "Machines/BattleBuilding"}) {
    SCOPED_TRACE(path);
    const Asset<StateMachine> machine = resources().Load<StateMachine>(path);
    for (const auto& [name, type] : {std::pair{"Idle", Type::Bool},
                                     {"Run", Type::Bool},
                                     {"Attack", Type::Bool},
                                     {"Dead", Type::Bool},
                                     {"GetHit", Type::Trigger},
                                     {"Jump", Type::Trigger},
                                     {"Landing", Type::Trigger},
                                     {"hp", Type::Int}}) {
      const int found = machine->FindParameter(name);
      ASSERT_GE(found, 0) << name;
      EXPECT_EQ(machine->parameters[found].type, type) << name;
    }
  }
}

}  // namespace
