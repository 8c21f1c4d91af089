/*
 * Keeps each preference in the host's store under its enumerator's name, so renaming an enumerator
 * would leave the value stored before out of reach.
 */
#include "data/profile/player_pref.h"

#include "engine/host/host.h"

using namespace engine;
using enum QN_PlayerPType;

LanguageType QN_PlayerPref::GetLanguage() {
  return static_cast<LanguageType>(host().preferences().Get(NameOf(PP_Language), LanguageType::NoSetting));
}

void QN_PlayerPref::SetLanguage(LanguageType language) {
  host().preferences().Set(NameOf(PP_Language), language);
}

bool QN_PlayerPref::GetScreenRotateOn() { return host().preferences().Get(NameOf(PP_ScreenRotate)) > 0; }

void QN_PlayerPref::SetScreenRotateOn(bool on) { host().preferences().Set(NameOf(PP_ScreenRotate), on); }
