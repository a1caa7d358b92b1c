// Starts programs in turn on the current X display and measures, for each
// start, the time until its first top-level window is mapped and its
// resident memory once the window is shown; prints the medians and the
// ratios of the first program to each of the others.
//
//   startup_probe RUNS PROGRAM FLOOR_PROGRAM...
//
// A program whose name ends in .exe is a Windows program and starts under
// wine (with the WINEPREFIX of the environment; keep a wineserver running
// so that its start-up is not counted).

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double startupMs = 0;
    double rssKiB = 0;
};

double ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6);
    }
    return 0;
}

// Waits for a MapNotify of a normal window under the root; false on time-out.
bool WaitForMappedWindow(xcb_connection_t* x, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                                !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
            std::free(event);
            if (mapped) return true;
        }
        poll(&fd, 1, 5);
    }
    return false;
}

Sample StartOnce(xcb_connection_t* x, const char* program) {
    xcb_flush(x);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        unsetenv("QT_QPA_PLATFORM");
        const std::size_t length = std::strlen(program);
        if (length > 4 && std::strcmp(program + length - 4, ".exe") == 0) {
            execlp("wine", "wine", program, static_cast<char*>(nullptr));
        } else {
            execl(program, program, static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    Sample sample;
    if (!WaitForMappedWindow(x, 20000)) {
        std::fprintf(stderr, "startup_probe: %s showed no window\n", program);
        std::exit(1);
    }
    sample.startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Let it paint and settle before its memory is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    sample.rssKiB = ResidentKiB(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return sample;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_probe RUNS PROGRAM FLOOR_PROGRAM...\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::vector<const char*> programs(argv + 2, argv + argc);
    const std::size_t count = programs.size();

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);

    // One start of each first, to warm the caches; then the programs in turn,
    // in a rotating order.
    for (const char* program : programs) StartOnce(x, program);
    std::vector<std::vector<double>> startup(count), rss(count);
    for (int run = 0; run < runs; ++run) {
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t which = (k + static_cast<std::size_t>(run)) % count;
            const Sample s = StartOnce(x, programs[which]);
            startup[which].push_back(s.startupMs);
            rss[which].push_back(s.rssKiB);
        }
    }
    xcb_disconnect(x);

    std::printf("median of %d starts: start-up to the window mapped, resident memory once shown\n", runs);
    for (std::size_t k = 0; k < count; ++k) {
        const char* slash = std::strrchr(programs[k], '/');
        std::printf("  %-28s %8.1f ms %8.1f MiB", slash ? slash + 1 : programs[k], Median(startup[k]),
                    Median(rss[k]) / 1024);
        if (k > 0) {
            const double t = Median(startup[0]) / Median(startup[k]);
            const double m = Median(rss[0]) / Median(rss[k]);
            std::printf("   ratio %.2f and %.2f (goal 1.15: %s)", t, m, t <= 1.15 && m <= 1.15 ? "met" : "missed");
        }
        std::printf("\n");
    }
    return 0;
}
