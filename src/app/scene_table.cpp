// The scene table: what each scene number runs. The only file that knows
// every screen; screens know only the switchboard (scene.h).
#include "app/options_screen.h"
#include "app/scene.h"
#include "app/selection.h"
#include "app/ranking.h"
#include "app/record_viewer.h"
#include "app/record_list.h"
#include "app/stats_screen.h"
#include "app/title.h"
#include "table/melds.h"
#include "table/prompts.h"
#include "table/seat_draw.h"
#include "table/settlement.h"
#include "table/turn.h"

// The deal scenes are the table's; the screens outside the game are the app's.
const SceneEntry sceneTable[kSceneCount] = {
    {InitTitle, TitleStep},         //  0 title menu
    {nullptr, ReturnToTitleStep},   //  1 return to the title (fade-out)
    {InitSelection, SelectionStep}, //  2 opponent selection
    {SeatDrawEntry, SeatDrawStep},  //  3 seat and first-dealer draw
    {nullptr, DrawStep},            //  4 the next draw, or the wall is exhausted
    {nullptr, AfterDrawStep},       //  5 checks after a draw
    {nullptr, DiscardStep},         //  6 the discard
    {nullptr, AfterDiscardStep},    //  7 the discard offered to the others
    {nullptr, ArbitrationStep},     //  8 arbitration of the calls
    {nullptr, CallStep},            //  9 chi, pon or open kan
    {nullptr, PromptStep},          // 10 the player's prompt on a discard
    {nullptr, ChiChoiceStep},       // 11 the player chooses the chi
    {nullptr, RiichiChoiceStep},    // 12 the player chooses the riichi discard
    {nullptr, RiichiStep},          // 13 riichi declared
    {nullptr, KanChoiceStep},       // 14 the player chooses the kan
    {nullptr, KanStep},             // 15 concealed or added kan
    {nullptr, ChankanStep},         // 16 ron on an added kan
    {},                             // 17 (none: only draws)
    {DealStartEntry, DealStartStep}, // 18 start of a deal
    {nullptr, WinStep},             // 19 display of a win
    {nullptr, PaymentStep},         // 20 points of the deal
    {nullptr, DrawnDealStep},       // 21 drawn deal
    {nullptr, RankingStep},         // 22 final ranking
    {},                             // 23 (none: only draws)
    {nullptr, OptionsScreenStep},   // 24 options screen
    {InitRecordList, RecordListStep}, // 25 recorded games
    {RecordViewEntry, RecordViewStep}, // 26 record viewer
    {InitStatsScreen, StatsScreenStep}, // 27 statistics
};
