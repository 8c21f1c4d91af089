/*
 * Builds the story table once at start-up and works out who speaks a line when it is asked for.
 * The number of speakers in a row sets its number of lines, so the two cannot drift apart. A row
 * may hold a placeholder instead of a speaker, which is resolved against the saved profile on each
 * call.
 */
#include "data/tables/dialog_table.h"

#include "data/save/save_data_manager.h"

using enum StoryKey;

namespace {

constexpr int kHero = DialogDetail::kFirstHero;

DialogDetail Story(StoryKey key, std::vector<int> speakers) {
  // The index of the last line, not the count: three speakers give 2, so hasFinishDialog turns
  // true at step 3. It is taken before the list is moved away below.
  const int lastLine = static_cast<int>(speakers.size()) - 1;
  return {key, lastLine, std::move(speakers)};
}

}  // namespace

// clang-format off
const Table<DialogDetail> StaticDialogData::storyMap = KeyedBy(&DialogDetail::storyKey, {
  Story(StartSummon,           {ItemType::ArcherFox, ItemType::MagicianCat, ItemType::ArcherFox}),
  Story(StoryBeing,            {kHero, kHero}),
  Story(TeachDragAndMerge,     {kHero, kHero}),
  Story(TeachBuildCastle,      {kHero, kHero}),
  Story(TeachBuildFarm,        {kHero, kHero}),
  Story(TeachUseButtonDropBox, {kHero, kHero}),
  Story(TeachBuildBattleShip,  {kHero, kHero}),
  Story(TeachBuildArmy,        {kHero, kHero, kHero}),
  Story(TeachUpgradeArmy,      {kHero}),
  Story(TeachRaidNow,          {kHero, kHero}),
  Story(TeachUpgradeHero,      {kHero, kHero, kHero}),
  Story(FinishTutorial,        {kHero, kHero, kHero}),
  Story(FinishFarming,         {kHero, kHero, kHero}),
  Story(IntroduceCave,         {kHero, kHero}),
  Story(SeeTreasureBox,        {kHero, kHero}),
  Story(FoundTreasureBox,      {kHero, kHero}),
  Story(MagicRelicAppear,      {kHero, kHero, kHero}),
  Story(KilledFirstBoss,       {kHero, kHero}),
  Story(IntroFortDefend,       {kHero, kHero, kHero}),
  Story(IntroFirstHeroItem,    {kHero, kHero}),
});
// clang-format on

int DialogDetail::GetSpeakerId(int subStep) const {
  const int speaker = speechStream.at(subStep);
  // The table is filled before main() runs, so the player's choice can only be read here.
  return speaker == kFirstHero ? SaveDataManager::GetProfile().initialCharacter : speaker;
}
