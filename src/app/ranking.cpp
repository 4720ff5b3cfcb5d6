// The final ranking.
#include "app/ranking.h"

#include "app/assets.h"
#include "app/balloon.h"
#include "app/input.h"
#include "app/layers.h"
#include "app/scene.h"
#include "app/sprite.h"
#include "app/windows.h"
#include "records/flow_state.h"
#include "records/option_record.h"
#include "records/table_state.h"
#include "table/players.h"
#include "table/settlement.h"

namespace {

// The banner comes to rest at 0.8 of its size in the 84-pixel band
// between the side seats' plates and the player's, covering none of them.
// Its shrinking steps of 0.2 from 3 would stop a hair short of 1 (and 96
// pixels high) by rounding: it is stopped at the rest size itself.
constexpr int kEndBannerY = 378;
constexpr double kEndBannerRest = 0.8, kEndBannerStep = 0.2;

bool BannerAtRest(const Sprite& banner) { return banner.scale <= kEndBannerRest + 1e-9; }

bool Continue() { return ContinueOnAnyKey(); }

}  // namespace

void InitRanking() {
    RankingState& r = rankingState;
    r = RankingState{};
    for (int s = 0; s < 4; ++s) {
        r.rank[s] = RankOfSeat(s);
        r.scale[s] = 3.0;
    }
    ResetDisplayLayers();
    const int32_t last = optionRecord.LastRound;
    r.bannerCell = last == 0 ? 1 : last == 1 ? 0 : 2;
    r.bannerSprite = kNone;
    ClearSprites();
    displayLayers.layerScorePlates = 1;
}

void RankingStep() {
    RankingState& r = rankingState;
    if (CheckInput(INPUT_KEY, KEY_ESCAPE, true)) {
        SwitchScene(SCENE_RETURN_TO_TITLE);
        return;
    }
    switch (r.state) {
    case kRankingBanner:
        r.bannerSprite = AddSprite(1, 2, assets.gameEndBanner[r.bannerCell], true, 400, kEndBannerY, 0, 0, 3.0, 0.0);
        r.state = kRankingBannerDown;
        break;
    case kRankingBannerDown: {
        if (r.bannerSprite == kNone || r.bannerSprite < 0 || r.bannerSprite >= kSpriteCount) {
            r.state = kRankingMarks;
            break;
        }
        Sprite& banner = sprites[r.bannerSprite];
        if (!BannerAtRest(banner)) {
            banner.scale = banner.scale - kEndBannerStep < kEndBannerRest ? kEndBannerRest : banner.scale - kEndBannerStep;
        } else if (ConfirmPressed()) {
            banner.active = 0;
            r.state = kRankingMarks;
        }
        break;
    }
    case kRankingMarks:
        for (int s = 0; s < 4; ++s) {
            const int32_t rank = r.rank[s] < 0 ? 0 : r.rank[s] > 3 ? 3 : r.rank[s];
            // Centred at the plate's (184, 80), three times its size.
            AddSprite(1, 2, assets.rank[rank], true, layoutTables.plateX[s] - 32 + 200,
                      layoutTables.plateY[s] - 16 + 88, 32, 16, 3.0, 0.0);
        }
        r.state = kRankingMarksShown;
        break;
    case kRankingMarksShown:
        if (!Continue()) break;
        ClearSprites();
        displayLayers.layerPortraits = 1;
        displayLayers.layerScorePlates = 0;
        for (int s = 1; s < 4; ++s) SpeakEvent(s, kEventLastPlace, r.rank[s]);
        r.state = kRankingLastWords;
        break;
    case kRankingLastWords:
        if (AnyBalloonActive()) break;
        displayLayers.layerScorePlates = 1;
        r.state = kRankingDone;
        break;
    default:
        if (Continue()) SwitchScene(SCENE_RETURN_TO_TITLE);
        break;
    }
    const bool bannerDown = r.state == kRankingBannerDown && r.bannerSprite >= 0 && r.bannerSprite < kSpriteCount &&
                            BannerAtRest(sprites[r.bannerSprite]);
    displayLayers.layerConfirmHint = r.state == kRankingMarksShown || r.state == kRankingDone || bannerDown;
}
