// Makes the components and resource kinds of this folder known to content.
#pragma once

namespace engine {

void RegisterRendering();

}  // namespace engine
