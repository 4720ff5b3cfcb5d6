// The options screen (scene 24), entered over the title or a deal and
// returning to the scene it came from. Until it is built it returns at once.
#pragma once

// Enters the options screen directly (no fade), remembering the scene to
// return to.
void OpenOptionsScreen();
void OptionsScreenStep();
