/*
 * Varies scenery with draws from one shared generator, SceneryRandom, which is kept in the run
 * state. Some components draw once in OnCreate, others again on every enabling. As they share a
 * single sequence, the order in which they are created and enabled decides which number each one
 * gets, and an added draw shifts those after it. The subset pickers go through RandomSubset::Pick,
 * which hands each chosen index to a callback. The skin chooser draws nothing and shows the part
 * its caller names.
 */
#include "platform/kit/randomisers.h"

#include <algorithm>

#include "engine/core/run_state.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

// A type of its own, because RunState is asked for its contents by type.
struct Draws {
  Random random;
};

// -1 or +1.
float Flip() { return static_cast<float>(2 * SceneryRandom().Range(0, 2) - 1); }

void TurnAboutUp(Object& target, int degrees) {
  target.transform().RotateLocally(Vec3(0, static_cast<float>(degrees), 0));
}

void RequireEntries(const std::vector<Ref<Object>>& list, std::string_view name) {
  if (list.empty()) throw std::invalid_argument(Format("`{}` is empty", name));
  // An empty list is reported before this search, so the two faults get separate messages.
  if (std::ranges::find(list, nullptr) != list.end())
    throw std::invalid_argument(Format("every entry of `{}` must be set", name));
}

}  // namespace

Random& SceneryRandom() { return RunState<Draws>().random; }

void SuperAwakeEnableByChance::Describe(Type<SuperAwakeEnableByChance>& type) {
  type.Field("chance", &SuperAwakeEnableByChance::chance)
      .Field("objectHere", &SuperAwakeEnableByChance::objectHere);
}

void SuperAwakeEnableByChance::OnCreate() {
  if (!objectHere) return;
  // Switched off first, so that a failed draw hides the object even if content left it active.
  objectHere->SetActive(false);
  // Draws from 1 to 100. A `chance` of 30 passes for 1 to 30; 0 never passes and 100 always does.
  if (SceneryRandom().Range(1, 101) <= chance) objectHere->SetActive(true);
}

void SuperAwakeRandomFlipX::OnCreate() {
  Vec3 scale = transform().localScale();
  // Multiplying keeps the size set in content: an x of 2 becomes 2 or -2.
  scale.x *= Flip();
  transform().SetLocalScale(scale);
}

void SuperOnEnableRandomFlipZ::OnEnable() {
  Vec3 scale = transform().localScale();
  // Works on the current sign, which an earlier enabling may have turned. Either sign is still
  // equally likely, and the size never changes.
  scale.z *= Flip();
  transform().SetLocalScale(scale);
}

void SuperAwakeRandomRotate::Describe(Type<SuperAwakeRandomRotate>& type) {
  type.Field("obj", &SuperAwakeRandomRotate::obj)
      .Field("customRange", &SuperAwakeRandomRotate::customRange)
      .Field("range1", &SuperAwakeRandomRotate::range1)
      .Field("range2", &SuperAwakeRandomRotate::range2);
}

void SuperAwakeRandomRotate::OnEnable() {
  // Overwrites the fields themselves, so a range entered in content is lost if `customRange` is
  // switched on only after an enabling.
  if (!customRange) range1 = range2 = 0;
  // Range takes its lower end and leaves out its upper: 0 and 90 give whole degrees from 0 to 89.
  // The angles are then set, not added, so repeated enablings do not pile up, and any local pitch
  // or roll becomes 0.
  const int yaw = SceneryRandom().Range(range1, range2);
  (obj ? *obj : object()).transform().SetLocalEulerAngles(Vec3(0, static_cast<float>(yaw), 0));
}

void SuperRandomRotate::OnCreate() { TurnAboutUp(object(), SceneryRandom().Range(0, 360)); }

// Draws 0 to 3, which gives a turn of 0, 90, 180 or 270 degrees.
void SuperRandomRotate_90Degree::OnCreate() { TurnAboutUp(object(), SceneryRandom().Range(0, 4) * 90); }

void SuperRandomRotate_Child::Describe(Type<SuperRandomRotate_Child>& type) {
  type.Field("rotateObject", &SuperRandomRotate_Child::rotateObject);
}

void SuperRandomRotate_Child::OnCreate() {
  if (rotateObject) TurnAboutUp(*rotateObject, SceneryRandom().Range(0, 360));
}

void SuperRandomRotate_Child::Validate() const {
  if (!rotateObject) throw std::invalid_argument("`rotateObject` must be set");
}

void SuperRandomScale::Describe(Type<SuperRandomScale>& type) {
  type.Field("angle1", &SuperRandomScale::angle1).Field("angle2", &SuperRandomScale::angle2);
}

// One draw fills all three axes, so the proportions stay even. It replaces the scale set in
// content instead of multiplying it.
void SuperRandomScale::OnCreate() { transform().SetLocalScale(Vec3(SceneryRandom().Range(angle1, angle2))); }

void RandomSubset::Describe(Type<RandomSubset>& type) {
  type.Field("minCount", &RandomSubset::minCount)
      .Field("maxCount", &RandomSubset::maxCount)
      .Field("listNumbers", &RandomSubset::listNumbers)
      .Field("objectRange", &RandomSubset::objectRange)
      .Field("temp", &RandomSubset::temp);
}

// Draws how many entries to take, then draws indices and rejects repeats until it has that many.
// It expects `listNumbers` to be empty on entry, because indices already in it count as taken and
// leave fewer for the loop to find.
void RandomSubset::Pick(std::size_t count, bool usable, const std::function<void(std::size_t)>& pick) {
  Random& random = SceneryRandom();
  // The + 1 makes `maxCount` reachable: 2 and 3 give 2 or 3. This draw comes before the check
  // below, so a refused pick still uses up a number.
  const int wanted = random.Range(minCount, maxCount + 1);
  objectRange = static_cast<int>(count);
  // More distinct indices than entries can never be found, so without the upper limit the loop
  // below would not end.
  if (!usable || count == 0 || wanted <= 0 || wanted > objectRange) {
    LogWarning("SuperRandom Set Wrong: {} of {} on {}", wanted, objectRange, object().path());
    return;
  }
  for (int picked = 0; picked < wanted;) {
    temp = random.Range(0, objectRange);
    // Draws again without raising `picked`. With 3 wanted of 5, the draws 4, 1, 4, 0 pick 4, 1 and
    // 0.
    if (std::ranges::find(listNumbers, temp) != listNumbers.end()) continue;
    listNumbers.push_back(temp);
    pick(static_cast<std::size_t>(temp));
    ++picked;
  }
}

void RandomSubset::ValidateCounts(std::size_t count) const {
  // These bounds keep every possible draw within what Pick accepts. For a list of 5, counts of 2
  // to 3 fit and 2 to 6 do not.
  if (minCount < 1 || minCount > maxCount || maxCount > static_cast<int>(count)) {
    throw std::invalid_argument(
        Format("the counts {} to {} do not fit a list of {}", minCount, maxCount, count));
  }
}

void SuperRandomEnableObject::Describe(Type<SuperRandomEnableObject>& type) {
  type.Base<RandomSubset>().Field("inputObjectsHere", &SuperRandomEnableObject::inputObjectsHere);
}

void SuperRandomEnableObject::OnCreate() {
  Pick(inputObjectsHere.size(), true, [this](std::size_t index) {
    // An empty entry still uses up one of the picks, so fewer objects may appear than were drawn.
    if (const Ref<Object>& shown = inputObjectsHere[index]) shown->SetActive(true);
  });
}

void SuperRandomEnableObject::Validate() const {
  RequireEntries(inputObjectsHere, "inputObjectsHere");
  ValidateCounts(inputObjectsHere.size());
}

void SuperRandomEnableObjectAndReverseDisable::Describe(
    Type<SuperRandomEnableObjectAndReverseDisable>& type) {
  type.Base<RandomSubset>()
      .Field("inputEnableObjectsHere", &SuperRandomEnableObjectAndReverseDisable::inputEnableObjectsHere)
      .Field("inputDisableObjectsHere", &SuperRandomEnableObjectAndReverseDisable::inputDisableObjectsHere);
}

void SuperRandomEnableObjectAndReverseDisable::OnCreate() {
  // With no second list at all, nothing is picked and the first list stays as it is too.
  Pick(inputEnableObjectsHere.size(), !inputDisableObjectsHere.empty(), [this](std::size_t index) {
    if (const Ref<Object>& shown = inputEnableObjectsHere[index]) shown->SetActive(true);
    // A shorter second list has no partner for this one.
    if (index < inputDisableObjectsHere.size() && inputDisableObjectsHere[index])
      inputDisableObjectsHere[index]->SetActive(false);
  });
}

void SuperRandomEnableObjectAndReverseDisable::Validate() const {
  RequireEntries(inputEnableObjectsHere, "inputEnableObjectsHere");
  RequireEntries(inputDisableObjectsHere, "inputDisableObjectsHere");
  // OnCreate pairs the lists by index, so entry 2 of one belongs to entry 2 of the other.
  if (inputDisableObjectsHere.size() != inputEnableObjectsHere.size())
    throw std::invalid_argument("the two lists must be of one length");
  ValidateCounts(inputEnableObjectsHere.size());
}

void SuperRandomText::Describe(Type<SuperRandomText>& type) {
  type.Field("textNumber", &SuperRandomText::textNumber).Field("textHere", &SuperRandomText::textHere);
}

void SuperRandomText::OnEnable() {
  if (!textHere || textNumber.empty()) return;
  // The size as the excluded upper end keeps the index within the list. An id entered twice comes
  // up twice as often.
  const int id = textNumber[SceneryRandom().Range(0, static_cast<int>(textNumber.size()))];
  textHere->SetText(GameLanguageManager::GetStringById(id));
}

void SuperRandomText::Validate() const {
  if (!textHere) throw std::invalid_argument("`textHere` must be set");
  if (textNumber.empty()) throw std::invalid_argument("`textNumber` is empty");
  // Checks every id, since any of them may be drawn on some enabling.
  for (const int id : textNumber) GameLanguageManager::RequireText(id);
}

void SuperSkinGenerator::Describe(Type<SuperSkinGenerator>& type) {
  type.Field("skinParts", &SuperSkinGenerator::skinParts)
      .Operation("GenSkinPart", &SuperSkinGenerator::GenSkinPart);
}

void SuperSkinGenerator::GenSkinPart(int skinNumber) {
  // Checked before anything is hidden, so a bad index leaves the present variant showing.
  if (skinNumber < 0 || skinNumber >= static_cast<int>(skinParts.size())) {
    LogWarning("{} has no skin part {}", object().path(), skinNumber);
    return;
  }
  // Hides every part first, which also clears a variant shown earlier. Of three parts, index 1
  // leaves only the middle one active.
  for (const Ref<Object>& part : skinParts) {
    if (part) part->SetActive(false);
  }
  if (const Ref<Object>& shown = skinParts[static_cast<std::size_t>(skinNumber)]) shown->SetActive(true);
}

void SuperSkinGenerator::Validate() const { RequireEntries(skinParts, "skinParts"); }
