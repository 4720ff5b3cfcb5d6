// The opponent selection's stand-in.
#include "app/selection.h"

#include "app/input.h"
#include "app/scene.h"

void SelectionStep() {
    if (CheckInput(INPUT_KEY, KEY_ESCAPE, true)) appState.sceneNumber = SCENE_RETURN_TO_TITLE;
}
