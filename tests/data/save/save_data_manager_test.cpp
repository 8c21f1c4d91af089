/*
 * Drives SaveDataManager against a disk whose operations can be made to fail, and checks what a
 * later run finds there. Coins serve as the marker: a test sets userCoin, saves at once or on
 * schedule, lets time pass, and reads the saved game back. Restart followed by StartUp stands for
 * the next run of the game; Restart alone leaves the profile without a manager.
 */
#include "data/save/text_cipher.h"
#include "engine/host/encrypted_storage.h"
#include "support/profile_test.h"

using namespace engine;

namespace {

const std::string kFile(SaveDataManager::kFileName);

class Saving : public ProfileTest {
 protected:
  // Reads the saved game, not the current profile, so it shows which save was really written.
  static int savedCoins() { return saved().value().userCoin; }
  static void SaveCoins(int coins) {
    profile().userCoin = coins;
    SaveDataManager::SaveUserProfile_Locally();
  }
  static void ScheduleCoins(int coins) {
    profile().userCoin = coins;
    SaveDataManager::SaveUserProfile_Locally_Schedule();
  }
  static std::string Encrypted(std::string_view text) {
    // Uses the game's own password and file name, so that decryption succeeds and the text inside
    // is what gets refused.
    return EncryptedStorage(ProductSettings::kSavePassword).Encrypt(kFile, text);
  }
};

TEST_F(Saving, ANewGameIsWrittenByItsFirstSaveAndComesBackUnchanged) {
  Seconds(5);
  EXPECT_FALSE(disk().Exists(kFile));
  SaveCoins(77);
  const UserProfile played = profile();
  EXPECT_EQ(SaveDataManager::LoadUserProfile_Locally_Password("another"), std::nullopt);

  Restart();
  StartUp();
  EXPECT_EQ(profile(), played);
  SaveDataManager::DelProfile();
  EXPECT_EQ(profile().userCoin, 10);
}

TEST_F(Saving, ScheduledSavesComeAtMostOnceAnInterval) {
  // Lets the first interval run out, so that the scheduled save is written within the next frames.
  Seconds(10);
  ScheduleCoins(1);
  Frames();
  EXPECT_EQ(savedCoins(), 1);

  Seconds(1);
  ScheduleCoins(2);
  // 1 + 1.9 seconds is still short of the interval of 3; the next 0.2 take it past.
  Seconds(1.9f);
  EXPECT_EQ(savedCoins(), 1);
  Seconds(0.2f);
  EXPECT_EQ(savedCoins(), 2);

  // An immediate save settles the pending one, and leaves the counter running.
  ScheduleCoins(3);
  SaveCoins(4);
  // No save is asked for here, so a 5 on the disk would mean that the schedule for 3 had outlived
  // the immediate save.
  profile().userCoin = 5;
  Seconds(4);
  EXPECT_EQ(savedCoins(), 4);
  // The interval ran out during the 4 seconds above. This save does not start it again, so the
  // scheduled 7 follows at once.
  SaveCoins(6);
  ScheduleCoins(7);
  Frames();
  EXPECT_EQ(savedCoins(), 7);
}

TEST_F(Saving, TheLockSkipsEverySaveAndDropsAPendingOne) {
  SaveCoins(1);
  ScheduleCoins(2);
  TutorFlags::Tutorial_LockSave = true;
  SaveCoins(3);
  // A pause normally writes a pending save, but the lock holds here too.
  run->SetPaused(true);
  run->SetPaused(false);
  Seconds(4);
  ScheduleCoins(4);
  TutorFlags::Tutorial_LockSave = false;
  Seconds(4);
  EXPECT_EQ(savedCoins(), 1);
}

TEST_F(Saving, APendingOrFailedSaveIsWrittenLaterAndAtPauseOrQuit) {
  ScheduleCoins(1);
  run->SetPaused(true);
  EXPECT_EQ(savedCoins(), 1);
  run->SetPaused(false);

  ScheduleCoins(2);
  disk().failEverything = true;
  // The due save fails in this time and stays pending, to be tried again an interval later.
  Seconds(4);
  disk().failEverything = false;
  EXPECT_EQ(savedCoins(), 1);
  Seconds(3);
  EXPECT_EQ(savedCoins(), 2);

  // So is an immediate one that failed.
  disk().failEverything = true;
  SaveCoins(5);
  disk().failEverything = false;
  EXPECT_EQ(savedCoins(), 2);
  Seconds(3.1f);
  EXPECT_EQ(savedCoins(), 5);

  ScheduleCoins(3);
  run->Quit();
  EXPECT_EQ(savedCoins(), 3);
  ScheduleCoins(4);  // by a component that hears of the quit later
  // After the quit no frame may come to write it, so scheduling saves at once.
  EXPECT_EQ(savedCoins(), 4);
}

TEST_F(Saving, AFailureAtAnyStepLeavesTheOldOrTheNewGame) {
  int step = 0;
  do {
    disk().FailOperation(0);
    SaveCoins(1);
    // Makes operation number step fail, while 0 turns failures off. Once step is greater than the
    // number of operations in a save, nothing fails and the loop ends.
    disk().FailOperation(++step);
    SaveCoins(2);
    if (!disk().failed()) break;
    Restart();
    StartUp();
    EXPECT_THAT(profile().userCoin, testing::AnyOf(1, 2)) << "step " << step;
  } while (step < 20);
  // Shows that at least three different operations were made to fail.
  EXPECT_GT(step, 3);
  disk().FailOperation(0);
  EXPECT_EQ(savedCoins(), 2);
}

TEST_F(Saving, AnUnusableFileIsKeptAndANewGameBegins) {
  SaveCoins(77);
  const std::string good = *disk().Read(kFile);
  std::string flipped = good;
  flipped[good.size() / 2] ^= 4;
  // Cut short, altered, empty or oversized files come first, then properly encrypted ones whose
  // text is empty, no object, wrongly typed or nested extremely deep.
  const std::string files[] = {
      good.substr(0, good.size() - 1),
      good.substr(0, 10),
      flipped,
      "",
      std::string(Files::kLongestFile, 'x'),
      Encrypted(""),
      Encrypted("[]"),
      Encrypted(R"({"userCoin":77,"gridMap":"none"})"),
      Encrypted(R"({"userCoin":77,"extra":)" + std::string(1'000'000, '[')),
  };
  for (const std::string& bytes : files) {
    Restart();
    disk().Replace(kFile, bytes);
    StartUp();
    EXPECT_EQ(profile().userCoin, 10);
    SaveCoins(11);
    EXPECT_EQ(savedCoins(), 11);
  }
  for (std::size_t i = 0; i < std::size(files); ++i) {
    // Each refused file keeps its exact bytes under its own number, so a later one never replaces
    // an earlier one.
    EXPECT_TRUE(disk().Read(Format("savedGames.unreadable-{}", i + 1)) == files[i]) << i;
  }
}

TEST_F(Saving, AFileThatCouldNotBeReadIsThereForTheNextRun) {
  SaveCoins(77);
  Restart();
  // Operation 1 is the reading. The unread file may hold a good game, so neither the immediate
  // save nor the one at quit may overwrite it in this run.
  disk().FailOperation(1);
  StartUp();
  EXPECT_EQ(profile().userCoin, 10);
  SaveCoins(11);
  ScheduleCoins(12);
  run->Quit();

  Restart();
  StartUp();
  EXPECT_EQ(profile().userCoin, 77);
}

TEST_F(Saving, ADamagedFileIsNotLostWhenMovingItFails) {
  // The first operation is the reading.
  for (int step = 2; step <= 5; ++step) {
    Restart();
    const std::string bytes = Format("damaged {}", step);
    disk().Replace(kFile, bytes);
    disk().FailOperation(step);
    StartUp();
    EXPECT_TRUE(disk().failed());
    SaveCoins(11);
    EXPECT_EQ(savedCoins(), 11);
    EXPECT_EQ(disk().Read("savedGames.unreadable-1"), bytes);
    // Frees the name, so that the next round's file is number 1 again.
    std::filesystem::remove(home.path() / "savedGames.unreadable-1");
  }
}

TEST_F(Saving, WithoutAManagerChangesAreLost) {
  Restart();
  UserProfile& first = profile();
  first.gridMap[1] = 2;
  // Without a manager this call gives a fresh default profile, while the earlier reference keeps
  // its own change.
  EXPECT_EQ(profile(), UserProfile());
  EXPECT_EQ(first.gridMap.size(), 1u);
  SaveCoins(5);
  EXPECT_FALSE(disk().Exists(kFile));
}

TEST(TextCipher, ReversesItselfAndRefusesOtherText) {
  const std::string hidden = AES::EncryptAndEncode("sixteen letters!");
  // Padding adds a full block to 16 letters, and 32 bytes make 44 characters of base 64. The first
  // 40 decode to 30 bytes, which is not a whole number of blocks.
  EXPECT_EQ(hidden.size(), 44u);
  EXPECT_EQ(AES::DecodeAndDecrypt(hidden), "sixteen letters!");
  EXPECT_EQ(AES::DecodeAndDecrypt(hidden.substr(0, 40)), std::nullopt);
  EXPECT_EQ(AES::DecodeAndDecrypt("no base 64"), std::nullopt);
}

}  // namespace
