/*
 * Frames the island by projecting its points to the screen and searching for the lowest camera
 * height that keeps them inside a band between the bars. Fit gathers the points from the map's
 * characters, lets ChooseTurn pick a quarter turn of the rig once, then calls Frame for the final
 * view and sets the fog from the resulting distance. Frame moves the rig and the camera as it
 * measures, so ChooseTurn leaves a trial view behind that the last Frame must replace.
 */
#include "battle/maps/camera_fit.h"

#include "battle/maps/battle_map.h"
#include "engine/core/screen.h"
#include "engine/input/map_camera.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/scene/world.h"
#include "platform/quality/super_quality.h"

using namespace engine;

namespace {

constexpr float kStandingHeight = 1.2f;  // what stands on a tile reaches about this high
constexpr float kShipReach = 1;          // the ship is longer than a tile
// Each step halves the range: 24 of them take the default 55 to 90 down to about 0.000002, finer
// than a float can tell apart at such heights.
constexpr int kSearchSteps = 24;
// A turn must bring the island this much nearer to be taken over the map's own.
constexpr float kWorthTurning = 0.93f;

// The island with what stands on it, and the ship; rocks out in the sea may fall outside the picture.
std::vector<Vec3> PointsToShow(const BattleMapGrid& map) {
  std::vector<Vec3> points;
  for (const BattleMapGrid::Cell& cell : map.Cells()) {
    const MapSymbol* thing = cell.thing == '.' ? nullptr : map.Symbol(cell.thing);
    const bool ship = thing && thing->kind == MapPieceKind::Ship;
    if (cell.ground == '.' && !ship) continue;
    const Vec3 middle =
        map.transform().TransformPoint(Vec3(static_cast<float>(cell.x), 0, static_cast<float>(cell.z)));
    // Half a tile each way gives the cell's corners: a cell at x 2, z 1 on a map at the origin
    // spans 1.5 to 2.5 and 0.5 to 1.5.
    const float reach = ship ? kShipReach : 0.5f;
    for (const float dx : {-reach, reach}) {
      for (const float dz : {-reach, reach}) points.push_back(middle + Vec3(dx, 0, dz));
    }
    if (thing) points.push_back(middle + Vec3(0, kStandingHeight, 0));
  }
  return points;
}

std::vector<Vec3> LandingPoints(const BattleMapGrid& map) {
  std::vector<Vec3> points;
  for (const BattleMapGrid::Cell& cell : map.Cells()) {
    const MapSymbol* thing = cell.thing == '.' ? nullptr : map.Symbol(cell.thing);
    if (thing && thing->kind == MapPieceKind::Landing) {
      points.push_back(
          map.transform().TransformPoint(Vec3(static_cast<float>(cell.x), 0, static_cast<float>(cell.z))));
    }
  }
  return points;
}

}  // namespace

void BattleCameraFit::Describe(Type<BattleCameraFit>& type) {
  type.Field("topBar", &BattleCameraFit::topBar)
      .Field("bottomBar", &BattleCameraFit::bottomBar)
      .Field("side", &BattleCameraFit::side)
      .Field("hazeStart", &BattleCameraFit::hazeStart)
      .Field("hazeDepth", &BattleCameraFit::hazeDepth)
      .Field("sun", &BattleCameraFit::sun);
}

void BattleCameraFit::OnCreate() {
  // A new shape of the screen frames the island anew.
  SuperQualityV2::relaid.Add(this, [this] {
    // A new layout reported before OnStart is passed over, as OnStart frames the island itself.
    if (started_) Fit();
  });
}

void BattleCameraFit::OnStart() {
  started_ = true;
  Fit();
}

void BattleCameraFit::Fit() {
  const std::vector<Ref<BattleMapGrid>> maps = world().FindAll<BattleMapGrid>(Inactive::Include);
  const Ref<Camera> camera = GetComponent<Camera>();
  const Ref<Object> rig = object().parent();
  // ChooseTurn and Frame use the camera and the rig without testing them again, and Frame reads
  // the first point, so these checks and the one for empty points must come first.
  if (maps.empty() || !camera || !rig) return;
  const std::vector<Vec3> points = PointsToShow(*maps[0]);
  if (points.empty()) return;
  // Marked only once there are points, so an early return leaves the choice to a later call.
  // Choosing again would turn the rig and the sun further from where they now stand.
  if (!turned_) {
    turned_ = true;
    ChooseTurn(points, LandingPoints(*maps[0]));
  }
  Frame(points);

  // Measured after framing, since the height sets the distance: at 80, with the default haze, the
  // fog starts at 94 and ends at 144.
  const float distance = Length(transform().position() - rig->transform().position());
  sceneLook().fogStart = distance + hazeStart;
  sceneLook().fogEnd = distance + hazeStart + hazeDepth;
}

void BattleCameraFit::ChooseTurn(const std::vector<Vec3>& points, const std::vector<Vec3>& landing) {
  const Ref<Camera> camera = GetComponent<Camera>();
  Transform& rig = object().parent()->transform();
  const Quat own = rig.rotation();
  const Vec2 view = screen().size();
  const auto turned = [&](int quarters) {
    // The quarter turn is applied about the world's upright axis on top of the rig's first
    // rotation, so the trials do not add up.
    return glm::angleAxis(glm::radians(90.0f * static_cast<float>(quarters)), Vec3(0, 1, 0)) * own;
  };

  int best = 0;
  float bestHeight = 0;
  for (int quarters = 0; quarters < 4; ++quarters) {
    rig.SetRotation(turned(quarters));
    // The map's own turn gets a head start: if it needs height 80 it counts as 74.4, and another
    // turn must come in below that. Framing also has to precede the shore test, which reads the
    // screen.
    const float height = Frame(points) * (quarters == 0 ? kWorthTurning : 1);
    if (!landing.empty()) {
      Vec2 shore(0);
      for (const Vec3& point : landing) shore += Vec2(camera->WorldToScreen(point));
      shore /= static_cast<float>(landing.size());
      // The screen's y grows upwards: the landing points must lie in its lower half.
      if (shore.y > view.y / 2) continue;
    }
    // A bestHeight of 0 means that no turn has been accepted yet. If the shore test rejects all
    // four, best stays 0 and the map's own turn is kept.
    if (bestHeight == 0 || height < bestHeight) {
      best = quarters;
      bestHeight = height;
    }
  }
  rig.SetRotation(turned(best));
  if (sun && best != 0) {
    Transform& light = sun->transform();
    light.SetRotation(glm::angleAxis(glm::radians(90.0f * static_cast<float>(best)), Vec3(0, 1, 0)) *
                      light.rotation());
  }
}

float BattleCameraFit::Frame(const std::vector<Vec3>& points) {
  const Ref<Camera> camera = GetComponent<Camera>();
  const Ref<Object> rig = object().parent();
  float lowest = 55, highest = 90;
  if (const Ref<MapCamera> touch = GetComponent<MapCamera>()) {
    lowest = touch->minHeight;
    highest = touch->maxHeight;
  }
  const Vec2 view = screen().size();
  // Screen y grows upwards, so the bottom bar bounds the minimum. On a 1000 by 2000 screen the
  // defaults give x 20 to 980 and y 300 to 1760.
  const Rect band{{view.x * side, view.y * bottomBar}, {view.x * (1 - side), view.y * (1 - topBar)}};
  const Vec3 local = transform().localPosition();
  // Height and way back change in step, which keeps the pitch: from height 60 and z -45 the run is
  // 0.75, so height 80 gives z -60.
  const float pitchRun =
      local.y != 0 ? -local.z / local.y : 1;  // the camera's way back for each unit of height
  const auto place = [&](float height) {
    transform().SetLocalPosition({local.x, height, -height * pitchRun});
  };
  const auto seen = [&] {
    Rect box{Vec2(camera->WorldToScreen(points[0])), Vec2(camera->WorldToScreen(points[0]))};
    for (const Vec3& point : points) {
      const Vec2 at(camera->WorldToScreen(point));
      box = {glm::min(box.min, at), glm::max(box.max, at)};
    }
    return box;
  };

  // The middle of the ground that the points cover, then the lowest height that shows them all, then the
  // island is moved to the middle of the band; twice, as the move changes what fits.
  Vec3 low = points[0], high = points[0];
  for (const Vec3& point : points) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  rig->transform().SetPosition({(low.x + high.x) / 2, rig->transform().position().y, (low.z + high.z) / 2});
  float fits = highest;
  for (int pass = 0; pass < 2; ++pass) {
    float tooLow = lowest;
    fits = highest;
    place(lowest);
    if (band.Contains(seen().min) && band.Contains(seen().max)) {
      fits = lowest;
    } else {
      // Here tooLow is a height that failed and fits one that passed, or the highest allowed. If
      // even the highest shows too little, the search closes in on it and fits stays there.
      for (int step = 0; step < kSearchSteps; ++step) {
        const float middle = (fits + tooLow) / 2;
        place(middle);
        const Rect box = seen();
        (band.Contains(box.min) && band.Contains(box.max) ? fits : tooLow) = middle;
      }
    }
    // The last height tried may have been one that failed, so the chosen one is set again before
    // measuring.
    place(fits);
    const Vec2 off = band.center() - seen().center();
    // To shift the picture by off, the rig moves to the ground now seen at the middle minus off.
    // If the island sits 50 pixels too low, that is the ground 50 pixels below the middle. When
    // either ray misses the plane the rig stays put.
    const Ray from = camera->ScreenRay(view / 2.0f), to = camera->ScreenRay(view / 2.0f - off);
    const std::optional<Vec3> a = from.HitPlane(Vec3(0)), b = to.HitPlane(Vec3(0));
    if (a && b) rig->transform().SetPosition(rig->transform().position() + (*b - *a));
  }
  return fits;
}
