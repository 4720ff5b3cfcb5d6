// The scene switchboard: the application state (scene number, fades,
// brightness, quit) and the scene change. Every screen includes this header;
// the frame loop runs the current scene's step through the scene table.
#pragma once
#include <cstdint>

#include "records/flow_state.h"  // scene numbers and the current scene

struct AppState {
    int32_t nextSceneNumber;   // where ChangeScene goes
    int32_t savedSceneNumber;  // where the options screen returns
    uint8_t leavingToTitle;    // set by the first frame of SCENE_RETURN_TO_TITLE
    int32_t fadeInCounter;     // > 0 while a fade-in runs
    int32_t fadeOutCounter;    // > 0 while a fade-out runs; takes precedence
    int32_t drawBrightness;    // 0-255 for all drawing of the frame
    int32_t quitRequested;
};

inline AppState appState{};

// The steps of the screens outside a deal (title, selection, the record
// list, 成績), each screen taking those it needs.
enum ScreenPhase : int32_t {
    kScreenFadeIn,    // until the fade-in is over
    kScreenActive,    // taking the player's input
    kScreenLeaving,   // the choice made: the fade-out starts
    kScreenChanging,  // until the fade-out ends and the scene changes
};

// What a scene number runs: its entry initialisation (on ChangeScene) and
// its step (once per frame). Either may be null.
struct SceneEntry {
    void (*entry)();
    void (*step)();
};
// Defined beside the screens (scene_table.cpp), so that no screen's header
// needs to know the others.
extern const SceneEntry sceneTable[kSceneCount];

// Called every frame by a scene that has set nextSceneNumber and started a
// fade-out: switches, resetting the layers and running the new scene's
// entry, in the first frame in which the fade-out has ended.
void ChangeScene();
// The frame loop's call: the current scene's step. 17, 23 and numbers
// outside the table have none; their frames only draw.
void RunSceneStep();
