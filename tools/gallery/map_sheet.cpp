#include "gallery/map_sheet.h"

#include "battle/maps/battle_map.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"

using namespace engine;

namespace {

constexpr int kCellWidth = 480;
constexpr int kCellHeight = 360;
constexpr int kColumns = 8;
// Long enough for the ship's arrival and the pose of what the placeholders made.
constexpr double kSettlingSeconds = 2.5;

constexpr std::string_view kContent = R"(
template Gallery/MapName
  Canvas sortingOrder=100
  object Name anchor=top-left pivot=top-left position=10,-6 size=300,44
    Label fontSize=30 outlineColor=ink align=Left
)";

// The whole island in view, from the battle camera's direction.
void FrameTheIsland(const BattleMapGrid& map) {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  // Across the screen a cell lies at (x - z) / sqrt 2, up it at (x + z) / 2.
  Vec2 low(1e9f), high(-1e9f);
  for (const BattleMapGrid::Cell& cell : map.Cells()) {
    const Vec2 seen((cell.x - cell.z) / std::sqrt(2.0f), (cell.x + cell.z) / 2.0f);
    low = glm::min(low, seen);
    high = glm::max(high, seen);
  }
  // Tall castles stand over the back row: a little more room above.
  high.y += 1;
  const Vec2 middle = (low + high) / 2.0f;
  const float aspect = static_cast<float>(kCellWidth) / kCellHeight;
  camera->orthographic = true;
  camera->orthographicSize = std::max((high.y - low.y) / 2 + .8f, ((high.x - low.x) / 2 + 1) / aspect);
  camera->nearClip = 1;
  camera->farClip = 400;
  // Back from the ground point that the middle of the screen should show.
  const Vec3 ground = map.transform().TransformPoint(
      Vec3(middle.y + middle.x / std::sqrt(2.0f), 0, middle.y - middle.x / std::sqrt(2.0f)));
  const Quat look = Euler({45, 45, 0});
  camera->transform().SetRotation(look);
  camera->transform().SetPosition(ground - look * Vec3(0, 0, 100));
}

// Only the world: the overlays and screens of the battle would hide the map.
void HideScreens() {
  for (const Ref<Canvas>& canvas : world().FindAll<Canvas>()) {
    if (canvas->mode != CanvasMode::World) canvas->object().SetActive(false);
  }
}

void Paste(Picture& sheet, const Picture& cell, int left, int top) {
  for (int y = 0; y < cell.height && top + y < sheet.height; ++y) {
    for (int x = 0; x < cell.width && left + x < sheet.width; ++x)
      sheet.At(left + x, top + y) = cell.At(x, y);
  }
}

}  // namespace

bool IsBattleMap(const std::string& scene) {
  try {
    const auto built = resources().Load<Scene>(scene)->Build();
    return built->GetComponentInChildren<BattleMapGrid>(Inactive::Include) != nullptr;
  } catch (const std::exception&) {
    return false;
  }
}

Picture MapSheet(ScriptedRun& run, std::span<const std::string> scenes) {
  resources().AddContent("map_sheet.hf", kContent);
  const int count = static_cast<int>(scenes.size());
  const int rows = (count + kColumns - 1) / kColumns;
  Picture sheet(kColumns * kCellWidth, rows * kCellHeight, Color32{0x10, 0x16, 0x26, 0xff});
  const Vec2 screenBefore = screen().size();
  screen().Resize(kCellWidth, kCellHeight);
  for (int i = 0; i < count; ++i) {
    world().LoadScene(scenes[i]);
    run.Frames();
    run.Wait(kSettlingSeconds);
    const std::vector<Ref<BattleMapGrid>> found = world().FindAll<BattleMapGrid>();
    const Ref<BattleMapGrid> map = found.empty() ? nullptr : found[0];
    if (!map) continue;
    HideScreens();
    FrameTheIsland(*map);
    Instantiate("Gallery/MapName")->Find("Name")->GetComponent<Label>()->SetText(scenes[i]);
    run.Frames();
    Paste(sheet, run.renderer().Capture(), (i % kColumns) * kCellWidth, (i / kColumns) * kCellHeight);
  }
  screen().Resize(RoundToInt(screenBefore.x), RoundToInt(screenBefore.y));
  return sheet;
}
