// The computer opponents: the base class whose eight virtual operations the
// deal flow calls at fixed decision points, and the four characters.
// Objects are created once at start-up (CreateOpponents) and live in
// opponentTable, indexed by opponent number, until shutdown.
#pragma once
#include <cstdint>

#include "cpu/efficiency.h"
#include "table/players.h"

inline constexpr int kNameSize = 48;     // 31 Shift-JIS bytes of name, as UTF-8
inline constexpr int kProfileSize = 96;  // 63 Shift-JIS bytes per line, as UTF-8
inline constexpr int kProfileLines = 4;

class CPU_MASTAR : public DealPlayer {
public:
    CPU_MASTAR();
    ~CPU_MASTAR() override = default;
    CPU_MASTAR(const CPU_MASTAR&) = delete;
    CPU_MASTAR& operator=(const CPU_MASTAR&) = delete;

    // position = seat - 1 (balloon position); event numbers as the deal flow sends them.
    void Speak(int position, int event, int value1, int value2, int value3) override;
    void StartDeal() override;
    // The hand slot to discard; always an occupied slot.
    int SelectSutehai() override;
    // Out arguments are written also when the answer is no (then 0). The
    // calls are the character's own (ChooseChi, ChoosePon, ChooseMinkan);
    // playing strong, one that leaves the hand no way to a yaku is passed.
    bool DecideChi(int tile, int* option) final;
    bool DecidePon(int tile) final;
    bool DecideMinkan(int tile) final;
    bool DecideKan(int* candidate) override;
    bool DecideReach(int* candidate) override;

    void SetSeat(int s) override { seat = s; }

    char name[kNameSize];
    char profile[kProfileLines][kProfileSize];
    int portraitNo;
    int voiceNo;
    int seat;  // 1-3 once bound; 0 before
    // How the character plays: kStandard its own way, kStrong the same style
    // with a regular's sense. Whoever seats the characters sets it (the app
    // from its preferences, the simulator from --rule CpuStrength).
    int strength = kStandard;
    static constexpr int kStandard = 0, kStrong = 1;
    bool Strong() const { return strength == kStrong; }
    // The ways to a yaku, as bits; a call counts only those its plan aims at.
    static constexpr uint32_t kPathValue = 1, kPathSimples = 2, kPathFlush = 4 | 8 | 16, kPathTriplets = 32;
    static constexpr uint32_t kAllPaths = kPathValue | kPathSimples | kPathFlush | kPathTriplets;
    static constexpr uint32_t FlushPath(int suit) { return 4u << suit; }

protected:
    virtual bool ChooseChi(int tile, int* option);
    virtual bool ChoosePon(int tile);
    virtual bool ChooseMinkan(int tile);
    // Whether the hand, with a meld of these kinds taken from its concealed
    // tiles (`used` of them) and the called kind, still has a way to a yaku:
    // a value honour, all simples (open allowed), a flush, or all triplets.
    bool CallKeepsAYaku(const int32_t* used, int usedCount, int32_t called, bool triplet) const;
    // A meld as kinds: the hand's own, or one a call would make.
    struct MeldShape {
        int32_t kind[3];
        bool triplet;
    };
    static constexpr int32_t kNoYaku = 99;
    static constexpr int32_t kFarCall = 2;  // the furthest from a win a call may leave the hand
    int MeldsOf(MeldShape* melds) const;
    // Tiles from a win through a yaku an open hand can still make (a value
    // honour, all simples, a flush, all triplets), the nearest of them, for
    // concealed counts beside these melds; kNoYaku when none is in reach.
    int32_t YakuDistance(const KindCounts counts, const MeldShape* melds, int meldCount,
                         uint32_t paths = kAllPaths) const;
    // The ways to a yaku the character's plan aims at, for its calls. A
    // value honour is always one: a pon of one is a yaku of its own.
    virtual uint32_t PlanPaths() const { return kAllPaths; }
    // The hand's distance as the character plays it: the bare shape while
    // closed, through a yaku once open.
    int32_t HandDistance(const KindCounts counts) const;
    // Playing strong, a call is taken only when it brings the hand nearer a
    // win through a yaku its plan aims at, to within kFarCall unless it is a
    // value honour's pon (an open kan: no further, in a hand already open);
    // one for all simples alone must wait at once or carry more han.
    bool CallAdvances(const int32_t* used, int usedCount, int32_t called, bool triplet) const;
    // Playing strong: the slot the character chose, unless that discard breaks
    // a tenpai or takes the hand further from a win than another would, with
    // no threat it is safer against and no planned hand it serves; then the
    // nearest discard that the most unseen tiles improve.
    int KeepShape(int slot);
    // For each kind held: whether throwing it leaves an open hand waiting on
    // a tile that completes the shape without a yaku (a winning draw it
    // would have to throw). True when some discard leaves no such wait.
    bool DeadWaits(KindCounts counts, bool dead[44]) const;
    // Playing strong, facing a riichi or four melds: the chosen slot while the
    // hand is worth pushing by the character's nerve, else the safest tile
    // (the nearest to a win among equally safe ones).
    int PushOrFold(int slot);
    // The character's nerve: whether a hand `distance` tiles from a win and
    // worth about `value` han pushes on against a threat.
    // `wallLeft`: the tiles still to draw.
    virtual bool Pushes(int32_t distance, int32_t value, int32_t /*wallLeft*/) const {
        return distance == 0 && value >= 2;
    }
    static constexpr int32_t kEarlyWall = 40;  // about the first seven turns each
    static bool Early(int32_t wallLeft);
    // How much less a tile's danger (ReadDanger's tenths of a percent) makes
    // it clearly the safer of two that keep a pushing hand as near a win.
    static constexpr int32_t kClearlySafer = 25;
    // The han from which a tenpai that wins without riichi stays quiet.
    virtual int32_t DamaHan() const { return 4; }
    int32_t quietKind = 0;  // the quiet tenpai's discard, once the riichi is passed
    // Whether throwing this kind serves the flush the plan aims at, worth a
    // step away from a win. (All simples is worth none: a closed hand has
    // its riichi, and an open one counts its way through its yaku.)
    virtual bool PlannedDiscard(int32_t /*kind*/) const { return false; }
    void SetProfile(const char* displayName, const char* line0, const char* line1,
                    const char* line2, const char* line3);
};

class CPU_OKABE : public CPU_MASTAR {
public:
    uint32_t PlanPaths() const override;
    // His riichi goes in whatever the hand is worth.
    int32_t DamaHan() const override { return kNoYaku; }
    bool Pushes(int32_t distance, int32_t value, int32_t wallLeft) const override;
    // The character's own choice; SelectSutehai keeps the shape when strong.
    int ChooseSutehai();
    CPU_OKABE();
    void StartDeal() override;
    int SelectSutehai() override;
    void Speak(int position, int event, int value1, int value2, int value3) override;
    bool ChooseChi(int tile, int* option) override;
    bool ChoosePon(int tile) override;
    bool ChooseMinkan(int tile) override;
    bool DecideKan(int* candidate) override;
    int mode = 0;  // hand plan 0, 1, 2 or 5
};

class CPU_KASHI_SAYA : public CPU_MASTAR {
public:
    uint32_t PlanPaths() const override;
    bool Pushes(int32_t distance, int32_t value, int32_t wallLeft) const override;
    // The character's own choice; SelectSutehai keeps the shape when strong.
    int ChooseSutehai();
    bool PlannedDiscard(int32_t kind) const override;
    CPU_KASHI_SAYA();
    void StartDeal() override;
    int SelectSutehai() override;
    void Speak(int position, int event, int value1, int value2, int value3) override;
    bool ChooseChi(int tile, int* option) override;
    bool ChoosePon(int tile) override;
    bool ChooseMinkan(int tile) override;
    bool DecideKan(int* candidate) override;
    // Whether a discard of kind t is worth a call under her plan and score.
    bool WillCall(int32_t t);
    int aggression = 0;      // score-situation adjustment -2..1
    int callBias = 1;
    int guardList[100] = {}; // kinds discarded while guarding; 0 ends the list
    int plan = 0;
};

class CPU_TOITOI_KUN : public CPU_MASTAR {
public:
    uint32_t PlanPaths() const override;
    bool Pushes(int32_t distance, int32_t value, int32_t wallLeft) const override;
    // The character's own choice; SelectSutehai keeps the shape when strong.
    int ChooseSutehai();
    CPU_TOITOI_KUN();
    void StartDeal() override;
    int SelectSutehai() override;
    void Speak(int position, int event, int value1, int value2, int value3) override;
    bool ChooseChi(int tile, int* option) override;
    bool ChoosePon(int tile) override;
    bool ChooseMinkan(int tile) override;
    bool DecideKan(int* candidate) override;
    int mode = 0;  // hand plan 0-5
};

class CPU_MORI_MISA : public CPU_MASTAR {
public:
    uint32_t PlanPaths() const override;
    bool Pushes(int32_t distance, int32_t value, int32_t wallLeft) const override;
    // The character's own choice; SelectSutehai keeps the shape when strong.
    int ChooseSutehai();
    CPU_MORI_MISA();
    void StartDeal() override;
    int SelectSutehai() override;
    void Speak(int position, int event, int value1, int value2, int value3) override;
    bool ChooseChi(int tile, int* option) override;
    bool ChoosePon(int tile) override;
    bool ChooseMinkan(int tile) override;
    bool DecideKan(int* candidate) override;
    int mode = 0;  // hand plan 0-5, as CPU_TOITOI_KUN
};

inline constexpr int kOpponentCount = 4;
inline CPU_MASTAR* opponentTable[kOpponentCount] = {};

// Fill and empty opponentTable: entry 0 CPU_OKABE, 1 CPU_KASHI_SAYA,
// 2 CPU_TOITOI_KUN, 3 CPU_MORI_MISA. A failed creation leaves its entry empty.
void CreateOpponents();
void DeleteOpponents();
