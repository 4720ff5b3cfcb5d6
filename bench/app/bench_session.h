// For the frame benchmarks: the game started headless (offscreen video,
// dummy audio, unpaced) in a scratch directory, and a mid-deal table as
// late in a deal as a deal gets.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "app/app.h"
#include "app/scene.h"
#include "app/platform/platform.h"
#include "records/flow_state.h"
#include "records/table_state.h"
#include "table/table_ops.h"
#include "table/wall.h"

// Stopped and its directory removed on scope exit.
class BenchSession {
public:
    // fullScreen: as a fresh Option.dat starts, on the offscreen display.
    explicit BenchSession(bool draw = true, bool fullScreen = false) : old_(std::filesystem::current_path()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!mkdtemp(dir_)) return;
        std::filesystem::current_path(dir_);
        StartOptions options;
        options.paced = false;
        options.forceWindowed = !fullScreen;
        options.draw = draw;
        options.seed = 1;
        started_ = StartApplication(options) == 0;
        plat::SetScriptedInput(&input);
    }
    ~BenchSession() {
        if (started_) {
            Shutdown();
            StopApplication();
        }
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;
    bool started() const { return started_; }
    plat::RawInput input{};

private:
    std::filesystem::path old_;
    char dir_[32] = "/tmp/mahjong-bench-XXXXXX";
    bool started_ = false;
};

// A tile from the far end of the live wall, taken out of it.
inline int32_t FromWall() {
    for (int i = 135; i >= 14; --i)
        if (!Yama[i].taken) {
            Yama[i].taken = 1;
            RecountWall();
            return Yama[i].tile;
        }
    return 0;
}

// The deal dealt, the player to discard, then the table filled as late in a
// deal: long rivers, melds, two seats in riichi. False when it cannot get there.
inline bool SetUpMidDealTable() {
    ResetTableState();
    ResetFlowRecords();
    tableState.dealNumber = 1;
    tableState.firstDealer = 1;
    for (int s = 0; s < 4; ++s) {
        seatState[s].score = 25000;
        seatState[s].seatWind = s;
        seatState[s].opponentIndex = s;
    }
    BuildPaiSet();
    appState.nextSceneNumber = SCENE_DEAL_START;
    ChangeScene();
    for (int i = 0; i < 2000 && !(sceneNumber == SCENE_DISCARD && tableState.turnSeat == 0); ++i) FrameStep();
    if (sceneNumber != SCENE_DISCARD) return false;
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 14; ++i) AddKawaPai(s, FromWall(), i == 5 && (s & 1));
    for (int s = 1; s < 4; ++s)
        for (int i = 0; i < 3; ++i) AddFuuroPai(s, FromWall(), kMeldPon, 0, i == 0, true);
    for (int s : {1, 3}) {
        seatState[s].isRiichi = 1;
        seatState[s].score -= 1000;
        ++tableState.riichiSticks;
    }
    return true;
}
