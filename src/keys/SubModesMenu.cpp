// The radio's menu settings: N, six digits of menu number, Enter, then either Enter to
// hear the setting or a parameter (digits and signs) and Enter to write it.
#include "core/Keys.h"
#include "core/Text.h"
#include "keys/MenuParamLimit.h"
#include "keys/SubModes.h"
#include "link/CatLink.h"
#include "link/RadioForms.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

void speakMenuCharacter(App& app, const std::string& c) {
    if (c == "+") {
        playClip(app, "plus");
    } else if (c == "-") {
        playClip(app, "minus");
    } else if (c == ".") {
        playClip(app, "point");
    } else {
        playClip(app, c);
    }
}

void readMenuSetting(App& app) {
    // Whatever the radio still had to say is taken away first, so that the reply read
    // below is the answer to this query.
    catDelay(app);
    readCatReply(app);
    const std::string echo = "EX" + app.menuNumber.str();
    sendCommand(app, echo);
    catDelay(app);
    readCatReply(app);
    const std::string reply = app.catReply.str();
    if (reply.empty()) return;  // no answer: nothing to tell, as with every silent radio
    // The setting follows the echoed menu number, up to the ";". A reply without the echo
    // ("?;" for a menu number the radio does not have) is a refused entry.
    const int at = instr(reply, echo);
    if (at == 0) {
        playClip(app, "invalid");
        return;
    }
    const int first = at + len(echo);
    int end = instr(reply, ";", first);
    app.menuReplyEnd = (end == 0 ? len(reply) + 1 : end) - 1;
    for (int i = first; i <= app.menuReplyEnd; ++i) speakMenuCharacter(app, mid(reply, i, 1));
}

}  // namespace

void openMenuEntry(App& app) {
    app.entryMode = subMode::MenuNumber;
    app.menuNumber = "";
    playClip(app, "mn");
}

void finishMenuNumber(App& app) {
    app.entryMode = subMode::MenuParam;
    if (len(app.menuNumber.str()) != 6) {
        playClip(app, "invalid");
        app.entryMode = subMode::Idle;
        return;
    }
    playClip(app, "mp");
    app.menuParam = "";
}

void addMenuParamSign(App& app) {
    if (menuParamFull(app)) {
        playClip(app, "invalid");
        return;
    }
    if (app.keyCode == key::Plus) {
        app.menuParam += "+";
        playClip(app, "plus");
    } else {
        app.menuParam += "-";
        playClip(app, "minus");
    }
}

namespace {

// A menu exchange that would lock the radio up: the menu numbers it hangs on, and a
// parameter of signs only, which is the signed form of a query (the signed items, such
// as the equaliser and contour levels, hang on it; for any other item it is no setting).
bool menuExchangeRefused(const App& app) {
    if (radio::menuNumberHangsRadio(app.menuNumber.str())) return true;
    const std::string param = app.menuParam.str();
    return !param.empty() && param.find_first_of("0123456789") == std::string::npos;
}

}  // namespace

void sendMenuCommand(App& app) {
    if (menuExchangeRefused(app)) {
        playClip(app, "invalid");
        app.entryMode = subMode::Idle;
        return;
    }
    // The poll cycle keeps off the port while the menu exchange runs.
    app.pollPaused = 1;
    if (app.menuParam.empty()) {
        readMenuSetting(app);
    } else {
        sendCommand(app, "EX" + app.menuNumber + app.menuParam);
        playClip(app, "ok");
    }
    app.entryMode = subMode::Idle;
    app.pollPaused = 0;
}

}  // namespace quorvel
