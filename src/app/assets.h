// Every image, sound, tune and font of the game, loaded once at start-up
// into global handles that live until the platform shuts down. The files,
// their order and their layouts are the catalogue's (app/catalogue).
#pragma once
#include "app/catalogue/asset_catalogue.h"

inline constexpr int kEffectCount = kSoundCount;

struct GameAssets {
    int music[MUSIC_COUNT];
    // Effects.
    int seDecide, seButton, seCancel, seCursor, seTan, seTenbouMove;
    // The voiced calls by set (0 the player, 1-4 by voiceNo) and call.
    int VoiceSet[kVoiceSets][VOICE_CALL_COUNT];
    int effects[kEffectCount];  // every effect, for the volume setting
    // Images.
    int paiUp[kPaiImages], paiLeft[kPaiImages], paiDown[kPaiImages], paiRight[kPaiImages];
    int baFont[9];
    int title;
    int rank[4];
    int paiYokoUp, paiYokoLeft, paiYokoDown, paiYokoRight;
    int paiUe, paiUeLeft, paiUeDown, paiUeRight;
    int paiUra, paiUraLeft, paiUraDown, paiUraRight;
    int back;
    int chitya[4];
    int stick100, stick1000, stick5000, stick10000;
    int menubar;
    int specialFrame;  // 特殊型の牌
    int setFrame;      // ３枠
    int drawBanner[kDrawBanners];
    int gameEndBanner[3];
    int portrait[kPortraits];
    // Fonts.
    int font24;  // antialiased with an outline
    int font48;
    // Layout constants taken from the images.
    int baFontW, baFontH;
    int rankW, rankH;
    int chityaW, chityaH;
    int stickW, stickH;
    int menubarW, menubarH;
    int specialFrameW, specialFrameH;
    int setFrameW, setFrameH;
};

inline constexpr int kPaiTopHeight = kPaiH;  // H: the tile top strip
inline constexpr int kPortraitLarge = 120;
inline constexpr int kPortraitSmall = 80;

inline GameAssets assets{};

// The handles of a catalogue image: one, or a sheet's cells in the game's
// order (a stored-reversed sheet already turned round).
const int* ImageHandles(ImageId id);

// Folder that holds 001/ and GameData/ (with a trailing slash); the
// executable's folder unless set.
void SetAssetRoot(const char* dir);
const char* AssetRoot();
// The file that failed to load and why, for the start-up message.
const char* FailedAssetPath();
const char* FailedAssetReason();

bool LoadSounds();
bool LoadImages();
// The fonts, with every glyph the game can show already rendered.
void CreateFonts();
// Every non-ASCII character of the game's sources, and of those that the
// win display, title and selection draw in the edged font; generated at
// build time.
extern const char kGameGlyphs[];
extern const char kWinDisplayGlyphs[];
void PlayMusic(MusicId tune, bool looped);
// From its start, in the background.
void PlayEffect(int handle);
// The discard click: played to its end before the caller goes on. An unpaced
// run (tests, simulations) never waits for real time: it plays in the background.
void PlayEffectToEnd(int handle);
void SetEffectVolume(int volume);
void ApplyVolumes();  // BgmVolume and SeVolume from the settings
