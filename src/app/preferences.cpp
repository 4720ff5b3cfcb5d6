// Reading and writing Preferences.ini. The text read is kept as it was, so
// that the save changes only the lines of the keys this game knows.
#include "app/preferences.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kKeyCount = sizeof kPreferenceKeys / sizeof kPreferenceKeys[0];

// The file as read; the save works from it.
char keptText[kPreferencesFileMax];
std::size_t keptSize = 0;
// An unreadable file is never replaced, even should it become readable.
bool saveRefused = false;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A line "key = value": the trimmed key and value, or false for a line that
// is no such thing.
bool SplitLine(const char* line, std::size_t length, const char*& key, std::size_t& keyLength,
               const char*& value, std::size_t& valueLength) {
    const char* eq = static_cast<const char*>(std::memchr(line, '=', length));
    if (eq == nullptr) return false;
    const char* k = line;
    const char* kEnd = eq;
    while (k < kEnd && IsBlank(*k)) ++k;
    while (kEnd > k && IsBlank(kEnd[-1])) --kEnd;
    const char* v = eq + 1;
    const char* vEnd = line + length;
    while (v < vEnd && IsBlank(*v)) ++v;
    while (vEnd > v && IsBlank(vEnd[-1])) --vEnd;
    key = k;
    keyLength = static_cast<std::size_t>(kEnd - k);
    value = v;
    valueLength = static_cast<std::size_t>(vEnd - v);
    return true;
}

// The known key a line sets, or -1.
int KeyOfLine(const char* line, std::size_t length, const char** value = nullptr,
              std::size_t* valueLength = nullptr) {
    const char *k, *v;
    std::size_t kl, vl;
    if (!SplitLine(line, length, k, kl, v, vl)) return -1;
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        if (std::strlen(kPreferenceKeys[i].name) == kl && std::memcmp(k, kPreferenceKeys[i].name, kl) == 0) {
            if (value) *value = v;
            if (valueLength) *valueLength = vl;
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Calls fn(line, length) for each line of text, without its newline.
template <class Fn>
void ForEachLine(const char* text, std::size_t size, Fn fn) {
    std::size_t start = 0;
    while (start < size) {
        const char* nl = static_cast<const char*>(std::memchr(text + start, '\n', size - start));
        const std::size_t end = nl ? static_cast<std::size_t>(nl - text) : size;
        fn(text + start, end - start);
        start = end + 1;
    }
}

// Text from the file echoed in a message: control bytes as escapes, so
// that a line cannot drive the terminal; at most `most` bytes of it.
std::string Echo(const char* text, std::size_t size, std::size_t most) {
    std::string out;
    for (std::size_t i = 0; i < size && i < most; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            if (c == '"' || c == '\\') out += '\\';
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Bad lines reported one by one; past these, their number alone.
constexpr int kBadLinesShown = 3;

bool Append(char* out, std::size_t capacity, std::size_t& at, const char* data, std::size_t size) {
    if (at + size > capacity) return false;
    std::memcpy(out + at, data, size);
    at += size;
    return true;
}

}  // namespace

void SetDefaultPreferences(PreferencesRecord& p) {
    p = PreferencesRecord{};
    for (const PreferenceKey& k : kPreferenceKeys) p.*k.field = k.defaultValue;
}

void ParsePreferences(const char* text, std::size_t size, PreferencesRecord& p, const char* path) {
    SetDefaultPreferences(p);
    if (size > sizeof keptText) size = 0;
    std::memcpy(keptText, text, size);
    keptSize = size;
    int lineNumber = 0, bad = 0;
    const std::string file = Echo(path, std::strlen(path), 4096);
    ForEachLine(keptText, keptSize, [&](const char* line, std::size_t length) {
        ++lineNumber;
        const char* v;
        std::size_t vl;
        const int key = KeyOfLine(line, length, &v, &vl);
        if (key < 0) return;
        const PreferenceKey& k = kPreferenceKeys[key];
        if (vl == 1 && (v[0] == '0' || v[0] == '1')) {
            p.*k.field = static_cast<uint8_t>(v[0] - '0');
            return;
        }
        // A later good line of the same key still counts.
        p.*k.field = k.defaultValue;
        if (++bad > kBadLinesShown) return;
        std::fprintf(stderr, "mahjong: \"%s\" line %d: %s takes 0 or 1, not \"%s\": using %d\n", file.c_str(),
                     lineNumber, k.name, Echo(v, vl, 32).c_str(), k.defaultValue);
    });
    if (bad > kBadLinesShown)
        std::fprintf(stderr, "mahjong: \"%s\": %d more bad lines, each using its key's default\n", file.c_str(),
                     bad - kBadLinesShown);
}

std::size_t ComposePreferences(const PreferencesRecord& p, char* out, std::size_t capacity) {
    bool written[kKeyCount] = {};
    std::size_t at = 0;
    bool fits = true;
    const auto keyLine = [&](int key) {
        const PreferenceKey& k = kPreferenceKeys[key];
        char line[64];
        const int n = std::snprintf(line, sizeof line, "%s=%d\n", k.name, p.*k.field);
        fits = fits && Append(out, capacity, at, line, static_cast<std::size_t>(n));
        written[key] = true;
    };
    ForEachLine(keptText, keptSize, [&](const char* line, std::size_t length) {
        const int key = KeyOfLine(line, length);
        if (key >= 0) {
            keyLine(key);
        } else {
            fits = fits && Append(out, capacity, at, line, length) && Append(out, capacity, at, "\n", 1);
        }
    });
    for (std::size_t i = 0; i < kKeyCount; ++i)
        if (!written[i]) keyLine(static_cast<int>(i));
    return fits ? at : 0;
}

OptionFileState LoadPreferences(const char* path) {
    static char text[kPreferencesFileMax];
    std::size_t size = 0;
    int err = 0;
    const OptionFileState state =
        ReadSettingsFile(path, reinterpret_cast<uint8_t*>(text), sizeof text, size, true, err);
    saveRefused = state == OptionFileState::Unreadable;
    if (saveRefused)
        std::fprintf(stderr,
                     "mahjong: cannot read the preferences in \"%s\" (%s): playing with the defaults, "
                     "the file is left as it is\n",
                     path, SettingsFileError(err));
    ParsePreferences(text, size, preferencesRecord, path);
    return state;
}

bool SavePreferences(const char* path) {
    if (saveRefused) {
        std::fprintf(stderr, "preferences not saved: \"%s\" could not be read; it is left as it is\n", path);
        return false;
    }
    // Room for the kept lines, each key line grown by its value and every
    // line by a newline, and the keys the file lacked.
    static char image[2 * kPreferencesFileMax + 64 * kKeyCount];
    const std::size_t size = ComposePreferences(preferencesRecord, image, sizeof image);
    if (size == 0) {
        std::fprintf(stderr, "preferences not saved: \"%s\" would not fit; it is left as it is\n", path);
        return false;
    }
    return ReplaceSettingsFile(path, reinterpret_cast<const uint8_t*>(image), size);
}
