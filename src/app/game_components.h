// The list of the game's components, which content files may then name.
#pragma once

void RegisterGameComponents();
