/*
 * Checks which sounds the SoundHandler prefab really starts, and when, by looking at the engine's
 * audio sources. The tests call the handler, move the clock where timing matters and then ask
 * Heard, which tells only of what began since it was last asked, so the order of these calls
 * matters.
 */
#include "services/sound/sound_handler.h"

#include "support/engine_test.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class SoundHandlerTest : public EngineTest {
 protected:
  SoundHandlerTest() {
    MountGameAssets();
    Instantiate("Prefabs/SoundHandler");
    sound = SoundHandler::instance;
  }

  // The names of what has been started since the last call.
  std::vector<std::string> Heard() {
    // Sorting by play id gives the order of starting. A source tells only of its latest sound, so
    // one used twice between two calls gives a single name.
    std::map<std::uint64_t, std::string> started;
    for (const Ref<AudioSource> source : world().FindAll<AudioSource>()) {
      if (source->playing().id <= lastHeard_) continue;
      for (const std::string& path : resources().Paths(Sound::kKind)) {
        if (resources().Load<Sound>(path) == source->playing().sound) started[source->playing().id] = path;
      }
    }
    std::vector<std::string> names;
    for (const auto& [id, path] : started) {
      lastHeard_ = id;
      names.push_back(path.substr(path.rfind('/') + 1));
    }
    return names;
  }

  Ref<SoundHandler> sound;

 private:
  std::uint64_t lastHeard_ = 0;
};

TEST_F(SoundHandlerTest, MergesClimbToTheEighthStepAndStartOverAfterAPause) {
  // Waits of 7.9 seconds keep the climb going, and the second 8 shows that it stays at the top.
  // The extra 0.2 makes the last pause 8.1 seconds, which leads back to step 1.
  for (const int step : {1, 2, 3, 4, 5, 6, 7, 8, 8}) {
    sound->PlayMergeSound();
    EXPECT_THAT(Heard(), ElementsAre(Format("GetBig_000{}", step)));
    Seconds(7.9f);
  }
  Seconds(0.2f);
  sound->PlayMergeSound();
  EXPECT_THAT(Heard(), ElementsAre("GetBig_0001"));
}

TEST_F(SoundHandlerTest, VariantsShareACounterThatMutingHolds) {
  sound->isMute = true;
  sound->PlayDropBoxSound();
  sound->PlayMergeSound();
  sound->PlaySpeechSound(1);
  sound->PlayEffectSound(sound->UI_Click, 1);
  EXPECT_THAT(Heard(), IsEmpty());

  sound->isMute = false;
  sound->PlayMergeSound();
  sound->PlayDropBoxSound();
  sound->PlayDropBoxSound();
  for (int i = 0; i < 4; ++i) sound->PlayDeployTroops();
  sound->PlayDie();
  sound->PlayEnemyDie();
  sound->PlaySpeechSound(1);
  // The muted merge still took a step, hence 0002. The other numbers fit one shared count: 1 and 2
  // give DropBox 01 and 00, 3 to 6 give Deploy 04, 05, 06 and 01, and 7 gives Die 02.
  EXPECT_THAT(Heard(), ElementsAre("GetBig_0002", "DropBox_01", "DropBox_00", "Deploy_04", "Deploy_05",
                                   "Deploy_06", "Deploy_01", "Die_02", "EnemyDie", "speech_dialog"));
}

TEST_F(SoundHandlerTest, ABurstSoundsOnceEvenAcrossAChangeOfMusic) {
  sound->PlayEffectSound("Merge/Coin_Get", 1);
  sound->PlayEffectSound("No/Such_Sound", 1);
  sound->PlayBackground("no_such_tune", 1);
  // The repeat 0.05 seconds after the first Coin_Get is dropped, and the one after 0.15 seconds
  // sounds. Names without a sound start nothing.
  Seconds(0.05f);
  sound->PlayEffectSound("Merge/Coin_Get", 1);
  sound->PlayBackground("town_bgm", 1);
  EXPECT_THAT(Heard(), ElementsAre("Coin_Get", "town_bgm"));
  Seconds(0.1f);
  sound->PlayEffectSound("Merge/Coin_Get", 1);
  EXPECT_THAT(Heard(), ElementsAre("Coin_Get"));
}

TEST_F(SoundHandlerTest, IdleSourcesAreReusedButNotOneThatWaits) {
  sound->PlayWithDelay(5, "Tune_Won", 1);
  for (int i = 0; i < 3; ++i) {
    sound->PlayEffectSound("UI_Click", 1);
    Seconds(1);
  }
  // The three clicks share one source, so only the last is seen. Had they taken the source of the
  // delayed tune, Tune_Won would be missing.
  EXPECT_THAT(Heard(), ElementsAre("Tune_Won", "UI_Click"));
}

TEST_F(SoundHandlerTest, MusicFadesOutUnlessItIsStartedAgain) {
  sound->PredefineMusic("town_bgm");
  sound->ResumeBackground();
  sound->ResumeBackground();
  EXPECT_THAT(Heard(), ElementsAre("town_bgm"));
  const Ref<AudioSource> music = sound->BackgroundMusic;

  sound->StopBackground();
  sound->PlayBackground("battle_bgm", 0.5f);
  Seconds(1);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->volume, 0.5f);

  sound->StopBackground();
  Seconds(0.1f);
  EXPECT_NEAR(music->volume, 0.15f, 0.02f);
  sound->ResumeBackground();
  Seconds(1);
  EXPECT_THAT(Heard(), ElementsAre("battle_bgm"));
  // Resuming sets 0.35 again, not the 0.5 that the tune was last played with.
  EXPECT_EQ(music->volume, 0.35f);

  sound->StopBackground();
  Seconds(0.3f);
  EXPECT_FALSE(music->isPlaying());
}

}  // namespace
