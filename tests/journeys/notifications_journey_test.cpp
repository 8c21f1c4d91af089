// The reminders that starts and quits of the game leave in the host's schedule file.
#include "engine/content/resources.h"
#include "services/texts/game_language_manager.h"
#include "support/journey_test.h"

namespace {

using namespace engine;

class NotificationsJourneyTest : public JourneyTest {
 protected:
  // A run of the game on the same home folder, whose schedule file the host reads anew.
  void Run(Ticks now) {
    pilot.reset();
    Start({.now = now});
  }
  // Gives the time of the quit.
  Ticks Quit() {
    const Ticks at = pilot->host().LocalNow();
    EXPECT_EQ(pilot->Execute("quit")["ok"], true);
    return at;
  }

  // The pending notification whose id the kind's preference holds.
  const Notification& Pending(const std::string& key) {
    const int id = pilot->host().preferences().Get(key, -1);
    const auto& pending = pilot->host().notifications().pending();
    if (!pending.contains(id)) throw std::runtime_error(Format("no {} is pending", key));
    return pending.at(id);
  }
  // Every kind's stored id, by kind; that of each event week by the week's number.
  std::map<std::string, int> Ids() {
    std::map<std::string, int> ids;
    std::vector<std::string> keys = {"BackGame_Day1",  "BackGame_Day3",  "BackGame_Day7",
                                     "BackGame_Day14", "BackGame_Day28", "BackGame_5m"};
    for (int week = 0; week <= 31; ++week) keys.push_back(std::to_string(7 + week));
    for (const std::string& key : keys) {
      if (pilot->host().preferences().Has(key)) ids[key] = pilot->host().preferences().Get(key);
    }
    return ids;
  }
  // No reminder is pending but those that the kinds' preferences hold.
  void ExpectOnePerKind(std::size_t kinds) {
    const std::map<std::string, int> ids = Ids();
    EXPECT_EQ(ids.size(), kinds);
    EXPECT_EQ(pilot->host().notifications().pending().size(), kinds);
    for (const auto& [key, id] : ids)
      EXPECT_TRUE(pilot->host().notifications().pending().contains(id)) << key;
  }
};

TEST_F(NotificationsJourneyTest, StartsLeaveOneReminderOfEachKindAndAQuitOneADay) {
  const Ticks monday = ScriptedHost::DefaultStart();  // 2 March 2026, 10:00
  const struct {
    const char* key;
    int days;
    const char* title;
    const char* body;
  } comeBacks[] = {
      {"BackGame_Day1", 1, "Ahoy, Captain!", "The pier is piled with boxes. Come and see what's inside!"},
      {"BackGame_Day3", 3, "Your island misses you",
       "The harvest is in and the crew is rested. Shall we set sail?"},
      {"BackGame_Day7", 7, "Your island misses you",
       "The tide has turned, and your heroes are waiting at the pier."},
      {"BackGame_Day14", 14, "Ahoy, Captain!", "The pier is piled with boxes. Come and see what's inside!"},
      {"BackGame_Day28", 28, "Your island misses you",
       "The harvest is in and the crew is rested. Shall we set sail?"},
  };
  const auto expectComeBacksFrom = [&](Ticks started) {
    for (const auto& [key, days, title, body] : comeBacks) {
      const Notification& reminder = Pending(key);
      EXPECT_EQ(reminder.title, title) << key;
      EXPECT_EQ(reminder.body, body) << key;
      EXPECT_EQ(reminder.channel, "channel_id") << key;
      EXPECT_EQ(reminder.largeIcon, "icon_0") << key;
      EXPECT_EQ(reminder.smallIcon, "iconsmall_0") << key;
      EXPECT_GE(reminder.localFireTime, started + days * kTicksPerDay) << key;
      EXPECT_LE(reminder.localFireTime, started + days * kTicksPerDay + kTicksPerSecond) << key;
    }
  };

  Run(monday);
  expectComeBacksFrom(monday);
  // Each week of the calendar at 00:00 of its first day: next year for one that has begun this year.
  const struct {
    const char* key;
    CalendarTime start;
    const char* title;
  } weeks[] = {
      {"8", {2026, 11, 3}, "Thanksgiving"},  {"9", {2026, 12, 14}, "Christmas and New Year"},
      {"14", {2027, 3, 1}, "Women's Day"},   {"15", {2026, 3, 10}, "White Day"},
      {"37", {2026, 5, 22}, "Memorial Day"},
  };
  for (const auto& [key, start, title] : weeks) {
    const Notification& reminder = Pending(key);
    EXPECT_EQ(reminder.title, title) << key;
    EXPECT_EQ(reminder.body, "The festival has begun! Drop by for a gift every day.") << key;
    // Whole seconds of delay, counted from a moment within the first frame.
    EXPECT_GT(reminder.localFireTime, FromCalendar(start) - kTicksPerSecond) << key;
    EXPECT_LE(reminder.localFireTime, FromCalendar(start)) << key;
  }
  ExpectOnePerKind(5 + 30);

  const Ticks firstQuit = Quit();
  EXPECT_EQ(Pending("BackGame_5m").title, "Olvie liked");
  EXPECT_EQ(Pending("BackGame_5m").body, "Your Photo 5m ago");
  EXPECT_EQ(Pending("BackGame_5m").localFireTime, firstQuit + 300 * kTicksPerSecond);
  const std::map<std::string, int> firstIds = Ids();

  // Later the same day: every start-time reminder anew from this start, and no second quit-time one.
  const Ticks afternoon = monday + 4 * kTicksPerHour;
  Run(afternoon);
  expectComeBacksFrom(afternoon);
  for (const auto& [key, id] : Ids()) {
    if (key == "BackGame_5m") continue;
    EXPECT_GT(id, firstIds.at(key)) << key;
  }
  Quit();
  ExpectOnePerKind(5 + 30 + 1);
  EXPECT_EQ(Ids().at("BackGame_5m"), firstIds.at("BackGame_5m"));

  // After the next daily reset the quit schedules it once more, in place of the last one.
  Run(monday + kTicksPerDay);
  const Ticks nextQuit = Quit();
  ExpectOnePerKind(5 + 30 + 1);
  EXPECT_NE(Ids().at("BackGame_5m"), firstIds.at("BackGame_5m"));
  EXPECT_EQ(Pending("BackGame_5m").localFireTime, nextQuit + 300 * kTicksPerSecond);
}

TEST_F(NotificationsJourneyTest, RemindersSpeakThePlayersLanguage) {
  pilot.emplace(Pilot::Options{.home = home.path(), .language = LanguageType::German});
  resources().AddText(GameLanguageManager::GetNotificationPath(LanguageType::German),
                      "222001★Ahoi, Kapitän!\n222002★Am Pier stapeln sich die Kisten.");
  pilot->Boot();
  pilot->Wait(1);
  EXPECT_EQ(Pending("BackGame_Day1").title, "Ahoi, Kapitän!");
  EXPECT_EQ(Pending("BackGame_Day14").body, "Am Pier stapeln sich die Kisten.");
}

}  // namespace
