// The interface toolkit's part in setting up the engine and in ending its frames.
#pragma once

namespace engine {

void RegisterInterface();
// Fits the canvases to their screens and cameras, then applies the layouts.
void LayOutInterface();

}  // namespace engine
