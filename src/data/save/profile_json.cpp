/*
 * Converts a profile to and from JSON, handing both directions to MyJsonConverter so that they
 * follow the same field rules.
 */
#include "data/save/profile_json.h"

#include "data/save/json_converter.h"

engine::Json ProfileToJson(const UserProfile& profile) { return MyJsonConverter::ClassToJson(profile); }

UserProfile ProfileFromJson(const engine::Json& json, UserProfile base) {
  MyJsonConverter::JsonToClass(base, json);
  return base;
}
