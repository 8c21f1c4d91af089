// Puts Harborfold on a fresh engine.
#pragma once

// Registers the game's components and takes in its assets. Throws when a content file is malformed.
void MountGame();
// The game then starts with the next frame.
void LoadBootScene();
