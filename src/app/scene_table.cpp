// The scene table: what each scene number runs. The only file that knows
// every screen; screens know only the switchboard (scene.h).
#include "app/options_screen.h"
#include "app/scene.h"
#include "app/selection.h"
#include "app/title.h"

// Scenes still to come have empty entries until their screens are built.
const SceneEntry sceneTable[kSceneCount] = {
    {InitTitle, TitleStep},         //  0 title menu
    {nullptr, ReturnToTitleStep},   //  1 return to the title (fade-out)
    {nullptr, SelectionStep},       //  2 opponent selection
    {},                             //  3 seat and first-dealer draw
    {},                             //  4 the next draw, or the wall is exhausted
    {},                             //  5 checks after a draw
    {},                             //  6 the discard
    {},                             //  7 the discard offered to the others
    {},                             //  8 arbitration of the calls
    {},                             //  9 chi, pon or open kan
    {},                             // 10 the player's prompt on a discard
    {},                             // 11 the player chooses the chi
    {},                             // 12 the player chooses the riichi discard
    {},                             // 13 riichi declared
    {},                             // 14 the player chooses the kan
    {},                             // 15 concealed or added kan
    {},                             // 16 ron on an added kan
    {},                             // 17 (none: only draws)
    {},                             // 18 start of a deal
    {},                             // 19 display of a win
    {},                             // 20 points of the deal
    {},                             // 21 drawn deal
    {},                             // 22 final ranking
    {},                             // 23 (none: only draws)
    {nullptr, OptionsScreenStep},   // 24 options screen
};
