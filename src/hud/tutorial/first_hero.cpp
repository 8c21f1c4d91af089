/*
 * Gives the player the first hero through either of two popups, which end in the same two static
 * steps: PlaceFirstHero puts the hero on the board and saves, then GoOnWithTheTutorial schedules
 * the lessons. The free draw goes through the chest reveal, so its hero is placed only when the
 * reveal closes, while the choice places it on confirming. Both write the hero to the profile's
 * initialCharacter before placing it. Each popup has a flag that lets it finish only once, because
 * it lives on while its closing clip plays.
 */
#include "hud/tutorial/first_hero.h"

#include "board/effects/map_effects.h"
#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "buildings/heroes/hero_details.h"
#include "data/profile/user_profile.h"
#include "data/save/save_data_manager.h"
#include "data/tables/army_table.h"
#include "data/vocabulary/records.h"
#include "engine/animation/tween.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "hud/overlay/open_over_hud.h"
#include "hud/overlay/overlay_game_ui.h"
#include "hud/tutorial/tutor_manager.h"
#include "meta/draws/buy_chest.h"
#include "meta/draws/draw_somethings.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

constexpr float kCloseSeconds = 0.35f;

void PlaySound(std::string_view sound, float volume) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(sound, volume);
}

void PlayClip(const Ref<ClipPlayer>& player, std::string_view clip) {
  if (player) player->Play(clip);
}

// The object outlives this call by 0.35 seconds to let the clip play, so clicks can still arrive
// and the callers must have set their flags first.
void Leave(Component& popup, const Ref<ClipPlayer>& player) {
  PlayClip(player, "UI_Scale_FadeOut_1");
  DestroyAfter(&popup.object(), kCloseSeconds);
}

}  // namespace

void GX_FreeFirstDraw::Describe(Type<GX_FreeFirstDraw>& type) {
  type.Field("animations", &GX_FreeFirstDraw::animations)
      .Operation("OnClickDraw", &GX_FreeFirstDraw::OnClickDraw);
}

Ref<GX_FreeFirstDraw> GX_FreeFirstDraw::InitAndPlay() {
  const Ref<GX_FreeFirstDraw> popup = OpenOverHud<GX_FreeFirstDraw>("Prefabs/GX_FreeFirstDraw");
  popup->Show();
  return popup;
}

void GX_FreeFirstDraw::Show() { PlayClip(animations, "Show_ChooseCharacter"); }

// 499 still gives the first hero and 500 the second, so each has 500 of the 1000 rolls.
int GX_FreeFirstDraw::HeroForRoll(int roll) {
  return roll <= 499 ? KY_DrawSomethings::kFirstHero : KY_DrawSomethings::kSecondHero;
}

void GX_FreeFirstDraw::OnClickDraw() {
  // The flag is never reset, so a second click cannot draw another hero or replace the reveal's
  // callback.
  if (std::exchange(isClick, true)) return;
  if (!KY_BuyChest::instance) KY_BuyChest::instance = KY_BuyChest::Open("Prefabs/KY_BuyChest");
  const int hero = HeroForRoll(sharedRandom().Range(0, 1000));
  // Stored before the reveal opens, because the closing callback reads the hero back from here.
  SaveDataManager::GetProfile().initialCharacter = hero;

  KY_BuyChest& reveal = *KY_BuyChest::instance;
  reveal.GetData({PairValue(hero, 1)});
  reveal.SetupSuper1();
  reveal.SetFromMasterShop();
  // A draw again on the reveal may have changed the hero; the one drawn last is the first hero.
  reveal.closeCb = [hero] {
    // The profile has the last word; the hero captured at the click serves only when the field is
    // 0.
    const int drawn = SaveDataManager::GetProfile().initialCharacter;
    PlaceFirstHero(drawn != 0 ? drawn : hero);
    GoOnWithTheTutorial();
  };
  // The popup is destroyed 0.35 seconds from now, while the reveal may stay open longer. The
  // callback above therefore captures only the hero's number and calls static methods.
  Leave(*this, animations);
}

void GX_FreeFirstDraw::PlaceFirstHero(int hero) {
  const Vector2Int tile = GameParameters::Character_Start_Position;
  const Ref<IslandBlock> island = DragBlockManager::GetIslandByPosition(tile.x, tile.z);
  GameArmyHelper::AddHeroOrBuilding(hero, island.get(), true);
  UserProfile::UpdateIntroStepDirect(1);
  // Saved last, so that the new step and the initialCharacter set by the callers are stored
  // together.
  SaveDataManager::SaveUserProfile_Locally();
}

void GX_FreeFirstDraw::GoOnWithTheTutorial() {
  // The lessons that follow hide what they need; until then the player keeps the HUD.
  if (const Ref<OverlayGameUI> hud = OverlayGameUI::Instance) hud->ResumeAllUI(false);
  // Tied to no object: the popup that led here is destroyed after 0.35 seconds, well before these
  // 1.5 seconds are over.
  DelayedCall(kTutorialDelay, [] { GX_TutorManager::RunNextTutorial(); });
  PlaySound("UI/MilestoneGood", 0.5f);
}

// The choice between the two heroes

void GX_ChooseCharacter::Describe(Type<GX_ChooseCharacter>& type) {
  type.Field("animations", &GX_ChooseCharacter::animations)
      .Field("armyLabel", &GX_ChooseCharacter::armyLabel)
      .Field("buttons", &GX_ChooseCharacter::buttons)
      .Operation("OnClickCharacter", &GX_ChooseCharacter::OnClickCharacter)
      .Operation("OnConfirmCharacter", &GX_ChooseCharacter::OnConfirmCharacter)
      .Operation("OnClickCancel", &GX_ChooseCharacter::OnClickCancel);
}

Ref<GX_ChooseCharacter> GX_ChooseCharacter::InitAndPlay() {
  const Ref<GX_ChooseCharacter> popup = OpenOverHud<GX_ChooseCharacter>("Prefabs/GX_ChooseCharacter");
  PlayClip(popup->animations, "Show_ChooseCharacter");
  return popup;
}

// Picking is only a preview: the profile stays untouched until OnConfirmCharacter. selectedPage
// refuses a second pick until OnClickCancel clears it.
void GX_ChooseCharacter::OnClickCharacter(int value) {
  if (selectedPage || done_) return;
  selectedPage = true;
  choice = value;
  const int unit = value == 2 ? KY_DrawSomethings::kSecondHero : KY_DrawSomethings::kFirstHero;
  PlayClip(animations, value == 2 ? "Choose_King_Show" : "Choose_Prince_Show");
  if (const GameArmy* army = StaticArmyData::armyMap.Find(unit); army && armyLabel)
    armyLabel->FillData(1, *army);
  PlaySound("Tune_Water", 1);
  for (const Ref<Object>& button : buttons)
    if (button) button->SetActive(false);
}

// choice still holds the last pick, which selects the matching closing clip. After a confirmation
// done_ blocks this, so the buttons do not come back while the popup leaves.
void GX_ChooseCharacter::OnClickCancel() {
  if (!selectedPage || done_) return;
  PlayClip(animations, choice == 2 ? "Cancel_King_Show" : "Cancel_Prince_Show");
  selectedPage = false;
  PlaySound("Map/Touch_Mushroom_Small", 1);
  for (const Ref<Object>& button : buttons)
    if (button) button->SetActive(true);
}

void GX_ChooseCharacter::OnConfirmCharacter() {
  // The order of the tests matters: done_ is set only when a hero is selected, so a confirmation
  // without a pick leaves the popup usable.
  if (!selectedPage || std::exchange(done_, true)) return;
  const int hero = choice == 1 ? KY_DrawSomethings::kFirstHero : KY_DrawSomethings::kSecondHero;
  // Must come before PlaceFirstHero, which saves the profile.
  SaveDataManager::GetProfile().initialCharacter = hero;
  GX_FreeFirstDraw::PlaceFirstHero(hero);
  Leave(*this, animations);
  GX_FreeFirstDraw::GoOnWithTheTutorial();
}
