/*
 * Turns commands into touches and key presses on the running game and reads back what a player
 * could see. A text line enters through Execute, which hands it to Run; Run checks the arguments
 * and calls a gesture or a query, and a refusal thrown anywhere below comes back as the error of
 * the answer. Gestures push input events and step frames between them, so game time passes while
 * they run. Callers give pixels from the top left, while the camera, the interface and the board
 * helpers count from the bottom left, and Flip stands at the border between the two. Board
 * gestures first look for a point that a finger can really reach, panning if need be.
 */
#include "common/pilot.h"

#include <cctype>
#include <set>

#include "battle/deploy/deploy_bar.h"
#include "battle/field/field_pieces.h"
#include "battle/scene/battle_manager.h"
#include "board/boxes/drop_boxes.h"
#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "data/save/profile_json.h"
#include "data/save/save_data_manager.h"
#include "engine/content/expression.h"
#include "engine/core/frame_time.h"
#include "engine/core/screen.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/inspection.h"
#include "engine/ui/pointer.h"
#include "hud/tutorial/tutor_hand.h"

using namespace engine;

namespace {

// A quarter of a second at 60 frames a second, for swipes and pinches alike.
constexpr int kSwipeFrames = 15;
// A wait is stepped frame by frame, so a full day already means 5,184,000 frames.
constexpr double kLongestWait = 24 * 3600;
constexpr double kLongestSkip = 100 * 365.25 * 24 * 3600;

// The way out for whatever cannot be done. Since it never returns, functions such as ReachTile may
// end in it without a return value.
template <class... Args>
[[noreturn]] void Refuse(FormatString<Args...> reason, Args&&... args) {
  throw std::runtime_error(Format(reason, std::forward<Args>(args)...));
}

// Between the pilot's pixels and the engine's, either way.
Vec2 Flip(Vec2 point) { return {point.x, screen().height() - point.y}; }

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  // For "  ab " the first letter is at 2 and the last at 3, so 3 + 1 - 2 = 2 characters are kept.
  // Text of blanks alone gives an empty view.
  return first == std::string_view::npos ? ""
                                         : text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
}

// Cuts the first word off `text`.
std::string_view TakeWord(std::string_view& text) {
  // Without a blank in the text, the search gives npos and the whole text is the word. A leading
  // blank would give an empty word, so the text must come in trimmed; what is left behind is
  // trimmed for the next call.
  const std::string_view word = text.substr(0, text.find_first_of(" \t"));
  text = Trimmed(text.substr(word.size()));
  return word;
}

// Reads exactly N numbers: "10 20 30" read as two leaves "30" over and is refused, rather than
// quietly dropped.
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

// Refuses 3.5 as well as 1001. The range is checked before the cast, since casting a double that
// does not fit an int is undefined.
int WholeNumber(double number) {
  if (number != std::floor(number) || std::abs(number) > 1000) Refuse("{} is no tile coordinate", number);
  return static_cast<int>(number);
}

void RequireOnScreen(Vec2 point) {
  if (!Rect{Vec2(0), screen().size()}.Contains(point)) Refuse("({}, {}) is off the screen", point.x, point.y);
}

std::vector<VisibleControl> ControlsNamed(std::string_view name) {
  std::vector<VisibleControl> controls = VisibleControls();
  // The slash put before both sides makes the match begin at a whole name: "Close" finds
  // "Popup/Close" but not "PopupClose". It also lets a full path match itself.
  std::erase_if(controls, [ending = Format("/{}", name)](const VisibleControl& control) {
    return !("/" + control.object->path()).ends_with(ending);
  });
  return controls;
}

// Left, top, width, height.
Json RectJson(const Rect& rect) {
  // The engine's y grows upwards, so the top edge is max.y. On a screen 960 high, a rect from y
  // 100 to 150 has its top at 960 - 150 = 810 and a height of 50.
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
                      {"overflows", label.overflows},
                      {"fontPixels", label.fontPixels}});
  }
  Json::Array controls;
  for (const VisibleControl& control : VisibleControls()) {
    // Leaves out what Tap would refuse, so a listed control can be touched. Labels get no such
    // test.
    if (control.covered) continue;
    controls.push_back(
        {{"name", control.name}, {"operation", control.operation}, {"rect", RectJson(control.rect)}});
  }
  answer["labels"] = std::move(labels);
  answer["controls"] = std::move(controls);
}

// Board touches keep this far inside the screen, clear of the edges where a carried item scrolls the board.
constexpr float kEdgeMargin = 0.12f;
constexpr int kPanFrames = 15;
constexpr int kStillFrames = 8;     // so that a finger that lets go does not fling the board
// At 60 frames a second this is 1440 pixels a second.
constexpr float kCarrySpeed = 24;   // pixels a frame
// Fifteen seconds, after which Drag gives up on a tile that the finger cannot settle on.
constexpr int kLongestCarry = 900;  // frames

const BoardPicking& Picking() {
  if (!BoardPicking::instance) Refuse("there is no board here");
  return *BoardPicking::instance;
}

// Coordinates from a command are checked here: a place without a tile and a tile not yet available
// are refused alike.
const IslandBlock& TileAt(int x, int z) {
  const Ref<IslandBlock> tile = DragBlockManager::GetIslandByPosition(x, z);
  if (!tile || !tile->isAvailable) Refuse("({}, {}) is no tile of the board", x, z);
  return *tile;
}

Vec3 SurfaceOf(const IslandBlock& tile) { return tile.movable->transform().position(); }

// In the engine's pixels, from the bottom left.
Vec2 SeenAt(const Vec3& point) { return Vec2(Picking().GetComponent<Camera>()->WorldToScreen(point)); }

// Takes the engine's pixels. On a screen of 540 by 960 the margin leaves x from 64.8 to 475.2 and
// y from 115.2 to 844.8.
bool Touchable(Vec2 point) {
  const Vec2 margin = screen().size() * kEdgeMargin;
  return Rect{margin, screen().size() - margin}.Contains(point) && !IsOverInterface(point);
}

Vec3 CameraPosition() { return Picking().transform().position(); }

Json AssetPaths() {
  // The set sorts the paths and drops duplicates, so the answer does not depend on the order in
  // which the resources are listed.
  std::set<std::string> paths;
  for (const Resources::Entry& entry : resources().List()) paths.insert(entry.path);
  return Json::Array(paths.begin(), paths.end());
}

// The battle's tap ray: own units and buildings, landing points, enemies and piles.
constexpr LayerMask kFieldLayers = MaskOf(6) | MaskOf(7) | MaskOf(8) | MaskOf(10);

// In pilot pixels, where a finger touching `object` reaches it first along the battle's tap ray: the middle
// of its collider, or a little above its foot when something stands in front of the middle.
Json FingerPoint(const Object& object) {
  const Ref<Camera> camera = Camera::Main();
  const Ref<Collider> collider = object.GetComponentInChildren<Collider>();
  if (!camera || !collider || !object.activeInHierarchy()) return nullptr;
  const Bounds bounds = collider->bounds();
  const Vec3 foot(bounds.center().x, bounds.min.y, bounds.center().z);
  // The fraction runs from the foot to the top of the collider, so 0.5 is its middle. For a
  // collider 2 high standing at y 0, the heights tried are 1, 0.5, 1.5 and 0.2, and the first that
  // works is taken.
  for (const float up : {0.5f, 0.25f, 0.75f, 0.1f}) {
    const Vec2 point =
        Vec2(camera->WorldToScreen(Lerp(foot, bounds.center() + Vec3(0, bounds.size().y / 2, 0), up)));
    if (!Rect{Vec2(0), screen().size()}.Contains(point) || IsOverInterface(point)) continue;
    const std::optional<RayHit> hit = Raycast(camera->ScreenRay(point), kInfinity, kFieldLayers);
    // The nearest thing hit must belong to the object itself or to a child of it; otherwise the
    // touch would go to whatever stands in front.
    if (!hit || !hit->collider || !hit->collider->object().IsWithin(object)) continue;
    const Vec2 flipped = Flip(point);
    return Json::Array{RoundToInt(flipped.x), RoundToInt(flipped.y)};
  }
  return nullptr;
}

std::string_view SideOf(const KY_BattleSuperBase& member) {
  if (member.OwnSide()) return "own";
  if (member.EnemySide()) return "enemy";
  return "pile";
}

}  // namespace

// Takes pilot pixels. One frame is run after the event, so the game handles each phase of a touch
// in a frame of its own.
void Pilot::Touch(TouchPhase phase, Vec2 point, int finger) {
  input().Push(TouchEvent{finger, phase, Flip(point)});
  Frames();
}

void Pilot::Tap(std::string_view name) {
  const std::vector<VisibleControl> controls = ControlsNamed(name);
  if (controls.empty()) Refuse("no visible control is named `{}`", name);
  // Several controls may share a name. The first that nothing covers is taken, even when a covered
  // one comes before it.
  const auto reachable = std::ranges::find(controls, false, &VisibleControl::covered);
  if (reachable == controls.end()) {
    // With all of them covered, the refusal names what lies over the first. The rect is in the
    // engine's pixels already and needs no flip here.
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
  // Starts at 1 because the finger already came down at `from`. The last step lands exactly on
  // `to`, so lifting there adds no movement.
  for (int frame = 1; frame <= kSwipeFrames; ++frame) {
    Touch(TouchPhase::Held, Lerp(from, to, static_cast<float>(frame) / kSwipeFrames));
  }
  Touch(TouchPhase::Ended, to);
}

void Pilot::Hold(Vec2 point, double seconds) {
  RequireOnScreen(point);
  Touch(TouchPhase::Began, point);
  // Rounds to whole frames: half a second gives 30 held frames. With 0 seconds the finger comes
  // down and lifts in the next frame.
  for (std::int64_t frame = std::llround(seconds / kStep); frame > 0; --frame) Touch(TouchPhase::Held, point);
  Touch(TouchPhase::Ended, point);
}

void Pilot::Pinch(Vec2 middle, float from, float to, float angle) {
  const Vec2 along(std::cos(angle), std::sin(angle));
  // Each finger stands half the distance from the middle, on the side given by -1 or 1. Going from
  // 100 to 200 pixels at angle 0 about x 270, they start at 220 and 320 and end at 170 and 370.
  const auto finger = [&](int frame, float side) {
    const float apart = std::lerp(from, to, static_cast<float>(frame) / kSwipeFrames);
    // Near an edge the fingers are held on the screen instead of being refused, so they may end up
    // closer together than asked.
    return glm::clamp(middle + along * (side * apart / 2), Vec2(0), screen().size() - Vec2(1));
  };
  // Both fingers come down and lift within one frame, as the engine reads a pinch.
  for (int frame = 0; frame <= kSwipeFrames; ++frame) {
    const TouchPhase phase = frame == 0 ? TouchPhase::Began : TouchPhase::Held;
    input().Push(TouchEvent{0, phase, Flip(finger(frame, -1))});
    input().Push(TouchEvent{1, phase, Flip(finger(frame, 1))});
    Frames();
  }
  input().Push(TouchEvent{0, TouchPhase::Ended, Flip(finger(kSwipeFrames, -1))});
  input().Push(TouchEvent{1, TouchPhase::Ended, Flip(finger(kSwipeFrames, 1))});
  Frames();
}

void Pilot::PressBack() {
  // Press and release fall in separate frames, so that the game gets a frame in which the key is
  // down.
  input().Push(KeyEvent{Key::Escape, true});
  Frames();
  input().Push(KeyEvent{Key::Escape, false});
  Frames();
}

void Pilot::Type(std::string_view text) {
  input().Push(TextEvent{std::string(text)});
  Frames();
}

void Pilot::PressKey(char letter) {
  // The letter's character code is used as the key's value. The `key` command lets through
  // lower-case letters alone.
  input().Push(KeyEvent{static_cast<Key>(letter), true});
  Frames();
  input().Push(KeyEvent{static_cast<Key>(letter), false});
  Frames();
}

// `way` is in the engine's pixels and is worked off in several drags when it is long. On a screen
// of 540 by 960 one drag covers at most 0.35 * 540 = 189 pixels, so 400 pixels take three: 189,
// 189 and 22.
void Pilot::Pan(Vec2 way) {
  const Vec2 size = screen().size();
  const float longest = 0.35f * std::min(size.x, size.y);
  while (Length(way) > 1) {
    const Vec2 step = MoveTowards(Vec2(0), way, longest);
    // The start nearest the middle from which the whole way stays on the screen. The points are tried nearest
    // first, since telling whether the interface covers one is what costs.
    const Vec2 middle = size / 2.0f - step / 2.0f;
    std::vector<Vec2> points;
    for (int i = 1; i < 12; ++i) {
      for (int j = 1; j < 20; ++j) points.emplace_back(size.x * i / 12, size.y * j / 20);
    }
    std::ranges::stable_sort(points, {}, [&](const Vec2& point) { return Distance(point, middle); });
    std::optional<Vec2> start;
    for (const Vec2& point : points) {
      // Both ends must lie within the margins, which keeps the straight line between them inside
      // too. The start must also miss every pickable thing, or the touch would go to that instead
      // of the board.
      if (!Touchable(point) || !Touchable(point + step) || Picking().PickableAt(point)) continue;
      start = point;
      break;
    }
    if (!start) Refuse("no part of the screen is free to pan the board from");
    Touch(TouchPhase::Began, Flip(*start));
    for (int frame = 1; frame <= kPanFrames; ++frame) {
      Touch(TouchPhase::Held, Flip(Lerp(*start, *start + step, static_cast<float>(frame) / kPanFrames)));
    }
    for (int frame = 0; frame < kStillFrames; ++frame) Touch(TouchPhase::Held, Flip(*start + step));
    Touch(TouchPhase::Ended, Flip(*start + step));
    way -= step;
  }
  // A board pulled beyond its boundaries springs back.
  for (int frame = 0; frame < 3 / kStep; ++frame) {
    // The wait ends at the first frame that hardly moves the camera, and after three seconds,
    // about 180 frames, in any case.
    const Vec3 before = CameraPosition();
    Frames();
    if (Distance(before, CameraPosition()) < 1e-4f) break;
  }
}

// Gives a point in the engine's pixels, which callers must flip before they touch it. There are
// four attempts with a pan between them, and the tile, its item and its position are looked up
// anew each time, because the game runs on during a pan.
Vec2 Pilot::ReachTile(int x, int z) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const IslandBlock& tile = TileAt(x, z);
    const Ref<Component> onTile =
        tile.dragItem ? Ref<Component>(tile.dragItem) : Ref<Component>(tile.dropBoxItem);
    Ref<Pickable> wanted = onTile ? onTile->GetComponent<Pickable>() : nullptr;
    // An item whose Pickable is not running cannot be taken, so the tile is then treated as if it
    // were bare.
    if (wanted && !wanted->running()) wanted = nullptr;
    const Vec3 surface = SurfaceOf(tile);
    // A tall neighbour in front may hide the middle of the tile, but rarely its far part as well.
    for (const Vec3& aim : {Vec3(0, 0.3f, 0), Vec3(0), Vec3(0.25f, 0.3f, 0.25f), Vec3(0.3f, 0.05f, 0.3f)}) {
      const Vec2 point = SeenAt(surface + aim);
      // Both sides may be null: for a bare tile, the point must be one where nothing would be
      // picked up.
      if (Touchable(point) && Picking().PickableAt(point) == wanted) return point;
    }
    // A pan after the last attempt would be of no use, since no look follows it.
    if (attempt == 3) break;
    Pan(screen().size() / 2.0f - SeenAt(surface));
  }
  Refuse("no finger can reach ({}, {})", x, z);
}

void Pilot::TapTile(int x, int z) {
  // No check against the screen is needed, as ReachTile gives only points that passed Touchable.
  const Vec2 point = Flip(ReachTile(x, z));
  Touch(TouchPhase::Began, point);
  Touch(TouchPhase::Held, point);
  Touch(TouchPhase::Ended, point);
}

void Pilot::PanTo(int x, int z) { Pan(screen().size() / 2.0f - SeenAt(SurfaceOf(TileAt(x, z)))); }

void Pilot::Drag(int x1, int z1, int x2, int z2) {
  Vec2 finger = ReachTile(x1, z1);
  // Called for its refusal alone: a destination that is no tile must be found out before the
  // finger comes down.
  TileAt(x2, z2);
  // The item keeps the offset from the point under the finger at which it was taken up.
  Vec3 grip(0);
  float height = SurfaceOf(TileAt(x1, z1)).y;
  if (const Ref<Pickable> taken = Picking().PickableAt(finger)) {
    const Vec3 at = taken->transform().position();
    height = at.y;
    // From where the finger's ray meets the plane through the item to the item's own position.
    // With the item at x 4 and the ray at x 3.8 the grip is 0.2, so to bring the item to x 8 the
    // finger aims at 7.8. A ray that misses the plane gives a grip of zero.
    grip = at - Picking().GetComponent<Camera>()->ScreenRay(finger).HitPlane(at).value_or(at);
  }
  // Worked out again for every frame, since the tile's place on the screen changes as the board
  // scrolls.
  const auto goal = [&] {
    Vec3 target = SurfaceOf(TileAt(x2, z2)) - grip;
    target.y = height;
    // A tile beyond the screen draws the finger to the edge, one pixel inside, where a carried
    // item makes the board scroll towards it.
    return glm::clamp(SeenAt(target), Vec2(1), screen().size() - Vec2(1));
  };
  Touch(TouchPhase::Began, Flip(finger));
  // Onto its own tile it goes out and back, or it would be a tap.
  if (Distance(finger, goal()) < 40) {
    finger += Vec2(0, 40);
    Touch(TouchPhase::Held, Flip(finger));
  }
  // Follows the tile while the board scrolls, until the finger has rested on it for a while.
  for (int frame = 0, still = 0; still < kStillFrames; ++frame) {
    if (frame > kLongestCarry) Refuse("the item could not be carried to ({}, {})", x2, z2);
    const Vec2 next = MoveTowards(finger, goal(), kCarrySpeed);
    // Counts frames in a row without movement, and starts over when the goal moves. A tile 240
    // pixels away on a board at rest takes 10 frames to reach and 8 more to settle.
    still = Distance(next, finger) < 0.01f ? still + 1 : 0;
    finger = next;
    Touch(TouchPhase::Held, Flip(finger));
  }
  Touch(TouchPhase::Ended, Flip(finger));
}

Json Pilot::Board() const {
  Json::Array tiles;
  const Ref<DragBlockManager> manager = DragBlockManager::instance;
  // Without a board the answer is an empty list, not a refusal as in Field.
  if (!manager) return tiles;
  // What the player sees: the items and boxes that stand there, not what the tiles remember.
  std::map<int, int> seen;
  for (const Ref<DragBlock>& item : world().FindAll<DragBlock>()) {
    // emplace keeps the first entry for a place, so an item wins over a box with the same position
    // key.
    seen.emplace(ItemKeys::ConvertVectorToPositionKey(&item->object()),
                 ItemKeys::GeneratePrefabKey(item->ItemKey(), item->level));
  }
  for (const Ref<DropBoxItem>& box : world().FindAll<DropBoxItem>()) {
    // Every box is given the key of a level 1 box, whatever it holds.
    seen.emplace(ItemKeys::ConvertVectorToPositionKey(&box->object()),
                 ItemKeys::GeneratePrefabKey(ItemType::Box, 1));
  }
  for (const Ref<IslandBlock>& tile : manager->availableIslandList) {
    if (!tile || !tile->isAvailable) continue;
    // The vector is flat: its y is the tile's z.
    const Vec2 at = ItemKeys::ConvertPositionKeyToVector(tile->PositionKey);
    const auto found = seen.find(tile->PositionKey);
    tiles.push_back({{"x", RoundToInt(at.x)},
                     {"z", RoundToInt(at.y)},
                     {"item", found == seen.end() ? 0 : found->second}});
  }
  return tiles;
}

Json Pilot::Field() const {
  const Ref<KY_BattleManager> battle = KY_BattleManager::instance;
  if (!battle) Refuse("there is no battle here");
  Json::Array landing;
  for (const Ref<KY_SpawnPoint>& point : battle->allSpawnPt) {
    // A landing point that is active but out of reach stays in the list, with null as its place.
    if (point && point->object().activeInHierarchy())
      landing.push_back({{"at", FingerPoint(point->object())}});
  }
  Json::Array units;
  const auto add = [&](const KY_BattleSuperBase& member) {
    Json entry{{"side", std::string(SideOf(member))}, {"at", FingerPoint(member.object())}};
    // The kind decides the fields: units have health, while for piles `id` is the resource type
    // and `star` its level. Any other member is given with its side and place alone.
    if (const auto* unit = dynamic_cast<const KY_AStarBase*>(&member)) {
      entry["id"] = unit->myId;
      entry["star"] = unit->myStar;
      entry["hp"] = unit->currentHp();
      entry["maxHp"] = unit->currentMaxHp();
      entry["main"] = unit->isMainTarget;
    } else if (const auto* pile = dynamic_cast<const KY_BattleResources*>(&member)) {
      entry["id"] = static_cast<int>(pile->res_type);
      entry["star"] = pile->res_lv;
    }
    units.push_back(std::move(entry));
  };
  for (const auto* list : {&battle->allHeros, &battle->allEnemies}) {
    for (const Ref<KY_BattleSuperBase>& member : *list) {
      // The battle's lists may still hold the dead and the inactive, which a player could not
      // touch.
      if (member && !member->isDead() && member->object().activeInHierarchy()) add(*member);
    }
  }
  for (const Ref<KY_BattleResources>& pile : battle->allResources) {
    if (pile && !pile->isDead() && pile->object().activeInHierarchy()) add(*pile);
  }
  return Json{{"landing", std::move(landing)}, {"units", std::move(units)}};
}

Json Pilot::Hand() const {
  const auto on = [](const Ref<GX_TutorHand>& hand) { return hand && hand->object().activeInHierarchy(); };
  const Ref<Camera> camera = Camera::Main();
  const auto seen = [&](Vec3 point) -> Json {
    if (!camera) return nullptr;
    const Vec2 flipped = Flip(Vec2(camera->WorldToScreen(point)));
    return Json::Array{RoundToInt(flipped.x), RoundToInt(flipped.y)};
  };
  // The interface hand stands on the control that it presses.
  if (const Ref<GX_TutorHand> hand = GX_TutorHand2D::instance; on(hand)) {
    const std::optional<Vec2> point = ScreenPoint(hand->object());
    if (!point) return nullptr;
    const Vec2 flipped = Flip(*point);
    return Json{{"in", "interface"}, {"at", Json::Array{RoundToInt(flipped.x), RoundToInt(flipped.y)}}};
  }
  if (const Ref<GX_TutorHand> hand = GX_TutorHand::instance; on(hand)) {
    Json answer{{"in", "world"}, {"at", seen(hand->pointedAt)}};
    // A drag is told only when both of its ends are known; otherwise the hand merely points.
    if (hand->dragFrom && hand->dragTo) {
      answer["from"] = seen(*hand->dragFrom);
      answer["to"] = seen(*hand->dragTo);
    }
    return answer;
  }
  return nullptr;
}

// Uses the same search as Tap, so it is true just when Tap would find a control to touch.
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
  // Compared after the command, so that errors logged by earlier ones are not counted against this
  // one.
  const int errorsBefore = LoggedErrorCount();
  Json answer{{"ok", true}};
  try {
    Run(command, arguments, answer);
    // The game may also ask to quit by itself, through the host. The flag makes sure that the
    // engine is told once.
    if (!quit_ && (command == "quit" || host().quitRequested())) {
      quit_ = true;
      engine().Quit();
    }
    // A command that did its work still fails if the game logged an error meanwhile, and what it
    // had put into the answer is dropped.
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
    // Unlike `wait`, this runs no frames. The limit is on the clock after the skip, in either
    // direction, so many small skips cannot get past it.
    const auto [seconds] = Numbers<1>(arguments);
    if (std::abs(frameTime().elapsed + seconds) > kLongestSkip) Refuse("the clocks move a century at most");
    frameTime().Skip(seconds);
  } else if (command == "tap") {
    // The whole rest of the line is the name, so names with blanks in them work.
    Tap(arguments);
  } else if (command == "tap-at") {
    const auto [x, y] = Numbers<2>(arguments);
    TapAt(Vec2(x, y));
  } else if (command == "swipe") {
    const auto [x1, y1, x2, y2] = Numbers<4>(arguments);
    Swipe(Vec2(x1, y1), Vec2(x2, y2));
  } else if (command == "tap-tile") {
    const auto [x, z] = Numbers<2>(arguments);
    TapTile(WholeNumber(x), WholeNumber(z));
  } else if (command == "drag") {
    const auto [x1, z1, x2, z2] = Numbers<4>(arguments);
    Drag(WholeNumber(x1), WholeNumber(z1), WholeNumber(x2), WholeNumber(z2));
  } else if (command == "pan") {
    const auto [x, z] = Numbers<2>(arguments);
    PanTo(WholeNumber(x), WholeNumber(z));
  } else if (command == "board") {
    answer["tiles"] = Board();
  } else if (command == "hand") {
    answer["hand"] = Hand();
  } else if (command == "field") {
    const Json field = Field();
    answer["landing"] = field.at("landing");
    answer["units"] = field.at("units");
  } else if (command == "type") {
    Type(arguments);
  } else if (command == "key") {
    // The cast matters because islower is undefined for a negative char.
    if (arguments.size() != 1 || !std::islower(static_cast<unsigned char>(arguments[0])))
      Refuse("expected one lower-case letter");
    PressKey(arguments[0]);
  } else if (command == "shot") {
    if (arguments.empty()) Refuse("expected a file name");
    // The first shot also creates the hidden window and the renderer.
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
    // `quit` passes through here without doing anything, as Execute acts on it afterwards.
    Refuse("there is no command `{}`", command);
  }
}
