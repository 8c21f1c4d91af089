/*
 * Turns templates into objects in the scene, and destroys or hides objects on request. Creation
 * starts by finding a template, where a set reference wins over a path; the new object is then
 * placed, parented, posed and, for effects and summons, activated last. The order of those steps
 * decides which option wins when several are set. The summoners remember the last object they
 * made, and that memory is what limits them to one at a time. The validation methods look for the
 * same templates under the same path prefixes, so a prefix has to change in both places.
 */
#include "platform/kit/spawners.h"

#include "engine/content/resources.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "platform/kit/randomisers.h"

using namespace engine;

namespace {

// The real part comes first; read with x first, the same numbers would be a half turn about x.
const Quat kNoTurn{1, 0, 0, 0};

// The referenced template, or else the one at the path; none, with a warning, when there is no such.
Ref<Object> TemplateOf(const Ref<Object>& referenced, const std::string& path) {
  if (referenced) return referenced;
  Ref<Object> found = LoadTemplate(path);
  if (!found) LogWarning("there is no template `{}` to create", path);
  return found;
}

void RequireTemplate(const Ref<Object>& referenced, const std::string& path) {
  // Follows the precedence of TemplateOf, but throws instead of warning and loads nothing. A set
  // reference passes whatever the path says.
  if (!referenced && !resources().Has(Template::kKind, path))
    throw std::invalid_argument(Format("there is no template `{}`", path));
}

// Where an on-enable spawner puts what it makes.
Vec3 PlaceBy(const Component& spawner, bool customY, float y) {
  Vec3 at = spawner.transform().position();
  // Only the height is replaced: a spawner at (2, 5, 3) with `y` 0 gives (2, 0, 3).
  if (customY) at.y = y;
  return at;
}

// `here`, or the component's own object when `here` was never set; none once a `here` that was set is gone,
// so that a second call does not take the component's own object instead.
Ref<Object> HereOrOwn(const Ref<Object>& here, Object& own) {
  // The id tells a reference that was never set from one whose object is gone; a plain test for an
  // object would treat both alike.
  return here.id() == Entity::Id{} ? Ref<Object>(&own) : here;
}

}  // namespace

void SuperCreater::Describe(Type<SuperCreater>& type) {
  type.Field("prefabName", &SuperCreater::prefabName)
      .Field("targetParent", &SuperCreater::targetParent)
      .Operation("CreatePrefab", &SuperCreater::CreatePrefab)
      .Operation("CreatePrefabUnderParent", &SuperCreater::CreatePrefabUnderParent);
}

void SuperCreater::CreatePrefab() {
  if (const Ref<Object> source = TemplateOf(nullptr, "Prefabs/" + prefabName)) Instantiate(*source);
}

void SuperCreater::CreatePrefabUnderParent() {
  const Ref<Object> source = TemplateOf(nullptr, "Prefabs/" + prefabName);
  // Without a parent nothing is created, rather than an object left at the top of the scene.
  if (!source || !targetParent) return;
  Instantiate(*source)->SetParent(targetParent, Keep::WorldPose);
}

void SuperCreater::Validate() const { RequireTemplate(nullptr, "Prefabs/" + prefabName); }

void SuperParticleEmitter::Describe(Type<SuperParticleEmitter>& type) {
  type.Field("particlePoint", &SuperParticleEmitter::particlePoint)
      .Operation("__SuperParticleEmitter", &SuperParticleEmitter::__SuperParticleEmitter);
}

void SuperParticleEmitter::__SuperParticleEmitter(std::string_view path) {
  // The path arrives with the call, so Validate cannot check it beforehand; a wrong one ends in
  // the warning from TemplateOf.
  const Ref<Object> source = TemplateOf(nullptr, "Prefabs/Effects/" + std::string(path));
  if (!source || !particlePoint) return;
  const Transform& point = particlePoint->transform();
  // The pose is taken once and no parent is set, so the effect does not follow `particlePoint`
  // afterwards.
  Instantiate(*source, point.position(), point.rotation())->SetActive(true);
}

void SuperParticleEmitter::Validate() const {
  if (!particlePoint) throw std::invalid_argument("`particlePoint` must be set");
}

void SuperOnEnableParticleEmitter::Describe(Type<SuperOnEnableParticleEmitter>& type) {
  type.Field("particleName", &SuperOnEnableParticleEmitter::particleName)
      .Field("particlePrefab", &SuperOnEnableParticleEmitter::particlePrefab)
      .Field("isWorldSpaceRot", &SuperOnEnableParticleEmitter::isWorldSpaceRot)
      .Field("isCustomTranslateY", &SuperOnEnableParticleEmitter::isCustomTranslateY)
      .Field("isLocal", &SuperOnEnableParticleEmitter::isLocal)
      .Field("isCustomRotation", &SuperOnEnableParticleEmitter::isCustomRotation)
      .Field("parentOther", &SuperOnEnableParticleEmitter::parentOther)
      .Field("translateY", &SuperOnEnableParticleEmitter::translateY)
      .Field("CustomRotation", &SuperOnEnableParticleEmitter::CustomRotation);
}

void SuperOnEnableParticleEmitter::OnEnable() {
  const Ref<Object> source = TemplateOf(particlePrefab, "Prefabs/Effects/" + particleName);
  if (!source) return;
  // An effect that fails as it is made is no reason to stop what enabled it.
  Guard([&] {
    const Ref<Object> made = Instantiate(*source, PlaceBy(*this, isCustomTranslateY, translateY),
                                         isWorldSpaceRot ? kNoTurn : transform().rotation());
    if (isLocal) made->SetParent(&object(), Keep::WorldPose);
    // Comes second, so `parentOther` wins when `isLocal` is set too.
    if (parentOther) made->SetParent(parentOther, Keep::WorldPose);
    // Has to follow the parenting, because the angles are relative to the final parent: 30 degrees
    // about y below a parent turned 90 about y faces 120 in the world. It also replaces the turn
    // chosen by `isWorldSpaceRot`.
    if (isCustomRotation) made->transform().SetLocalEulerAngles(CustomRotation);
    made->SetActive(true);
  });
}

void SuperOnEnableParticleEmitter::Validate() const {
  RequireTemplate(particlePrefab, "Prefabs/Effects/" + particleName);
}

void Summoner::Describe(Type<Summoner>& type) {
  type.Field("prefabName", &Summoner::prefabName)
      .Field("prefabPrefab", &Summoner::prefabPrefab)
      .Field("isWorldSpaceRot", &Summoner::isWorldSpaceRot)
      .Field("isCustomTranslateY", &Summoner::isCustomTranslateY)
      .Field("isLocal", &Summoner::isLocal)
      .Field("reset000111", &Summoner::reset000111)
      .Field("isSetLayer", &Summoner::isSetLayer)
      .Field("genOnceOnly", &Summoner::genOnceOnly)
      .Field("translateY", &Summoner::translateY)
      .Field("layerNumber", &Summoner::layerNumber)
      .Field("temp", &Summoner::temp);
}

Ref<Object> Summoner::Create() {
  const Ref<Object> source = TemplateOf(prefabPrefab, "Summon/" + prefabName);
  if (!source) return nullptr;
  // `temp` is what Spent tests. Each creation overwrites it, so only the latest object counts for
  // `genOnceOnly`.
  return temp = Instantiate(*source, PlaceBy(*this, isCustomTranslateY, translateY), transform().rotation());
}

void Summoner::ParentAndReset(Object& made) const {
  // Parenting comes before the reset, so that the zero position means the spawner's own place. The
  // other way round, Keep::WorldPose would preserve the world origin instead. The reset itself
  // does not depend on `isLocal`.
  if (isLocal) made.SetParent(&object(), Keep::WorldPose);
  if (reset000111) {
    made.transform().SetLocalPosition(Vec3(0));
    made.transform().SetLocalRotation(kNoTurn);
    made.transform().SetLocalScale(Vec3(1));
  }
}

void Summoner::SetLayer(Object& made) const {
  if (isSetLayer) made.layer = layerNumber;
}

void Summoner::Validate() const { RequireTemplate(prefabPrefab, "Summon/" + prefabName); }

void SuperOnEnablePrefabGenerator::Describe(Type<SuperOnEnablePrefabGenerator>& type) {
  type.Base<Summoner>()
      .Field("isCustomScale", &SuperOnEnablePrefabGenerator::isCustomScale)
      .Field("isCustomRot", &SuperOnEnablePrefabGenerator::isCustomRot)
      .Field("CustomScale", &SuperOnEnablePrefabGenerator::CustomScale)
      .Field("CustomRot", &SuperOnEnablePrefabGenerator::CustomRot);
}

void SuperOnEnablePrefabGenerator::OnEnable() {
  if (Spent()) return;
  const Ref<Object> made = Create();
  if (!made) return;
  ParentAndReset(*made);
  // After the reset, which would otherwise put the scale back to 1.
  if (isCustomScale) made->transform().SetLocalScale(CustomScale);
  SetLayer(*made);
  // The rotation is settled here, after the reset, so the one from `reset000111` never lasts. No
  // turn in the world beats `CustomRot`, which beats the spawner's own rotation: with both flags
  // set, `CustomRot` is ignored.
  if (isWorldSpaceRot) {
    made->transform().SetRotation(kNoTurn);
  } else if (isCustomRot) {
    made->transform().SetLocalEulerAngles(CustomRot);
  } else {
    made->transform().SetRotation(transform().rotation());
  }
  made->SetActive(true);
}

void SuperOnEnableRandomPrefabGenerator::Describe(Type<SuperOnEnableRandomPrefabGenerator>& type) {
  type.Base<Summoner>()
      .Field("onEnablePercent", &SuperOnEnableRandomPrefabGenerator::onEnablePercent)
      .Field("count", &SuperOnEnableRandomPrefabGenerator::count);
}

void SuperOnEnableRandomPrefabGenerator::OnEnable() {
  // One try for the life of the component.
  if (Spent() || count != 0) return;
  const int roll = SceneryRandom().Range(0, 100);
  // Counted before the outcome is known, so a lost roll or a missing template uses up the single
  // try as well.
  ++count;
  // At 30, a roll of 29 creates the object and a roll of 30 does not; at 0 no roll succeeds.
  if (onEnablePercent <= static_cast<float>(roll)) return;
  const Ref<Object> made = Create();
  if (!made) return;
  // Done before ParentAndReset, unlike in SuperOnEnablePrefabGenerator, so here `reset000111` has
  // the last word: with both set and `isLocal` on, the object ends up turned as the spawner.
  if (isWorldSpaceRot) made->transform().SetRotation(kNoTurn);
  ParentAndReset(*made);
  SetLayer(*made);
  made->SetActive(true);
}

void SuperDestroyer::Describe(Type<SuperDestroyer>& type) {
  type.Field("target", &SuperDestroyer::target)
      .Operation("DestroyThis", &SuperDestroyer::DestroyThis)
      .Operation("DestroyUnderChild", &SuperDestroyer::DestroyUnderChild);
}

void SuperDestroyer::DestroyThis() {
  if (target) Destroy(target);
}

void SuperDestroyer::DestroyUnderChild() {
  if (!target) return;
  for (const auto& child : target->children()) Destroy(*child);
}

void SelfDestroyer::Describe(Type<SelfDestroyer>& type) {
  type.Field("here", &SelfDestroyer::here)
      .Field("once", &SelfDestroyer::once)
      .Field("a", &SelfDestroyer::a)
      .Operation("DestroyMe", &SelfDestroyer::DestroyMe);
}

void SelfDestroyer::DestroyMe() {
  // `a` rises whether or not `once` is set, so switching `once` on after a first call blocks the
  // next one.
  if (once && a > 0) return;
  Destroy(HereOrOwn(here, object()));
  ++a;
}

void SelfDisabler::Describe(Type<SelfDisabler>& type) {
  type.Field("here", &SelfDisabler::here).Operation("DisableMe", &SelfDisabler::DisableMe);
}

void SelfDisabler::DisableMe() {
  // A `here` that was set and is gone yields nothing, and the component's own object stays active.
  if (const Ref<Object> target = HereOrOwn(here, object())) target->SetActive(false);
}
