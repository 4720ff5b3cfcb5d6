// The options screen's stand-in.
#include "app/options_screen.h"

#include "app/scene.h"

void OpenOptionsScreen() {
    appState.savedSceneNumber = static_cast<int32_t>(sceneNumber);
    sceneNumber = SCENE_OPTIONS;
}

void OptionsScreenStep() { sceneNumber = static_cast<uint32_t>(appState.savedSceneNumber); }
