// Preloaded into the game by bench/startup/measure: reports how long after
// launch the first frame is shown, then lets the game run a few seconds with
// its title music and reports the resident set before asking it to quit
// (SIGTERM, which the game treats as a closed window).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;

static long long NowNs(void) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// VmRSS and VmHWM in kB from /proc/self/status.
static void ReadRss(long* rss, long* hwm) {
    *rss = *hwm = -1;
    FILE* f = fopen("/proc/self/status", "r");
    if (!f) return;
    char line[256];
    while (fgets(line, sizeof line, f)) {
        if (!strncmp(line, "VmRSS:", 6)) *rss = atol(line + 6);
        if (!strncmp(line, "VmHWM:", 6)) *hwm = atol(line + 6);
    }
    fclose(f);
}

void SDL_RenderPresent(SDL_Renderer* r) {
    static void (*real)(SDL_Renderer*);
    static long frames;
    if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(r);
    ++frames;
    if (frames == 1) {
        const char* t0 = getenv("PROBE_T0_NS");
        long rss, hwm;
        ReadRss(&rss, &hwm);
        struct timespec cpu, mainCpu;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &mainCpu);
        if (t0) fprintf(stderr, "probe: first frame %.1f ms after launch\n", (NowNs() - atoll(t0)) / 1e6);
        // CPU time does not depend on what else the machine is running; the
        // time the thread spent ready to run but waiting for a core does.
        unsigned long long onCpu = 0, waiting = 0;
        FILE* sched = fopen("/proc/thread-self/schedstat", "r");
        if (sched) {
            if (fscanf(sched, "%llu %llu", &onCpu, &waiting) != 2) waiting = 0;
            fclose(sched);
        }
        fprintf(stderr, "probe: cpu by then %.1f ms, of it the frame loop's thread %.1f ms (%.1f ms more waiting for a core)\n",
                cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6, mainCpu.tv_sec * 1e3 + mainCpu.tv_nsec / 1e6, waiting / 1e6);
        fprintf(stderr, "probe: at first frame rss %ld kB, peak %ld kB\n", rss, hwm);
    }
    const char* last = getenv("PROBE_FRAMES");
    if (frames == (last ? atol(last) : 180)) {
        long rss, hwm;
        ReadRss(&rss, &hwm);
        fprintf(stderr, "probe: after %ld frames rss %ld kB, peak %ld kB\n", frames, rss, hwm);
        kill(getpid(), SIGTERM);
    }
}
