// The option field table and the rule ties.
#include "rules/option_fields.h"

#include <cstring>

namespace {

#define NUMBER(name, base, step, maxDigit, def, rule) \
    OptionField{#name, offsetof(OptionRecord, name), 4, base, step, maxDigit, def, rule}
#define SWITCH(name, def, rule) OptionField{#name, offsetof(OptionRecord, name), 1, 0, 1, 1, def, rule}

const OptionField kFields[] = {
    NUMBER(ComSpeed, 1, 2, 9, 11, false),
    SWITCH(AutoDiscardAfterRiichi, 1, false),
    NUMBER(MessageTime, 1, 20, 9, 101, false),
    NUMBER(CursorSpeed, 1, 1, 9, 5, false),
    NUMBER(GameSpeed, 10, 5, 9, 15, false),
    SWITCH(HideExtraBalloons, 0, false),
    SWITCH(FullScreen, 1, false),
    SWITCH(MidiMode, 1, false),
    SWITCH(KanDora, 1, true),
    SWITCH(KanUraDora, 1, true),
    SWITCH(UraDora, 1, true),
    SWITCH(Kuitan, 1, true),
    SWITCH(Renhou, 0, true),
    // Not on the options screen. 100 and up is a yakuman, 200 a double one
    // with YakumanCombine; 0 would be a yaku worth nothing.
    NUMBER(RenhouHan, 1, 1, 998, 5, true),
    SWITCH(SuuRenkou, 0, true),
    SWITCH(SanRenkou, 0, true),
    SWITCH(Daisharin, 0, true),
    SWITCH(DaisharinOtherRuns, 0, true),
    SWITCH(DaisharinOtherSuits, 0, true),
    SWITCH(ShiisanPuutaa, 0, true),
    NUMBER(RedManCount, 0, 1, 4, 0, true),
    NUMBER(RedPinCount, 0, 1, 4, 0, true),
    NUMBER(RedSouCount, 0, 1, 4, 0, true),
    SWITCH(KazoeYakuman, 0, true),
    SWITCH(YakumanCombine, 0, true),
    SWITCH(Pao, 1, true),
    SWITCH(KanPao, 1, true),
    SWITCH(SuuKantsuPao, 1, true),
    SWITCH(NotenDealerLoses[0], 0, true),
    SWITCH(NotenDealerLoses[1], 0, true),
    SWITCH(NotenDealerLoses[2], 0, true),
    SWITCH(NotenDealerLoses[3], 0, true),
    SWITCH(ShowComHands, 0, true),
    // 2 is never written by the options screen but is read as stored.
    NUMBER(LastRound, 0, 1, 3, 1, true),
    NUMBER(BgmVolume, 0, 28, 9, 252, false),
    NUMBER(SeVolume, 0, 28, 9, 252, false),
};

#undef NUMBER
#undef SWITCH

}  // namespace

std::span<const OptionField> OptionFields() { return kFields; }

const OptionField* FindOptionField(std::string_view name) {
    for (const OptionField& f : kFields)
        if (name == f.name) return &f;
    return nullptr;
}

bool OptionValueValid(const OptionField& f, int32_t value) {
    if (value < f.base) return false;
    const int64_t d = static_cast<int64_t>(value) - f.base;
    return d % f.step == 0 && d / f.step <= f.maxDigit;
}

int32_t GetOptionValue(const OptionRecord& o, const OptionField& f) {
    const auto* p = reinterpret_cast<const unsigned char*>(&o) + f.member;
    if (f.width == 1) return *p;
    int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void SetOptionValue(OptionRecord& o, const OptionField& f, int32_t value) {
    auto* p = reinterpret_cast<unsigned char*>(&o) + f.member;
    if (f.width == 1)
        *p = static_cast<unsigned char>(value);
    else
        std::memcpy(p, &value, sizeof value);
}

void ApplyOptionDependencies(OptionRecord& o) {
    if (!o.KanDora || !o.UraDora) o.KanUraDora = 0;
    if (!o.SanRenkou) o.SuuRenkou = 0;
    if (!o.Daisharin) {
        o.DaisharinOtherRuns = 0;
        o.DaisharinOtherSuits = 0;
    }
}
