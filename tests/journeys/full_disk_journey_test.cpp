// A data folder that takes no more writes, as on a full disk or a folder made read-only under the game.

#include "data/save/save_data_manager.h"
#include "journeys/home_board.h"
#include "support/failing_files.h"
#include "support/journey_test.h"

namespace {

using namespace engine;
using testing::Contains;
using testing::HasSubstr;

const std::string kFile(SaveDataManager::kFileName);

// Past the first lessons, with two pieces of wood that merge.
constexpr const char* kTwoWoods = R"({
  "introStep": 13, "unlockedTiles": 70,
  "itemStatusMap": {"801": {"itemId": 801, "level": 4}},
  "gridMap": {"10050998": 8011, "10031000": 10031, "10041000": 10031}})";

class FullDiskJourneyTest : public JourneyTest {
 protected:
  FullDiskJourneyTest() {
    options.files = [this](const std::filesystem::path& folder) {
      auto files = std::make_unique<FailingFiles>(folder);
      disk = files.get();
      return files;
    };
  }

  Pilot::Options options{.profile = Json::Parse(kTwoWoods)};
  FailingFiles* disk = nullptr;
};

TEST_F(FullDiskJourneyTest, PlayGoesOnTheOldSaveStaysWholeAndTheGameIsSavedOnceWritesWorkAgain) {
  Start(options);
  const std::optional<std::string> saved = disk->Read(kFile);
  ASSERT_TRUE(saved);
  const std::map<int, int> before = home_board::Seen(*pilot);

  std::vector<std::string> warnings;
  SetLogSink([&](LogLevel level, std::string_view message) {
    if (level == LogLevel::Warning) warnings.emplace_back(message);
  });
  disk->failEverything = true;
  ASSERT_EQ(pilot->Execute("drag 3 0 4 0").at("ok"), Json(true));
  pilot->Wait(5);
  const std::map<int, int> merged = home_board::Seen(*pilot);
  EXPECT_NE(merged, before) << "the merge is made";
  EXPECT_THAT(warnings, Contains(HasSubstr(kFile + " was not saved")));
  SetLogSink({});
  disk->failEverything = false;
  EXPECT_EQ(disk->Read(kFile), saved);

  // The game is killed once the disk takes writes again, with no chance to save at the end.
  pilot->Wait(4);
  pilot.reset();
  options.profile.reset();
  Start(options);
  EXPECT_EQ(home_board::Seen(*pilot), merged);
}

}  // namespace
