// The four characters' constructors, and the opponent table.
#include "cpu/opponents.h"

#include <new>

CPU_OKABE::CPU_OKABE() {
    SetProfile("岡部　剛", "雀荘「青嵐亭」のマスター", "バランスが良い打ち手。",
               "リーチにかける情熱は強いようだ。", "");
    portraitNo = 0;
    voiceNo = 1;
}

CPU_KASHI_SAYA::CPU_KASHI_SAYA() {
    SetProfile("柏木　沙耶", "雀荘「青嵐亭」に遊びに来る女子大生。", "", "", "");
    portraitNo = 2;
    voiceNo = 3;
}

CPU_TOITOI_KUN::CPU_TOITOI_KUN() {
    SetProfile("谷口　健太", "まだ高校生なのに、雀荘「青嵐亭」の常連客。",
               "雀荘に友達を連れてやって来る。", "昔ポンジャンで遊んでいたことがあって、",
               "リーチよりもトイトイを先に覚えたのである。");
    portraitNo = 1;
    voiceNo = 2;
}

CPU_MORI_MISA::CPU_MORI_MISA() {
    SetProfile("森下　美咲", "マスターの孫でまだ中学生の女の子。", "でも、かなり強いらしい・・・",
               "", "");
    portraitNo = 3;
    voiceNo = 4;
}

void CreateOpponents() {
    DeleteOpponents();
    opponentTable[0] = new (std::nothrow) CPU_OKABE;
    opponentTable[1] = new (std::nothrow) CPU_KASHI_SAYA;
    opponentTable[2] = new (std::nothrow) CPU_TOITOI_KUN;
    opponentTable[3] = new (std::nothrow) CPU_MORI_MISA;
}

void DeleteOpponents() {
    for (CPU_MASTAR*& o : opponentTable) {
        delete o;
        o = nullptr;
    }
}
