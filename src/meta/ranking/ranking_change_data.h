// The popup over the ladder in which the player types the name that the ladder and the duel show and picks
// one of the 22 flags. Confirming keeps both in the saved game and in the player's own ladder record.
#pragma once

#include "data/vocabulary/enums.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/image.h"
#include "engine/ui/text_field.h"

class QN_SimRankingCellView;

// One flag to pick.
class KY_CountryFlagIcon : public engine::Component {
 public:
  static void Describe(engine::Type<KY_CountryFlagIcon>& type);

  void FillInfo(AllCountryEnum _country);
  void OnClickMe();
  void SetSelected(bool shown);

  engine::Ref<engine::Image> icon;
  AllCountryEnum country = AllCountryEnum::Icon_Flag_world;
  engine::Ref<engine::Object> selected;
};

class KY_RankingChangeData : public engine::Component {
 public:
  static void Describe(engine::Type<KY_RankingChangeData>& type);
  void OnDestroy() override;

  // The open popup, made from its template when there is none.
  static engine::Ref<KY_RankingChangeData> instance();
  void Setup();
  void Select(KY_CountryFlagIcon& flag);

  void OnClickConfirm();
  void OnClickExit() { BackPage(); }
  void BackPage();

  static inline engine::Ref<KY_RankingChangeData> _instance;

  engine::Ref<engine::ClipPlayer> anim;
  engine::Ref<QN_SimRankingCellView> myBar;
  engine::Ref<KY_CountryFlagIcon> flagIconRef;  // hidden; the flags are made from it, beside it
  engine::Ref<engine::TextField> NameInput;
  engine::Ref<KY_CountryFlagIcon> currentSelected;

 private:
  bool closing_ = false;
};
