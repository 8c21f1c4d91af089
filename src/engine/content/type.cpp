/*
 * Looks up a described class's fields and operations by name, and runs the callbacks stored in its
 * fields to read or clone an object.
 */
#include "engine/content/type.h"

namespace engine {
namespace {

// From the back, so that a derived class's entry hides its base's.
template <class Info>
const Info* FindNamed(const std::deque<Info>& infos, std::string_view name) {
  // Base appends where it is called, so Describe must call it before adding entries that are to
  // hide the base's.
  const auto found =
      std::find_if(infos.rbegin(), infos.rend(), [&](const Info& info) { return info.name == name; });
  return found == infos.rend() ? nullptr : &*found;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  return FindNamed(fields, fieldName);
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
  return FindNamed(operations, operationName);
}

void TypeInfo::ReadField(void* owner, const Node& line, const ReadContext& context) const {
  const FieldInfo* field = FindField(line.key);
  if (!field) line.Fail("{} has no field `{}`", name, line.key);
  field->read(owner, line, context);
}

void TypeInfo::CloneFields(const void* owner, void* copy, const CloneMap& copies) const {
  // Hidden entries run too; the later one writes last.
  for (const FieldInfo& field : fields) field.clone(owner, copy, copies);
}

}  // namespace engine
