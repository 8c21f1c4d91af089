// gallery: writes contact sheets of the models, the sprites and the battle maps, and a picture of every scene
// and screen.

#include <iostream>
#include <map>

#include "common/temporary_folder.h"
#include "engine/core/log.h"
#include "engine/flat/sprite.h"
#include "engine/model/model.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "gallery/map_sheet.h"
#include "gallery/sheets.h"

using namespace engine;

namespace {

// Each screen is opened over this scene, loaded afresh.
constexpr std::string_view kHomeScene = "MainGame";
constexpr double kSettlingSeconds = 1.5;
constexpr double kBattleSettlingSeconds = 2.5;

// A fault in one picture is logged, and the others are still made.
class Gallery {
 public:
  // An empty filter is found in every path, so without the second argument everything is drawn.
  Gallery(std::filesystem::path folder, std::string filter)
      : folder_(std::move(folder)), filter_(std::move(filter)) {
    std::filesystem::create_directories(folder_);
  }

  void WriteSheets() {
    // Declared before the run, so that the folder is removed only after the run that uses it has
    // ended.
    const TemporaryFolder home;
    ScriptedRun run({.home = home.path()});
    // Without a device to draw on no picture can be made: one line says so, not one for each.
    run.renderer();
    // Models are grouped by folder, and the folder is the title: "Models/Icon/Coin" would go on
    // the sheet "Models/Icon", whose first page is the file Models-Icon-1.png.
    std::map<std::string, std::vector<std::string>> modelFolders;
    for (const std::string& path : Wanted(Model::kKind))
      modelFolders[path.substr(0, path.rfind('/'))].push_back(path);
    const std::vector<std::string> sprites = Wanted(Sprite::kKind);

    // Made only after the paths are gathered: its constructor adds the model Gallery/Plinth to the
    // store, which would otherwise be listed among the models to show.
    Sheets sheets(run);
    for (const auto& [title, paths] : modelFolders)
      WritePages(sheets, &Sheets::OfModels, title, paths, Sheets::kMostModels);
    WritePages(sheets, &Sheets::OfSprites, "Sprites", sprites, Sheets::kMostSprites);
  }

  void WriteScenesAndScreens() {
    const TemporaryFolder home;
    ScriptedRun run({.home = home.path()});
    run.Boot();
    for (const std::string& scene : Wanted(Scene::kKind)) {
      Write("scene-" + scene, [&] {
        Enter(run, scene);
        // A battle begins once its ship has come in.
        run.Wait(IsBattleMap(scene) ? kBattleSettlingSeconds : kSettlingSeconds);
        // A scene that leads straight on to another is shown as it opens.
        if (world().sceneName() != scene) Enter(run, scene);
        return run.renderer().Capture();
      });
    }
    // The maps get a picture each in the loop above and are then shown together on one sheet, so
    // the list is taken again and cut down to them.
    std::vector<std::string> maps = Wanted(Scene::kKind);
    std::erase_if(maps, [](const std::string& scene) { return !IsBattleMap(scene); });
    if (!maps.empty()) Write("maps", [&] { return MapSheet(run, maps); });
    for (const std::string& path : Wanted(Template::kKind)) {
      if (!IsScreen(path)) continue;
      Write("screen-" + path, [&] {
        // Loading the scene again for each screen keeps the one before it out of the picture.
        Enter(run, std::string(kHomeScene));
        Instantiate(path)->SetActive(true);
        run.Wait(kSettlingSeconds);
        return run.renderer().Capture();
      });
    }
  }

  int written() const { return written_; }

 private:
  using MakeSheet = Picture (Sheets::*)(std::string_view, std::span<const std::string>);

  static void Enter(ScriptedRun& run, const std::string& scene) {
    world().LoadScene(scene);
    run.Frames();
  }

  static bool IsScreen(const std::string& path) {
    // Stays null if the template fails to load or has no canvas, and the path then counts as no
    // screen. A canvas that stands in the world is no screen either.
    Ref<Canvas> canvas;
    Guarded(path, [&] { canvas = LoadTemplate(path)->GetComponent<Canvas>(); });
    return canvas && canvas->mode != CanvasMode::World;
  }

  std::vector<std::string> Wanted(std::string_view kind) const {
    std::vector<std::string> paths = resources().Paths(kind);
    std::erase_if(paths, [&](const std::string& path) { return path.find(filter_) == std::string::npos; });
    return paths;
  }

  void WritePages(Sheets& sheets, MakeSheet make, const std::string& title,
                  std::span<const std::string> paths, std::size_t perPage) {
    // The last page takes what is left: 50 paths at 24 a page give pages 1 and 2 of 24 and page 3
    // of 2. Without paths no sheet is begun, so the sheets are never asked for an empty grid.
    for (std::size_t first = 0; first < paths.size(); first += perPage) {
      const auto page = paths.subspan(first, std::min(perPage, paths.size() - first));
      Write(Format("{}-{}", title, first / perPage + 1), [&] { return (sheets.*make)(title, page); });
    }
  }

  // Takes the name by value because it changes it: a slash would otherwise name a subfolder. The
  // drawing runs inside the guard, together with the writing of the file, so a failure in either
  // leaves the count as it was.
  void Write(std::string name, const std::function<Picture()>& draw) {
    std::ranges::replace(name, '/', '-');
    const std::filesystem::path file = folder_ / (name + ".png");
    if (!Guarded(name, [&] { draw().WritePng(file); })) return;
    std::cout << file.string() << '\n';
    ++written_;
  }

  std::filesystem::path folder_;
  std::string filter_;
  int written_ = 0;
};

}  // namespace

int main(int count, char** arguments) try {
  // An option such as --help brings up the usage instead of becoming the name of a new folder.
  if (count < 2 || count > 3 || arguments[1][0] == '-')
    throw std::runtime_error("usage: gallery DIR [TEXT-IN-PATH]");
  Gallery gallery(arguments[1], count == 3 ? arguments[2] : "");
  gallery.WriteSheets();
  gallery.WriteScenesAndScreens();
  // Logged before the errors are counted, so that a filter that matches nothing ends with status
  // 1. An exception that gets this far ends with 2.
  if (gallery.written() == 0) LogError("there is nothing to show");
  return LoggedErrorCount() == 0 ? 0 : 1;
} catch (const std::exception& failure) {
  std::cerr << "gallery: " << failure.what() << '\n';
  return 2;
}
