// Looking for the radio: the order ports are tried in, and one port tried at each speed
// against the simulated radio set to a CAT speed of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "link/RadioForms.h"
#include "platform/PlatformTestSupport.h"
#include "platform/RadioFinder.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace quorvel {
namespace {

using platformtest::simulatorBinary;

// A fresh folder under /tmp, removed with everything in it when the object goes out of scope.
struct TempFolder {
    TempFolder() {
        char pattern[] = "/tmp/quorvel-finder-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempFolder() { fs::remove_all(path); }
    fs::path path;
};

// The simulated radio linked as `link`, with extra options.
struct Simulator {
    Simulator(const fs::path& link, std::vector<std::string> extra) {
        std::vector<std::string> args = {simulatorBinary().string(), "--link", link.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        pid = fork();
        if (pid == 0) {
            std::vector<char*> argv;
            // The argv pointers point into the strings in args, which outlive the exec call. execv
            // takes the binary's path from argv[0].
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        // The constructor waits up to 5 s for the link but does not assert on it. A simulator that
        // never starts shows up in the probe results instead.
        for (int i = 0; i < 500 && !fs::is_symlink(link); ++i) std::this_thread::sleep_for(10ms);
    }
    ~Simulator() {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    pid_t pid = -1;
};

// Every CAT speed of the radio, in the order the finder tries them.
const std::vector<int> kSpeeds(radio::kRadioCatSpeeds.begin(), radio::kRadioCatSpeeds.end());

TEST(RadioFinder, PortsAreTriedByIdFirstEachAdaptersFirstInterfaceFirst) {
    TempFolder byId, dev;
    // Empty files are enough, since ports are ordered by their names. The names are created out of
    // order so that the sorting shows: adapter name first, then interface.
    for (const char* name : {"usb-Radio_B-if01-port0", "usb-Radio_A-if01-port0",
                             "usb-Radio_A-if00-port0", "usb-Radio_B-if00-port0"})
        std::ofstream(byId.path / name) << "";
    for (const char* name : {"ttyACM0", "ttyUSB1", "ttyS0", "ttyUSB0"})
        std::ofstream(dev.path / name) << "";
    const std::string b = byId.path.string(), d = dev.path.string();
    EXPECT_EQ(
        candidatePorts({}, b, d),
        (std::vector<std::string>{b + "/usb-Radio_A-if00-port0", b + "/usb-Radio_A-if01-port0",
                                  b + "/usb-Radio_B-if00-port0", b + "/usb-Radio_B-if01-port0"}));
    // Without a by-id folder: the USB serial devices, not the built-in ports.
    EXPECT_EQ(candidatePorts({}, b + "/none", d),
              (std::vector<std::string>{d + "/ttyUSB0", d + "/ttyUSB1", d + "/ttyACM0"}));
    // Ports given are tried as given.
    EXPECT_EQ(candidatePorts({"/x", "/a"}, b, d), (std::vector<std::string>{"/x", "/a"}));
}

TEST(RadioFinder, TheRadioIsFoundAtItsOwnSpeedAndOtherModelsAreNamed) {
    struct Case {
        const char* catRate;
        const char* id;
        int speed, model;
    };
    // clang-format off
    const Case cases[] = {
        {"38400", "0840", 38400, 840},
        {"4800",  "0840", 4800,  840},
        {"115200", "0840", 115200, 840},
        {"9600",  "0670", 9600,  670},  // another radio answers, and says which
    };
    // clang-format on
    for (const Case& c : cases) {
        TempFolder folder;
        const fs::path link = folder.path / "radio";
        Simulator sim(link, {"--cat-rate", c.catRate, "--id", c.id});
        // Tries the one port at each speed in turn and reports the speed that got an answer and
        // the model it gave.
        const PortProbe probe = probePort(link.string(), kSpeeds, 250);
        // Another model answering is not a port problem; the probe still gives its speed and
        // model.
        EXPECT_EQ(probe.status.problem, PortProblem::None) << c.catRate;
        EXPECT_EQ(probe.speed, c.speed) << c.catRate;
        EXPECT_EQ(probe.model, c.model) << c.catRate;
    }
}

TEST(RadioFinder, SilentAndMissingPortsSayWhy) {
    TempFolder folder;
    const fs::path link = folder.path / "radio";
    // A radio set to a speed that is not tried: opened, asked, no answer.
    {
        Simulator sim(link, {"--cat-rate", "4800"});
        // 4800 is not among the speeds tried, so the port opens without a problem but no speed or
        // model is found.
        const PortProbe probe = probePort(link.string(), {38400, 9600}, 250);
        EXPECT_EQ(probe.status.problem, PortProblem::None);
        EXPECT_EQ(probe.speed, 0);
        EXPECT_EQ(probe.model, 0);
    }
    // A regular file, a missing path and a symlink to nothing each give a different problem. For
    // the dangling link the probe also names the device it points to.
    std::ofstream(folder.path / "plain") << "text";
    const PortProbe plain = probePort((folder.path / "plain").string(), kSpeeds, 250);
    EXPECT_EQ(plain.status.problem, PortProblem::NotSerial);
    const PortProbe missing = probePort((folder.path / "nothing").string(), kSpeeds, 250);
    EXPECT_EQ(missing.status.problem, PortProblem::Missing);
    fs::create_symlink(folder.path / "gone", folder.path / "dangling");
    const PortProbe dangling = probePort((folder.path / "dangling").string(), kSpeeds, 250);
    EXPECT_EQ(dangling.status.problem, PortProblem::Dangling);
    EXPECT_EQ(dangling.status.device, (folder.path / "gone").string());
}

}  // namespace
}  // namespace quorvel
