// Loading of the asset catalogue, and the rules for playing and volume.
#include "app/assets.h"

#include <cstdio>
#include <cstring>

#include "records/option_record.h"
#include "app/platform/platform.h"

namespace {

char assetRoot[512];
bool assetRootSet = false;
char failedPath[640];

const char* const kMusicFiles[MUSIC_COUNT] = {
    "GameData/theme10.mid", "GameData/TRACK_1.MID", "GameData/TRACK_2.MID",
    "GameData/EnmyAjit.mid", "GameData/blue.mid",   "GameData/jingle01.mid",
};

const char* const kVoiceFiles[VOICE_CALL_COUNT][kVoiceSets] = {
    {"reach.wav", "zi_reach.wav", "huryo-reach.wav", "sefira_ritiA@08.wav", "ReachA@11.wav"},
    {"Tsumo.wav", "zi_tsumo.wav", "huryo-tsumo.wav", "sefira_tumoA@08.wav", "AgariA@11.wav"},
    {"Pon.wav", "zi_pon.wav", "huryo-pon.wav", "sefira_ponA@08.wav", "PonA@11.wav"},
    {"Ron.wav", "zi_ron.wav", "huryo-ron.wav", "sefira_ronA@08.wav", "SoredesuA@11.wav"},
    {"Chii.wav", "zi_chi.wav", "huryo-chi.wav", "sefira_tiA@08.wav", "ChiA@11.wav"},
    {"Kan.wav", "zi_kan.wav", "huryo-kan.wav", "sefira_kanA@08.wav", "KanA@11.wav"},
};

const char* FullPath(const char* relative) {
    static char path[640];
    std::snprintf(path, sizeof path, "%s%s", AssetRoot(), relative);
    return path;
}

bool Fail(const char* path) {
    std::snprintf(failedPath, sizeof failedPath, "%s", path);
    return false;
}

// Each loader stops at the first file that fails.
bool LoadMusicFile(const char* relative, int* out) {
    const char* path = FullPath(relative);
    *out = plat::LoadMusic(path);
    return *out != -1 || Fail(path);
}

bool LoadEffect(const char* relative, int* out, int* count) {
    const char* path = FullPath(relative);
    *out = plat::LoadSound(path);
    if (*out == -1) return Fail(path);
    assets.effects[(*count)++] = *out;
    return true;
}

bool LoadOne(const char* relative, int* out) {
    const char* path = FullPath(relative);
    *out = plat::LoadImage(path);
    return *out != -1 || Fail(path);
}

bool LoadSheet(const char* relative, int count, int cols, int rows, int w, int h, int* out) {
    const char* path = FullPath(relative);
    return plat::LoadDivImage(path, count, cols, rows, w, h, out) != -1 || Fail(path);
}

// The down and right sheets are stored last tile first.
void ReverseSheet(int* cells) {
    for (int k = 0; k <= 17; ++k) plat::SwapImages(cells[k], cells[36 - k]);
}

void Size(int handle, int* w, int* h) {
    if (!plat::GetImageSize(handle, w, h)) *w = *h = 0;
}

}  // namespace

void SetAssetRoot(const char* dir) {
    std::snprintf(assetRoot, sizeof assetRoot, "%s", dir);
    assetRootSet = true;
}

const char* AssetRoot() { return assetRootSet ? assetRoot : plat::BaseDir(); }
const char* FailedAssetPath() { return failedPath; }

bool LoadSounds() {
    plat::DeleteAllSounds();
    for (int i = 0; i < MUSIC_COUNT; ++i) assets.music[i] = -1;
    std::memset(assets.VoiceSet, 0xff, sizeof assets.VoiceSet);
    std::memset(assets.effects, 0xff, sizeof assets.effects);
    for (int i = 0; i < MUSIC_COUNT; ++i)
        if (!LoadMusicFile(kMusicFiles[i], &assets.music[i])) return false;

    int n = 0;
    if (!LoadEffect("GameData/decide.wav", &assets.seDecide, &n)) return false;
    if (!LoadEffect("GameData/button.wav", &assets.seButton, &n)) return false;
    if (!LoadEffect("GameData/cancel.wav", &assets.seCancel, &n)) return false;
    if (!LoadEffect("GameData/cursor.wav", &assets.seCursor, &n)) return false;
    if (!LoadEffect("GameData/TAN.WAV", &assets.seTan, &n)) return false;
    char rel[128];
    for (int call = 0; call < VOICE_CALL_COUNT; ++call)
        for (int set = 0; set < kVoiceSets; ++set) {
            std::snprintf(rel, sizeof rel, "GameData/%s", kVoiceFiles[call][set]);
            if (!LoadEffect(rel, &assets.VoiceSet[set][call], &n)) return false;
        }
    return LoadEffect("GameData/TenbouMove.wav", &assets.seTenbouMove, &n);
}

bool LoadImages() {
    plat::DeleteAllImages();
    GameAssets& a = assets;
    const bool ok =
        LoadSheet("001/pai_up.bmp", 37, 1, 37, 25, 35, a.paiUp) &&
        LoadSheet("001/pai_left.bmp", 37, 37, 1, 35, 25, a.paiLeft) &&
        LoadSheet("001/pai_down.bmp", 37, 1, 37, 25, 35, a.paiDown) &&
        LoadSheet("001/pai_right.bmp", 37, 37, 1, 35, 25, a.paiRight) &&
        LoadSheet("001/BaFont.bmp", 9, 4, 3, 96, 96, a.baFont) &&
        LoadOne("001/title.bmp", &a.title) &&
        LoadSheet("001/rank.bmp", 4, 4, 1, 32, 16, a.rank) &&
        LoadOne("001/pai_yoko_up.bmp", &a.paiYokoUp) &&
        LoadOne("001/pai_yoko_left.bmp", &a.paiYokoLeft) &&
        LoadOne("001/pai_yoko_down.bmp", &a.paiYokoDown) &&
        LoadOne("001/pai_yoko_right.bmp", &a.paiYokoRight) &&
        LoadOne("001/pai_ue.bmp", &a.paiUe) &&
        LoadOne("001/pai_ue_left.bmp", &a.paiUeLeft) &&
        LoadOne("001/pai_ue_down.bmp", &a.paiUeDown) &&
        LoadOne("001/pai_ue_right.bmp", &a.paiUeRight) &&
        LoadOne("001/pai_ura.bmp", &a.paiUra) &&
        LoadOne("001/pai_ura_left.bmp", &a.paiUraLeft) &&
        LoadOne("001/pai_ura_down.bmp", &a.paiUraDown) &&
        LoadOne("001/pai_ura_right.bmp", &a.paiUraRight) &&
        LoadOne("GameData/back.bmp", &a.back) &&
        LoadSheet("001/Chitya.bmp", 4, 1, 4, 50, 20, a.chitya) &&
        LoadOne("001/100.bmp", &a.stick100) &&
        LoadOne("001/1000.bmp", &a.stick1000) &&
        LoadOne("001/5000.bmp", &a.stick5000) &&
        LoadOne("001/10000.bmp", &a.stick10000) &&
        LoadOne("001/menubar.bmp", &a.menubar) &&
        LoadOne("001/特殊型の牌.bmp", &a.specialFrame) &&
        LoadOne("001/３枠.bmp", &a.setFrame) &&
        LoadOne("001/流局.bmp", &a.drawBanner[0]) &&
        LoadOne("001/九種九牌.bmp", &a.drawBanner[1]) &&
        LoadOne("001/四風連打.bmp", &a.drawBanner[2]) &&
        LoadOne("001/四開槓.bmp", &a.drawBanner[3]) &&
        LoadOne("001/四人リーチ.bmp", &a.drawBanner[4]) &&
        LoadOne("001/三家和.bmp", &a.drawBanner[5]) &&
        LoadSheet("001/対局終了.bmp", 3, 1, 3, 480, 96, a.gameEndBanner) &&
        LoadOne("GameData/b115.bmp", &a.portrait[0]) &&
        LoadOne("GameData/b116.bmp", &a.portrait[1]) &&
        LoadOne("GameData/b119.bmp", &a.portrait[2]) &&
        LoadOne("GameData/f048a.bmp", &a.portrait[3]);
    if (!ok) return false;

    ReverseSheet(a.paiDown);
    ReverseSheet(a.paiRight);
    Size(a.paiUp[0], &a.paiW, &a.paiL);
    Size(a.baFont[0], &a.baFontW, &a.baFontH);
    Size(a.rank[0], &a.rankW, &a.rankH);
    Size(a.chitya[0], &a.chityaW, &a.chityaH);
    Size(a.stick100, &a.stickW, &a.stickH);
    Size(a.menubar, &a.menubarW, &a.menubarH);
    Size(a.specialFrame, &a.specialFrameW, &a.specialFrameH);
    Size(a.setFrame, &a.setFrameW, &a.setFrameH);
    return true;
}

void CreateFonts() {
    assets.font24 = plat::CreateFont(24, plat::kFontAntialiasedEdge);
    assets.font48 = plat::CreateFont(48, plat::kFontPlain);
}

void PlayMusic(MusicId tune, bool looped) {
    if (tune < 0 || tune >= MUSIC_COUNT) return;
    plat::PlayMusic(assets.music[tune], looped);
}

void PlayEffect(int handle) { plat::PlaySound(handle, false); }
void PlayEffectToEnd(int handle) { plat::PlaySound(handle, true); }

void SetEffectVolume(int volume) {
    for (int h : assets.effects)
        if (h != -1) plat::SetSoundVolume(h, volume);
}

void ApplyVolumes() {
    plat::SetMusicVolume(optionRecord.BgmVolume);
    SetEffectVolume(optionRecord.SeVolume);
}
