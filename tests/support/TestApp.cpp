// A whole program under test.
#include "support/TestApp.h"

#include <fstream>
#include <random>
#include <sstream>

namespace quorvel::test {

TempWorkingDir::TempWorkingDir() {
    // The current directory is saved before the switch so the destructor can restore it.
    previous_ = std::filesystem::current_path();
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    // Random names are drawn until one is free under the system temp folder, so no earlier folder
    // is reused.
    do {
        path_ = base / ("quorvel-test-" + std::to_string(rd()));
    } while (std::filesystem::exists(path_));
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
}

TempWorkingDir::~TempWorkingDir() {
    std::error_code ec;
    // The error_code overloads keep the destructor from throwing. The directory is changed back
    // before the folder is removed, so the folder being deleted is not the current one.
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}

void TempWorkingDir::write(const std::string& name, const std::string& contents) const {
    // Names are taken relative to the temporary folder, not the current directory. Binary mode
    // writes the bytes exactly as given.
    std::ofstream out(path_ / name, std::ios::binary);
    out << contents;
}

std::string TempWorkingDir::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

bool TempWorkingDir::exists(const std::string& name) const {
    return std::filesystem::exists(path_ / name);
}

TestApp::TestApp() {
    configureBasics();
}

void TestApp::configureBasics() {
    app.versionText = "3.6a";
    app.bannerText = "*** Quorvel V 3.6a ***";
    app.clipFolder = "wave\\";
    // The program's port is taken from the radio double, so the program's writes reach the port
    // that gets parsed and answered.
    app.comPort = radio.radioPort();
    app.baudRate = 38400;
    app.dataBitsSetting = 8;
    app.paritySetting = 0;
    app.stopBitsSetting = 2;
    app.bandPlanCode = "7";
    app.dcsEnabled = 1;
    // plugIn marks the port open without an open call, so openCalls() starts empty for the test.
    radio.plugIn(app.comPort);
}

}  // namespace quorvel::test
