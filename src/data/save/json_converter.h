// Turns saved records, and lists and maps of them, into JSON and back.
#pragma once

#include <algorithm>
#include <span>

#include "data/save/saved_fields.h"
#include "engine/core/json.h"

template <class T>
concept SavedRecord = !std::is_null_pointer_v<decltype(kSavedFields<T>)>;

// Integers and enumerations are written as numbers; 64-bit integers and floats as strings of their digits.
// Reading takes a number in either form, leaves the default where a value is missing or null, ignores unknown
// members, and throws engine::JsonError for anything else. The target is then partly filled.
class MyJsonConverter {
  using Json = engine::Json;

 public:
  // With `only`, just the fields that it names.
  template <SavedRecord Record>
  static Json ClassToJson(const Record& record, std::span<const std::string_view> only = {}) {
    Json::Object members;
    ForEachField<Record>([&](const auto& field) {
      if (!only.empty() && std::ranges::find(only, field.name) == only.end()) return;
      members.emplace_back(field.name, ValueToJson(record.*field.member));
    });
    return members;
  }

  template <class Map>
  static Json DictionaryToJson(const Map& map) {
    Json::Object members;
    members.reserve(map.size());
    for (const auto& [key, value] : map) members.emplace_back(TextOf(key), ValueToJson(value));
    return members;
  }

  template <class List>
  static Json ListToJsonArray(const List& list) {
    Json::Array items;
    for (const auto& item : list) items.push_back(ValueToJson(item));
    return items;
  }

  // Leaves out the elements that are empty optionals.
  template <class List>
  static Json ArrToJsonArray(const List& list) {
    Json items = ListToJsonArray(list);
    std::erase(items.array(), Json());
    return items;
  }

  // Adds one value to an object, or appends it to an array.
  template <class T>
  static void ObsecuredFieldToJson(Json& object, std::string_view key, const T& value) {
    object[key] = ValueToJson(value);
  }
  template <class T>
  static void ObsecuredFieldToJson(Json& array, const T& value) {
    if (Json item = ValueToJson(value); !item.isNull()) array.Add(std::move(item));
  }

  // "key#value;" for each entry.
  template <class Map>
  static std::string DictionaryToString(const Map& map) {
    std::string text;
    for (const auto& [key, value] : map) text += TextOf(key) + "#" + TextOf(value) + ";";
    return text;
  }

  template <SavedRecord Record>
  static void JsonToClass(Record& record, const Json& json) {
    if (json.kind() != Json::Kind::Object) throw engine::JsonError("expected an object");
    ForEachField<Record>([&]<class Value>(const SavedField<Record, Value>& field) {
      const Json* member = json.Find(field.name);
      if (!member || member->isNull()) return;
      try {
        record.*field.member = ToTargetType<Value>(*member);
      } catch (const engine::JsonError& error) {
        throw engine::JsonError(engine::Format("{}: {}", field.name, error.what()));
      }
    });
  }

  // These two add to what the container holds.
  template <class Map>
  static void JsonToDictionary(Map& map, const Json& json) {
    if (json.isNull() || json == Json(Json::Array{})) return;
    for (const auto& [key, value] : json.object()) {
      map[ToTargetType<typename Map::key_type>(key)] = ToTargetType<typename Map::mapped_type>(value);
    }
  }
  template <class T>
  static void JsonToList(std::vector<T>& list, const Json& json) {
    if (json.isNull()) return;
    for (const Json& item : json.array()) list.push_back(ToTargetType<T>(item));
  }

  // Sets the elements that the JSON array has a value for.
  template <class Array>
  static void JsonToArray(Array& array, const Json& json) {
    const Json::Array& items = json.array();
    if (items.size() > array.size()) throw engine::JsonError("the array is too long");
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!items[i].isNull()) array[i] = ToTargetType<typename Array::value_type>(items[i]);
    }
  }

  template <class T>
  static T ToTargetType(const Json& json) {
    T value{};
    if (json.isNull()) return value;
    if constexpr (SavedRecord<T>) {
      JsonToClass(value, json);
    } else if constexpr (std::is_enum_v<T>) {
      value = static_cast<T>(ToTargetType<int>(json));
    } else if constexpr (requires { ReadScalar(json, value); }) {
      ReadScalar(json, value);
    } else if constexpr (requires { typename T::mapped_type; }) {
      JsonToDictionary(value, json);
    } else {
      JsonToList(value, json);
    }
    return value;
  }

 private:
  template <class Record, class Visit>
  static void ForEachField(const Visit& visit) {
    std::apply([&](const auto&... fields) { (visit(fields), ...); }, kSavedFields<Record>);
  }

  template <class T>
  static Json ValueToJson(const T& value) {
    if constexpr (SavedRecord<T>) {
      return ClassToJson(value);
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<int>(value);
    } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t> ||
                         std::is_same_v<T, float>) {
      return TextOf(value);
    } else if constexpr (std::is_convertible_v<T, Json>) {
      return value;
    } else if constexpr (requires { value.has_value(); }) {
      return value ? ValueToJson(*value) : Json();
    } else if constexpr (requires { typename T::mapped_type; }) {
      return DictionaryToJson(value);
    } else {
      return ListToJsonArray(value);
    }
  }

  template <class T>
  static std::string TextOf(const T& value) {
    if constexpr (std::is_enum_v<T>) {
      return std::to_string(static_cast<int>(value));
    } else {
      return engine::Format("{}", value);
    }
  }

  static void ReadScalar(const Json& json, bool& value);
  static void ReadScalar(const Json& json, int& value);
  static void ReadScalar(const Json& json, std::int64_t& value);
  static void ReadScalar(const Json& json, std::uint8_t& value);
  static void ReadScalar(const Json& json, std::uint64_t& value);
  static void ReadScalar(const Json& json, float& value);
  static void ReadScalar(const Json& json, double& value);
  static void ReadScalar(const Json& json, std::string& value) { value = json.string(); }
  static void ReadScalar(const Json& json, Json& value) { value = json; }
};
