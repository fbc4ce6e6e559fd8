// The network rig-control protocol spoken by logging and digital-mode programs: one
// request a line ("f", "F 14074000", "\dump_state", "+m"), answered by value lines and
// "RPRT n" status lines. Parsing and formatting only; no sockets, no radio.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel::rig {

// Status codes of the protocol, sent as "RPRT -n".
namespace status {
constexpr int kOk = 0;
constexpr int kInvalid = -1;  // bad argument or unknown command
constexpr int kNotImplemented = -4;
constexpr int kTimeout = -5;        // the radio did not answer
constexpr int kProtocol = -8;       // line too long, or not text
constexpr int kRejected = -9;       // the radio refused the command
constexpr int kNotAvailable = -11;  // a known command this radio does not offer here
constexpr int kBusy = -14;          // every connection slot is taken
}  // namespace status

enum class Command {
    Empty,  // a blank line: no answer at all
    GetFreq,
    SetFreq,
    GetMode,
    SetMode,
    GetVfo,
    SetVfo,
    GetSplit,
    SetSplit,
    GetPtt,
    SetPtt,
    GetLevel,
    SetLevel,
    GetPowerStat,
    SetPowerStat,
    GetFunc,  // the function switches the panel itself has
    SetFunc,
    GetInfo,     // the radio's name
    GetRigInfo,  // both VFOs' frequency, mode and width, and the split, in one text
    GetVfoList,  // the VFOs a client can name
    GetModes,    // the modes and their widths
    DumpCaps,    // the capabilities, as text for people
    ChkVfo,
    GetSplitFreq,  // VFO B's frequency, the transmit frequency of a split
    SetSplitFreq,
    GetSplitMode,  // VFO B's mode and width
    SetSplitMode,
    GetLockMode,  // whether mode changes of clients are ignored
    SetLockMode,
    DumpState,
    Quit,
    Unsupported,  // a command of the protocol that this radio does not offer
    Unknown,
};

struct Request {
    Command command = Command::Empty;
    std::string name;                // the long name ("get_freq"), used by extended answers
    std::vector<std::string> args;   // as typed
    bool extended = false;           // "+", ";", "|" or "," (any punctuation) before it
    char separator = '\n';           // between the lines of an extended answer
    int parseStatus = status::kOk;   // not kOk: the request is answered with this code
    bool statusAfterValues = false;  // "RPRT 0" follows the values in the short form too
    bool lineEnds = false;           // every value ends its line, whatever the separator
};

// True for the requests that need the radio; the others are answered at once.
bool needsRadio(Command command);

// Parses one line (without its line end; a trailing CR is ignored).
Request parseRequest(std::string_view line);

// One value of an answer: its label in the extended form ("Frequency"; empty: none, as
// for levels) and its text.
using Value = std::pair<std::string, std::string>;

// The whole answer to a request: the values on success (a set command has none), or the
// status code. Empty for a blank line.
std::string formatAnswer(const Request& request, int code, const std::vector<Value>& values);

// How long a client should wait for an answer, as "\dump_state" announces it (the client
// library adds half a second for the network). Reads of what the program holds are
// answered within milliseconds, even while the panel speaks. A request that needs the
// radio goes out once the one before it is settled, and the radio's silence counts as no
// answer after about a second (the link's patience): one exchange takes up to about a
// second, standing behind one other client's (a logger beside a digital-mode program)
// makes two, and the third covers an operator's key whose words hold the line meanwhile.
constexpr int kClientTimeoutMs = 3000;

// The radio's capabilities as the client library reads them at open: frequency ranges,
// modes, steps, filters, levels. `hundredWatts` selects the power of the 100 W head;
// `keyValueLines` adds the newer "name=value" lines that end with "done".
std::string dumpStateText(bool hundredWatts, bool keyValueLines);

// The modes by name and their normal, narrow and wide widths, as "\get_modes" answers.
std::string modesText();
// The capabilities as text for people ("\dump_caps").
std::string capsText(bool hundredWatts);

// True for the protocol's names of the function switches the radio offers ("NB", "ANF").
bool isFunctionName(const std::string& name);

// True for a frequency the radio receives on (the ranges `dumpStateText` lists): only
// these are sent to it.
bool radioReceives(double hz);

// Numbers as the protocol writes them.
std::string formatHz(double hz);
std::string formatFloat(double value);

}  // namespace quorvel::rig
