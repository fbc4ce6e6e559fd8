// Trying serial ports for the radio: the port list, and the model question asked at each
// of the radio's speeds.
#include "platform/RadioFinder.h"

#include <dirent.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "platform/SerialLine.h"

namespace quorvel {

namespace {

constexpr const char* kModelQuestion = ";ID;";
constexpr std::size_t kIdAnswerLength = 7;  // "ID" + four digits + ";"

// The names in `folder` that start with one of `prefixes`, sorted, as full paths.
std::vector<std::string> entriesOf(const std::string& folder,
                                   const std::vector<std::string>& prefixes) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        for (const std::string& prefix : prefixes) {
            if (name.rfind(prefix, 0) == 0) {
                names.push_back(folder + "/" + name);
                break;
            }
        }
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// The model number of the first whole "IDnnnn;" in `text`, or 0.
int modelIn(const std::string& text) {
    for (std::size_t p = text.find("ID"); p != std::string::npos; p = text.find("ID", p + 1)) {
        if (p + kIdAnswerLength > text.size() || text[p + kIdAnswerLength - 1] != ';') continue;
        const std::string number = text.substr(p + 2, 4);
        if (number.find_first_not_of("0123456789") == std::string::npos) return std::stoi(number);
    }
    return 0;
}

// Sends the model question and collects what comes back within `waitMs`.
int askModel(int fd, int waitMs) {
    ::tcflush(fd, TCIOFLUSH);
    const std::string question = kModelQuestion;
    if (::write(fd, question.data(), question.size()) != static_cast<ssize_t>(question.size()))
        return 0;
    std::string answer;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              end - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) continue;
        answer.append(buffer, static_cast<std::size_t>(n));
        if (const int model = modelIn(answer)) return model;
    }
    return 0;
}

}  // namespace

std::vector<std::string> candidatePorts(const std::vector<std::string>& given,
                                        const std::string& byIdFolder,
                                        const std::string& deviceFolder) {
    if (!given.empty()) return given;
    // Sorted by name, each adapter's interfaces come in order: "-if00-" before "-if01-".
    std::vector<std::string> ports = entriesOf(byIdFolder, {""});
    if (!ports.empty()) return ports;
    ports = entriesOf(deviceFolder, {"ttyUSB"});
    for (const std::string& acm : entriesOf(deviceFolder, {"ttyACM"})) ports.push_back(acm);
    return ports;
}

PortProbe probePort(const std::string& port, const std::vector<int>& speeds, int answerWaitMs) {
    PortProbe probe;
    probe.port = port;
    const int fd = openExclusive(port, true, probe.status);
    if (fd < 0) return probe;
    for (int speed : speeds) {
        if (!setRawLine(fd, speed)) continue;
        if (const int model = askModel(fd, answerWaitMs)) {
            probe.speed = speed;
            probe.model = model;
            break;
        }
    }
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
    return probe;
}

}  // namespace quorvel
