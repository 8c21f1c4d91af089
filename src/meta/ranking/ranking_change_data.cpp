/*
 * Lets the player choose a name and a country flag, and changes the profile only on confirmation.
 * Setup lays out one cell per country from a hidden model; a tapped cell finds the popup through
 * the static reference and passes itself to Select, which marks it and previews the flag on the
 * player's bar. Confirming writes both choices to the profile and its ranking entry, saves,
 * updates the island flag and the ladder if they exist, and closes.
 */
#include "meta/ranking/ranking_change_data.h"

#include "board/islands/island_sets.h"
#include "data/save/save_data_manager.h"
#include "engine/animation/tween.h"
#include "engine/scene/world.h"
#include "hud/overlay/open_over_hud.h"
#include "meta/ranking/sim_ranking.h"
#include "services/sound/sound_handler.h"

using namespace engine;

namespace {

constexpr std::string_view kTemplate = "Prefabs/KY_RankingChangeData";
constexpr std::string_view kCloseClip = "PopupItem_Off";
constexpr float kCloseSeconds = 0.5f;

UserProfile& Profile() { return SaveDataManager::GetProfile(); }

void PlaySound(std::string_view sound) {
  if (SoundHandler::instance) SoundHandler::instance->PlayEffectSound(sound, 1);
}

}  // namespace

// A flag

void KY_CountryFlagIcon::Describe(Type<KY_CountryFlagIcon>& type) {
  type.Field("icon", &KY_CountryFlagIcon::icon)
      .Field("country", &KY_CountryFlagIcon::country)
      .Field("selected", &KY_CountryFlagIcon::selected)
      .Operation("OnClickMe", &KY_CountryFlagIcon::OnClickMe);
}

void KY_CountryFlagIcon::FillInfo(AllCountryEnum _country) {
  country = _country;
  if (icon) icon->sprite = SimLadder::FlagSprite(country);
  // Each cell starts unmarked, whatever state the model was copied in.
  SetSelected(false);
}

void KY_CountryFlagIcon::OnClickMe() {
  // BackPage clears the reference at once, so a tap during the fade finds no popup and does
  // nothing.
  if (const Ref<KY_RankingChangeData> popup = KY_RankingChangeData::_instance) popup->Select(*this);
}

void KY_CountryFlagIcon::SetSelected(bool shown) {
  if (selected) selected->SetActive(shown);
}

// The popup

void KY_RankingChangeData::Describe(Type<KY_RankingChangeData>& type) {
  type.Field("anim", &KY_RankingChangeData::anim)
      .Field("myBar", &KY_RankingChangeData::myBar)
      .Field("flagIconRef", &KY_RankingChangeData::flagIconRef)
      .Field("NameInput", &KY_RankingChangeData::NameInput)
      .Operation("OnClickConfirm", &KY_RankingChangeData::OnClickConfirm)
      .Operation("OnClickExit", &KY_RankingChangeData::OnClickExit);
}

void KY_RankingChangeData::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

Ref<KY_RankingChangeData> KY_RankingChangeData::instance() {
  if (!_instance) _instance = OpenOverHud<KY_RankingChangeData>(kTemplate);
  return _instance;
}

void KY_RankingChangeData::Setup() {
  if (myBar) myBar->FillInfo(Profile().mySimRanking);
  if (NameInput) NameInput->SetText(Profile().playerName);
  if (!flagIconRef) return;
  Object& model = flagIconRef->object();
  model.SetActive(false);
  // A second Setup lays out the same flags again.
  for (const auto& made : model.parent()->children()) {
    // Removes everything beside the model, so its parent must hold nothing but flags.
    if (made.get() != &model) Destroy(made.get());
  }
  for (const auto& [name, country] : NamesOf(AllCountryEnum{})) {
    const Ref<Object> cell = Instantiate(model, model.parent());
    cell->name = name;
    cell->transform().SetLocalScale(Vec3(1));
    // Used without a check: the model must carry this component. The cell is filled before it is
    // turned on.
    cell->GetComponent<KY_CountryFlagIcon>()->FillInfo(country);
    cell->SetActive(true);
  }
  PlaySound("Touch_Popup");
}

void KY_RankingChangeData::Select(KY_CountryFlagIcon& flag) {
  if (closing_) return;
  // The old mark goes before the new one is set; in the other order, tapping the chosen flag again
  // would leave it unmarked.
  if (currentSelected) currentSelected->SetSelected(false);
  currentSelected = &flag;
  flag.SetSelected(true);
  if (myBar) myBar->ShowFlag(flag.country);
  PlaySound("UI_Click");
}

void KY_RankingChangeData::OnClickConfirm() {
  if (closing_) return;
  UserProfile& profile = Profile();
  if (NameInput) profile.playerName = NameInput->text();
  // With no flag tapped, the former country stays.
  if (currentSelected) profile.iconId = currentSelected->country;
  // The ranking entry has its own copy of flag and name, which must be updated before the save and
  // before the ladder redraws.
  profile.mySimRanking.iconId = profile.iconId;
  profile.mySimRanking.name = profile.playerName;
  SaveDataManager::SaveUserProfile_Locally();
  // The home island's flag carries the name too, and must not go on showing the old one.
  if (const Ref<MyIslandFlag> flag = MyIslandFlag::instance) flag->SetName(profile.playerName);
  if (const Ref<QN_SimRanking> ladder = QN_SimRanking::_instance) {
    ladder->Wakeup();
    ladder->DrawMyCell();
  }
  BackPage();
}

void KY_RankingChangeData::BackPage() {
  if (std::exchange(closing_, true)) return;
  if (NameInput) NameInput->EndEditing();
  if (anim) anim->Play(kCloseClip);
  PlaySound("Touch_Cancel");
  DestroyAfter(&object(), kCloseSeconds);
  // Cleared now and not in OnDestroy, so that instance() opens a new popup even during the fade.
  if (_instance.get() == this) _instance = nullptr;
}
