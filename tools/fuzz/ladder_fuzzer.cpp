// The ranking ladder's file, read and then used as its screen uses it. As with the save, an input that does
// not begin as a stored file is taken as the text of one and sealed first.

#include "data/product_settings.h"
#include "fuzz/fuzz_run.h"
#include "meta/ranking/sim_ladder.h"
#include "services/clock/game_clock.h"

using namespace engine;

namespace {

const std::string kFile(SimLadder::kFileName);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzRun run;
  const std::string bytes = SealedFileBytes(AsText(data, size), kFile, ProductSettings::kRankingPassword);
  run.files().WriteAndSync(kFile, bytes);

  SimLadder::Ladder ladder = SimLadder::LoadData();
  const bool refused = !run.files().Read(kFile) || *run.files().Read(kFile) != bytes;
  if (refused && run.files().Read(kFile + ".unreadable-1") != bytes)
    Defect("a refused ladder was not kept aside whole");
  if (std::ranges::count_if(ladder, SimLadder::IsPlayer) != 1 || ladder.size() < 2)
    Defect("the ladder in use lacks the player or an opponent");

  const Ticks now = QN_TimeUtils::GetTimeNow();
  for (const Ticks later : {now, now + SimLadder::kSeason, kLastTick}) {
    SimLadder::GrowSimPlayers(ladder, later);
    SimLadder::SortByScore(ladder);
    SimLadder::AssignRanks(ladder, later);
    for (const SimRankingClass& entry : ladder) {
      SimLadder::MarkOf(entry);
      SimLadder::FlagSprite(entry.iconId);
    }
  }
  SimLadder::SaveData(ladder);
  if (SimLadder::LoadData() != ladder) Defect("the ladder did not come back from its own save");
  return 0;
}
