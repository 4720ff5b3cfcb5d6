// Every image, sound, tune and font of the game, loaded once at start-up
// into global handles that live until the platform shuts down.
#pragma once

// Music, in loading order.
enum MusicId { MUSIC_TITLE, MUSIC_SELECTION, MUSIC_GAME, MUSIC_TENSION, MUSIC_WIN, MUSIC_DRAW,
               MUSIC_COUNT };
// The voiced calls, in loading order; each has five voice sets.
enum VoiceCall { VOICE_RIICHI, VOICE_TSUMO, VOICE_PON, VOICE_RON, VOICE_CHI, VOICE_KAN,
                 VOICE_CALL_COUNT };
inline constexpr int kVoiceSets = 5;   // set 0 the player, 1-4 by the opponents' voiceNo
inline constexpr int kPaiImages = 37;  // tile faces per sheet
inline constexpr int kEffectCount = 36;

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
    int drawBanner[6];
    int gameEndBanner[3];
    int portrait[4];
    // Fonts.
    int font24;  // antialiased with an outline
    int font48;
    // Layout constants taken from the images.
    int paiW, paiL;            // tile width and height (25, 35)
    int baFontW, baFontH;
    int rankW, rankH;
    int chityaW, chityaH;
    int stickW, stickH;
    int menubarW, menubarH;
    int specialFrameW, specialFrameH;
    int setFrameW, setFrameH;
};

inline constexpr int kPaiTopHeight = 20;  // H: the tile top strip
inline constexpr int kPortraitLarge = 120;
inline constexpr int kPortraitSmall = 80;

inline GameAssets assets{};

// Folder that holds 001/ and GameData/ (with a trailing slash); the
// executable's folder unless set.
void SetAssetRoot(const char* dir);
const char* AssetRoot();
// The file that failed to load, for the start-up message.
const char* FailedAssetPath();

bool LoadSounds();
bool LoadImages();
void CreateFonts();
void PlayMusic(MusicId tune, bool looped);
// From its start, in the background.
void PlayEffect(int handle);
// The discard click: played to its end before the caller goes on.
void PlayEffectToEnd(int handle);
void SetEffectVolume(int volume);
void ApplyVolumes();  // BgmVolume and SeVolume from the settings
