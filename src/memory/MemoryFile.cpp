// The memory file "savmem.dat": band records, channels, current band and noise
// reduction, kept between runs. It is always replaced whole, so a crash or a full disk
// leaves the previous file in place.
#include "memory/MemoryFile.h"

#include <array>
#include <filesystem>

#include "commands/BandPlan.h"
#include "core/Text.h"
#include "link/DebugLog.h"
#include "link/ToneCodes.h"
#include "memory/MemoryBank.h"
#include "memory/MemoryReport.h"

namespace quorvel {

namespace {

const std::string kFileName = "savmem.dat";
const std::string kRejectedName = "savmem.dat.bad";
const std::string kOlderFileName = "memory.dat";
constexpr const char* kWrittenVersion = "QUORVEL v3.5b";
constexpr std::array<const char*, 3> kAcceptedVersions = {"QUORVEL v1.0a", "QUORVEL v3.5a",
                                                          "QUORVEL v3.5b"};
constexpr int kBands = 14;
constexpr int kChannels = 100;

bool acceptedHeader(const std::string& line) {
    const std::string version = left(line, 13);
    for (const char* accepted : kAcceptedVersions) {
        if (version == accepted) return true;
    }
    return false;
}

// A band line as a band recall reads it, in the 26 columns of a band record; empty text
// when a recall cannot use it. A recall needs the kind ("0", "1" or "5"), the mode digit
// and "A" with the nine digits of VFO A; those make the line usable. It reads the tone
// code from columns 23-25 (anything but three digits is no tone) and the preamp from the
// line's last character ("1" or "2", anything else off). Columns 13-22 (VFO B, or a
// shift that is set from the configuration when the band is chosen) are not read and are
// kept byte for byte, whatever they hold. Older programs also wrote shorter lines:
// - a line cut after the "B" on a band without a repeater offset, the tone code and the
//   preamp digit right after it (17 characters): the tone is taken from there, and
//   columns 14-22 are filled with the VFO A digits;
// - a line saved while a tone code was still short ("12"), with fewer than three tone
//   characters before the preamp digit: the code is read as a number and padded.
std::string loadableBandRecord(const std::string& line) {
    const std::size_t length = line.size();
    // The head up to the "B" column, and a preamp character after it.
    if (length < 14) return "";
    const char kind = line[0];
    if (kind != '0' && kind != '1' && kind != '5') return "";
    if (line[1] < '1' || line[1] > '7') return "";
    if (line[2] != 'A' || !isDigits(std::string_view(line).substr(3, 9), 9)) return "";

    std::string vfoBColumns;  // columns 13-22
    std::string tone;
    if (length >= 23) {
        vfoBColumns = line.substr(12, 10);
        tone = line.substr(22, std::min<std::size_t>(length - 23, 3));
    } else {
        vfoBColumns = line.substr(12, 1) + line.substr(3, 9);
        tone = line.substr(13, length - 14);
    }
    // A code shorter than three digits is its number ("12" is tone 012); the recall
    // speaks it, so a wrong reading is heard.
    tone = tone::padded(tone);
    if (!isToneCode(tone)) tone = "999";
    const char last = line[length - 1];
    const char preamp = (last == '1' || last == '2') ? last : '0';
    return line.substr(0, 12) + vfoBColumns + tone + preamp;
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
    // A write-protected file is left as it is, and so is a symbolic link: its target is
    // copied aside and then written through the link.
    if (isWriteProtected(kFileName)) {
        writeDebugLine(app, kFileName + " not replaced: it is write-protected");
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_symlink(kFileName, ec)) {
        std::filesystem::rename(kFileName, kRejectedName, ec);
        if (!ec) return true;
    }
    ec.clear();
    std::filesystem::copy_file(kFileName, kRejectedName,
                               std::filesystem::copy_options::overwrite_existing, ec);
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
        // A missing line, or one a recall cannot use, leaves the band on the record it has.
        const std::string record = loadableBandRecord(line);
        if (!record.empty()) app.bandTable[static_cast<std::size_t>(band)] = record;
    }
    for (int index = 0; index < kChannels; ++index) {
        const std::string line = readLine(app.memoryFileHandle);
        // A missing line is an empty slot, never an occupied one.
        app.channelTable[static_cast<std::size_t>(index)] =
            line.empty() ? "9" : withPaddedToneCode(line);
    }
}

}  // namespace

void saveMemoryFile(App& app) {
    const std::string why = openReplacement(app.memoryFileHandle, kFileName);
    if (!why.empty()) writeDebugLine(app, kFileName + " not saved: " + why);
    writeLine(app.memoryFileHandle, headerLine(app));
    for (int band = 1; band <= kBands; ++band) {
        writeLine(app.memoryFileHandle, app.bandTable[static_cast<std::size_t>(band)].str());
    }
    for (const Text& channel : app.channelTable) writeLine(app.memoryFileHandle, channel.str());
    if (why.empty() && !commitReplacement(app.memoryFileHandle)) {
        writeDebugLine(app, kFileName + " not saved: writing failed, the previous file stays");
    }
    writeMemoryReport(app);
}

void loadMemoryFile(App& app) {
    // A save cut short after its new contents were complete beside the file is finished
    // first, for the list as well as the memory file.
    finishInterruptedSave(kFileName);
    finishInterruptedSave(kMemoryReportFile);
    // A rejected file is set aside and replaced by the defaults, then read again; the
    // second attempt never loops, even when the folder cannot be written.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!openFile(app.memoryFileHandle, kFileName, "R")) {
            closeFile(app.memoryFileHandle);
            deleteFile(kOlderFileName);
            // A symbolic link to a file not made yet stays: the save writes through it.
            std::error_code ec;
            if (!std::filesystem::is_symlink(kFileName, ec)) deleteFile(kFileName);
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
