// The worker that reads logs/, and the frame's side of the hand-over.
#include "app/record_shelf.h"

#include <sys/stat.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "app/platform/platform.h"
#include "table/record_replay.h"

namespace {

// The worker's results. Only `ready` is read without the lock: the frame
// looks at it before taking the lock, so an idle frame costs one load.
struct Loader {
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<int32_t> total{-1};
    std::atomic<int32_t> ready{0};
    std::atomic<bool> finished{false};
    std::mutex lock;
    std::vector<GameSummary> done;  // summaries not yet taken, in order
};

Loader loader;

// What the folder looked like when the reading began.
struct FolderStamp {
    bool exists = false;
    long long seconds = 0, nanoseconds = 0;
    unsigned long long inode = 0;
    bool operator==(const FolderStamp&) const = default;
};
FolderStamp loadedStamp;
bool everLoaded = false;

FolderStamp StampOf(const char* folder) {
    FolderStamp f;
    struct stat st;
    if (stat(folder, &st) != 0) return f;
    f.exists = true;
    f.seconds = st.st_mtim.tv_sec;
    f.nanoseconds = st.st_mtim.tv_nsec;
    f.inode = st.st_ino;
    return f;
}

void Work(std::string folder) {
    const std::vector<RecordFile> files = ListRecordFiles(folder.c_str());
    loader.total.store(static_cast<int32_t>(files.size()));
    for (const RecordFile& f : files) {
        if (loader.stop.load()) break;
        GameSummary g = ReadGameSummary(f);
        std::lock_guard<std::mutex> hold(loader.lock);
        loader.done.push_back(std::move(g));
        loader.ready.fetch_add(1);
    }
    loader.finished.store(true);
}

}  // namespace

void StopRecordLoading() {
    loader.stop.store(true);
    if (loader.thread.joinable()) loader.thread.join();
    loader.stop.store(false);
}

void ReloadRecords(const char* folder) {
    StopRecordLoading();
    // A deal the viewer could not play through is damaged for the list too.
    SetRecordDealCheck(CheckRecordDealPlays);
    loader.done.clear();
    loader.ready.store(0);
    loader.total.store(-1);
    loader.finished.store(false);
    RecordShelf& s = recordShelf;
    s.games.clear();
    s.total = -1;
    s.complete = 0;
    s.damaged = 0;
    s.stats = RecordStats{};
    ++s.generation;
    // Stamped before the listing, so that a record written while the worker
    // reads makes the next look reload.
    loadedStamp = StampOf(folder);
    everLoaded = true;
    loader.thread = std::thread(Work, std::string(folder));
}

void ReloadRecordsIfChanged(const char* folder) {
    if (!everLoaded || !(StampOf(folder) == loadedStamp)) ReloadRecords(folder);
}

void TakeLoadedRecords() {
    RecordShelf& s = recordShelf;
    if (s.complete) return;
    s.total = loader.total.load();
    const bool finished = loader.finished.load();  // before `ready`: nothing comes after it
    if (loader.ready.load() > 0) {
        std::lock_guard<std::mutex> hold(loader.lock);
        if (s.total > 0 && s.games.capacity() < static_cast<size_t>(s.total)) s.games.reserve(static_cast<size_t>(s.total));
        std::string names;  // every glyph the list will draw, rendered in one go
        for (GameSummary& g : loader.done) {
            for (const std::string& name : g.names) names += name;
            s.damaged += g.Sound() || g.Cut() ? 0 : 1;
            s.games.push_back(std::move(g));
        }
        loader.done.clear();
        loader.ready.store(0);
        plat::PreloadGlyphs(names.c_str());
    }
    if (!finished) return;
    if (loader.thread.joinable()) loader.thread.join();
    s.stats = ComputeRecordStats(s.games.data(), s.games.size());
    for (const RivalFigures& r : s.stats.rivals) plat::PreloadGlyphs(r.name.c_str());
    s.total = static_cast<int32_t>(s.games.size());
    s.complete = 1;
}
