// The opponent selection (scene 2). Until it is built, the scene is an empty
// table that Esc leaves for the title.
#pragma once

void SelectionStep();
