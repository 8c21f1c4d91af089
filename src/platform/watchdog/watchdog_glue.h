// The game's side of the platform's watchdog of a frame loop that stops turning. The watchdog is a class of
// the platform, outside the game, reached by its name; normal play starts none of this.
#pragma once

#include "engine/scene/component.h"

struct SupervisorBridge {
  static std::string Call(std::string_view operation);
};

// Watches the frame loop while an advertisement shows. Nothing makes one.
class AdHandler {
 public:
  void ShowAd() { SupervisorBridge::Call("start"); }
  void FinalizeAdSequence() { SupervisorBridge::Call("stop"); }
};

// The watchdog's own example of a game. Nothing makes one.
class Game {
 public:
  void Start() { SupervisorBridge::Call("create"); }
  void Update() { SupervisorBridge::Call("getReport"); }
  void OnTestButtonClicked() {
    SupervisorBridge::Call("start");
    SupervisorBridge::Call("stallForTest");
  }
};

// For a developer's test button.
class NoANR : public engine::Component {
 public:
  static void Describe(engine::Type<NoANR>& type) {
    type.Operation("ShowAd", &NoANR::ShowAd)
        .Operation("EndAd", &NoANR::EndAd)
        .Operation("OnTestButtonClicked", &NoANR::OnTestButtonClicked);
  }

  void ShowAd() {}
  void EndAd() {}
  void OnTestButtonClicked() { SupervisorBridge::Call("start"); }
};
