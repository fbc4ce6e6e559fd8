// The check that tells a usable channel record from an empty or damaged slot. The memory
// file is plain text that may be edited or cut short, so nothing is recalled or listed
// column by column before it has passed this check.
#include <string_view>

#include "link/ToneCodes.h"
#include "memory/ChannelColumns.h"
#include "memory/MemoryBank.h"

namespace quorvel {

bool isValidChannelRecord(const std::string& record) {
    using channel_columns::isVfoBColumn;
    if (record.size() != 28) return false;
    const std::string_view r(record);
    const char kind = r[0];
    if (kind != '0' && kind != '1' && kind != '5') return false;
    if (r[1] < '1' || r[1] > '7') return false;
    if (!isDigits(r.substr(2, 2), 2)) return false;
    const int band = (r[2] - '0') * 10 + (r[3] - '0');
    if (band < 1 || band > 14) return false;
    if (r[4] != 'A' || !isDigits(r.substr(5, 9), 9)) return false;
    if (r[14] != 'B' || !isVfoBColumn(r.substr(15, 9), kind == '5')) return false;
    if (!isDigits(r.substr(24, 3), 3)) return false;
    return r[27] >= '0' && r[27] <= '2';
}

std::string withPaddedToneCode(const std::string& line) {
    constexpr std::size_t kToneColumn = 24, kFullLength = 28;
    if (line.size() < kToneColumn + 2 || line.size() >= kFullLength) return line;
    const std::string code = line.substr(kToneColumn, line.size() - kToneColumn - 1);
    if (!allDigits(code)) return line;
    const std::string padded =
        line.substr(0, kToneColumn) + tone::padded(code) + line.substr(line.size() - 1);
    return isValidChannelRecord(padded) ? padded : line;
}

}  // namespace quorvel
