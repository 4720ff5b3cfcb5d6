// The four characters side by side, for tests that ask each the same.
#pragma once
#include "cpu/cpu_mastar.h"
#include "cpu/opponents.h"

struct Characters {
    CPU_OKABE okabe;
    CPU_KASHI_SAYA saya;
    CPU_TOITOI_KUN kenta;
    CPU_MORI_MISA misa;

    // Character `who` (0 岡部, 1 柏木, 2 谷口, 3 森下) seated and dealt in.
    CPU_MASTAR& Seat(int who, int seat, int strength) {
        CPU_MASTAR* const all[4] = {&okabe, &saya, &kenta, &misa};
        CPU_MASTAR& c = *all[who & 3];
        c.SetSeat(seat);
        c.strength = strength;
        c.StartDeal();
        return c;
    }
};
