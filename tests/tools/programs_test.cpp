/*
 * Runs the built programs through the shell, each test in a temporary folder of its own, and
 * judges them by exit status, output and the files they leave. The pilot is driven by commands on
 * its standard input, and its JSON answers are picked out of the mixed output and checked by their
 * position.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "common/temporary_folder.h"
#include "engine/core/json.h"
#include "support/program.h"

namespace {

using engine::Json;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

class ProgramsTest : public testing::Test {
 protected:
  // In an empty folder, which is also the home folder, and without a display.
  ProgramResult Run(const std::string& script) const {
    // The folder becomes HOME only after the cd. The line break ends the unset, so the script
    // starts on a line of its own.
    return RunInShell("cd " + folder.path().string() +
                      "; export HOME=$PWD; unset DISPLAY WAYLAND_DISPLAY XDG_DATA_HOME SDL_VIDEODRIVER\n" +
                      script);
  }
  // Standard error is mixed into the output, so only lines that begin with a brace are parsed; log
  // lines are passed over.
  static std::vector<Json> Answers(const std::string& output) {
    std::vector<Json> answers;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with('{')) answers.push_back(Json::Parse(line));
    }
    return answers;
  }

  TemporaryFolder folder;
};

TEST_F(ProgramsTest, ThePilotTapsAndTakesAScreenshotWithoutADisplay) {
  const ProgramResult result = Run(R"(pilot --home home --size 360x640 --language EN <<END
wait 2
scene
ui
tap Draw
wait 1
shot draw.png
assets
quit
scene
END)");
  EXPECT_EQ(result.status, 0) << result.output;
  const std::vector<Json> answers = Answers(result.output);
  // Eight commands up to and with quit give eight answers; the scene after quit must get none.
  ASSERT_EQ(answers.size(), 8u) << result.output;
  EXPECT_EQ(answers[1].Dump(), R"({"ok":true,"scene":"MainGame"})");
  // A new game begins with the first hero's draw.
  EXPECT_TRUE(std::ranges::any_of(answers[2].at("controls").array(),
                                  [](const Json& control) { return control.at("name") == "Draw"; }));
  EXPECT_THAT(answers[6].at("paths").array(), Contains(Json("MainGame")));
  // A blank picture would compress to far less than this.
  EXPECT_GT(std::filesystem::file_size(folder.path() / "draw.png"), 20'000u);
}

TEST_F(ProgramsTest, ThePilotAnswersBadCommandsGoesOnAndFailsAtTheEnd) {
  const ProgramResult result = Run(R"(pilot --home home <<END
fly
wait soon
wait -1
tap Nothing
tap-at 9999 0
shot no/such/folder.png
field
wait 0
END)");
  EXPECT_EQ(result.status, 1);
  const std::vector<Json> answers = Answers(result.output);
  ASSERT_EQ(answers.size(), 8u) << result.output;
  // Only the last of the eight commands, wait 0, is good, so only index 7 may be ok.
  for (std::size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i].at("ok").boolean(), i == 7) << i;
  // A bad option ends with 2, apart from the 1 of a run whose commands failed.
  EXPECT_EQ(Run("pilot --home home --size 5").status, 2);
  EXPECT_EQ(Run("pilot --home home --language XX").status, 2);
}

TEST_F(ProgramsTest, AGivenProfileIsWhatTheGameLoadsAlsoAfterARestart) {
  // The second run names no profile and must find 777 in the home folder that the first one left.
  // The third has a new home and so a new game's 10 coins. The && stops at the first run that
  // fails.
  const ProgramResult result = Run(R"(echo '{"userCoin":777,"introStep":13}' >rich.json
echo profile | pilot --home home --profile rich.json &&
echo profile | pilot --home home --now 2026-03-03T10:00:00Z &&
echo profile | pilot --home other)");
  EXPECT_EQ(result.status, 0) << result.output;
  std::vector<std::int64_t> coins;
  for (const Json& answer : Answers(result.output))
    coins.push_back(answer.at("profile").at("userCoin").integer());
  EXPECT_THAT(coins, testing::ElementsAre(777, 777, 10));
}

// As in the windowed run below, the leak check stays off: the gallery draws every screen, and the check's
// tracer can crash on the graphics driver's threads as they end.
TEST_F(ProgramsTest, TheGalleryShowsEveryScreen) {
  const ProgramResult result =
      Run("ASAN_OPTIONS=detect_leaks=0 gallery pictures && find pictures -name '*.png'");
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_THAT(result.output, HasSubstr("HelpPopup"));
}

TEST_F(ProgramsTest, WithoutADisplayTheGameSaysSoInOneLine) {
  const ProgramResult result = Run("harborfold");
  EXPECT_EQ(result.status, 1);
  // The expression must match the whole output, so a second line would fail it.
  EXPECT_THAT(result.output, testing::MatchesRegex("Harborfold cannot run: there is no display[^\n]*\n"));
}

TEST_F(ProgramsTest, WithoutOpenGlEsThreeTheGameAndTheGallerySaySoInOneLine) {
  const struct {
    const char* script;
    const char* line;
  } cases[] = {
      {"SDL_AUDIODRIVER=none xvfb-run -a harborfold",
       "Harborfold cannot run: this machine offers no OpenGL ES 3.0"},
      {"gallery pictures", "gallery: this machine offers no OpenGL ES 3.0"},
  };
  for (const auto& [script, line] : cases) {
    // The override makes Mesa report OpenGL ES 2.0, so the programs find less than they need.
    const ProgramResult result = Run(std::string("MESA_GLES_VERSION_OVERRIDE=2.0 ") + script);
    EXPECT_NE(result.status, 0) << script;
    EXPECT_THAT(result.output, testing::MatchesRegex(std::string(line) + "[^\n]*\n")) << script;
  }
}

// The leak check stays off in this one run: its tracer can crash on the graphics driver's threads as they
// end, which says nothing of the game. Every other run of the sanitised build checks for leaks.
TEST_F(ProgramsTest, TheInstalledGameRunsInAWindowWithoutSoundAndQuitsWhenAsked) {
  // xdotool waits up to 60 seconds for the window to show before the game is asked to quit. The
  // last wait hands on the game's own status: 0 if it handled the signal and left in order, 143 if
  // the signal simply ended it.
  const ProgramResult result = Run(R"(cmake --install "$BUILD" --prefix installed >/dev/null
SDL_AUDIODRIVER=none ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x1100x24' sh -c '
  installed/bin/harborfold &
  timeout 60 xdotool search --sync --onlyvisible --name Harborfold >/dev/null
  sleep 2
  kill -TERM $!
  wait $!')");
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_THAT(result.output, testing::Not(HasSubstr("error")));
}

TEST_F(ProgramsTest, AGameKilledAtAnyMomentLeavesTheLastSaveWrittenOrTheOneBefore) {
  // The seed and the number of kills are fixed, and the program reports what it finds in its
  // output as well as in its status.
  const ProgramResult result = Run("kills --kills 4 --longest 2 --seed 3 --home home");
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_THAT(result.output, HasSubstr("4 kills"));
  EXPECT_THAT(result.output, Not(HasSubstr("FAULT")));
  EXPECT_THAT(result.output, HasSubstr("savedGames: the "));
}

}  // namespace
