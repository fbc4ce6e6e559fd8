// A scripted radio that answers like a healthy FTX.
#include "support/StandardRadio.h"

#include <cstdio>

namespace quorvel::test {

namespace {
std::string threeDigits(int v) {
    char b[8];
    // Negative values become 0 and larger values keep only their last three digits, so 1005 gives
    // "005" and 7 gives "007".
    std::snprintf(b, sizeof b, "%03d", v < 0 ? 0 : v % 1000);
    return b;
}
std::string nineDigits(long v) {
    char b[16];
    // The value is zero-padded to nine digits: 7100000 gives "007100000".
    std::snprintf(b, sizeof b, "%09ld", v < 0 ? 0 : v % 1000000000L);
    return b;
}
bool allDigits(const std::string& s) {
    // Empty text is not counted as digits, so a bare "FA" never counts as a frequency set.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}
}  // namespace

std::shared_ptr<RadioReadings> answerLikeRadio(ScriptedRadio& radio) {
    // The lambda captures the shared pointer, so the test's pointer and the answerer read and
    // change the same readings, and those readings live as long as either holder.
    auto r = std::make_shared<RadioReadings>();
    radio.answerWith([r](const std::string& c) -> std::string {
        if (c == "ID") return "ID" + r->id + ";";
        if (c == "FA") return "FA" + nineDigits(r->frequencyA) + ";";
        if (c == "FB") return "FB" + nineDigits(r->frequencyB) + ";";
        // Eleven characters means "FA" followed by nine digits. A set such as "FA014074000"
        // updates the VFO, matches nothing below and so returns empty, which leaves it unanswered.
        if (c.size() == 11 && c.rfind("FA", 0) == 0 && allDigits(c.substr(2)))
            r->frequencyA = std::stol(c.substr(2));
        if (c.size() == 11 && c.rfind("FB", 0) == 0 && allDigits(c.substr(2)))
            r->frequencyB = std::stol(c.substr(2));
        // A transmit set changes the state and returns nothing; a later "TX" query reports the new
        // digit.
        if (c == "TX0" || c == "TX1" || c == "TX2") r->transmit = c[2] - '0';
        if (c == "TX") return "TX" + std::to_string(r->transmit) + ";";
        if (c == "SM0") return "SM0" + threeDigits(r->sMeter) + ";";
        if (c == "RM6") return "RM6" + threeDigits(r->swr) + ";";
        if (c == "RM4") return "RM4" + threeDigits(r->alc) + ";";
        if (c == "GT0") return "GT0" + std::to_string(r->agc) + ";";
        if (c == "AG0") return "AG0" + threeDigits(r->afGain0) + ";";
        if (c == "AG1") return "AG1" + threeDigits(r->afGain1) + ";";
        // The answer puts "00" before the monitor digit, so monitor 1 gives "ML0001;".
        if (c == "ML0") return "ML000" + std::to_string(r->monitor) + ";";
        if (c == "ML1") return "ML1" + threeDigits(r->monitorLevel) + ";";
        // The power range character comes before the three power digits: range '2' with power 100
        // gives "PC2100;".
        if (c == "PC") return std::string("PC") + r->powerRange + threeDigits(r->power) + ";";
        if (c == "PR0") return "PR0" + std::to_string(r->processor) + ";";
        if (c == "AC") return "AC000;";
        if (c == "VX") return "VX" + std::to_string(r->vox) + ";";
        if (c == "BI") return "BI" + std::to_string(r->breakIn) + ";";
        if (c == "SQ0") return "SQ0" + threeDigits(r->squelch) + ";";
        if (c == "KS") return "KS" + threeDigits(r->keyerSpeed) + ";";
        if (c == "MG") return "MG" + threeDigits(r->micGain) + ";";
        if (c == "PL") return "PL" + threeDigits(r->processorLevel) + ";";
        // A query of "EX" plus six digits is echoed back with "1" added, so "EX010101" gives
        // "EX0101011;".
        if (c.size() == 8 && c.rfind("EX", 0) == 0 && allDigits(c.substr(2))) return c + "1;";
        return "";
    });
    return r;
}

}  // namespace quorvel::test
