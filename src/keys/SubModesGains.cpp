// The second AF and RF gain levels, stepped by Right and Left in the AF (7) and RF (4)
// gain modes; Up and Down there change the main gains elsewhere.
#include "core/Text.h"
#include "keys/SubModes.h"
#include "link/CatLink.h"
#include "speech/Speech.h"

namespace quorvel {

void adjustSecondGain(App& app, bool up) {
    int* level = nullptr;
    const char* code = nullptr;
    if (app.entryMode == subMode::AfGain) {
        level = &app.afGain1;
        code = "AG1";
    } else if (app.entryMode == subMode::RfGain) {
        level = &app.rfGain1;
        code = "RG1";
    } else {
        return;
    }
    // Steps of 10 that still reach both ends of the radio's 0..255 range.
    int value = *level;
    if (up) {
        value += 10;
        if (value > 250) value = 255;
    } else {
        value -= 10;
        if (value < 10) value = 0;
    }
    if (value > 255) value = 255;
    *level = value;
    sendCommand(app, std::string(code) + digits(value, 3));
    if (up && value > 249) playClip(app, "max");
    if (!up && value == 0) playClip(app, "min");
}

}  // namespace quorvel
