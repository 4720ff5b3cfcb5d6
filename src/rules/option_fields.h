// The settings' one field table: every option's name, width, the values it
// may hold and its default; the check of one value; and the ties between
// rules. Whatever takes settings in (the Option.dat loader, mahjong-score's
// --rule) validates each value here and applies the ties afterwards, so the
// two can never disagree about what a setting may be.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "records/option_record.h"

struct OptionField {
    const char* name;       // the member's name; "NotenDealerLoses[0]" for an array entry
    std::size_t member;     // byte offset in OptionRecord
    uint8_t width;          // 1: a switch (uint8_t, 0 or 1); 4: a number (int32_t)
    // A number holds base + step * d for d = 0..maxDigit; a switch is 0, 1, 1.
    int32_t base, step, maxDigit;
    int32_t defaultValue;
    bool rule;              // a rule of play (mahjong-score accepts it), not a preference
};

// Every field of OptionRecord once, in Option.dat's order.
std::span<const OptionField> OptionFields();
// nullptr when no field has that name.
const OptionField* FindOptionField(std::string_view name);

bool OptionValueValid(const OptionField& f, int32_t value);
int32_t GetOptionValue(const OptionRecord& o, const OptionField& f);
// Stores value as it is; the caller has validated it.
void SetOptionValue(OptionRecord& o, const OptionField& f, int32_t value);

// Turns off every rule whose prerequisite is off: KanUraDora needs KanDora and
// UraDora, SuuRenkou needs SanRenkou, the two Daisharin variants need
// Daisharin. The yaku and dora code reads each flag alone and relies on this.
void ApplyOptionDependencies(OptionRecord& o);
