// The debug log: lines end with CR LF and reach the file system as they are written.
#include "link/DebugLog.h"

#include "core/Keys.h"
#include "core/Text.h"

namespace quorvel {

void openDebugLog(App& app) {
    if (app.debugLog != 1) return;
    if (!openFile(app.debugLogFile, "debug.dat", "W")) return;  // the run goes on without a log
    LocalDateTime when = app.clock.now();
    writeDebugLine(app, "QUORVEL " + app.versionText + "  " + dateText(when, "dd-MM-yyyy") + "   " +
                            timeText(when));
    writeDebugLine(app, "Comport=" + str(app.comPort) + "  Speed=" + str(app.baudRate) + " Baud");
}

void writeDebugLine(App& app, std::string_view text) {
    app.debugLine = text;
    writeLine(app.debugLogFile, app.debugLine.str());
    flushFile(app.debugLogFile);
}

void writeKeyLine(App& app) {
    const int code = app.keyCode;
    std::string line;
    if (code == key::Enter) {
        line = "*C/R";
    } else if (code == key::FullStop || code == key::NumPadPoint) {
        line = "*.";
    } else if (code >= key::NumPad0 && code <= key::NumPad9) {
        line = "*" + chr(code) + " (" + chr(code - key::NumPad0 + key::Digit0) + ")";
    } else {
        line = "*" + chr(code);
    }
    writeDebugLine(app, line);
}

}  // namespace quorvel
