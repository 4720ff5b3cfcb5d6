// A game from the table's side: its start (seed, tile set) and the scene
// steps of the deal flow by scene number, shared by the app's scene table
// and the simulator's loop.
#pragma once
#include <cstdint>

struct TableScene {
    void (*entry)();
    void (*step)();
};
// From SCENE_SEAT_DRAW to SCENE_DRAWN_DEAL; the others are the app's screens.
TableScene TableSceneOf(uint32_t scene);
