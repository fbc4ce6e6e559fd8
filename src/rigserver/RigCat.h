// What a network rig-control request means in the radio's own CAT dialect: the commands
// to send, the answers to wait for, and how those answers become the request's values.
// Every set command is followed by the matching query, so the answer read back shows
// whether the radio took it.
#pragma once

#include <string>
#include <vector>

#include "rigserver/RigProtocol.h"

namespace quorvel::rig {

// What the server knows of the radio when it plans an exchange.
struct RadioView {
    bool vfoB = false;            // the radio's VFO B is the selected one ("VS1")
    bool hundredWatts = false;    // the 100 W head: power runs to 100 W, not 10 W
    int bandIndex = 1;            // the program's band: the preamp's CAT form depends on it
    int noiseBlankerLevel = 0;    // the levels the panel switches its noise blanker and
    int noiseReductionLevel = 0;  // noise reduction on with
    bool splitOn = false;         // the program's split: VFO B transmits
};

struct CatPlan {
    int status = status::kOk;           // not kOk: answered at once, nothing is sent
    std::vector<std::string> commands;  // CAT commands without their ";"
    std::vector<std::string> expect;    // the answers' codes awaited, in order
};

CatPlan planCat(const Request& request, const RadioView& view);

struct CatResult {
    int status = status::kOk;
    std::vector<Value> values;
};

// The request's answer from the radio's answers (each without its ";"), one for each
// code of plan.expect, in that order.
CatResult interpretAnswers(const Request& request, const RadioView& view,
                           const std::vector<std::string>& answers);

// The radio's mode character of a protocol mode name ("USB" -> '2'); 0 for a mode this
// radio does not offer.
char radioModeOfName(const std::string& name);
// The protocol's name of a radio mode character; empty for a character not known.
std::string nameOfRadioMode(char mode);
// The radio's mode character of the program's mode number (its data variant when
// `data`: DATA-L, DATA-U, DATA-FM); 0 for none.
char radioCharOfModeIndex(int modeIndex, bool data = false);
// The program's mode number whose data variant a radio mode character is ('8' DATA-L:
// LSB, 'C' DATA-U: USB, 'A' DATA-FM: FM); 0 for the other characters.
int modeIndexOfDataChar(char mode);
// The width index in an answer "SH0" + "0" + two digits; 0 when it is none.
int widthIndexOfAnswer(const std::string& answer);
// The program's mode number (1 LSB, 2 USB, 3 CW, 4 AM, 5 FM narrow, 6 C4FM, 7 FM) of a
// radio mode character; 0 for the radio's other modes.
int modeIndexOfRadioChar(char mode);
// True for the radio modes whose filter width a client can choose (sideband, data
// sideband, CW).
bool hasWidthChoice(char mode);
// The width index a set-mode request ("M USB 2400", "X CW 0") puts on the radio; 0 when
// it leaves the width as it is.
int widthIndexOfModeRequest(const Request& request);
// The filter width index closest to a passband in Hz, within the indices the program
// uses for the mode (SSB 9-21, CW 1-12); 0 when the mode has no width choice.
int widthIndexForPassband(int modeIndex, long hz);
// The passband in Hz of a width index for a radio mode character.
long passbandOfWidth(char mode, int index);

// The CRC-32 (the common reflected polynomial) that ends a "\get_rig_info" text.
unsigned long crc32Of(const std::string& text);

// Calibrations of the radio's raw 0-255 meters, as the program speaks them.
int strengthDbOfRaw(int raw);
double swrOfRaw(int raw);

}  // namespace quorvel::rig
