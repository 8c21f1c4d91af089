// What a battle's walking costs when every unit asks for a path in every frame.

#include <benchmark/benchmark.h>

#include "bench/allocations.h"
#include "common/scripted_run.h"
#include "common/temporary_folder.h"
#include "engine/navigation/path_agent.h"
#include "engine/scene/world.h"

using namespace engine;
using benchmark::Counter;

namespace {

// An island of 24 by 24 tiles, crossed by four walls with their gaps at opposite ends.
constexpr std::string_view kContent = R"(
template Bench/Island
  NavGrid groundLayers=1
  for x in 0..23
    for z in 0..23
      object Tile position={x},-0.5,{z} layer=1
        BoxCollider
  for wall in 1..4
    for z in 0..22
      object Wall position={wall * 5},0,{z + wall % 2}
        NavCut
        BoxCollider size=0.8,1,0.8
template Bench/Unit
  PathAgent maxSpeed=1.5
  CapsuleCollider radius=0.2 height=0.8
)";

class Battlefield {
 public:
  explicit Battlefield(int unitCount) {
    resources().AddContent("bench.hf", kContent);
    island_ = Instantiate("Bench/Island");
    for (int i = 0; i < unitCount; ++i) {
      units_.push_back(Instantiate<PathAgent>("Bench/Unit"));
      units_.back()->transform().SetPosition(Vec3(i % 4 * 5 + 2, 0, i / 4 % 24));
    }
    run_.Frames();
  }

  // Each unit chases a goal of its own that circles, and that changes sides every half minute.
  void Frame() {
    const float seconds = static_cast<float>(frames_++) * ScriptedRun::kStep;
    for (int i = 0; const Ref<PathAgent>& unit : units_) {
      const float phase = seconds + static_cast<float>(i);
      const bool east = (static_cast<int>(phase / 30) + i) % 2 == 0;
      const Vec3 goal = Vec3(east ? 22 : 2, 0, 2 + i % 20) + Vec3(std::cos(phase), 0, std::sin(phase));
      unit->RequestPath(grid().NearestWalkable(goal),
                        [this](std::span<const Vec3> path) { end_ = path.back(); });
      ++i;
    }
    run_.Frames();
  }
  void ToggleWall() {
    const Ref<NavCut> cut = island_->GetComponentInChildren<NavCut>();
    cut->SetEnabled(!cut->enabled());
  }
  NavGrid& grid() const { return *island_->GetComponent<NavGrid>(); }

 private:
  TemporaryFolder home_;
  ScriptedRun run_{{.home = home_.path()}};
  Ref<Object> island_;
  std::vector<Ref<PathAgent>> units_;
  int frames_ = 0;
  Vec3 end_{0};
};

// The second argument is the number of frames between changes of the walls, or 0.
void WalkingFrame(benchmark::State& state) {
  Battlefield field(static_cast<int>(state.range(0)));
  for (int i = 0; i < 600; ++i) field.Frame();
  const std::int64_t before = AllocationCount();
  for (std::int64_t frame = 0; [[maybe_unused]] auto iteration : state) {
    if (state.range(1) > 0 && ++frame % state.range(1) == 0) field.ToggleWall();
    field.Frame();
  }
  const auto allocations = static_cast<double>(AllocationCount() - before);
  state.counters["allocations"] = Counter(allocations, Counter::kAvgIterations);
  state.counters["game seconds"] = Counter(ScriptedRun::kStep, Counter::kIsIterationInvariantRate);
}
BENCHMARK(WalkingFrame)
    ->ArgNames({"units", "breach"})
    ->Args({60, 0})
    ->Args({60, 180})
    ->Iterations(7200)
    ->Unit(benchmark::kMicrosecond);

void ScanIsland(benchmark::State& state) {
  const Battlefield field(0);
  for ([[maybe_unused]] auto iteration : state) field.grid().Scan();
}
BENCHMARK(ScanIsland)->Unit(benchmark::kMillisecond);

}  // namespace
