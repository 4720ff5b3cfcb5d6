// The scene change and the dispatch of the scene step.
#include "app/scene.h"

#include "app/layers.h"

void ChangeScene() {
    if (appState.fadeOutCounter > 0) return;
    appState.leavingToTitle = 0;
    ResetDisplayLayers();
    SwitchScene(static_cast<uint32_t>(appState.nextSceneNumber));
    if (sceneNumber < kSceneCount) {
        if (void (*entry)() = sceneTable[sceneNumber].entry) entry();
    }
}

void RunSceneStep() {
    if (sceneNumber >= kSceneCount) return;
    if (void (*step)() = sceneTable[sceneNumber].step) step();
}
