/*
 * Writes Json values to text, parses them back and checks the errors for wrong access and bad
 * input. The limits on size, count and depth are tested from just beyond them or far past them.
 */
#include "engine/core/json.h"

#include "support/engine_test.h"

using namespace engine;
using testing::HasSubstr;

TEST(Json, WritesCompactlyInInsertionOrderAndReadsItBack) {
  Json value{{"z", true}, {"list", Json::Array{1, 0.1f, 2.0, nullptr, "["}}, {"inner", {{"a", "b"}}}};
  // This is above 2^53, where a double can no longer hold each integer, so it must stay an integer
  // on the way out and back.
  value["ticks"] = std::int64_t{639'080'424'000'000'001};
  value["empty"].Add(Json::Object{});
  // Assigning to a member that exists keeps its place, so `z` still comes first in the text.
  value["z"] = "\"é\\\n\x01";

  const std::string text = R"({"z":"\"é\\\n\u0001","list":[1,0.1,2.0,null,"["],"inner":{"a":"b"},)"
                           R"("ticks":639080424000000001,"empty":[{}]})";
  EXPECT_EQ(value.Dump(), text);
  EXPECT_EQ(Json::Parse(text), value);
  EXPECT_EQ(ErrorOf([&] { value.at("list").string(); }), "expected a string, found an array");
  EXPECT_EQ(ErrorOf([&] { value.at("gone"); }), "no member `gone`");
}

TEST(Json, WhateverItWritesCanBeParsed) {
  // A stray byte, a cut sequence, an overlong form, a surrogate, a code beyond Unicode.
  for (const char* bad : {"\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    // The bad bytes become U+FFFD on writing while the good text before them stays, so the parser
    // does not meet invalid UTF-8.
    EXPECT_THAT(Json::Parse(Json(std::string("😀") + bad).Dump()).string(), testing::StartsWith("😀\uFFFD"));
  }
  // JSON has no notation for NaN or infinity, so both are written as null.
  EXPECT_EQ(Json(Json::Array{NAN, HUGE_VAL}).Dump(), "[null,null]");
}

TEST(Json, RefusesBadAndAbsurdText) {
  std::string crowded = "[";
  // This makes kMaxValues zeros, and the `0]` added below supplies one more than allowed.
  for (std::size_t i = 0; i < Json::kMaxValues; ++i) crowded += "0,";
  const std::pair<std::string, const char*> cases[] = {
      {"", "bad JSON"},
      {"{\"a\":1} x", "bad JSON at byte 9"},
      {"1e999", "bad JSON"},
      {std::string("1\0x", 3), "zero byte"},
      {R"({"a":1,"b":2,"a":3})", "repeats a key"},
      {std::string(100'000, '['), "too deeply"},
      {std::string(Json::kMaxBytes + 1, ' '), "too long"},
      {crowded + "0]", "too many values"},
  };
  for (const auto& [text, error] : cases) {
    EXPECT_THAT(ErrorOf([&input = text] { Json::Parse(input); }), HasSubstr(error));
  }
}
