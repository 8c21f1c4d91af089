/*
 * Turns the game's milestones into named analytics events: the public calls build an event name,
 * and Send passes it to the host.
 */
#include "platform/analytics/analytics.h"

#include "engine/host/host.h"

using namespace engine;

namespace {

// The event carries one parameter, its own name with the value "1": step 3 of the battle intro
// goes out as GoBattleIntroStep_3 with {GoBattleIntroStep_3: "1"}. A step is thus part of the
// name, and steps count as separate events.
void Send(const std::string& event) { host().SendAnalytics(event, {{event, "1"}}); }

}  // namespace

void MyDataAnalytics::TallyfinData_SendWatchVideoType(KY_AdsType type) {
  Send("WatchVideoType_" + NameOf(type));
}

void MyDataAnalytics::TallyfinData_SendGoBattleIntroStep(int introStep) {
  Send(Format("GoBattleIntroStep_{}", introStep));
}

void MyDataAnalytics::TallyfinData_SendGoMineCaveIntroStep(int introStep) {
  Send(Format("GoMineCaveIntroStep_{}", introStep));
}

void MyDataAnalytics::TallyfinData_SendRunTutoiral(int introStep) {
  Send(Format("RunTutorial_{}", introStep));
}

void MyDataAnalytics::TallyfinData_SendGoPvp() { Send("GoPvp"); }
