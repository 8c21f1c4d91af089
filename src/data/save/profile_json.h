// The profile in its saved form.
#pragma once

#include "data/profile/user_profile.h"
#include "engine/core/json.h"

engine::Json ProfileToJson(const UserProfile& profile);
// The members of `json` replace those of `base`. Throws engine::JsonError, naming the field that is wrong.
UserProfile ProfileFromJson(const engine::Json& json, UserProfile base = {});
