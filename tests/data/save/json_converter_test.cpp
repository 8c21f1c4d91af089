/*
 * Pins down the JSON form of a saved game and the converter beneath it. The profile tests go
 * through ProfileToJson and ProfileFromJson, comparing the exact text of a new game, round trips
 * of extreme values, lenient reading and the messages of refusals. The last two tests call
 * MyJsonConverter directly, for lists, arrays, maps and value types that the profile does not use.
 */
#include "data/save/json_converter.h"

#include "data/save/profile_json.h"
#include "support/profile_test.h"

using namespace engine;
using testing::ElementsAre;

namespace {

using SavedForm = ProfileTest;

// Players' files look like this, so it must not change.
TEST_F(SavedForm, OfANewGame) {
  // The part of a status after its itemId, closing brace included, which is the same for entries
  // 801 and 808.
  const std::string status = R"("star":0,"starExp":0,"weapon":0,"wearing":0,"accessory":0,"level":1,)"
                             R"("expForHero":0,"status":0,"isDeath":false})";
  // The comparison is of text, so the order of the fields counts as well as their values. 64-bit
  // integers and floats are written as strings, as in "lastFillBoxTime":"0", while 32-bit integers
  // stay plain numbers.
  EXPECT_EQ(
      ProfileToJson(profile()).Dump(),
      R"({"userGameID":"99999","userCreateAccountTime":"639080424000000000","playerName":"","iconId":0,)"
      R"("userLevel":1,"userExp":0,"userCoin":10,"userGem":0,"normalBox":0,"silverBox":0,"goldBox":0,)"
      R"("maxNormalBox":40,"introStep":0,"battleIntoStep":0,"initialCharacter":0,"upgradeBuildingStep":3,)"
      R"("currentFillWood":0,"currentFillRock":0,"currentFillItem":0,"currentFillWoodMagicTower":0,)"
      R"("currentFillRockMagicTower":0,"currentFillItemMagicTower":0,"selectedMagic":0,)"
      R"("itemStatusMap":{"801":{"itemId":801,)" +
          status + R"(,"808":{"itemId":808,)" + status +
          R"(},"heroStatusMap":{},"userCountDown":{"3001":"639080424000000000"},"lastFillBoxTime":"0",)"
          R"("gridMap":{"10050998":8011,"10000998":8081},"unlockedMap":{},"addedIslandBonus":{},)"
          R"("unlockedTiles":32,"nextUnlockMerge":"0","templootMap":{},"defencePosKeyMap":[],"userIntMap":{},)"
          R"("magicMap":{},"bringSkill":[0,0],"magicCdStartTime":"0","itemAchieveMap":{},)"
          R"("canFreeSuperDraw":true,"canAdsDraw":true,"shopItemCount":{},"battlePassProgress":0,)"
          R"("battlePassTier":0,"battlePassTicket":0,"autoMergeStartTime":"0","speedUpDropBoxTime":"0",)"
          R"("mySimRanking":{"beforeRank":0,"currentRank":0,"name":"AI","iconId":0,"score":0,"step":0,)"
          R"("power":0,"SimPlayerHardworking":3,"RefreshSec":0,"lastRefreshTime":"0",)"
          R"("lastRefreshBeforeRankTime":"0"},"simRankingDay_3_CanGetReward":false,)"
          R"("simRankingDay_3_StartTime":"0","currentTaskRequire":0,"currentTaskProgress":0,)"
          R"("currentTaskReward":0,"currentTaskRewardLv":0,"currentTaskId":0})");
}

TEST_F(SavedForm, KeepsExtremeValuesExactly) {
  // Quotes must be escaped, and characters of two, three and four UTF-8 bytes must come back
  // unchanged.
  profile().playerName = "島 \"Ø\" 🌴";
  profile().lastFillBoxTime = INT64_MIN;
  profile().userCountDown[-1] = INT64_MAX;
  profile().userIntMap = {{3001, INT_MIN}, {1000, INT_MAX}};
  profile().shopItemCount[ShopItemId::IGI_Wood] = 2;
  profile().mySimRanking.SimPlayerHardworking = SimPlayerHardworking::Level5;
  // A third needs enough digits to come back as the same float, 1e-42 is below the smallest normal
  // float, 3e38 is near the largest, and infinity has no JSON number at all, which the string form
  // gets round.
  for (const float score : {1 / 3.0f, 1e-42f, 3e38f, kInfinity}) {
    profile().nextUnlockMerge = score;
    EXPECT_EQ(ProfileFromJson(Json::Parse(ProfileToJson(profile()).Dump())), profile());
  }
}

TEST_F(SavedForm, MayLackFieldsAndHoldUnknownOnes) {
  // A field that is absent or null keeps the value of the profile given second, so userCoin stays
  // as it was. Names are matched by case, which makes "usergem" an unknown field. Numbers and
  // truth values may come as strings, and 2.0 passes as a whole number.
  const UserProfile read = ProfileFromJson(Json::Parse(R"({
    "userCoin": null, "usergem": 5, "userExp": "70", "userLevel": 2.0, "magicCdStartTime": 12, "canAdsDraw": "false",
    "itemStatusMap": {"801": {"itemId": 801, "level": 3}}, "gridMap": [], "bringSkill": [1, null, 3],
    "mySimRanking": {"score": 9}})"),
                                           profile());

  UserProfile expected = profile();
  expected.userExp = 70;
  expected.userLevel = 2;
  expected.magicCdStartTime = 12;
  expected.canAdsDraw = false;
  // A map in the text replaces the old one instead of merging with it: entry 808 is gone. An empty
  // array stands for an empty map.
  expected.itemStatusMap = {{801, GameItemStatus(3, 801)}};
  expected.gridMap.clear();
  // A null inside a list becomes 0 and keeps its place, and the list takes the length of the text,
  // here 3 instead of 2.
  expected.bringSkill = {1, 0, 3};
  expected.mySimRanking.score = 9;
  EXPECT_EQ(ProfileToJson(read).Dump(), ProfileToJson(expected).Dump());
}

TEST_F(SavedForm, IsRefusedWithTheFieldThatIsWrong) {
  // The message starts with the field, and a nested one gives the whole way down, as in
  // "mySimRanking: name:". 2147483648 is one more than an int holds. The number 1 is no truth
  // value, although the string "false" is accepted.
  const std::pair<const char*, const char*> cases[] = {
      {"null", "expected an object"},
      {R"({"lastFillBoxTime":"12x"})", "lastFillBoxTime: expected a whole number"},
      {R"({"userCoin":2147483648})", "userCoin: the number is out of range"},
      {R"({"userCoin":[1]})", "userCoin: expected a number, found an array"},
      {R"({"canAdsDraw":1})", "canAdsDraw: expected a truth value, found an integer"},
      {R"({"gridMap":7})", "gridMap: expected an object, found an integer"},
      {R"({"gridMap":{"here":1}})", "gridMap: expected a whole number"},
      {R"({"mySimRanking":{"name":{}}})", "mySimRanking: name: expected a string, found an object"},
  };
  for (const auto& [text, error] : cases) {
    EXPECT_EQ(ErrorOf([input = text] { ProfileFromJson(Json::Parse(input)); }), error);
  }
}

TEST(JsonConverter, ConvertsListsAndMaps) {
  const std::vector<SimRankingClass> ladder{{.name = "Ada", .lastRefreshTime = 5}, {.RefreshSec = -1}};
  // Starts with one default entry to show that JsonToList appends: one entry plus two read ones
  // makes three.
  std::vector<SimRankingClass> read(1);
  MyJsonConverter::JsonToList(read, MyJsonConverter::ListToJsonArray(ladder));
  EXPECT_THAT(read, ElementsAre(SimRankingClass(), ladder[0], ladder[1]));

  // Selects the fields to write but not their order: name still comes before score.
  const std::string_view only[] = {"score", "name"};
  Json entry = MyJsonConverter::ClassToJson(ladder[0], only);
  const std::vector<std::optional<float>> gaps{0.5f, std::nullopt};
  MyJsonConverter::ObsecuredFieldToJson(entry, "gaps", gaps);
  // The named call has already written ["0.5",null]. This one appends to that array, adding "0.5"
  // for the first gap and nothing for the empty one.
  for (const auto& gap : gaps) MyJsonConverter::ObsecuredFieldToJson(entry["gaps"], gap);
  EXPECT_EQ(entry.Dump(), R"({"name":"Ada","score":0,"gaps":["0.5",null,"0.5"]})");
  // Here the empty element is left out, so later elements would move up.
  EXPECT_EQ(MyJsonConverter::ArrToJsonArray(gaps).Dump(), R"(["0.5"])");

  std::array<double, 2> pair{7, 8};
  MyJsonConverter::JsonToArray(pair, Json::Parse("[null,1.5]"));
  // The null leaves 7 as it was, and 1.5 replaces 8. A list longer than the array is refused.
  EXPECT_THAT(pair, ElementsAre(7, 1.5));
  EXPECT_THROW(MyJsonConverter::JsonToArray(pair, Json::Parse("[1,2,3]")), JsonError);
  EXPECT_EQ(
      MyJsonConverter::DictionaryToString(OrderedMap<ItemType, int>{{ItemType::Gem, 2}, {ItemType::Coin, 9}}),
      "4#2;3#9;");
}

TEST(JsonConverter, KindsThatNoSavedRecordUsesComeBackToo) {
  const auto written = []<class T>(T value) {
    // Parentheses matter: braces could take 1 and the value as two elements when T is a number.
    const Json list = MyJsonConverter::ListToJsonArray(std::vector<T>(1, value));
    EXPECT_TRUE(MyJsonConverter::ToTargetType<T>(list.array()[0]) == value) << list.Dump();
    return list.Dump();
  };
  EXPECT_EQ(written(std::uint8_t{255}), "[255]");
  EXPECT_EQ(written(UINT64_MAX), R"(["18446744073709551615"])");
  EXPECT_EQ(written(Json::Parse(R"({"a":[1]})")), R"([{"a":[1]}])");
  // 256 is one more than the type holds, and it must be refused rather than wrapped to 0.
  EXPECT_THROW(MyJsonConverter::ToTargetType<std::uint8_t>(256), JsonError);
}

}  // namespace
