// DrawFrame: the whole screen painted from the records once per frame,
// after the scene step and the balloon tick, in the fixed layer order. The
// screens' and windows' own drawing functions are called from here.
#pragma once

void DrawFrame();
