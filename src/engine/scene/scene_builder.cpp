/*
 * Builds one object tree from the lines of a declaration, in passes whose order matters. Begin
 * makes the root, empty or cloned from a base template, and Apply walks the lines, shaping the
 * tree and queueing the components they describe. Only then does ReadFields fill the queued
 * components, so a field can name an object declared further down. CheckRemovals comes last, when
 * fields have had their chance to be set anew. The queue points into the declaration, which must
 * outlive the build.
 */
#include "engine/scene/scene_builder.h"

#include "engine/scene/template.h"

namespace engine {
namespace {

// Templates made of templates multiply; runaway content must end in a message, not in a full memory.
constexpr std::size_t kMostClonedObjects = 50'000;

std::size_t CountObjects(const Object& top) {
  std::size_t count = 1;
  for (const auto& child : top.children()) count += CountObjects(*child);
  return count;
}

// The shallowest object below `top` that fits `path`; a tie is an error.
Object* FindBelow(const Object& top, std::string_view path, const Node& line) {
  // Breadth first, so a near match hides deeper ones and only matches on the same level can tie.
  // For `Arm/Hand` it looks for children named `Arm` and asks each for `Hand`; an `Arm` without
  // one is passed over and the search goes on deeper.
  std::vector<const Object*> level{&top};
  while (!level.empty()) {
    const std::string_view first = path.substr(0, path.find('/'));
    std::vector<const Object*> below;
    Object* found = nullptr;
    for (const Object* object : level) {
      for (const auto& child : object->children()) {
        below.push_back(child.get());
        if (child->name != first) continue;
        Object* match = first == path ? child.get() : child->Find(path.substr(first.size() + 1)).get();
        if (match && found) line.Fail("`{}` fits both {} and {}", path, found->path(), match->path());
        if (match) found = match;
      }
    }
    if (found) return found;
    level = std::move(below);
  }
  return nullptr;
}

Object& RequireBelow(const Object& top, const Node& line) {
  if (line.words.size() != 1) line.Fail("write `{} Name`", line.key);
  Object* found = FindBelow(top, line.words[0], line);
  if (!found) line.Fail("there is no `{}` below {}", line.words[0], top.name);
  return *found;
}

// A class derived from one that the object has is mostly meant to replace it, so adding both takes `another`.
void RefuseBaseClassOf(const Component& added, const Node& line) {
  for (const auto& other : added.object().components()) {
    // The new component is already in the list at this point, so it has to be kept from matching
    // itself.
    if (other.get() == &added || !other->type().includes(added)) continue;
    line.Fail("{0} is a kind of {1}, which is there already: `remove {1}` first, or write `another {0}`",
              added.type().info.name, other->type().info.name);
  }
}

Vec3 ReadPosition(const Node& line) {
  return line.words.size() == 2 ? Vec3(Read<Vec2>(line), 0) : Read<Vec3>(line);
}

Vec3 ReadScale(const Node& line) {
  return line.words.size() == 1 ? Vec3(Read<float>(line)) : Read<Vec3>(line);
}

// A named spot or side of the parent's rectangle as (min x, min y, max x, max y), or these numbers
// themselves.
Vec4 ReadAnchors(const Node& line) {
  if (line.words.size() == 4) return Read<Vec4>(line);
  // Two numbers are one point, used as both the lower and the upper anchor.
  if (line.words.size() == 2) return {Read<Vec2>(line), Read<Vec2>(line)};
  static const std::map<std::string, Vec4> kNamed{
      {"center", {0.5f, 0.5f, 0.5f, 0.5f}}, {"left", {0, 0.5f, 0, 0.5f}},
      {"right", {1, 0.5f, 1, 0.5f}},        {"top", {0.5f, 1, 0.5f, 1}},
      {"bottom", {0.5f, 0, 0.5f, 0}},       {"top-left", {0, 1, 0, 1}},
      {"top-right", {1, 1, 1, 1}},          {"bottom-left", {0, 0, 0, 0}},
      {"bottom-right", {1, 0, 1, 0}},       {"fill", {0, 0, 1, 1}},
      {"top-edge", {0, 1, 1, 1}},           {"bottom-edge", {0, 0, 1, 0}},
      {"left-edge", {0, 0, 0, 1}},          {"right-edge", {1, 0, 1, 1}},
      {"across", {0, 0.5f, 1, 0.5f}},       {"down", {0.5f, 0, 0.5f, 1}},
  };
  const auto found = kNamed.find(Read<std::string>(line));
  if (found == kNamed.end()) line.Fail("there is no anchor `{}`", line.words[0]);
  return found->second;
}

// False means that the key is no property of objects; Apply then tries its own words and, last,
// the component types.
bool ApplyProperty(const Node& line, Object& object) {
  Transform& transform = object.transform();
  if (line.key == "position") {
    transform.SetAnchoredPosition(ReadPosition(line));
  } else if (line.key == "rotation") {
    transform.SetLocalEulerAngles(Read<Vec3>(line));
  } else if (line.key == "scale") {
    transform.SetLocalScale(ReadScale(line));
  } else if (line.key == "anchor") {
    const Vec4 anchors = ReadAnchors(line);
    transform.SetAnchors({anchors.x, anchors.y}, {anchors.z, anchors.w});
  } else if (line.key == "pivot") {
    const Vec4 anchors = ReadAnchors(line);
    // The middle of the anchors, so the same names serve: `top-left` gives (0, 1), `left-edge`
    // gives (0, 0.5), and a pair of numbers gives itself.
    transform.SetPivot(Vec2(anchors.x + anchors.z, anchors.y + anchors.w) * 0.5f);
  } else if (line.key == "size") {
    transform.SetSizeDelta(Read<Vec2>(line));
  } else if (line.key == "inset") {
    const Vec4 inset = line.words.size() == 1 ? Vec4(Read<float>(line)) : Read<Vec4>(line);
    // Insets count inwards but offsets along the axes, hence the minus signs: `inset 10 20 30 40`
    // gives a lower offset of (10, 40) and an upper one of (-30, -20). SetOffsets uses the pivot
    // of that moment, so a `pivot` line further down shifts the rectangle.
    transform.SetOffsets({inset[0], inset[3]}, {-inset[2], -inset[1]});  // left, top, right, bottom
  } else if (line.key == "active") {
    object.SetActive(Read<bool>(line));
  } else if (line.key == "tag") {
    object.tag = Read<std::string>(line);
  } else if (line.key == "layer") {
    object.layer = Read<int>(line);
    if (object.layer < 0 || object.layer > 31) line.Fail("layers run from 0 to 31");
  } else {
    return false;
  }
  return true;
}

}  // namespace

Object* ResolveObject(std::string_view word, const Node& line, const ReadContext& context) {
  if (word == "none") return nullptr;
  if (word.starts_with('@')) return resources().Require<Template>(word.substr(1), line)->root.get();
  if (!context.self) line.Fail("objects can be named only inside a template or scene");
  if (word == ".") return context.self;
  if (word == "/") return context.root;
  // Searches below the object itself, then below each ancestor up to the context's root, so the
  // nearest surroundings win. The root ends the walk even where it has a parent.
  for (Object* top = context.self; top; top = top == context.root ? nullptr : top->parent().get()) {
    if (Object* found = FindBelow(*top, word, line)) return found;
  }
  line.Fail("there is no object `{}`", word);
}

std::unique_ptr<Object> SceneBuilder::Build(const Node& declaration) {
  SceneBuilder builder;
  const std::string_view path = declaration.Word(0);
  // `ui/button` gives `button`. Without a slash rfind gives npos, and npos + 1 is 0, so the whole
  // path becomes the name.
  std::unique_ptr<Object> root = builder.Begin(declaration, path.substr(path.rfind('/') + 1));
  builder.Apply(declaration, *root);
  for (const PendingFields& pending : builder.pending_) builder.ReadFields(pending, *root);
  builder.CheckRemovals(declaration, *root);
  return root;
}

std::unique_ptr<Object> SceneBuilder::Begin(const Node& line, std::string_view name) {
  if (line.words.size() == 1) return std::make_unique<Object>(std::string(name));
  if (line.words.size() != 3 || line.words[1] != ":")
    line.Fail("write `{0} Name` or `{0} Name : Base`", line.key);
  const Asset<Template> base = resources().Require<Template>(line.words[2], line);
  // Counted before cloning, so that the limit strikes before the memory is taken. The sum runs
  // over one whole build: 5,000 uses of a template of 10 objects just pass, and one more fails.
  clonedObjects_ += CountObjects(*base->root);
  if (clonedObjects_ > kMostClonedObjects) line.Fail("this makes too many objects");
  std::unique_ptr<Object> object = CloneTree(*base->root);
  object->name = name;
  return object;
}

// Lines act in the order written, so `edit` and `remove` find only what a base or an earlier line
// has put there. Lines below `object` and `edit` are applied by recursion; those below a component
// wait for ReadFields.
void SceneBuilder::Apply(const Node& body, Object& object) {
  for (const Node& line : body.children) {
    if (ApplyProperty(line, object)) continue;
    if (line.key == "object") {
      Apply(line, object.Adopt(Begin(line, line.Word(0))));
    } else if (line.key == "edit") {
      Apply(line, RequireBelow(object, line));
    } else if (line.key == "remove") {
      Remove(line, object);
    } else if (line.key == "another") {
      if (line.words.size() != 1) line.Fail("write `another Component`");
      DescribeComponent(line, line.words[0], true, object);
    } else {
      DescribeComponent(line, line.key, false, object);
      Words(line).Finish();
    }
  }
}

void SceneBuilder::DescribeComponent(const Node& line, std::string_view typeName, bool another,
                                     Object& object) {
  const ComponentType* type = FindComponentType(typeName);
  if (!type) line.Fail("`{}` is neither a component nor a property of objects", typeName);
  // Without `another`, a component that is already there, perhaps from the base, is described
  // further instead of added twice. It may then be queued more than once, and its lines are read
  // in the order written.
  Ref<Component> component = another ? nullptr : object.GetComponent(*type);
  if (!component) {
    component = object.AddComponent(*type);
    if (!another) RefuseBaseClassOf(*component, line);
  }
  component->place_ = line.place;
  pending_.push_back({component, &line});
}

void SceneBuilder::Remove(const Node& line, Object& object) {
  const ComponentType* type = FindComponentType(Read<std::string>(line));
  removedAny_ = true;
  // The word is tried as a component of this object first, and as an object below it only when
  // that finds none.
  if (const Ref<Component> component = type ? object.GetComponent(*type) : nullptr) {
    object.Erase(*component);
  } else {
    RequireBelow(object, line).Detach();
  }
}

void SceneBuilder::ReadFields(const PendingFields& pending, Object& root) {
  if (!pending.component) return;  // a later line removed it
  Component& component = *pending.component;
  const TypeInfo& info = component.type().info;
  for (const Node& line : pending.line->children) {
    if (line.key == "enabled") {
      component.SetEnabled(Read<bool>(line));
    } else {
      info.ReadField(&component, line, {&component.object(), &root});
    }
  }
}

void SceneBuilder::CheckRemovals(const Node& declaration, const Object& root) const {
  // The search visits every field in the tree, so a build without a `remove` line is spared it.
  if (!removedAny_) return;
  for (const Ref<Component>& component : root.GetComponentsInChildren<Component>(Inactive::Include)) {
    const TypeInfo& info = component->type().info;
    for (const FieldInfo& field : info.fields) {
      // Cloning a field onto itself changes nothing, and passes every handle in it.
      const CloneMap probe;
      field.clone(component.get(), component.get(), probe);
      if (probe.metDeadHandle()) {
        declaration.Fail("`{}` of {} on {} names something that was removed; set it anew", field.name,
                         info.name, component->object().path());
      }
    }
  }
}

}  // namespace engine
