// Loading of the asset catalogue, and the rules for playing and volume.
#include "app/assets.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "app/table_view.h"
#include "records/option_record.h"
#include "rules/score.h"
#include "app/platform/platform.h"

namespace {

// Room for any path the system takes (PATH_MAX), and a catalogue name after it.
constexpr size_t kRootMax = 4096;
constexpr size_t kPathMax = kRootMax + 256;

char assetRoot[kRootMax];
bool assetRootSet = false;
char failedPath[kPathMax];
char failedWhy[512];

// Where the loader puts each catalogue entry's handles.
int* EffectSlot(EffectId id) {
    GameAssets& a = assets;
    switch (id) {
    case EFFECT_DECIDE: return &a.seDecide;
    case EFFECT_BUTTON: return &a.seButton;
    case EFFECT_CANCEL: return &a.seCancel;
    case EFFECT_CURSOR: return &a.seCursor;
    case EFFECT_TAN: return &a.seTan;
    case EFFECT_TENBOU_MOVE: return &a.seTenbouMove;
    case EFFECT_COUNT: break;
    }
    return nullptr;
}

int* ImageSlot(ImageId id) {
    GameAssets& a = assets;
    switch (id) {
    case IMG_PAI_UP: return a.paiUp;
    case IMG_PAI_LEFT: return a.paiLeft;
    case IMG_PAI_DOWN: return a.paiDown;
    case IMG_PAI_RIGHT: return a.paiRight;
    case IMG_BA_FONT: return a.baFont;
    case IMG_TITLE: return &a.title;
    case IMG_RANK: return a.rank;
    case IMG_PAI_YOKO_UP: return &a.paiYokoUp;
    case IMG_PAI_YOKO_LEFT: return &a.paiYokoLeft;
    case IMG_PAI_YOKO_DOWN: return &a.paiYokoDown;
    case IMG_PAI_YOKO_RIGHT: return &a.paiYokoRight;
    case IMG_PAI_UE: return &a.paiUe;
    case IMG_PAI_UE_LEFT: return &a.paiUeLeft;
    case IMG_PAI_UE_DOWN: return &a.paiUeDown;
    case IMG_PAI_UE_RIGHT: return &a.paiUeRight;
    case IMG_PAI_URA: return &a.paiUra;
    case IMG_PAI_URA_LEFT: return &a.paiUraLeft;
    case IMG_PAI_URA_DOWN: return &a.paiUraDown;
    case IMG_PAI_URA_RIGHT: return &a.paiUraRight;
    case IMG_BACK: return &a.back;
    case IMG_CHITYA: return a.chitya;
    case IMG_STICK_100: return &a.stick100;
    case IMG_STICK_1000: return &a.stick1000;
    case IMG_STICK_5000: return &a.stick5000;
    case IMG_STICK_10000: return &a.stick10000;
    case IMG_MENUBAR: return &a.menubar;
    case IMG_SPECIAL_FRAME: return &a.specialFrame;
    case IMG_SET_FRAME: return &a.setFrame;
    case IMG_BANNER_RYUUKYOKU:
    case IMG_BANNER_KYUUSHU:
    case IMG_BANNER_SUUFON:
    case IMG_BANNER_SUUKAN:
    case IMG_BANNER_SUUCHA_RIICHI:
    case IMG_BANNER_SANCHAHOU: return &a.drawBanner[id - IMG_BANNER_RYUUKYOKU];
    case IMG_GAME_END: return a.gameEndBanner;
    case IMG_PORTRAIT_0:
    case IMG_PORTRAIT_1:
    case IMG_PORTRAIT_2:
    case IMG_PORTRAIT_3: return &a.portrait[id - IMG_PORTRAIT_0];
    case IMG_COUNT: break;
    }
    return nullptr;
}

// nullptr for a path that does not fit, which the loaders report as such.
const char* FullPath(const char* relative) {
    static char path[kPathMax];
    const int n = std::snprintf(path, sizeof path, "%s%s", AssetRoot(), relative);
    return n >= 0 && static_cast<size_t>(n) < sizeof path ? path : nullptr;
}

bool Fail(const char* path, const char* why = plat::LoadError()) {
    std::snprintf(failedPath, sizeof failedPath, "%s", path);
    std::snprintf(failedWhy, sizeof failedWhy, "%s", why);
    return false;
}

bool PathTooLong(const char* relative) { return Fail(relative, "the folder's path is too long"); }

// Each loader stops at the first file that fails.
bool LoadMusicFile(const char* relative, int* out) {
    const char* path = FullPath(relative);
    if (!path) return PathTooLong(relative);
    *out = plat::LoadMusic(path);
    return *out != -1 || Fail(path);
}

bool LoadEffect(const char* relative, int* out, int* count) {
    const char* path = FullPath(relative);
    if (!path) return PathTooLong(relative);
    *out = plat::LoadSound(path);
    if (*out == -1) return Fail(path);
    assets.effects[(*count)++] = *out;
    return true;
}

bool LoadCatalogueImage(ImageId id) {
    const ImageEntry& e = kImages[id];
    const char* path = FullPath(e.file);
    if (!path) return PathTooLong(e.file);
    int* out = ImageSlot(id);
    if (!e.IsSheet()) {
        // A picture of its own size is at most the screen.
        *out = e.w > 0 ? plat::LoadImage(path, e.keyed, e.w, e.h) : plat::LoadImage(path, e.keyed);
        return *out != -1 || Fail(path);
    }
    if (plat::LoadDivImage(path, e.cells, e.cols, e.rows, e.cellW, e.cellH, out, e.keyed) == -1)
        return Fail(path);
    // A sheet stored backwards is turned round once, so that cell i holds
    // picture i like every other sheet.
    if (e.storedReversed)
        for (int k = 0; k < e.cells / 2; ++k) plat::SwapImages(out[k], out[e.cells - 1 - k]);
    return true;
}

void Size(int handle, int* w, int* h) {
    if (!plat::GetImageSize(handle, w, h)) *w = *h = 0;
}

}  // namespace

void SetAssetRoot(const char* dir) {
    // One that does not fit is cut, and no file is found under it.
    std::snprintf(assetRoot, sizeof assetRoot, "%s", dir);
    assetRootSet = true;
}

const char* AssetRoot() { return assetRootSet ? assetRoot : plat::BaseDir(); }
const char* FailedAssetPath() { return failedPath; }
const char* FailedAssetReason() { return failedWhy; }

bool LoadSounds() {
    plat::DeleteAllSounds();
    for (int i = 0; i < MUSIC_COUNT; ++i) assets.music[i] = -1;
    std::memset(assets.VoiceSet, 0xff, sizeof assets.VoiceSet);
    std::memset(assets.effects, 0xff, sizeof assets.effects);
    for (int i = 0; i < MUSIC_COUNT; ++i)
        if (!LoadMusicFile(kTunes[i].file, &assets.music[i])) return false;

    int n = 0;
    auto effect = [&n](int id) {
        return LoadEffect(kEffectFiles[id], EffectSlot(static_cast<EffectId>(id)), &n);
    };
    for (int id = 0; id < kEffectsBeforeVoices; ++id)
        if (!effect(id)) return false;
    for (int call = 0; call < VOICE_CALL_COUNT; ++call)
        for (int set = 0; set < kVoiceSets; ++set)
            if (!LoadEffect(kVoiceFiles[call][set], &assets.VoiceSet[set][call], &n)) return false;
    for (int id = kEffectsBeforeVoices; id < EFFECT_COUNT; ++id)
        if (!effect(id)) return false;
    return true;
}

bool LoadImages() {
    plat::DeleteAllImages();
    for (int id = 0; id < IMG_COUNT; ++id)
        if (!LoadCatalogueImage(static_cast<ImageId>(id))) return false;

    GameAssets& a = assets;
    int w = 0, h = 0;
    Size(a.paiUp[0], &w, &h);
    if (w != tileMetrics.W || h != tileMetrics.L) {
        std::fprintf(stderr, "mahjong: the tile images are %d x %d, where the table is laid out for %d x %d\n", w, h,
                     tileMetrics.W, tileMetrics.L);
        return false;
    }
    Size(a.baFont[0], &a.baFontW, &a.baFontH);
    Size(a.rank[0], &a.rankW, &a.rankH);
    Size(a.chitya[0], &a.chityaW, &a.chityaH);
    Size(a.stick100, &a.stickW, &a.stickH);
    Size(a.menubar, &a.menubarW, &a.menubarH);
    Size(a.specialFrame, &a.specialFrameW, &a.specialFrameH);
    Size(a.setFrame, &a.setFrameW, &a.setFrameH);
    return true;
}

const int* ImageHandles(ImageId id) { return ImageSlot(id); }

void CreateFonts() {
    assets.font24 = plat::CreateFont(24, plat::kFontAntialiasedEdge);
    assets.font48 = plat::CreateFont(48, plat::kFontPlain);
    // Every glyph the game can show, rendered now: a frame that shows text
    // for the first time would otherwise allocate. The edged font shows the
    // win display, the title and the selection's heading; the large one
    // only the limit names and the seat draw's caption.
    char ascii[96];
    for (int c = 0x20; c < 0x7f; ++c) ascii[c - 0x20] = static_cast<char>(c);
    ascii[95] = '\0';
    for (int font : {plat::kDefaultFont, assets.font24}) plat::PreloadGlyphs(ascii, font);
    plat::PreloadGlyphs(kGameGlyphs);
    plat::PreloadGlyphs(kWinDisplayGlyphs, assets.font24);
    for (const char* name : kLimitNames) plat::PreloadGlyphs(name, assets.font48);
    plat::PreloadGlyphs(kSeatDrawCaption, assets.font48);
    plat::PreloadGlyphs(kSeatDrawHint, assets.font24);
}

void PlayMusic(MusicId tune, bool looped) {
    if (tune < 0 || tune >= MUSIC_COUNT) return;
    plat::PlayMusic(assets.music[tune], looped);
}

void PlayEffect(int handle) { plat::PlaySound(handle, false); }
void PlayEffectToEnd(int handle) { plat::PlaySound(handle, plat::IsPaced()); }

void SetEffectVolume(int volume) {
    for (int h : assets.effects)
        if (h != -1) plat::SetSoundVolume(h, volume);
}

void ApplyVolumes() {
    plat::SetMusicVolume(optionRecord.BgmVolume);
    SetEffectVolume(optionRecord.SeVolume);
}
