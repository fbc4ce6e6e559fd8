// The simulated transceiver's state and its CAT command handlers: one handler per
// two-letter code, the settings kept in a table keyed by code and sub-selector.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ftxsim {

// What the radio does with one complete command (given without its ";").
struct Outcome {
    bool accepted = true;  // false: malformed or unknown, answered "?;"
    std::string reply;     // the answer with its ";", empty for silent set commands
};

// A plain setting: "code + selector" followed by a value of fixed width. The selector is
// empty for codes that have none ("VX", "KS") and a digit or two for codes that address
// several settings ("AG0"/"AG1", "CN00"/"CN01").
struct SettingDef {
    std::string key;                  // code + selector, e.g. "AG0"
    std::vector<std::size_t> widths;  // accepted value widths (first one is the reply width)
    std::string charset;              // characters a value may hold
    long min = -1, max = -1;          // numeric range when min >= 0
    bool readOnly = false;            // meters and the like: set forms are refused
    std::string initial;
};

class RadioModel {
public:
    struct Options {
        std::string id = "0840";
        int head = 100;        // 10 or 100 watts: the power range digit of "PC" is 1 or 2
        bool battery = false;  // the 10 W head on its battery: more than 6 W is refused
    };

    RadioModel();
    explicit RadioModel(Options options);

    // Handles one command text without its ";". An empty optional means the radio stays
    // silent (it is switched off).
    std::optional<Outcome> handle(const std::string& command);
    // Same, at a time in milliseconds: a menu item that locks the radio up makes it
    // silent for 10 s from then.
    std::optional<Outcome> handle(const std::string& command, long long nowMs);

    // Readings and direct changes made through the control channel.
    void setReading(const std::string& key, int value);  // "SM0", "RM4", "RM6", ...
    void setFrequency(long hz);                          // the VFO in use
    bool poweredOn() const { return powerOn_; }
    long vfoA() const { return vfoA_; }
    long vfoB() const { return vfoB_; }
    std::string setting(const std::string& key) const;  // "" when there is no such key
    std::string menu(const std::string& number) const;  // "" when never set
    // Memory mode, switched on the control channel or left with "VM000": frequency and
    // repeater shift settings are refused while it lasts.
    void setMemoryMode(bool on) { memoryMode_ = on; }
    bool memoryMode() const { return memoryMode_; }
    // With auto information on ("AI1"), the lines the radio sends by itself when its
    // frequency or mode changes; taken away by the call.
    std::string takeUnsolicited();

private:
    using Handler = std::function<Outcome(const std::string& params)>;

    void addSetting(SettingDef def);
    Outcome handleSetting(const std::string& code, const std::string& params);
    Outcome handleFrequency(char vfo, const std::string& params);
    Outcome handleBandSelect(const std::string& params);
    Outcome handlePower(const std::string& params);
    Outcome handleMenu(const std::string& params);
    Outcome handleInformation(const std::string& params);
    Outcome handleTxPower(const std::string& params);
    Outcome handleSplit(const std::string& params);
    Outcome handleTransmitVfo(const std::string& params);
    Outcome handleZeroIn(const std::string& params);
    void rememberBandFrequency(long hz);

    Options options_;
    bool powerOn_ = true;
    long long hungUntilMs_ = -1;  // locked up by a menu item until then
    bool memoryMode_ = false;
    std::string unsolicited_;
    void reportChange(const std::string& code);
    long vfoA_ = 14250000;
    long vfoB_ = 14250000;
    std::map<std::string, SettingDef> defs_;     // by key
    std::map<std::string, std::string> values_;  // by key
    std::map<std::string, std::string> menus_;   // menu number -> value text
    std::map<int, long> bandMemory_;             // band code -> last frequency
    std::map<std::string, Handler> handlers_;    // by two-letter code
};

// Band code of this radio family ("BS0" + two digits) for a frequency in Hz.
int bandCodeFor(long hz);

// Whether the radio has this six-digit menu number (group, section, item).
bool menuExists(const std::string& number);
// Menu numbers whose query or setting locks the radio up, and items that lock it up
// when queried in the signed form.
bool menuHangs(const std::string& number);
bool menuIsSigned(const std::string& number);

}  // namespace ftxsim
