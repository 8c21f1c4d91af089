// The figures of the units, which the board and the battle find by the unit's name, and their pictures.

#include "data/tables/army_table.h"
#include "data/vocabulary/item_keys.h"
#include "engine/model/model.h"
#include "services/images/image_manager.h"
#include "support/engine_test.h"

namespace {

using namespace engine;

class FiguresTest : public EngineTest {
 protected:
  FiguresTest() { MountGameAssets(); }

  // The villager, each friendly unit at its three levels, and each hero, as a key of the unit and as the key
  // of its template.
  template <class Visit>
  static void ForEachUnit(Visit visit) {
    visit(ItemType::Villager, 1, "Villager1");
    for (const auto& [id, army] : StaticArmyData::armyMap) {
      const std::string name = NameOf(static_cast<ItemType>(id));
      if (ItemKeys::CheckIfHero(id)) visit(id, 1, name);
      if (!ItemKeys::CheckIfFriendlyUnit(id)) continue;
      for (int level = 1; level <= 3; ++level) visit(id, level, name + std::to_string(level));
    }
  }
};

TEST_F(FiguresTest, EveryUnitHasAFigureWithTheLimbsThatClipsMove) {
  int figures = 0;
  const auto expectLimbs = [&](const std::string& name) {
    ++figures;
    const std::string path = "Models/Figure/" + name;
    ASSERT_TRUE(resources().Has(Model::kKind, path)) << path;
    const Asset<Model> model = resources().Load<Model>(path);
    for (const char* limb : {"LeftLeg", "RightLeg", "Body", "LeftArm", "RightArm", "Head"}) {
      EXPECT_GE(model->FindLimb(limb), 0) << path << " has no " << limb;
    }
  };
  ForEachUnit([&](int, int, const std::string& name) { expectLimbs(name); });
  // The enemy's troops are met only in battle, where the same clips move them.
  for (const auto& [id, army] : StaticArmyData::armyMap) {
    if (id < ItemType::Warrior || id > ItemType::Bombard) continue;
    for (int level = 1; level <= 3; ++level) {
      expectLimbs(NameOf(static_cast<ItemType>(id)) + std::to_string(level));
    }
  }
  EXPECT_EQ(figures, 1 + 19 * 3 + 6 + 19 * 3);
  EXPECT_TRUE(resources().Has(Model::kKind, "Models/Figure/Base"));
}

TEST_F(FiguresTest, EveryUnitHasAPictureByItsKeyAndByTheKeyOfEachTemplate) {
  ForEachUnit([](int id, int level, const std::string& name) {
    if (level == 1) {
      EXPECT_TRUE(QN_ImageManager::GetItemImage(id)) << name;
    }
    EXPECT_TRUE(QN_ImageManager::GetItemImage(ItemKeys::GeneratePrefabKey(id, level))) << name;
  });
}

}  // namespace
