/*
 * Draws a frame by running the cameras in order, each into a stage that cameras with the same
 * target share. Sprites for materials are rasterized first, because photographs and cameras use
 * one ModelPass. Each camera that is not flat-only draws its models and sea, then its flat
 * content, and then hands its picture to the render textures and blurs. The screen's stage is
 * stretched to the output last, and the remaining flat content goes over it.
 */
#include "engine/render/renderer.h"

#include "engine/flat/flat_pass.h"
#include "engine/render/blur_pass.h"
#include "engine/render/model_pass.h"
#include "engine/render/model_renderer.h"
#include "engine/render/sea_pass.h"

namespace engine {
namespace {

// Of the sprites that materials show: pixels to the unit, and along a side.
constexpr float kTextureDensity = 2;
constexpr float kLargestTexture = 512;

gl::Size WindowSize() { return {screen().width(), screen().height()}; }

// Never larger than the window: 2560x1440 wanted in a 1920x1080 window gives 1920x1080. A side of
// zero or less means the window's own size.
gl::Size WorldResolution() {
  const gl::Size wanted(screen().renderWidth, screen().renderHeight);
  return wanted.x > 0 && wanted.y > 0 ? glm::min(wanted, WindowSize()) : WindowSize();
}

// A render texture may keep a see-through background; the screen's is forced opaque, and a sky
// takes precedence over the camera's colour.
Color BackgroundOf(const Camera& camera) {
  if (camera.target) return camera.background;
  return (sceneLook().sky ? sceneLook().sky->color : camera.background).WithAlpha(1);
}

}  // namespace

class Renderer::Passes {
 public:
  void Draw(GLuint framebuffer);

  FrameStats stats;
  ModelPass models;
  Photographer photographer{models};

 private:
  // The surface of the screen or of one render texture, kept while cameras draw to it.
  struct Stage {
    const RenderTexture* target;
    Surface surface;
    bool used = false;
  };

  engine::Photograph SpritePhotographer();
  void LoadTextures();
  void SortCameras();
  Stage& StageFor(const Asset<RenderTexture>& target);
  void DrawCamera(const Camera& camera);
  void DrawWorld(const View& view, Surface& surface, const std::optional<Color>& background);
  void AddModels(const Camera& camera);
  void Blur(const Camera& camera, const Surface& surface);

  std::vector<const Camera*> cameras_;
  std::vector<Stage> stages_;
  RenderTextureStore renderTextures_;
  DeviceCache<Sprite, gl::Texture> textures_;
  EdgeFilter edgeFilter_;
  FlatPass flat_{SpritePhotographer(), renderTextures_};
  // Made when first needed, so that the first frame comes sooner.
  std::optional<SeaPass> sea_;
  std::optional<BlurPass> blur_;
};

void Renderer::Passes::Draw(GLuint framebuffer) {
  stats = {};
  models.DropOrphans();
  renderTextures_.DropOrphans();
  textures_.DropOrphans();
  for (Stage& stage : stages_) stage.used = false;

  LoadTextures();
  SortCameras();
  for (const Camera* camera : cameras_) {
    if (!camera->flatOnly) DrawCamera(*camera);
  }

  // Fetched after the camera loop, since StageFor may grow `stages_` and move its elements. If no
  // camera drew to the screen, the stage is cleared so that Stretch has a defined picture to read.
  Stage& world = StageFor(nullptr);
  if (!std::exchange(world.used, true)) world.surface.Clear(kBlack);
  Stretch(world.surface.Resolve(), framebuffer, WindowSize());
  // These follow Stretch, so they are laid out at the screen's size and are not scaled with the
  // world.
  for (const Camera* camera : cameras_) {
    if (camera->flatOnly) flat_.Draw(camera, screen().size(), stats);
  }
  flat_.Draw(nullptr, screen().size(), stats);

  // Frees the surfaces that no camera drew to in this frame.
  std::erase_if(stages_, [](const Stage& stage) { return !stage.used; });
  stats.meshes = models.meshCount();
  gl::Check("drawing a frame");
}

// The function captures `this`, so Passes must stay at one address; Renderer holds it by pointer.
// A photograph begins a view of its own in `models`, so it must not come between a camera's Begin
// and its last model draw.
Photograph Renderer::Passes::SpritePhotographer() {
  return [this](const Model& model, const PhotoView& view, int width, int height) {
    return photographer.Photograph(model, view, width, height);
  };
}

// Ahead of the cameras, since a sprite that shows a model needs the model pass for itself.
void Renderer::Passes::LoadTextures() {
  Active<ModelRenderer>().ForEach([&](const ModelRenderer& shown) {
    if (!shown.material || !shown.material->texture || textures_.Find(*shown.material->texture)) return;
    const Asset<Sprite>& sprite = shown.material->texture;
    // A side of 100 units gives 200 pixels; one of 400 lowers the density to 1.28, for 512 pixels.
    // The 1 keeps an empty sprite from dividing by zero.
    const float density =
        std::min(kTextureDensity, kLargestTexture / std::max({sprite->size.x, sprite->size.y, 1.0f}));
    const Picture picture = Rasterize(*sprite, density, SpritePhotographer());
    textures_.Put(sprite, gl::Texture(picture, {.wrap = GL_REPEAT, .mipmaps = true}));
  });
}

void Renderer::Passes::SortCameras() {
  cameras_.clear();
  Active<Camera>().ForEach([&](const Camera& camera) {
    // Cameras of equal order stay in the order in which ForEach visits them.
    cameras_.insert(std::ranges::upper_bound(cameras_, camera.order, {}, &Camera::order), &camera);
  });
}

// A null target stands for the screen. The reference holds only until the next new stage, and a
// change of size or edges replaces the surface, losing its picture.
Renderer::Passes::Stage& Renderer::Passes::StageFor(const Asset<RenderTexture>& target) {
  const gl::Size size = target ? gl::Size(target->size()) : WorldResolution();
  const Edges edges = CurrentQuality().edges;
  const auto found = std::ranges::find(stages_, target.get(), &Stage::target);
  if (found == stages_.end()) return stages_.emplace_back(Stage{target.get(), Surface(size, edges)});
  if (found->surface.size() != size || found->surface.edges() != edges) found->surface = Surface(size, edges);
  return *found;
}

void Renderer::Passes::DrawCamera(const Camera& camera) {
  const View view = View::Of(camera);
  models.Begin(view);
  AddModels(camera);
  // Must precede the work on the surface, as drawing the shadow map changes the bound target.
  models.Prepare(stats);

  Stage& stage = StageFor(camera.target);
  const bool first = !std::exchange(stage.used, true);
  std::optional<Color> background;
  // The first camera on a stage clears it even without `clear`, so nothing of the last frame shows
  // through. A later one without `clear` passes no background and draws over the earlier picture.
  if (first) background = camera.target ? kClear : kBlack;
  if (camera.clear) background = BackgroundOf(camera);
  if (view.sea || models.seesAny()) {
    DrawWorld(view, stage.surface, background);
  } else {
    stage.surface.Clear(background);
  }
  flat_.Draw(&camera, Vec2(stage.surface.size()), stats);

  // Copied after every camera, so that whatever is drawn later in this frame finds the new picture
  // in the store.
  if (camera.target) {
    const gl::Target& picture = stage.surface.Resolve();
    Stretch(picture, renderTextures_.TargetOf(camera.target, picture.size()));
  }
  Blur(camera, stage.surface);
}

void Renderer::Passes::DrawWorld(const View& view, Surface& surface, const std::optional<Color>& background) {
  if (view.sea && !sea_) sea_.emplace();
  // When the sea fills the view, its opaque colour serves as the background and the bed is not
  // drawn.
  const bool allSea = view.sea && SeaPass::Fills(view);
  surface.BeginModels(allSea ? view.sea->color.WithAlpha(1) : background);
  if (view.sea && !allSea) sea_->DrawBed(view, stats);
  // Solid models come before the sea's surface, and translucent ones after it, so that they blend
  // over the water. DrawSurface also needs the shadows from Prepare.
  models.DrawSolid(stats);
  if (view.sea) sea_->DrawSurface(view, models.shadows(), stats);
  models.DrawTranslucent(stats);
  surface.EndModels(edgeFilter_, stats);
}

void Renderer::Passes::AddModels(const Camera& camera) {
  Active<ModelRenderer>().ForEach([&](const ModelRenderer& shown) {
    if (!shown.model() || !camera.layers.Has(shown.object().layer)) return;
    const Sprite* sprite = shown.material ? shown.material->texture.get() : nullptr;
    models.Add(shown.model(), {.toWorld = shown.transform().localToWorld(),
                               .pose = shown.pose(),
                               .color = shown.color,
                               .material = shown.material.get(),
                               .texture = sprite ? textures_.Find(*sprite) : nullptr,
                               .castShadows = shown.castShadows,
                               .receiveShadows = shown.receiveShadows});
  });
}

void Renderer::Passes::Blur(const Camera& camera, const Surface& surface) {
  Active<BlurSource>().ForEach([&](const BlurSource& source) {
    // Only blur sources on the camera's own object count; they take the surface as it stands after
    // this camera.
    if (&source.object() != &camera.object()) return;
    if (!blur_) blur_.emplace();
    blur_->Draw(source, surface, renderTextures_, stats);
  });
}

Renderer::Renderer() : passes_(std::make_unique<Passes>()) {}
Renderer::~Renderer() = default;

void Renderer::Draw() { passes_->Draw(0); }

// Draws a whole frame anew into a target of its own, so lastFrame then describes this one.
Picture Renderer::Capture() {
  const gl::Target capture(WindowSize());
  passes_->Draw(capture.framebuffer.id());
  return capture.Read();
}

void Renderer::Finish() { glFinish(); }

const FrameStats& Renderer::lastFrame() const { return passes_->stats; }

Picture Renderer::Photograph(const Model& model, const PhotoView& view, int width, int height) {
  return passes_->photographer.Photograph(model, view, width, height);
}

}  // namespace engine
