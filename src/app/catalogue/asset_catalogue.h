// The asset catalogue: every file the game loads, in loading order, with the
// cell layout of each sheet and the sizes the layouts rely on. The loader
// (app/assets.cpp), the generator (tools/assetgen) and the asset tests all
// read these tables; nothing else spells a file name or a cell size.
// Plain constants, no dependencies: the generator includes it without the game.
#pragma once

// --- Music (MIDI), in loading order ---------------------------------------
enum MusicId { MUSIC_TITLE, MUSIC_SELECTION, MUSIC_GAME, MUSIC_TENSION, MUSIC_WIN, MUSIC_DRAW,
               MUSIC_COUNT };

struct TuneEntry {
    const char* file;  // relative to the asset root
    bool looped;       // composed to loop on a bar line; else played once
};

inline constexpr TuneEntry kTunes[MUSIC_COUNT] = {
    {"GameData/theme10.mid", true},  {"GameData/TRACK_1.MID", true},
    {"GameData/TRACK_2.MID", true},  {"GameData/EnmyAjit.mid", true},
    {"GameData/blue.mid", true},     {"GameData/jingle01.mid", false},
};

// --- Sound effects (WAV) --------------------------------------------------
enum EffectId { EFFECT_DECIDE, EFFECT_BUTTON, EFFECT_CANCEL, EFFECT_CURSOR, EFFECT_TAN,
                EFFECT_TENBOU_MOVE, EFFECT_COUNT };

inline constexpr const char* kEffectFiles[EFFECT_COUNT] = {
    "GameData/decide.wav", "GameData/button.wav", "GameData/cancel.wav",
    "GameData/cursor.wav", "GameData/TAN.WAV",    "GameData/TenbouMove.wav",
};

// The voiced calls; each has five voice sets (0 the player, 1-4 by the
// opponents' voiceNo).
enum VoiceCall { VOICE_RIICHI, VOICE_TSUMO, VOICE_PON, VOICE_RON, VOICE_CHI, VOICE_KAN,
                 VOICE_CALL_COUNT };
inline constexpr int kVoiceSets = 5;

inline constexpr const char* kVoiceFiles[VOICE_CALL_COUNT][kVoiceSets] = {
    {"GameData/reach.wav", "GameData/zi_reach.wav", "GameData/huryo-reach.wav",
     "GameData/sefira_ritiA@08.wav", "GameData/ReachA@11.wav"},
    {"GameData/Tsumo.wav", "GameData/zi_tsumo.wav", "GameData/huryo-tsumo.wav",
     "GameData/sefira_tumoA@08.wav", "GameData/AgariA@11.wav"},
    {"GameData/Pon.wav", "GameData/zi_pon.wav", "GameData/huryo-pon.wav",
     "GameData/sefira_ponA@08.wav", "GameData/PonA@11.wav"},
    {"GameData/Ron.wav", "GameData/zi_ron.wav", "GameData/huryo-ron.wav",
     "GameData/sefira_ronA@08.wav", "GameData/SoredesuA@11.wav"},
    {"GameData/Chii.wav", "GameData/zi_chi.wav", "GameData/huryo-chi.wav",
     "GameData/sefira_tiA@08.wav", "GameData/ChiA@11.wav"},
    {"GameData/Kan.wav", "GameData/zi_kan.wav", "GameData/huryo-kan.wav",
     "GameData/sefira_kanA@08.wav", "GameData/KanA@11.wav"},
};

// Loading order of the effects: those before TenbouMove, then the voices
// call by call (each from set 0 to set 4), then TenbouMove.
inline constexpr int kEffectsBeforeVoices = EFFECT_TENBOU_MOVE;
inline constexpr int kSoundCount = EFFECT_COUNT + VOICE_CALL_COUNT * kVoiceSets;

// --- Images, in loading order ----------------------------------------------
// Tile size: W and L of an upright face, H the tile-top strip.
inline constexpr int kPaiW = 25, kPaiL = 35, kPaiH = 20;
inline constexpr int kPaiImages = 37;  // faces per sheet

enum ImageId {
    IMG_PAI_UP, IMG_PAI_LEFT, IMG_PAI_DOWN, IMG_PAI_RIGHT,  // face sheets, seats 0-3
    IMG_BA_FONT, IMG_TITLE, IMG_RANK,
    IMG_PAI_YOKO_UP, IMG_PAI_YOKO_LEFT, IMG_PAI_YOKO_DOWN, IMG_PAI_YOKO_RIGHT,  // sides
    IMG_PAI_UE, IMG_PAI_UE_LEFT, IMG_PAI_UE_DOWN, IMG_PAI_UE_RIGHT,              // tops
    IMG_PAI_URA, IMG_PAI_URA_LEFT, IMG_PAI_URA_DOWN, IMG_PAI_URA_RIGHT,          // backs
    IMG_BACK, IMG_CHITYA,
    IMG_STICK_100, IMG_STICK_1000, IMG_STICK_5000, IMG_STICK_10000,
    IMG_MENUBAR, IMG_SPECIAL_FRAME, IMG_SET_FRAME,
    // Draw banners by draw kind 0-5.
    IMG_BANNER_RYUUKYOKU, IMG_BANNER_KYUUSHU, IMG_BANNER_SUUFON, IMG_BANNER_SUUKAN,
    IMG_BANNER_SUUCHA_RIICHI, IMG_BANNER_SANCHAHOU,
    IMG_GAME_END,
    // Portraits by portraitNo.
    IMG_PORTRAIT_0, IMG_PORTRAIT_1, IMG_PORTRAIT_2, IMG_PORTRAIT_3,
    IMG_COUNT
};
inline constexpr int kDrawBanners = 6;
inline constexpr int kPortraits = 4;

struct ImageEntry {
    const char* file;     // relative to the asset root
    int cols, rows;       // a sheet's grid, cells numbered row by row; 0 for one picture
    int cells;            // cells the game cuts from the grid
    int cellW, cellH;
    int w, h;             // the whole image; 0 where the art chooses its own size
    bool keyed;           // drawn with black (0, 0, 0) as the transparent colour
    bool storedReversed;  // a face sheet stored last tile first

    constexpr bool IsSheet() const { return cells > 0; }
    constexpr int Handles() const { return cells > 0 ? cells : 1; }
    // The stored cell that holds the picture the game numbers `index`.
    constexpr int StoredCell(int index) const { return storedReversed ? cells - 1 - index : index; }
};

constexpr ImageEntry SheetImage(const char* file, int cols, int rows, int cells, int cellW,
                                int cellH, bool keyed, bool storedReversed = false) {
    return {file, cols, rows, cells, cellW, cellH, cols * cellW, rows * cellH, keyed,
            storedReversed};
}
constexpr ImageEntry OneImage(const char* file, int w, int h, bool keyed) {
    return {file, 0, 0, 0, 0, 0, w, h, keyed, false};
}

inline constexpr ImageEntry kImages[IMG_COUNT] = {
    SheetImage("001/pai_up.bmp", 1, kPaiImages, kPaiImages, kPaiW, kPaiL, false),
    SheetImage("001/pai_left.bmp", kPaiImages, 1, kPaiImages, kPaiL, kPaiW, false),
    SheetImage("001/pai_down.bmp", 1, kPaiImages, kPaiImages, kPaiW, kPaiL, false, true),
    SheetImage("001/pai_right.bmp", kPaiImages, 1, kPaiImages, kPaiL, kPaiW, false, true),
    // Cells 0-3 the round winds, 4-7 the numbers 1-4, 8 the character 局.
    SheetImage("001/BaFont.bmp", 4, 3, 9, 96, 96, true),
    OneImage("001/title.bmp", 0, 0, true),
    SheetImage("001/rank.bmp", 4, 1, 4, 32, 16, true),
    OneImage("001/pai_yoko_up.bmp", kPaiL, kPaiH, false),
    OneImage("001/pai_yoko_left.bmp", kPaiL, kPaiH, false),
    OneImage("001/pai_yoko_down.bmp", kPaiL, kPaiH, false),
    OneImage("001/pai_yoko_right.bmp", kPaiL, kPaiH, false),
    OneImage("001/pai_ue.bmp", kPaiW, kPaiH, false),
    OneImage("001/pai_ue_left.bmp", kPaiL, kPaiW, false),
    OneImage("001/pai_ue_down.bmp", kPaiW, kPaiH, false),
    OneImage("001/pai_ue_right.bmp", kPaiL, kPaiW, false),
    OneImage("001/pai_ura.bmp", kPaiW, kPaiL, false),
    OneImage("001/pai_ura_left.bmp", kPaiL, kPaiW, false),
    OneImage("001/pai_ura_down.bmp", kPaiW, kPaiL, false),
    OneImage("001/pai_ura_right.bmp", kPaiL, kPaiW, false),
    OneImage("GameData/back.bmp", 800, 600, false),
    // One first-dealer marker per round wind.
    SheetImage("001/Chitya.bmp", 1, 4, 4, 50, 20, false),
    OneImage("001/100.bmp", 0, 0, true),
    OneImage("001/1000.bmp", 0, 0, true),
    OneImage("001/5000.bmp", 0, 0, true),
    OneImage("001/10000.bmp", 0, 0, true),
    OneImage("001/menubar.bmp", 0, 0, true),
    OneImage("001/特殊型の牌.bmp", 0, 0, true),
    OneImage("001/３枠.bmp", 0, 0, true),
    OneImage("001/流局.bmp", 0, 0, true),
    OneImage("001/九種九牌.bmp", 0, 0, true),
    OneImage("001/四風連打.bmp", 0, 0, true),
    OneImage("001/四開槓.bmp", 0, 0, true),
    OneImage("001/四人リーチ.bmp", 0, 0, true),
    OneImage("001/三家和.bmp", 0, 0, true),
    // Cell 0 a game through South, 1 East only, 2 through North.
    SheetImage("001/対局終了.bmp", 1, 3, 3, 480, 96, true),
    OneImage("GameData/b115.bmp", 120, 120, false),
    OneImage("GameData/b116.bmp", 120, 120, false),
    OneImage("GameData/b119.bmp", 120, 120, false),
    OneImage("GameData/f048a.bmp", 120, 120, false),
};

// The window icon: generated beside the images, read by the platform at start-up.
inline constexpr ImageEntry kIconImage = OneImage("001/icon.bmp", 64, 64, true);

inline constexpr bool IsFaceSheet(ImageId id) { return id <= IMG_PAI_RIGHT; }
