// The status row: one indicator word per receive or transmit function, at fixed places on
// the row y = 250, with blanks over a field whose function is off.
#include "display/StatusDisplay.h"

#include <string>

#include "core/Text.h"
#include "link/ToneCodes.h"

namespace quorvel {

namespace {

constexpr int kRow = 250;

void field(App& app, int x, const std::string& text) {
    app.mainWindow.moveText(x, kRow);
    app.mainWindow.printText(text + "\r\n");
}

std::string toneField(const App& app) {
    const std::string code = app.toneCode.str();
    if (code == "999" || code == "000") return spaces(30);
    // A code still being typed, or one the radio does not have, is no tone.
    if (!tone::isUsable(code)) return spaces(30);
    if (tone::isCtcss(code)) return "ctcss=" + code + spaces(13);
    return "dcs=" + tone::dcsCodeOf(code) + spaces(14);
}

}  // namespace

void drawStatus(App& app) {
    Window& window = app.mainWindow;
    window.setFont("Ariel", 20, 20);

    field(app, 40,
          app.preampSetting > 0 ? "preamp" + std::to_string(app.preampSetting) : spaces(14));
    field(app, 170, app.attenuatorOn == 1 ? "att" : spaces(4));
    field(app, 240, app.noiseBlankerOn == 1 ? "nb" : spaces(4));
    field(app, 310, app.noiseReductionOn == 1 ? "nr" : spaces(3));
    field(app, 360, app.notchOn == 1 ? "notch" : spaces(9));
    field(app, 460, app.contourOn > 0 ? "Cont." : spaces(8));
    const bool sideband = radioMode::isSideband(app.modeIndex);
    field(app, 550, app.processorOn > 0 && sideband ? "spc" : spaces(7));
    if (app.modeIndex == radioMode::Cw) {
        field(app, 620, app.breakInOn == 1 ? "bin " : spaces(5));
    } else {
        field(app, 620, app.voxOn == 1 ? "vox" : spaces(5));
    }
    // The monitor word has its own place; its blanks follow straight on from the
    // break-in/VOX field.
    if (app.monitorOn == 1) {
        field(app, 690, "mon");
    } else {
        window.printText(spaces(11) + "\r\n");
    }
    field(app, 780, toneField(app));

    window.setFont("Ariel", 50, 700);
}

}  // namespace quorvel
