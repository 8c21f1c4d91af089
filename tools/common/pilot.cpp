#include "common/pilot.h"

#include <set>

#include "data/save/profile_json.h"
#include "data/save/save_data_manager.h"
#include "engine/content/expression.h"
#include "engine/core/frame_time.h"
#include "engine/core/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/inspection.h"
#include "engine/ui/pointer.h"

using namespace engine;

namespace {

constexpr int kSwipeFrames = 15;
constexpr double kLongestWait = 24 * 3600;
constexpr double kLongestSkip = 100 * 365.25 * 24 * 3600;

template <class... Args>
[[noreturn]] void Refuse(FormatString<Args...> reason, Args&&... args) {
  throw std::runtime_error(Format(reason, std::forward<Args>(args)...));
}

// Between the pilot's pixels and the engine's, either way.
Vec2 Flip(Vec2 point) { return {point.x, screen().height() - point.y}; }

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  return first == std::string_view::npos ? ""
                                         : text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
}

// Cuts the first word off `text`.
std::string_view TakeWord(std::string_view& text) {
  const std::string_view word = text.substr(0, text.find_first_of(" \t"));
  text = Trimmed(text.substr(word.size()));
  return word;
}

template <std::size_t N>
std::array<double, N> Numbers(std::string_view text) {
  std::array<double, N> numbers{};
  for (double& number : numbers) {
    const auto parsed = ParseNumber(TakeWord(text));
    if (!parsed || std::abs(*parsed) > 1e12) Refuse("expected {} number{}", N, N == 1 ? "" : "s");
    number = *parsed;
  }
  if (!text.empty()) Refuse("did not expect `{}`", text);
  return numbers;
}

void RequireOnScreen(Vec2 point) {
  if (!Rect{Vec2(0), screen().size()}.Contains(point)) Refuse("({}, {}) is off the screen", point.x, point.y);
}

std::vector<VisibleControl> ControlsNamed(std::string_view name) {
  std::vector<VisibleControl> controls = VisibleControls();
  std::erase_if(controls, [ending = Format("/{}", name)](const VisibleControl& control) {
    return !("/" + control.object->path()).ends_with(ending);
  });
  return controls;
}

// Left, top, width, height.
Json RectJson(const Rect& rect) {
  const Vec2 corner = Flip({rect.min.x, rect.max.y});
  return Json::Array{RoundToInt(corner.x), RoundToInt(corner.y), RoundToInt(rect.size().x),
                     RoundToInt(rect.size().y)};
}

void DescribeInterface(Json& answer) {
  Json::Array labels;
  for (const VisibleLabel& label : VisibleLabels()) {
    labels.push_back({{"name", label.name},
                      {"text", label.text},
                      {"rect", RectJson(label.rect)},
                      {"overflows", label.overflows}});
  }
  Json::Array controls;
  for (const VisibleControl& control : VisibleControls()) {
    if (control.covered) continue;
    controls.push_back(
        {{"name", control.name}, {"operation", control.operation}, {"rect", RectJson(control.rect)}});
  }
  answer["labels"] = std::move(labels);
  answer["controls"] = std::move(controls);
}

Json AssetPaths() {
  std::set<std::string> paths;
  for (const Resources::Entry& entry : resources().List()) paths.insert(entry.path);
  return Json::Array(paths.begin(), paths.end());
}

}  // namespace

void Pilot::Touch(TouchPhase phase, Vec2 point) {
  input().Push(TouchEvent{0, phase, Flip(point)});
  Frames();
}

void Pilot::Tap(std::string_view name) {
  const std::vector<VisibleControl> controls = ControlsNamed(name);
  if (controls.empty()) Refuse("no visible control is named `{}`", name);
  const auto reachable = std::ranges::find(controls, false, &VisibleControl::covered);
  if (reachable == controls.end()) {
    const std::vector<Ref<Object>> hits = InterfaceHits(controls.front().rect.center());
    Refuse("a touch on `{}` goes to {}", name, hits.empty() ? "nothing" : hits.front()->path());
  }
  TapAt(Flip(reachable->rect.center()));
}

void Pilot::TapAt(Vec2 point) {
  RequireOnScreen(point);
  Touch(TouchPhase::Began, point);
  Touch(TouchPhase::Held, point);
  Touch(TouchPhase::Ended, point);
}

void Pilot::Swipe(Vec2 from, Vec2 to) {
  RequireOnScreen(from);
  RequireOnScreen(to);
  Touch(TouchPhase::Began, from);
  for (int frame = 1; frame <= kSwipeFrames; ++frame) {
    Touch(TouchPhase::Held, Lerp(from, to, static_cast<float>(frame) / kSwipeFrames));
  }
  Touch(TouchPhase::Ended, to);
}

void Pilot::Type(std::string_view text) {
  input().Push(TextEvent{std::string(text)});
  Frames();
}

bool Pilot::CanTap(std::string_view name) const {
  return std::ranges::any_of(ControlsNamed(name),
                             [](const VisibleControl& control) { return !control.covered; });
}

bool Pilot::Shows(std::string_view text) const {
  return std::ranges::any_of(
      VisibleLabels(), [&](const VisibleLabel& label) { return label.text.find(text) != std::string::npos; });
}

Json Pilot::Execute(std::string_view line) {
  std::string_view arguments = Trimmed(line);
  const std::string_view command = TakeWord(arguments);
  const int errorsBefore = LoggedErrorCount();
  Json answer{{"ok", true}};
  try {
    Run(command, arguments, answer);
    if (!quit_ && (command == "quit" || host().quitRequested())) {
      quit_ = true;
      engine().Quit();
    }
    if (LoggedErrorCount() != errorsBefore) Refuse("the game logged an error");
  } catch (const std::exception& failure) {
    return {{"ok", false}, {"error", failure.what()}};
  }
  return answer;
}

void Pilot::Run(std::string_view command, std::string_view arguments, Json& answer) {
  if (command == "wait") {
    const auto [seconds] = Numbers<1>(arguments);
    if (seconds < 0 || seconds > kLongestWait) Refuse("a wait lasts from 0 to {} seconds", kLongestWait);
    Wait(seconds);
  } else if (command == "skip") {
    const auto [seconds] = Numbers<1>(arguments);
    if (std::abs(frameTime().elapsed + seconds) > kLongestSkip) Refuse("the clocks move a century at most");
    frameTime().Skip(seconds);
  } else if (command == "tap") {
    Tap(arguments);
  } else if (command == "tap-at") {
    const auto [x, y] = Numbers<2>(arguments);
    TapAt(Vec2(x, y));
  } else if (command == "swipe") {
    const auto [x1, y1, x2, y2] = Numbers<4>(arguments);
    Swipe(Vec2(x1, y1), Vec2(x2, y2));
  } else if (command == "type") {
    Type(arguments);
  } else if (command == "shot") {
    if (arguments.empty()) Refuse("expected a file name");
    renderer().Capture().WritePng(arguments);
  } else if (command == "scene") {
    answer["scene"] = world().sceneName();
  } else if (command == "ui") {
    DescribeInterface(answer);
  } else if (command == "profile") {
    answer["profile"] = ProfileToJson(SaveDataManager::GetProfile());
  } else if (command == "assets") {
    answer["paths"] = AssetPaths();
  } else if (command != "quit") {
    Refuse("there is no command `{}`", command);
  }
}
