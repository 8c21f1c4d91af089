/*
 * Puts stored data through damage, failing writes and restarts: encrypted entries, plain files,
 * preferences and notification ids, and checks the key derivation and Base64 under them. The tests
 * work on the fixture's disk, where a chosen operation can be made to fail, and Restart() brings
 * the engine up again on what the disk holds by then.
 */
#include "engine/host/crypto.h"
#include "engine/host/encrypted_storage.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::AnyOf;
using testing::HasSubstr;
using testing::Not;
using StorageTest = EngineTest;

TEST_F(StorageTest, AnEntryIsSecretAndComesBackOnlyUntouched) {
  const EncryptedStorage storage("password");
  EXPECT_EQ(storage.Load("entry"), std::nullopt);
  storage.Save("entry", "ten coins");
  const std::string bytes = disk().Read("entry").value();
  EXPECT_THAT(bytes, Not(HasSubstr("coins")));
  // Encrypting the same text under the same name gives other bytes, so equal contents cannot be
  // told from the stored data.
  EXPECT_NE(storage.Encrypt("entry", "ten coins"), bytes);
  EXPECT_EQ(storage.Load("entry"), "ten coins");
  EXPECT_THROW(EncryptedStorage("another").Load("entry"), DamagedEntry);
  disk().Rename("entry", "other");
  // The bytes are unchanged and only the name differs, so the name has to take part in the check.
  EXPECT_THROW(storage.Load("other"), DamagedEntry);

  // Each position is tried with one flipped bit and with the file cut just before it. At 0 the cut
  // leaves an empty file, which counts as damaged, not as absent.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::string flipped = bytes;
    flipped[i] ^= 1;
    for (const std::string& damaged : {flipped, bytes.substr(0, i)}) {
      disk().WriteAndSync("entry", damaged);
      EXPECT_THROW(storage.Load("entry"), DamagedEntry) << i;
    }
  }
}

TEST_F(StorageTest, AFailureAtAnyStepIsReportedAndLeavesTheOldOrTheNewEntry) {
  const EncryptedStorage storage("password");
  // Each round lets a later operation fail, until Save finishes before reaching it. Ending at step
  // 4 means that a save takes three disk operations; a change in that number has to be made here
  // too.
  for (int step = 1;; ++step) {
    storage.Save("entry", "old");
    disk().FailOperation(step);
    const std::string error = ErrorOf([&] { storage.Save("entry", "new"); });
    if (!disk().failed()) {
      EXPECT_EQ(step, 4);
      break;
    }
    EXPECT_EQ(error, "the disk failed");
    EXPECT_THAT(storage.Load("entry").value(), AnyOf("old", "new"));
  }
}

TEST_F(StorageTest, MovingAsideNeverOverwritesAndNamesStayInTheFolder) {
  for (const char* text : {"first", "second"}) {
    disk().Replace("entry", text);
    EXPECT_EQ(disk().Read(disk().MoveAside("entry")), text);
  }
  EXPECT_EQ(disk().Read("entry.unreadable-1"), "first");
  EXPECT_THROW(disk().Replace("../entry", ""), std::invalid_argument);
  std::filesystem::create_directory(home.path() / "folder");
  EXPECT_THROW(disk().Read("folder"), FileError);
}

TEST_F(StorageTest, PreferencesSurviveARestartAFailedWriteAndStrayLines) {
  disk().Replace("preferences", "kept=-1\nnonsense\n12\nhalf=1x\ngone=2\n");
  Restart();
  // This name holds an equals sign itself, so the stored line `a=b=7` has to be split at its last
  // one.
  host().preferences().Set("a=b", 7);
  host().preferences().Delete("gone");
  // The write fails during the frame, yet both changes are on disk after the restart, so a failed
  // write must not drop them.
  disk().FailOperation(1);
  Frames();
  ASSERT_TRUE(disk().failed());
  Restart();
  EXPECT_EQ(disk().Read("preferences"), "a=b=7\nkept=-1\n");
  EXPECT_EQ(host().preferences().Get("a=b"), 7);
  EXPECT_EQ(host().preferences().Get("half", 3), 3);
}

TEST_F(StorageTest, NotificationIdsOutliveTheRun) {
  host().notifications().RegisterChannel({.id = "news"});
  const int first = host().notifications().Schedule({.channel = "news", .title = "One"});
  const int second = host().notifications().Schedule({.channel = "news", .title = "Two"});
  run->Quit();
  Restart();
  host().notifications().RegisterChannel({.id = "news"});
  host().notifications().Cancel(second);
  // The cancelled id is not handed out again. Pending are then "One" from the first run and this
  // new one.
  EXPECT_GT(host().notifications().Schedule({.channel = "news"}), second);
  EXPECT_EQ(scripted->notifications().pending().size(), 2u);
  EXPECT_EQ(scripted->notifications().pending().at(first).title, "One");
}

TEST(CryptoTest, MatchesPublishedValues) {
  // RFC 6070 and RFC 4648.
  EXPECT_EQ(EncodeBase64(DeriveKey("password", "salt", Digest::Sha1, 2, 20)), "6mjZIitar1wESghofa2O7LcvxMm=");
  EXPECT_EQ(DecodeBase64("Zm9vYg=="), "foob");
  EXPECT_EQ(DecodeBase64("Zm9*"), std::nullopt);
}

}  // namespace
}  // namespace engine
