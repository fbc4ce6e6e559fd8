// The memory list "memory.txt": a readable list of the stored channels by bank, written
// whole after every save of the memory file.
#include "memory/MemoryReport.h"

#include "core/Text.h"
#include "link/DebugLog.h"
#include "link/ToneCodes.h"
#include "memory/MemoryBank.h"

namespace quorvel {

namespace {

const std::string kReportName = kMemoryReportFile;

// Every slot not marked empty is listed: one a recall would refuse (a damaged or edited
// record) with a mark, so that nothing the file holds is hidden from the operator.
bool occupied(const std::string& record) {
    return !record.empty() && record[0] != '9';
}

// A number as the list shows it: no leading zeros, but "0" for a number that is all zeros.
std::string shownNumber(const std::string& number) {
    const std::string bare = withoutLeadingZeros(number);
    return bare.empty() ? "0" : bare;
}

// Six decimals with trailing zeros dropped, keeping at least the first (074000 gives
// 074, 100500 gives 1005, 000000 gives 0).
std::string shortFraction(const std::string& six) {
    std::string rest = mid(six, 2);
    std::size_t last = rest.find_last_not_of('0');
    rest = last == std::string::npos ? "" : rest.substr(0, last + 1);
    return left(six, 1) + rest;
}

std::string megahertz(const std::string& record, int column) {
    return shownNumber(mid(record, column, 3)) + "." + shortFraction(mid(record, column + 3, 6));
}

std::string modeName(const std::string& digit) {
    static const char* const names[] = {"  LSB", "  USB",  "  CW", "  AM",
                                        "  FMN", "  C4FM", "  FMW"};
    if (digit < "1" || digit > "7" || digit.size() != 1) return "";
    return names[digit[0] - '1'];
}

std::string channelLine(const std::string& record, int slot) {
    const std::string kind = left(record, 1);
    std::string line = "Slot " + std::to_string(slot) + " A=" + megahertz(record, 6);
    if (kind != "5") line += "  B=" + megahertz(record, 16);
    line += modeName(mid(record, 2, 1));
    if (kind == "5") {
        line += "  Repeater";
        const std::string sign = mid(record, 16, 1);
        // A repeater channel of a band without an offset holds VFO B digits there; any
        // direction but "+" is down.
        if (!isDigits(sign, 1))
            line += std::string("  ") + (sign == "+" ? "+" : "-") +
                    shownNumber(mid(record, 17, 8)) + "Khz";
    }
    line += kind == "1" ? "  split" : spaces(7);
    const std::string code = mid(record, 25, 3);
    if (tone::isCtcss(code)) line += "   CTCSS=" + code;
    if (tone::isDcs(code)) {
        line += "   DCS=" + tone::dcsCodeOf(code);
        // The recall says "invalid" and works without a tone.
        if (!tone::isUsable(code)) line += " (not a code of the radio: no tone)";
    }
    return line;
}

// A slot a recall refuses, shown as the file holds it.
std::string refusedLine(const std::string& record, int slot) {
    return "Slot " + std::to_string(slot) + " not usable (damaged record): " + record;
}

}  // namespace

void writeMemoryReport(App& app) {
    LineFile& file = app.reportFileHandle;
    const std::string why = openReplacement(file, kReportName);
    if (!why.empty()) writeDebugLine(app, kReportName + " not written: " + why);
    writeLine(file, "Memory Bank Information");
    writeLine(file, "  ");
    app.reportHadChannel = 0;
    for (int bank = 0; bank < 10; ++bank) {
        bool any = false;
        for (int slot = 0; slot < 10; ++slot) {
            any =
                any || occupied(app.channelTable[static_cast<std::size_t>(bank * 10 + slot)].str());
        }
        if (!any) continue;
        writeLine(file, "  ");
        writeLine(file, "Bank" + std::to_string(bank));
        for (int slot = 0; slot < 10; ++slot) {
            const std::string record =
                app.channelTable[static_cast<std::size_t>(bank * 10 + slot)].str();
            if (!occupied(record)) continue;
            writeLine(file, isValidChannelRecord(record) ? channelLine(record, slot)
                                                         : refusedLine(record, slot));
            app.reportHadChannel = 1;
        }
    }
    if (app.reportHadChannel == 0) writeLine(file, "Empty");
    if (why.empty() && !commitReplacement(file)) {
        writeDebugLine(app, kReportName + " not written: writing failed, the previous list stays");
    }
}

}  // namespace quorvel
