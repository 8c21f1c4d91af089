/*
 * Cycles through templates, shows the product version and lists catalogue texts, so that content
 * can be looked over in a running scene. The cycle keeps itself going: each step fills up to three
 * folders from one shared index, advances it and books the next step. Enabling starts it again
 * from the first entry.
 */
#include "platform/kit/test_aids.h"

#include "data/product_settings.h"
#include "engine/animation/tween.h"
#include "engine/scene/world.h"
#include "services/texts/game_language_manager.h"

using namespace engine;

namespace {

// Where a list has no such entry, the folder keeps what it shows.
void ShowEntry(const SuperQuickTest::Templates& templates, std::size_t index, Ref<Object> folder) {
  if (index >= templates.size() || !templates[index]) return;
  // Clearing comes first, or the new entry would be removed with the old ones. The folder must be
  // set for a list that has an entry at this index.
  for (const auto& child : folder->children()) Destroy(*child);
  Instantiate(*templates[index], folder);
}

}  // namespace

void SuperGizmo::Describe(Type<SuperGizmo>& type) {
  type.Field("drawCircle", &SuperGizmo::drawCircle)
      .Field("circleSize", &SuperGizmo::circleSize)
      .Field("circleColor", &SuperGizmo::circleColor)
      .Field("otherObj", &SuperGizmo::otherObj)
      .Field("drawLine", &SuperGizmo::drawLine)
      .Field("lineColor", &SuperGizmo::lineColor)
      .Field("Obj1", &SuperGizmo::Obj1)
      .Field("Obj2", &SuperGizmo::Obj2)
      .Field("drawText", &SuperGizmo::drawText)
      .Field("text", &SuperGizmo::text)
      .Field("fontSize", &SuperGizmo::fontSize)
      .Field("fontColor", &SuperGizmo::fontColor)
      .Field("textOtherObj", &SuperGizmo::textOtherObj);
}

void SuperQuickTest::Describe(Type<SuperQuickTest>& type) {
  type.Field("parentFolder", &SuperQuickTest::parentFolder)
      .Field("parentFolderB", &SuperQuickTest::parentFolderB)
      .Field("parentFolderC", &SuperQuickTest::parentFolderC)
      .Field("prefab", &SuperQuickTest::prefab)
      .Field("prefabB", &SuperQuickTest::prefabB)
      .Field("prefabC", &SuperQuickTest::prefabC)
      .Field("version", &SuperQuickTest::version)
      .Field("versionB", &SuperQuickTest::versionB)
      .Operation("go", &SuperQuickTest::go);
}

void SuperQuickTest::OnStart() {
  for (const Ref<Label>& label : {version, versionB}) {
    if (label) label->SetText(ProductSettings::kVersion);
  }
}

void SuperQuickTest::OnEnable() {
  num_ = 0;
  go();
}

void SuperQuickTest::go() {
  // Ends the chain before a next step is booked, and keeps the remainder below from dividing by
  // zero.
  if (prefab.empty()) return;
  ShowEntry(prefab, num_, parentFolder);
  ShowEntry(prefabB, num_, parentFolderB);
  ShowEntry(prefabC, num_, parentFolderC);
  // The length of `prefab` alone sets the cycle. With three entries there, a fourth in `prefabB`
  // is never shown; with two in `prefabB`, its folder keeps the second while index 2 is shown.
  num_ = (num_ + 1) % prefab.size();
  // The call goes by name, so "go" has to match the operation registered in Describe.
  CallLater(*this, "go", 0.3f);
}

void SuperTextTest::Describe(Type<SuperTextTest>& type) {
  type.Field("textHere", &SuperTextTest::textHere).Field("textNumber", &SuperTextTest::textNumber);
}

void SuperTextTest::OnEnable() {
  std::string list;
  // The break goes before each text, so the label opens with an empty line. With no ids, the label
  // is emptied.
  for (const int id : textNumber) list += '\n' + GameLanguageManager::GetText(id);
  textHere->SetText(list);
}
