/*
 * Plays the welcome gift by touch, from choosing a name to the coins reaching the wallet. StartAt
 * begins a game at a given tutorial step and leaves the gift open in `gift`; Name then types and
 * submits, and only after that does OKButton answer. Taking the gift pays into the profile, so the
 * tests read their results there and from the labels on screen. The name rules are also checked
 * alone, without a game.
 */
#include "meta/gift/welcome_gift.h"

#include "board/islands/island_sets.h"
#include "data/save/save_data_manager.h"
#include "engine/ui/inspection.h"
#include "hud/tutorial/tutor_hand.h"
#include "services/notices/big_title.h"
#include "support/journey_test.h"

namespace {

using namespace engine;

class WelcomeGiftTest : public JourneyTest {
 protected:
  // The small starting amounts make the gift readable as a difference: 5 coins become 85, 1 gem
  // becomes 11 and 0 boxes become 40.
  void StartAt(int step) {
    Start({.profile = Json::Parse(Format(R"({{"introStep": {}, "initialCharacter": 70001, "userCoin": 5,
                                              "userGem": 1, "normalBox": 0}})",
                                         step))});
    // At its own step the tutorial tells its story, then opens the gift; at another it is opened here.
    TapThroughStory();
    pilot->Wait(1);
    gift = KY_GiftManager::GetInstance();
    if (step != 12) gift->Show();
    pilot->Wait(0.6);
  }
  static UserProfile& profile() { return SaveDataManager::GetProfile(); }
  void Name(std::string_view name) {
    gift->nameField->SetText(name);
    gift->OnTextUpdate();
    pilot->Tap("Submit");
  }
  // Twice on the same spot, as fast as can be.
  void DoubleTap(std::string_view name) {
    for (const VisibleControl& control : VisibleControls()) {
      if (!control.object->path().ends_with(name) || control.covered) continue;
      // Control rectangles and taps measure height from opposite edges, so y is flipped: with a
      // height of 1000, a centre at 200 is tapped at 800.
      const Vec2 spot(control.rect.center().x, Pilot::Options().height - control.rect.center().y);
      pilot->TapAt(spot);
      return pilot->TapAt(spot);
    }
    ADD_FAILURE() << "there is no " << name << " to tap";
  }

  Ref<KY_GiftManager> gift;
};

TEST(WelcomeGiftNameTest, ANameIsTrimmedAndRefusedOnlyForWhatIsWrongWithIt) {
  const struct {
    std::string name;
    int refusal;
    std::string kept;
  } cases[] = {
      {"Mossbell", 0, "Mossbell"},
      {"  Mossbell \t", 0, "Mossbell"},
      {"abcdefghijklmno", 0, "abcdefghijklmno"},
      {"abcdefghijklmnop", 192, ""},
      {"\U0001F3DD\U0001F3DD\U0001F3DD\U0001F3DD\U0001F3DD\U0001F3DD\U0001F3DD\U0001F3DD", 192,
       ""},  // 16 units
      {"   ", 190, ""},
      {"", 190, ""},
      {"Big DaMn Rock", 191, ""},
      {"<br>Bo", 0, "<br>Bo"},
  };
  // CheckName trims the string it is given, so each case is taken by copy. Fifteen letters fit and
  // sixteen give 192; blanks alone are trimmed to nothing and give 190, as the empty name does.
  for (auto [name, refusal, kept] : cases) {
    EXPECT_EQ(KY_GiftManager::CheckName(name), refusal) << name;
    if (refusal == 0) {
      EXPECT_EQ(name, kept);
    }
  }
}

TEST_F(WelcomeGiftTest, TheNameComesFirstAndTheGiftIsTakenOnceHoweverFastTheTaps) {
  StartAt(12);
  EXPECT_EQ(gift->nameField->text(), "Mossbell");
  ASSERT_TRUE(GX_TutorHand2D::instance);
  EXPECT_TRUE(GX_TutorHand2D::instance->object().activeInHierarchy()) << "the hand points at the field";
  EXPECT_FALSE(pilot->CanTap("OKButton"));

  gift->nameField->SetText("");
  gift->OnTextUpdate();
  EXPECT_FALSE(pilot->CanTap("Submit")) << "nothing to submit";
  Name("  Mossbell  ");
  EXPECT_EQ(profile().playerName, "Mossbell");
  EXPECT_GT(profile().speedUpDropBoxTime, 0) << "naming starts the faster drop boxes";
  EXPECT_FALSE(GX_TutorHand2D::instance->object().activeSelf());
  pilot->Wait(1);

  // Paying for both taps would show as 165 coins, 21 gems and 80 boxes.
  DoubleTap("OKButton");
  EXPECT_EQ(profile().userCoin, 85);
  EXPECT_EQ(profile().userGem, 11);
  EXPECT_EQ(profile().normalBox, 40);
  EXPECT_EQ(profile().introStep, 13);
  EXPECT_EQ(profile().unlockedTiles, 36);

  pilot->Wait(1.5);
  ASSERT_TRUE(KY_BigTitle::instance) << "the coins have arrived and the title leads on";
  EXPECT_EQ(KY_BigTitle::instance->upperLabel->text(), "Your island awaits");
  // The gift goes before the title does, and the coins are read once more after both, since their
  // flight must not pay again.
  pilot->Wait(2);
  EXPECT_FALSE(KY_GiftManager::instance);
  pilot->Wait(6);
  EXPECT_FALSE(KY_BigTitle::instance);
  EXPECT_EQ(profile().userCoin, 85);
}

TEST_F(WelcomeGiftTest, ARefusedNameChangesNothingAndStaysToBeEdited) {
  StartAt(12);
  Name("Shitty Cove");
  EXPECT_EQ(profile().playerName, "");
  EXPECT_EQ(gift->nameField->text(), "Shitty Cove");
  EXPECT_EQ(profile().speedUpDropBoxTime, 0);
  EXPECT_FALSE(pilot->CanTap("OKButton"));
}

TEST_F(WelcomeGiftTest, ATypedNameIsShownAsItStandsTagsAndAll) {
  StartAt(12);
  // Four and eleven characters just fit the limit.
  Name("<br><color=red>");  // fifteen letters, two tags
  pilot->Wait(1);
  EXPECT_EQ(gift->nameLabel->plainText(), "<br><color=red>");
  const Ref<MyIslandFlag> flag = MyIslandFlag::instance;
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag->islandName->plainText(), "<br><color=red> Island");
}

TEST_F(WelcomeGiftTest, TheGiftAtAnotherStepLeavesTheStepAlone) {
  // At step 11 the gift still pays its 80 coins and brings unlockedTiles to 36, but must not move
  // the step to 13.
  StartAt(11);
  Name("Mossbell");
  pilot->Wait(1);
  pilot->Tap("OKButton");
  EXPECT_EQ(profile().userCoin, 85);
  EXPECT_EQ(profile().unlockedTiles, 36);
  EXPECT_EQ(profile().introStep, 11);
}

}  // namespace
