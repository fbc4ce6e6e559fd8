// bench_launch: starts a program and notes, in milliseconds from its start, the first time
// each file of a watched folder is opened. Pointed at the voice pack's folder it tells when
// the program first spoke and when it said a given clip (for instance "connected").
//   usage: bench_launch REPORT WATCH_DIR -- PROGRAM [ARGUMENTS...]
// REPORT gets "pid N" as soon as the program runs, then "open NAME MS" lines as the files
// are opened, and "exit CODE" when it ends. The launcher ends with the program's exit code;
// a terminate, interrupt or hang-up signal it receives is passed on to the program.
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

volatile std::sig_atomic_t gChild = 0;

extern "C" void passOn(int sig) {
    if (gChild > 0) kill(gChild, sig);
}

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: bench_launch REPORT WATCH_DIR -- PROGRAM [ARGUMENTS...]\n");
    std::exit(2);
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Reads the waiting open events and reports each name the first time it is seen.
void takeEvents(int watch, Clock::time_point start, std::set<std::string>& seen,
                std::FILE* report) {
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t n = read(watch, buffer, sizeof buffer);
        if (n <= 0) return;
        const double at = msSince(start);
        for (ssize_t offset = 0; offset + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->len == 0 || (event->mask & IN_ISDIR)) continue;
            const std::string name(event->name, strnlen(event->name, event->len));
            if (seen.insert(name).second) std::fprintf(report, "open %s %.1f\n", name.c_str(), at);
        }
        std::fflush(report);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || std::strcmp(argv[3], "--") != 0) usage();
    std::FILE* report = std::fopen(argv[1], "w");
    if (report == nullptr) {
        std::perror("bench_launch: report");
        return 2;
    }
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, argv[2], IN_OPEN) < 0) {
        std::perror("bench_launch: watch");
        return 2;
    }

    struct sigaction action {};
    action.sa_handler = passOn;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("bench_launch: fork");
        return 2;
    }
    if (child == 0) {
        std::fclose(report);
        execvp(argv[4], argv + 4);
        std::perror("bench_launch: exec");
        _exit(127);
    }
    gChild = child;
    std::fprintf(report, "pid %d\n", static_cast<int>(child));
    std::fflush(report);

    std::set<std::string> seen;
    int status = 0;
    for (;;) {
        pollfd fd{watch, POLLIN, 0};
        poll(&fd, 1, 200);
        takeEvents(watch, start, seen, report);
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0 && errno != EINTR) break;
    }
    takeEvents(watch, start, seen, report);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::fprintf(report, "exit %d\n", code);
    std::fclose(report);
    return code;
}
