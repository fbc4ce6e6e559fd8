// ftx-sim: a simulated FTX transceiver on a pseudo-terminal, for tests, the demo and
// learning the keys without a radio at hand.
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>

#include "CommandFramer.h"
#include "Control.h"
#include "RadioModel.h"

namespace {

using Clock = std::chrono::steady_clock;

volatile std::sig_atomic_t stopRequested = 0;
void onStopSignal(int) {
    stopRequested = 1;
}

struct Arguments {
    std::string link, log, timesLog, control, refusalsLog;
    ftxsim::RadioModel::Options radio;
    // The radio answers about 20 ms after a command.
    int replyDelayMs = 20;
    // Bytes go out no faster than a serial line at this speed carries them (8N1, ten bits
    // a byte); 0 writes them at once, for fast tests.
    int lineSpeed = 38400;
    // The CAT speed set in the radio's menu: when not 0, the radio understands only what
    // the program sends at that line speed; at any other its receiver makes garbage of
    // every byte, as a UART at the wrong speed does.
    int catRate = 0;
};

[[noreturn]] void usage(const char* why) {
    std::fprintf(
        stderr,
        "ftx-sim: %s\nusage: ftx-sim --link PATH [--log FILE] [--control FIFO] "
        "[--times-log FILE] [--id NNNN] [--head 10|100] [--battery 0|1] [--reply-delay MS]\n"
        "       [--line-speed BAUD, 0 = no pacing] [--refusals-log FILE] [--cat-rate BAUD]\n",
        why);
    std::exit(2);
}

// The terminal's code for a line speed the radio's menu offers; 0 for any other.
speed_t baudCode(int baud) {
    switch (baud) {
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return 0;
    }
}

bool isDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

Arguments parseArguments(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) usage(("missing value after " + option).c_str());
        const std::string value = argv[++i];
        if (option == "--link")
            args.link = value;
        else if (option == "--log")
            args.log = value;
        else if (option == "--times-log")
            args.timesLog = value;
        else if (option == "--refusals-log")
            args.refusalsLog = value;
        else if (option == "--control")
            args.control = value;
        else if (option == "--id") {
            if (value.size() != 4 || !isDigits(value)) usage("--id takes four digits");
            args.radio.id = value;
        } else if (option == "--head") {
            if (value != "10" && value != "100") usage("--head takes 10 or 100");
            args.radio.head = std::stoi(value);
        } else if (option == "--battery") {
            if (value != "0" && value != "1") usage("--battery takes 0 or 1");
            args.radio.battery = value == "1";
        } else if (option == "--line-speed") {
            if (!isDigits(value) || value.size() > 7) usage("--line-speed takes a speed in baud");
            args.lineSpeed = std::stoi(value);
        } else if (option == "--cat-rate") {
            if (!isDigits(value) || value.size() > 7 || !baudCode(std::stoi(value)))
                usage(
                    "--cat-rate takes one of the radio's speeds: 4800 9600 19200 38400 57600 "
                    "115200");
            args.catRate = std::stoi(value);
        } else if (option == "--reply-delay") {
            if (!isDigits(value) || value.size() > 6) usage("--reply-delay takes milliseconds");
            args.replyDelayMs = std::stoi(value);
        } else {
            usage(("unknown option " + option).c_str());
        }
    }
    if (args.link.empty()) usage("--link PATH is required");
    return args;
}

// Replies waiting to be written, each with the moment it is due; kept in order.
struct Outgoing {
    Clock::time_point due;
    std::string bytes;
};

class Simulator {
public:
    explicit Simulator(Arguments args) : args_(std::move(args)), radio_(args_.radio) {}

    int run() {
        if (!openTerminal() || !makeLink() || !openLog() || !openControl()) {
            cleanUp();
            return 1;
        }
        std::printf("ftx-sim: %s -> %s\n", args_.link.c_str(), slaveName_.c_str());
        std::fflush(stdout);
        while (!stopRequested) serveOnce();
        cleanUp();
        return 0;
    }

private:
    bool openTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
            std::perror("ftx-sim: pseudo-terminal");
            return false;
        }
        slaveName_ = ptsname(master_);
        // Holding the slave open keeps the line alive while a client closes and reopens it.
        slave_ = open(slaveName_.c_str(), O_RDWR | O_NOCTTY);
        if (slave_ < 0) {
            std::perror("ftx-sim: slave");
            return false;
        }
        termios tio{};
        tcgetattr(slave_, &tio);
        cfmakeraw(&tio);
        cfsetspeed(&tio, B38400);
        tcsetattr(slave_, TCSANOW, &tio);
        // A client that takes the line for exclusive use leaves that mark on the line when
        // it closes, because the simulator still holds it open; the next open would then be
        // refused. So every close of the device is watched, and the line is made free again
        // and emptied of replies nobody will read, as a serial port forgets what arrived
        // while it was closed.
        closeWatch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (closeWatch_ >= 0 && inotify_add_watch(closeWatch_, slaveName_.c_str(),
                                                  IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0) {
            close(closeWatch_);
            closeWatch_ = -1;
        }
        return true;
    }

    bool makeLink() {
        struct stat info {};
        if (lstat(args_.link.c_str(), &info) == 0 && !S_ISLNK(info.st_mode)) {
            std::fprintf(stderr, "ftx-sim: %s exists and is not a symbolic link\n",
                         args_.link.c_str());
            return false;
        }
        // A new link under a temporary name, then renamed over the old: a client never
        // finds the name missing or pointing at a stale device.
        const std::string temporary = args_.link + ".ftx-sim-" + std::to_string(getpid());
        unlink(temporary.c_str());
        if (symlink(slaveName_.c_str(), temporary.c_str()) != 0 ||
            rename(temporary.c_str(), args_.link.c_str()) != 0) {
            std::perror("ftx-sim: link");
            unlink(temporary.c_str());
            return false;
        }
        linked_ = true;
        return true;
    }

    bool openLog() {
        if (!args_.log.empty()) {
            log_ = std::fopen(args_.log.c_str(), "w");
            if (!log_) std::perror("ftx-sim: log");
        }
        if (!args_.timesLog.empty()) {
            timesLog_ = std::fopen(args_.timesLog.c_str(), "w");
            if (!timesLog_) std::perror("ftx-sim: times log");
        }
        if (!args_.refusalsLog.empty()) {
            refusalsLog_ = std::fopen(args_.refusalsLog.c_str(), "w");
            if (!refusalsLog_) std::perror("ftx-sim: refusals log");
        }
        return (args_.log.empty() || log_) && (args_.timesLog.empty() || timesLog_) &&
               (args_.refusalsLog.empty() || refusalsLog_);
    }

    bool openControl() {
        if (args_.control.empty()) return true;
        struct stat info {};
        if (stat(args_.control.c_str(), &info) != 0) {
            if (mkfifo(args_.control.c_str(), 0600) != 0) {
                std::perror("ftx-sim: control");
                return false;
            }
            createdControl_ = true;
        }
        // Opened for reading and writing, so a writer that closes never leaves an endless
        // end-of-file behind.
        control_ = open(args_.control.c_str(), O_RDWR | O_NONBLOCK);
        if (control_ < 0) std::perror("ftx-sim: control");
        return control_ >= 0;
    }

    // Takes the line away as an unplugged adapter would: the link goes, and a client that
    // still has the device open sees it hang up.
    void closeLine() {
        if (linked_) {
            char target[512];
            const ssize_t n = readlink(args_.link.c_str(), target, sizeof target - 1);
            if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == slaveName_)
                unlink(args_.link.c_str());
            linked_ = false;
        }
        for (int* fd : {&closeWatch_, &slave_, &master_}) {
            if (*fd >= 0) close(*fd);
            *fd = -1;
        }
        outgoing_.clear();
        framer_ = ftxsim::CommandFramer{};
    }

    // Follows the control channel's "unplug" switch.
    void followPlug() {
        if (behaviour_.unplugged && master_ >= 0) {
            closeLine();
        } else if (!behaviour_.unplugged && master_ < 0) {
            if (!openTerminal() || !makeLink()) {
                closeLine();
                behaviour_.unplugged = true;
                std::fprintf(stderr, "ftx-sim: the line could not be opened again\n");
            }
        }
    }

    void cleanUp() {
        closeLine();
        if (control_ >= 0) close(control_);
        if (createdControl_) unlink(args_.control.c_str());
        if (log_) std::fclose(log_);
        if (timesLog_) std::fclose(timesLog_);
        if (refusalsLog_) std::fclose(refusalsLog_);
    }

    void serveOnce() {
        pollfd fds[3] = {{master_, POLLIN, 0}, {closeWatch_, POLLIN, 0}, {control_, POLLIN, 0}};
        // Paced bytes are written on a 1 ms beat (below); unpaced ones as soon as the line
        // takes them.
        if (args_.lineSpeed <= 0 && !outgoing_.empty() && outgoing_.front().due <= Clock::now())
            fds[0].events |= POLLOUT;
        int timeoutMs = 100;
        if (!outgoing_.empty()) {
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
                outgoing_.front().due - Clock::now());
            timeoutMs = static_cast<int>(
                std::clamp<long>(wait.count() + 1, args_.lineSpeed > 0 ? 1 : 0, 100));
        }
        const int ready = poll(fds, 3, timeoutMs);  // negative descriptors are skipped
        if (ready < 0) return;                      // a signal: the loop condition decides
        if (fds[0].revents & POLLIN)
            receive();
        else if (fds[0].revents & POLLHUP)
            usleep(20000);
        if (fds[1].revents & POLLIN) clientClosed();
        if (fds[2].revents & POLLIN) readControl();
        followPlug();
        sendBurst();
        flushDue();
    }

    void clientClosed() {
        char events[4096];
        while (read(closeWatch_, events, sizeof events) > 0) {
        }
        ioctl(slave_, TIOCNXCL);
        tcflush(slave_, TCIFLUSH);
        outgoing_.clear();
    }

    void receive() {
        char buffer[512];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return;
        std::string bytes(buffer, static_cast<std::size_t>(n));
        if (!atCatRate()) {
            // Each byte read at the wrong speed comes out as some other byte; never ";",
            // so nothing the program sends then ends a command.
            for (char& c : bytes) c = static_cast<char>(0xF0 | (c & 0x0F));
        }
        for (const std::string& command : framer_.feed(bytes)) answer(command);
    }

    // True when no CAT rate is set, or the program's end of the line is set to it.
    bool atCatRate() const {
        if (args_.catRate == 0) return true;
        termios tio{};
        if (tcgetattr(slave_, &tio) != 0) return false;
        return cfgetospeed(&tio) == baudCode(args_.catRate);
    }

    void answer(const std::string& command) {
        // An overlong text carries the framer's mark, which was never on the line.
        const bool marked = !command.empty() && command[0] == '\x01';
        if (log_) {
            std::fprintf(log_, "%s;\n", command.c_str() + (marked ? 1 : 0));
            std::fflush(log_);
        }
        if (timesLog_) {
            // The same line after the wall-clock time it arrived, in seconds.
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            std::fprintf(timesLog_, "%lld.%06ld %s;\n", static_cast<long long>(now.tv_sec),
                         now.tv_nsec / 1000, command.c_str() + (marked ? 1 : 0));
            std::fflush(timesLog_);
        }
        std::string reply;
        const std::string bare = command.substr(marked ? 1 : 0);
        if (behaviour_.unknown ||
            (!behaviour_.refused.empty() &&
             bare.compare(0, behaviour_.refused.size(), behaviour_.refused) == 0)) {
            reply = "?;";
        } else {
            const auto outcome =
                radio_.handle(command, std::chrono::duration_cast<std::chrono::milliseconds>(
                                           Clock::now().time_since_epoch())
                                           .count());
            if (outcome) reply = outcome->reply;
        }
        if (refusalsLog_ && reply == "?;") {
            // Every command answered "?;", as received, one a line.
            std::fprintf(refusalsLog_, "%s\n", command.c_str() + (marked ? 1 : 0));
            std::fflush(refusalsLog_);
        }
        reply += radio_.takeUnsolicited();
        if (reply.empty() || behaviour_.silent) return;

        auto due = Clock::now() + std::chrono::milliseconds(args_.replyDelayMs);
        if (!outgoing_.empty() && outgoing_.back().due > due) due = outgoing_.back().due;
        if (behaviour_.garbage) outgoing_.push_back({due, junk()});
        if (behaviour_.splitReplies && reply.size() > 1) {
            const std::size_t half = reply.size() / 2;
            outgoing_.push_back({due, reply.substr(0, half)});
            outgoing_.push_back({due + std::chrono::milliseconds(40), reply.substr(half)});
        } else {
            outgoing_.push_back({due, reply});
        }
    }

    // A burst asked for on the control channel goes out as one write, ahead of nothing:
    // it joins the replies in order, due at once.
    void sendBurst() {
        if (behaviour_.burstBytes == 0) return;
        const std::size_t size = behaviour_.burstBytes;
        behaviour_.burstBytes = 0;
        if (master_ < 0 || behaviour_.silent) return;
        const long hz = radio_.vfoA();
        auto due = Clock::now();
        if (!outgoing_.empty() && outgoing_.back().due > due) due = outgoing_.back().due;
        outgoing_.push_back({due, ftxsim::burstText(size, hz)});
    }

    std::string junk() {
        static const char kJunk[] = {'\x00', '\x7f', '#', '\xff', 'q', '\x1b', '%', '\x05'};
        std::string bytes;
        for (int i = 0; i < 3; ++i) bytes += kJunk[(junkIndex_++) % sizeof kJunk];
        return bytes;
    }

    // How many bytes the line has carried since the last write, at its speed; all of them
    // when pacing is off.
    std::size_t lineRoom(std::size_t wanted) {
        if (args_.lineSpeed <= 0) return wanted;
        const auto now = Clock::now();
        if (lineFreeAt_ < now - std::chrono::milliseconds(5))
            lineFreeAt_ = now - std::chrono::milliseconds(5);
        const auto byteTime = std::chrono::microseconds(10'000'000 / args_.lineSpeed);
        const auto carried = static_cast<std::size_t>((now - lineFreeAt_) / byteTime);
        return std::min(wanted, carried);
    }
    void lineUsed(std::size_t bytes) {
        if (args_.lineSpeed <= 0) return;
        lineFreeAt_ += std::chrono::microseconds(10'000'000LL * static_cast<long long>(bytes) /
                                                 args_.lineSpeed);
    }

    void flushDue() {
        if (master_ < 0) return;
        while (!outgoing_.empty() && outgoing_.front().due <= Clock::now()) {
            Outgoing& next = outgoing_.front();
            const std::size_t room = lineRoom(next.bytes.size());
            if (room == 0) return;  // the line is still busy with earlier bytes
            const ssize_t n = write(master_, next.bytes.data(), room);
            if (n < 0) {
                if (errno == EAGAIN || errno == EINTR) return;  // try again when writable
                outgoing_.clear();
                return;
            }
            lineUsed(static_cast<std::size_t>(n));
            next.bytes.erase(0, static_cast<std::size_t>(n));
            if (!next.bytes.empty()) return;
            outgoing_.pop_front();
        }
    }

    void readControl() {
        char buffer[512];
        const ssize_t n = read(control_, buffer, sizeof buffer);
        if (n <= 0) return;
        controlText_.append(buffer, static_cast<std::size_t>(n));
        std::size_t end;
        while ((end = controlText_.find('\n')) != std::string::npos) {
            std::string line = controlText_.substr(0, end);
            controlText_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            if (!ftxsim::applyControlLine(line, radio_, behaviour_))
                std::fprintf(stderr, "ftx-sim: control line not understood: %s\n", line.c_str());
            // A frequency changed by hand is reported at once under auto information.
            const std::string lines = radio_.takeUnsolicited();
            if (!lines.empty() && !behaviour_.silent) {
                auto due = Clock::now();
                if (!outgoing_.empty() && outgoing_.back().due > due) due = outgoing_.back().due;
                outgoing_.push_back({due, lines});
            }
        }
        if (controlText_.size() > 4096) controlText_.clear();
    }

    Arguments args_;
    ftxsim::RadioModel radio_;
    ftxsim::CommandFramer framer_;
    ftxsim::Behaviour behaviour_;
    std::deque<Outgoing> outgoing_;
    std::string slaveName_, controlText_;
    int master_ = -1, slave_ = -1, closeWatch_ = -1, control_ = -1;
    bool linked_ = false, createdControl_ = false;
    std::FILE* log_ = nullptr;
    std::FILE* timesLog_ = nullptr;
    std::FILE* refusalsLog_ = nullptr;
    unsigned junkIndex_ = 0;
    Clock::time_point lineFreeAt_{};
};

}  // namespace

int main(int argc, char** argv) {
    Arguments args = parseArguments(argc, argv);
    struct sigaction stop {};
    stop.sa_handler = onStopSignal;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTERM, &stop, nullptr);
    sigaction(SIGINT, &stop, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    return Simulator(std::move(args)).run();
}
