/*
 * Builds each contact sheet as a scene and photographs it. Begin sizes the screen to the grid,
 * loads the sheet's scene and returns the cells; OfModels or OfSprites fills them; Finish runs
 * frames and captures the picture. Captions and sprites are interface objects under the page's
 * canvas, while models stand in the world, so OfModels has to turn screen pixels into world
 * positions through the camera. The constructor adds the content that all of this loads by name,
 * so it must come before any sheet.
 */
#include "gallery/sheets.h"

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/model_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

using namespace engine;

namespace {

constexpr float kTitleHeight = 64;
constexpr float kCaptionHeight = 46;
constexpr float kMargin = 8;
// Ties the world to the page: OfModels sets the camera so that one world unit across the view
// covers this many pixels.
constexpr float kPixelsPerTile = 150;
constexpr float kModelCellWidth = 250;
constexpr float kTallestModel = 380;
constexpr float kBoardYaw = 270;
constexpr float kFacingYaw = 225;

// The camera and the sun stand as they do over the home islands.
constexpr std::string_view kContent = R"(
scene Gallery/Sheet
  object Camera tag=MainCamera position=-20,28.28,-20 rotation=45,45,0
    Camera orthographic=true nearClip=10 farClip=70 background=#c3d0e4
  object Sun rotation=48.7,104.5,0
    Light
    Atmosphere
  object Page
    Canvas
    object Title anchor=top-edge pivot=top size=0,60
      Label fontSize=32 outlineColor=ink

template Gallery/Cell anchor=bottom-left pivot=bottom-left
  object Picture active=false position=0,20
    Image
  object Name anchor=bottom-edge pivot=bottom position=0,22 size=-8,22
    Label fontSize=17 minFontSize=8 color=ink
  object Note anchor=bottom-edge pivot=bottom position=0,4 size=-8,18
    Label fontSize=14 color=track

model Gallery/Plinth
  box size=1.01,.09,1.01 at=0,-.09,0 bevel=.02 color=grass
  box size=1.04,.1,1.04 at=0,-.14,0 color=grass.lip

template Gallery/Stand
  ModelRenderer
)";

// Must equal the rotation of the Camera object in the content above, or models are measured from
// another side than they are drawn from.
Quat CameraRotation() { return Euler({45, 45, 0}); }

// How a model is shown, by the conventions of docs/models.md.
struct Exhibit {
  explicit Exhibit(const std::string& path) : model(resources().Load<Model>(path)) {
    // An icon is turned along with the camera and then half round, so it is seen square on and not
    // from above.
    const bool isIcon = path.starts_with("Models/Icon/");
    rotation = isIcon ? CameraRotation() * Euler({0, 180, 0})
                      : Euler({0, path.starts_with("Models/Figure/") ? kFacingYaw : kBoardYaw, 0});
    const Bounds& bounds = model->mesh.bounds;
    // Only what rests near the ground and is narrower than 1.5 units both ways gets a plinth.
    onPlinth = !isIcon && bounds.min.y > -0.2f && std::max(bounds.size().x, bounds.size().z) < 1.5f;

    const Quat toView = glm::inverse(CameraRotation());
    // Measures every vertex as the camera sees it, since the turned corners of the model's box
    // would make it look larger than it is.
    for (const Vertex& vertex : model->mesh.vertices) seen.Include(toView * rotation * vertex.position);
    if (onPlinth || seen.empty()) {
      // The outline of the plinth: its 1.04 wide slab, seen corner on, reaches 1.04 * sqrt 2 / 2 =
      // 0.735 to each side and, tilted by 45 degrees, 0.52 up and down, with 0.1 more below for
      // its thickness. A model without vertices takes the same outline, so that OfModels has a
      // size to divide by.
      seen.Include({-0.74f, -0.62f, 0});
      seen.Include({0.74f, 0.52f, 0});
    }
  }

  // OfModels unpacks these four fields by position, so their order matters.
  Asset<Model> model;
  Quat rotation;
  bool onPlinth;
  Bounds seen;  // across and up the screen
};

Ref<Object> AddCell(const Rect& area, std::string_view name, std::string_view note) {
  const Ref<Object> cell = Instantiate("Gallery/Cell", world().Find("Page"));
  cell->transform().SetAnchoredPosition(area.min);
  cell->transform().SetSize(area.size());
  cell->Find("Name")->GetComponent<Label>()->SetText(name);
  cell->Find("Note")->GetComponent<Label>()->SetText(note);
  return cell;
}

void AddStand(Asset<Model> model, const Vec3& position, const Quat& rotation, float scale) {
  const Ref<Object> stand = Instantiate(*LoadTemplate("Gallery/Stand"), position, rotation);
  stand->transform().SetLocalScale(Vec3(scale));
  stand->GetComponent<ModelRenderer>()->SetModel(std::move(model));
}

// A path without a slash comes back whole, because npos + 1 is 0.
std::string_view LastName(std::string_view path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

Sheets::Sheets(ScriptedRun& run) : run_(run) { resources().AddContent("gallery.hf", kContent); }

Picture Sheets::OfModels(std::string_view title, std::span<const std::string> paths) {
  const std::vector<Exhibit> exhibits(paths.begin(), paths.end());
  Vec2 room(kModelCellWidth - 2 * kMargin, 0);
  for (const Exhibit& exhibit : exhibits) {
    // The row height only grows, up to the limit: models 1.2, 0.9 and 3 units high need 180, 135
    // and 450 pixels, and the room goes from 180 to 180 to 380.
    room.y = std::clamp(std::ceil(exhibit.seen.size().y * kPixelsPerTile), room.y, kTallestModel);
  }
  const std::vector<Rect> cells = Begin(title, paths.size(), 6, room + Vec2(0, kCaptionHeight) + 2 * kMargin);
  const Ref<Camera> camera = Camera::Main();
  // The orthographic size is half the height of the view: 900 pixels give 3 units. It is set after
  // Begin, which resizes the screen and brings in this camera.
  camera->orthographicSize = screen().size().y / 2 / kPixelsPerTile;

  for (std::size_t i = 0; i < exhibits.size(); ++i) {
    const auto& [model, rotation, onPlinth, seen] = exhibits[i];
    const Vec2 fit = room / (Vec2(seen.size()) * kPixelsPerTile);
    // Shrinks but never enlarges: a model 2 units wide needs 300 pixels, has 234 and is drawn at
    // 0.78.
    const float scale = std::min({1.0f, fit.x, fit.y});
    const Vec2 foot(cells[i].center().x, cells[i].min.y + kCaptionHeight + kMargin);
    // The model's own origin is rarely its lowest point on the screen. With a lower edge at -0.62
    // and full scale, the origin goes 93 pixels above the foot of the cell.
    const Vec2 origin = foot - Vec2(seen.center().x, seen.min.y) * kPixelsPerTile * scale;
    const Vec3 position = camera->ScreenRay(origin).HitPlane(Vec3(0)).value();
    AddStand(model, position, rotation, scale);
    if (onPlinth) AddStand(resources().Load<Model>("Gallery/Plinth"), position, Euler(Vec3(0)), scale);
    AddCell(cells[i], LastName(paths[i]), Format("{} triangles", model->mesh.indices.size() / 3));
  }
  return Finish();
}

Picture Sheets::OfSprites(std::string_view title, std::span<const std::string> paths) {
  constexpr float kRoom = 120;
  const std::vector<Rect> cells =
      Begin(title, paths.size(), 10, Vec2(kRoom + 30, kRoom + kCaptionHeight + 20));
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const Asset<Sprite> sprite = resources().Load<Sprite>(paths[i]);
    const Vec2 size = sprite->size;
    // The template's picture starts inactive, so the cells of models show none; here it is
    // switched on.
    const Ref<Object> picture =
        AddCell(cells[i], paths[i], Format("{} x {}", size.x, size.y))->Find("Picture");
    picture->SetActive(true);
    picture->GetComponent<Image>()->sprite = sprite;
    picture->transform().SetSize(size);
    // Scales by the longer side and never up: 240 x 60 is halved to 120 x 30, while 64 x 32 stays
    // as it is.
    picture->transform().SetLocalScale(Vec3(kRoom / std::max({size.x, size.y, kRoom})));
  }
  return Finish();
}

std::vector<Rect> Sheets::Begin(std::string_view title, std::size_t cells, int columns, Vec2 cellSize) {
  const int count = static_cast<int>(cells);
  // Rounds up, so 14 cells in 6 columns take 3 rows.
  const int rows = (count + columns - 1) / columns;
  screen().Resize(RoundToInt(columns * cellSize.x), RoundToInt(rows * cellSize.y + kTitleHeight));
  world().LoadScene("Gallery/Sheet");
  run_.Frames();
  world().Find("Title")->GetComponent<Label>()->SetText(title);

  std::vector<Rect> areas;
  for (int i = 0; i < count; ++i) {
    // Screen y runs upwards, so the first row gets the highest corner: of 14 cells in 6 columns,
    // cell 0 lies in row 2 and cell 13 in column 1 of row 0. The title's strip stays free above
    // them.
    const Vec2 corner = Vec2(i % columns, rows - 1 - i / columns) * cellSize;
    areas.push_back({corner, corner + cellSize});
  }
  return areas;
}

Picture Sheets::Finish() {
  run_.Frames();
  return run_.renderer().Capture();
}
