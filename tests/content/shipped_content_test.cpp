// The content check, on the assets that ship.

#include <fstream>
#include <regex>
#include <set>

#include "engine/content_check.h"
#include "engine/host/assets_folder.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::IsEmpty;

// The constructor mounts the assets before a test body runs, so resources() already lists them
// when the checks begin.
class ShippedContentTest : public EngineTest {
 protected:
  ShippedContentTest() { MountGameAssets(); }
};

TEST_F(ShippedContentTest, EveryResourceLoadsAndEveryComponentFindsWhatItNames) {
  EXPECT_THAT(CheckContent(), IsEmpty());
}

// Paths that code puts together at run time are covered by the tests of that code.
TEST_F(ShippedContentTest, EveryPathThatTheCodeSpellsOutExists) {
  struct Use {
    std::string_view hint;  // spares most lines the pattern
    // Group 1 must be the path, since the loop adds it to the folder.
    std::regex pattern;
    std::string folder;
  };
  // A call PlayEffectSound("UI/Tap") gives "Sound/UI/Tap". The lookahead in the first pattern
  // passes over a literal followed by " +", which is only the start of a path.
  const Use uses[] = {
      {"/",
       std::regex(
           R"re("((?:Prefabs|DragItem|Battle|Particle|Flying|Icons|Sprite|Sound|Host)/[\w/]*\w)"(?! \+))re"),
       ""},
      {"Sound(", std::regex(R"re(PlayEffectSound\("([\w/]+)"[,)])re"), "Sound/"},
      {"Play(", std::regex(R"re(\bPlay\("(\w+)"\))re"), "Clips/"},
  };
  std::set<std::string> paths;
  for (const Resources::Entry& entry : resources().List()) paths.insert(entry.path);

  int found = 0;
  const auto sources = std::filesystem::canonical(AssetsFolder()).parent_path() / "src";
  for (const auto& file : std::filesystem::recursive_directory_iterator(sources)) {
    std::ifstream in(file.path());
    for (std::string line; file.is_regular_file() && std::getline(in, line);) {
      // Cuts off a trailing comment, so that a path named there is not checked. Without one, find
      // gives npos and substr keeps the whole line.
      line = line.substr(0, line.find("// "));
      for (const Use& use : uses) {
        if (line.find('"') == std::string::npos || line.find(use.hint) == std::string::npos) continue;
        for (std::sregex_iterator match(line.begin(), line.end(), use.pattern), end; match != end; ++match) {
          ++found;
          EXPECT_TRUE(paths.contains(use.folder + match->str(1)))
              << file.path() << " names " << match->str(1);
        }
      }
    }
  }
  // With no source read or no pattern matching, the loops would pass without having checked a
  // single path.
  EXPECT_GT(found, 0);
}

}  // namespace
}  // namespace engine
