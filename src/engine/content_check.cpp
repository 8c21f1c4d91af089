/*
 * Loads each resource the store lists and gathers what goes wrong as sorted text without repeats.
 * Templates and scenes go on to have their components checked one by one, inactive ones too. These
 * steps run inside Try, so a standard exception ends only the step that threw it and the rest
 * still get checked.
 */
#include "engine/content_check.h"

#include <set>

#include "engine/scene/template.h"

namespace engine {
namespace {

class Check {
 public:
  std::vector<std::string> Run() {
    for (const Resources::Entry& entry : resources().List()) {
      Try(entry.place, entry.path, [&] { Load(entry); });
    }
    return {faults_.begin(), faults_.end()};
  }

 private:
  void Load(const Resources::Entry& entry) {
    if (entry.kind == Template::kKind) {
      Validate(*LoadTemplate(entry.path));
    } else if (entry.kind == Scene::kKind) {
      Validate(*resources().Load<Scene>(entry.path)->Build());
    } else {
      resources().Load(entry.kind, entry.path);
    }
  }

  void Validate(const Object& root) {
    for (const Ref<Component>& component : root.GetComponentsInChildren<Component>(Inactive::Include)) {
      const std::string where = Format("{} on {}", component->type().info.name, component->object().path());
      Try(component->place(), where, [&] { component->Validate(); });
    }
  }

  void Try(const Place& place, std::string_view where, const std::function<void()>& step) {
    try {
      step();
    } catch (const ContentError& fault) {
      // The text goes in as it stands, so a fault met again through a second scene is still one
      // entry in the set.
      faults_.insert(fault.what());
    } catch (const std::exception& fault) {
      faults_.insert(Format("{}:{}: {}: {}", place.file, place.line, where, fault.what()));
    }
  }

  std::set<std::string> faults_;
};

}  // namespace

std::vector<std::string> CheckContent() { return Check().Run(); }

}  // namespace engine
