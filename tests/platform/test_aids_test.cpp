/*
 * Checks that a test aid steps through its two template lists side by side, and that another lists
 * texts by their numbers, with the game's texts loaded first.
 */
#include "platform/kit/test_aids.h"

#include "services/texts/game_language_manager.h"
#include "support/engine_test.h"

namespace {

using namespace engine;

using TestAidsTest = EngineTest;

TEST_F(TestAidsTest, TemplatesCycleBesideAShorterListAndTextsAreListed) {
  MountGameAssets();
  GameLanguageManager::InitText();
  AddContent("for n in 0..2\n  template Test/T{n} tag=t{n}");
  const Ref<Object> root = Spawn(R"(
  SuperQuickTest parentFolder=A parentFolderB=B prefab=@Test/T0,@Test/T1,@Test/T2 prefabB=@Test/T2
  Label
  SuperTextTest textHere=. textNumber=137,144
  object A
  object B)");
  std::string seen;
  Seconds(0.1f);
  // Samples fall at 0.1, 0.4, 0.7 and 1.0 seconds. The three templates come round again at the
  // fourth, while the one-entry list keeps showing t2.
  for (int step = 0; step < 4; ++step, Seconds(0.3f)) {
    for (const auto& folder : root->children()) {
      for (const auto& shown : folder->children()) seen += shown->tag;
    }
    seen += ' ';
  }
  EXPECT_EQ(seen, "t0t2 t1t2 t2t2 t0t2 ");
  EXPECT_EQ(root->GetComponent<Label>()->text(),
            '\n' + GameLanguageManager::GetText(137) + '\n' + GameLanguageManager::GetText(144));
}

}  // namespace
