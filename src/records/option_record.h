// The settings record: the player's preferences and the rule options.
// Plain data read by every subsystem; loaded and saved by options.cpp,
// changed only by the options screen.
#pragma once
#include <cstdint>

struct OptionRecord {
    // Preferences.
    int32_t ComSpeed;               // 2d + 1: frames a computer seat waits before acting
    uint8_t AutoDiscardAfterRiichi; // switch
    int32_t MessageTime;            // 20d + 1: frames a balloon stays up
    int32_t CursorSpeed;            // d + 1: key-repeat threshold in frames
    int32_t GameSpeed;              // 5d + 10: milliseconds waited after each frame
    uint8_t HideExtraBalloons;      // switch
    uint8_t FullScreen;             // switch, takes effect at the next start
    uint8_t MidiMode;               // 1 FluidSynth, 0 the mixer's default MIDI backend
    // Rules.
    uint8_t KanDora;
    uint8_t KanUraDora;             // kept on only with KanDora and UraDora
    uint8_t UraDora;
    uint8_t Kuitan;
    uint8_t Renhou;
    int32_t RenhouHan;              // 100 or more counts as yakuman
    uint8_t SuuRenkou;              // kept on only with SanRenkou
    uint8_t SanRenkou;
    uint8_t Daisharin;
    uint8_t DaisharinOtherRuns;     // kept on only with Daisharin
    uint8_t DaisharinOtherSuits;    // kept on only with Daisharin
    uint8_t ShiisanPuutaa;
    int32_t RedManCount;            // 0-4
    int32_t RedPinCount;            // 0-4
    int32_t RedSouCount;            // 0-4
    uint8_t KazoeYakuman;
    uint8_t YakumanCombine;
    uint8_t Pao;
    uint8_t KanPao;
    uint8_t SuuKantsuPao;
    uint8_t NotenDealerLoses[4];    // per round wind East..North
    uint8_t ShowComHands;
    int32_t LastRound;              // 0 East only, 1 through South, 3 through North
    int32_t BgmVolume;              // 28d: 0-252
    int32_t SeVolume;               // 28d: 0-252
};

// The one settings record of the run.
inline OptionRecord optionRecord{};

// Every field at its default value.
inline void SetDefaultOptions(OptionRecord& o) {
    o = OptionRecord{};
    o.ComSpeed = 11;
    o.AutoDiscardAfterRiichi = 1;
    o.MessageTime = 101;
    o.CursorSpeed = 5;
    o.GameSpeed = 15;
    o.FullScreen = 1;
    o.MidiMode = 1;
    o.KanDora = 1;
    o.KanUraDora = 1;
    o.UraDora = 1;
    o.Kuitan = 1;
    o.RenhouHan = 5;
    o.Pao = 1;
    o.KanPao = 1;
    o.SuuKantsuPao = 1;
    o.LastRound = 1;
    o.BgmVolume = 252;
    o.SeVolume = 252;
}
