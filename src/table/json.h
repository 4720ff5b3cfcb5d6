// The one JSON reader: game records and the mjai bots' messages. What it
// reads is outside input, so nothing in it throws, overflows or recurses
// without bound.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Json {
    enum Type { kNull, kBool, kNumber, kString, kArray, kObject } type = kNull;
    long long number = 0;
    std::string text;
    std::vector<Json> items;
    std::vector<std::pair<std::string, Json>> members;

    size_t size() const { return items.size(); }
    // Out of range gives an empty value, not a fault: callers check types.
    const Json& operator[](size_t i) const;
    const Json* Get(std::string_view key) const;
    bool IsNumber() const { return type == kNumber; }
    bool IsString() const { return type == kString; }
    bool IsArray() const { return type == kArray; }
};

// Integers only (the record holds no fractions); nesting deeper than 64
// levels, a number out of range or a bad escape fail the parse.
std::optional<Json> ParseJson(const std::string& text, std::string* error = nullptr);
