// Readable class names for messages and for content files.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// Without namespaces: "Camera" for engine::Camera.
std::string TypeName(const std::type_info& type);

}  // namespace engine
