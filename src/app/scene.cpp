// The scene change and the dispatch of the scene step.
#include "app/scene.h"

#include "app/layers.h"

void ChangeScene() {
    if (appState.fadeOutCounter > 0) return;
    appState.leavingToTitle = 0;
    ResetDisplayLayers();
    appState.sceneNumber = static_cast<uint32_t>(appState.nextSceneNumber);
    if (appState.sceneNumber < kSceneCount) {
        if (void (*entry)() = sceneTable[appState.sceneNumber].entry) entry();
    }
}

void RunSceneStep() {
    if (appState.sceneNumber >= kSceneCount) return;
    if (void (*step)() = sceneTable[appState.sceneNumber].step) step();
}
