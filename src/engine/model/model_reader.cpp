// Builds a model from its declaration. docs/models.md describes the format.
#include "engine/model/mesh_builder.h"
#include "engine/model/shape_reader.h"

namespace engine {
namespace {

// Counts triangles, also hidden ones, and copies of lines, so that runaway repeats end in a message.
constexpr int kMostWork = 100'000;
constexpr int kMostAround = 64;
// Just under the cosine of 45 degrees: hiding a side takes its bevels too.
constexpr float kHiddenCosine = 0.7f;

// Hides relies on this order: half the value is the axis, and even values face its negative end.
enum class Side { Left, Right, Bottom, Top, Back, Front, None };
EnumNames<Side> NamesOf(Side) {
  return {{"left", Side::Left}, {"right", Side::Right}, {"bottom", Side::Bottom}, {"top", Side::Top},
          {"back", Side::Back}, {"front", Side::Front}, {"none", Side::None}};
}

// The values index a Vec3 in ReadPoses.
enum class Axis { X, Y, Z };
EnumNames<Axis> NamesOf(Axis) { return {{"x", Axis::X}, {"y", Axis::Y}, {"z", Axis::Z}}; }

// What a line hands down to the lines below it.
struct Setting {
  Mat4 matrix{1};
  int limb = 0;
  Color color;
  // The colour at a shape's lowest point, blending into `color` at its highest; without it the
  // shape has one colour.
  std::optional<Color> foot;
  std::vector<Side> hidden;
  bool faceted = false;
  bool twoSided = false;
  bool lit = true;
  bool casts = true;
  bool shadowed = true;

  bool Hides(const Vec3& normal) const {
    return std::ranges::any_of(hidden, [&](Side side) {
      // Top is 3, so it tests normal[1] with a sign of +1; Bottom is 2 and tests the same
      // component with -1. None is ruled out first, because 6 / 2 would index past the end of the
      // vector.
      const int index = static_cast<int>(side);
      return side != Side::None && normal[index / 2] * (index % 2 == 0 ? -1 : 1) > kHiddenCosine;
    });
  }
};

// A line with a name passes 1 as `firstWord`, to step over it. Fields that no word mentions keep
// what was inherited, and of two words for the same field the last one wins.
void ReadSwitches(const Node& line, std::size_t firstWord, Setting& setting) {
  struct Switch {
    std::string_view on;
    std::string_view off;
    bool Setting::*field;
  };
  static constexpr Switch kSwitches[] = {{"faceted", "smooth", &Setting::faceted},
                                         {"two-sided", "one-sided", &Setting::twoSided},
                                         {"lit", "unlit", &Setting::lit},
                                         {"cast", "no-cast", &Setting::casts},
                                         {"shadowed", "unshadowed", &Setting::shadowed}};
  for (std::size_t i = firstWord; i < line.words.size(); ++i) {
    const std::string& word = line.words[i];
    const auto* found =
        std::ranges::find_if(kSwitches, [&](const Switch& s) { return s.on == word || s.off == word; });
    if (found == std::end(kSwitches)) line.Fail("`{}` has no switch `{}`", line.key, word);
    setting.*found->field = word == found->on;
  }
}

// A new colour drops the inherited foot, which belonged to the old colour. The foot is read
// afterwards, so a line that gives both keeps both. A `hide` list replaces the inherited one
// instead of adding to it, so `none` shows all sides again.
void ReadPaint(Properties& properties, Setting& setting) {
  if (const Node* color = properties.Find("color")) {
    setting.color = Read<Color>(*color);
    setting.foot.reset();
  }
  if (const Node* foot = properties.Find("foot")) setting.foot = Read<Color>(*foot);
  setting.hidden = properties.Get("hide", setting.hidden);
}

Vec3 ReadScale(const Node* line) {
  if (!line) return Vec3(1);
  const Vec3 scale = line->words.size() == 1 ? Vec3(Read<float>(*line)) : Read<Vec3>(*line);
  // A scale of 0 on any axis would leave AddFaces without an inverse for its normals. Negative
  // scales pass; AddFaces corrects the winding for them.
  if (scale.x * scale.y * scale.z == 0) line->Fail("`scale` must not be 0");
  return scale;
}

// The line's pose, followed by the poses of its copies.
std::vector<Mat4> ReadPoses(const Node& line, Properties& properties) {
  std::vector<Mat4> poses{Compose(properties.Get("at", Vec3(0)), Euler(properties.Get("turn", Vec3(0))),
                                  ReadScale(properties.Find("scale")))};
  // The copy's transform stands to the left of the pose, so copies are flipped or turned about the
  // origin of the line above, not about their own. The size is checked before each round, since a
  // long `mirror` list doubles the poses each time.
  const auto addCopies = [&](std::size_t originals, const Vec3& turn, const Vec3& scale) {
    if (poses.size() > kMostWork) line.Fail("the model is too detailed");
    for (std::size_t i = 0; i < originals; ++i)
      poses.push_back(Compose(Vec3(0), Euler(turn), scale) * poses[i]);
  };
  // Each axis also copies the copies made so far: two axes turn one pose into four.
  for (const Axis axis : properties.Get<std::vector<Axis>>("mirror", {})) {
    Vec3 flip(1);
    flip[static_cast<int>(axis)] = -1;
    addCopies(poses.size(), Vec3(0), flip);
  }
  const int around = properties.GetWithin("around", 1, 1, kMostAround);
  // Fixed before the loop, so that each turn copies the mirrored set and not the earlier turns.
  // With two mirrored poses and `around` 3, copies at 120 and 240 degrees make six.
  const std::size_t originals = poses.size();
  for (int i = 1; i < around; ++i) addCopies(originals, kUp * (360.0f * i / around), Vec3(1));
  return poses;
}

// Walks the declaration depth first. Each line gets its own copy of the Setting from above,
// changes it, and hands it on to its children, while the mesh, the limbs, the anchors and the work
// count are shared by the whole walk. A reader builds one model: Build moves the mesh out, and
// only the first line is taken for the root.
class ModelReader {
 public:
  std::shared_ptr<Model> Build(const Node& declaration) {
    AddLine(declaration, Setting{});
    model_->mesh = mesh_.Finish();
    return model_;
  }

 private:
  // The triangles of one primitive or included model, before they are placed.
  struct Face {
    std::array<Vertex, 3> corners;
    bool casts = true;
  };

  // Switches, paint and poses are read once; the faces and the child lines are then added again
  // for each pose. The properties must be read before Rest hands out the child lines.
  void AddLine(const Node& line, Setting setting) {
    const std::string& key = line.key;
    const bool isRoot = std::exchange(atRoot_, false);
    const bool isNamed = isRoot || key == "limb" || key == "socket" || key == "on" || key == "include";
    const bool isGroup = key == "group" || (isNamed && key != "include");
    // Replaces all that the line above handed down, its matrix and paint included, by what held at
    // the limb or socket. The line's own properties then apply on top.
    if (key == "on") setting = Anchor(line);

    Properties properties(line);
    ReadSwitches(line, isNamed ? 1 : 0, setting);
    ReadPaint(properties, setting);
    const std::vector<Mat4> poses = ReadPoses(line, properties);
    std::vector<Face> faces;
    if (!isGroup) {
      faces = key == "include" ? Included(line) : Painted(ReadShape(line, properties), setting);
      properties.Finish();
    }

    for (const Mat4& pose : poses) {
      // A pose costs 1 even without faces, so nested repeats of empty groups reach the limit too.
      // A line with 12 faces and 4 poses costs 52, besides what its children cost.
      work_ += 1 + static_cast<int>(faces.size());
      if (work_ > kMostWork) line.Fail("the model is too detailed");
      Setting placed = setting;
      placed.matrix *= pose;
      // AddLimb reads `placed.limb` as the parent before the result overwrites it. The anchor is
      // stored after that, so `on` leads into the new limb.
      if (key == "limb") placed.limb = AddLimb(line, placed);
      // Limbs and sockets share one set of names. A limb or socket with a second pose, or inside a
      // repeated group, therefore fails at its second copy.
      if ((key == "limb" || key == "socket") && !anchors_.emplace(line.Word(0), placed).second) {
        line.Fail("there is already a limb or socket `{}`", line.words[0]);
      }
      AddFaces(line, faces, placed);
      for (const Node* child : properties.Rest()) AddLine(*child, placed);
    }
  }

  const Setting& Anchor(const Node& line) const {
    const auto found = anchors_.find(line.Word(0));
    if (found == anchors_.end()) line.Fail("there is no limb or socket `{}` above", line.words[0]);
    return found->second;
  }

  int AddLimb(const Node& line, const Setting& setting) {
    std::vector<Limb>& limbs = model_->limbs;
    // The body takes the first of the places, which leaves 15 for named limbs. A new limb goes to
    // the end, so its parent has a lower index, as PoseMatrices needs.
    if (limbs.size() == Model::kMostLimbs) line.Fail("a model has at most {} limbs", Model::kMostLimbs - 1);
    limbs.push_back({.name = line.Word(0), .parent = setting.limb, .pivot = Vec3(setting.matrix[3])});
    return static_cast<int>(limbs.size()) - 1;
  }

  // The blend follows the shape's own height before it is posed, so turning the line turns the
  // gradient with it. For a shape from y = 0 to 2, a corner at 0.5 is a quarter of the way from
  // foot to colour. A shape without height takes the plain colour.
  static std::vector<Face> Painted(const Shape& shape, const Setting& setting) {
    const Bounds bounds = BoundsOf(shape);
    const auto vertex = [&](const Corner& corner) {
      const float height = bounds.size().y > 0 ? (corner.position.y - bounds.min.y) / bounds.size().y : 1;
      const Color color = Lerp(setting.foot.value_or(setting.color), setting.color, height);
      return Vertex{corner.position, corner.normal, corner.uv, Color32::From(color)};
    };
    std::vector<Face> faces;
    for (const auto& [a, b, c] : shape) faces.push_back({{vertex(a), vertex(b), vertex(c)}});
    return faces;
  }

  // Copies the triangles in index order, which keeps the translucent ones in sequence. Colours and
  // flags stay as they were, but AddFaces puts all of them in the current limb.
  static std::vector<Face> Included(const Node& line) {
    const Mesh& mesh = resources().Require<Model>(line.Word(0), line)->mesh;
    const auto vertex = [&](std::size_t i) { return mesh.vertices[mesh.indices[i]]; };
    std::vector<Face> faces;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      faces.push_back({{vertex(i), vertex(i + 1), vertex(i + 2)}, i < mesh.castingEnd});
    }
    return faces;
  }

  void AddFaces(const Node& line, const std::vector<Face>& faces, const Setting& setting) {
    // The inverse transpose keeps normals square to their surface under uneven scales.
    const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(setting.matrix)));
    const bool mirrored = glm::determinant(Mat3(setting.matrix)) < 0;
    const int flags = (setting.lit ? 0 : Vertex::kUnlit) | (setting.shadowed ? 0 : Vertex::kUnshadowed);
    for (Face face : faces) {
      auto& [a, b, c] = face.corners;
      for (Vertex& corner : face.corners) {
        corner.position = TransformPoint(setting.matrix, corner.position);
        corner.normal = Normalized(normalMatrix * corner.normal);
        corner.limb = static_cast<std::uint8_t>(setting.limb);
        corner.flags |= flags;
        // Written as a negation so that a NaN position fails as well.
        if (!(Length(corner.position) <= kLongestLength))
          line.Fail("this reaches too far from the model's origin");
      }
      // A mirroring matrix reverses the winding; swapping two corners restores it.
      if (mirrored) std::swap(b, c);
      AddFace(face, setting);
      if (!setting.twoSided) continue;
      std::swap(b, c);
      for (Vertex& corner : face.corners) corner.normal = -corner.normal;
      AddFace(face, setting);
    }
  }

  // Works on placed corners, so `hide` means the model's sides, not the primitive's. The back of a
  // two-sided face is tested by its own direction. Triangles without area are dropped, and unlit
  // ones cast no shadow.
  void AddFace(Face face, const Setting& setting) {
    auto& [a, b, c] = face.corners;
    const Vec3 normal = FaceNormal({Corner{a.position}, Corner{b.position}, Corner{c.position}});
    if (normal == Vec3(0) || setting.Hides(normal)) return;
    if (setting.faceted) a.normal = b.normal = c.normal = normal;
    mesh_.Add(face.corners, face.casts && setting.casts && setting.lit);
  }

  std::shared_ptr<Model> model_ = std::make_shared<Model>();
  MeshBuilder mesh_;
  std::map<std::string, Setting> anchors_;
  bool atRoot_ = true;
  int work_ = 0;
};

}  // namespace

std::shared_ptr<Model> Model::Load(const Node& declaration) { return ModelReader().Build(declaration); }

}  // namespace engine
