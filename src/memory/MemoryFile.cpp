// The memory file "savmem.dat": band records, channels, current band and noise
// reduction, kept between runs. It is always replaced whole, so a crash or a full disk
// leaves the previous file in place.
#include "memory/MemoryFile.h"

#include <array>
#include <filesystem>

#include "core/Text.h"
#include "memory/MemoryReport.h"

namespace quorvel {

namespace {

const std::string kFileName = "savmem.dat";
const std::string kTempName = "savmem.dat.tmp";
const std::string kRejectedName = "savmem.dat.bad";
const std::string kOlderFileName = "memory.dat";
constexpr const char* kWrittenVersion = "QUORVEL v3.5b";
constexpr std::array<const char*, 3> kAcceptedVersions = {"QUORVEL v1.0a", "QUORVEL v3.5a", "QUORVEL v3.5b"};
constexpr int kBands = 14;
constexpr int kChannels = 100;

bool acceptedHeader(const std::string& line) {
    const std::string version = left(line, 13);
    for (const char* accepted : kAcceptedVersions) {
        if (version == accepted) return true;
    }
    return false;
}

// A band record that a band recall and the next frequency reply can read column by
// column: kind, mode, "A", nine digits, "B", nine digits (or a shift sign and eight
// digits), tone code, preamp digit.
bool wellFormedBandRecord(const std::string& r) {
    if (len(r) != 26) return false;
    const std::string kind = mid(r, 1, 1);
    if (kind != "0" && kind != "1" && kind != "5") return false;
    const std::string mode = mid(r, 2, 1);
    if (mode < "1" || mode > "7") return false;
    if (mid(r, 3, 1) != "A" || mid(r, 13, 1) != "B") return false;
    if (!allDigits(mid(r, 4, 9))) return false;
    const std::string shift = mid(r, 14, 1);
    if (!(allDigits(shift) || (kind == "5" && (shift == "+" || shift == "-")))) return false;
    if (!allDigits(mid(r, 15, 8)) || !allDigits(mid(r, 23, 3))) return false;
    const std::string preamp = mid(r, 26, 1);
    return preamp >= "0" && preamp <= "2";
}

std::string headerLine(const App& app) {
    std::string version = left(app.versionText.str() + spaces(4), 4);
    std::string header = std::string(kWrittenVersion) + " " + version;
    if (app.bandIndex >= 1 && app.bandIndex <= kBands) {
        header += " " + chr(48 + app.bandIndex) + (app.noiseReductionOn == 1 ? "1" : "0");
    }
    return header;
}

// A file of another program or a later format is kept beside the new one, replacing an
// older kept file. False when it could not be kept.
bool keepRejectedFile(App& app) {
    closeFile(app.memoryFileHandle);
    std::error_code ec;
    std::filesystem::rename(kFileName, kRejectedName, ec);
    if (!ec) return true;
    ec.clear();
    std::filesystem::copy_file(kFileName, kRejectedName, std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

void readContents(App& app, const std::string& header) {
    app.noiseReductionOn = mid(header, 21, 1) == "1" ? 1 : 0;
    const std::string bandChar = mid(header, 20, 1);
    const int current = bandChar.empty() ? 0 : static_cast<unsigned char>(bandChar[0]) - 48;
    // A band that has no record loads as 0, which the start-up turns into its default.
    app.bandIndex = (current >= 1 && current <= kBands) ? current : 0;

    for (int band = 1; band <= kBands; ++band) {
        const std::string line = readLine(app.memoryFileHandle);
        // A missing or unreadable record leaves the band on the record it has.
        if (wellFormedBandRecord(line)) app.bandTable[static_cast<std::size_t>(band)] = line;
    }
    for (int index = 0; index < kChannels; ++index) {
        const std::string line = readLine(app.memoryFileHandle);
        // A missing line is an empty slot, never an occupied one.
        app.channelTable[static_cast<std::size_t>(index)] = line.empty() ? "9" : line;
    }
}

}  // namespace

void saveMemoryFile(App& app) {
    openFile(app.memoryFileHandle, kTempName, "W");
    writeLine(app.memoryFileHandle, headerLine(app));
    for (int band = 1; band <= kBands; ++band) {
        writeLine(app.memoryFileHandle, app.bandTable[static_cast<std::size_t>(band)].str());
    }
    for (const Text& channel : app.channelTable) writeLine(app.memoryFileHandle, channel.str());
    closeAndReplace(app.memoryFileHandle, kFileName);
    writeMemoryReport(app);
}

void loadMemoryFile(App& app) {
    // A rejected file is set aside and replaced by the defaults, then read again; the
    // second attempt never loops, even when the folder cannot be written.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!openFile(app.memoryFileHandle, kFileName, "R")) {
            closeFile(app.memoryFileHandle);
            deleteFile(kOlderFileName);
            deleteFile(kFileName);
            saveMemoryFile(app);
            return;
        }
        const std::string header = readLine(app.memoryFileHandle);
        if (!acceptedHeader(header)) {
            // Never write the defaults over a file that could not be kept.
            if (!keepRejectedFile(app)) return;
            saveMemoryFile(app);
            continue;
        }
        readContents(app, header);
        closeFile(app.memoryFileHandle);
        return;
    }
    closeFile(app.memoryFileHandle);
}

}  // namespace quorvel
