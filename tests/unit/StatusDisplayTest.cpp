// The status row: each field's word and the blanks that erase it, the mode-dependent
// fields, the monitor field's blanks, the tone field, and the fonts around the row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/StatusDisplay.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// With every flag at zero in mode 2, each field at row 250 must be spaces only, with a fixed width
// per field: 14 for the preamp, 4, 4, 3, 9, 8 and 7 for the next ones, and 30 for the tone field.
// A redraw that writes blanks then overwrites any old word.
TEST(StatusRow, EverythingOffIsBlanksOfEachFieldsWidth) {
    TestApp t;
    t.app.modeIndex = 2;
    drawStatus(t.app);
    EXPECT_EQ(t.window.textAt(40, 250), blanks(14));
    EXPECT_EQ(t.window.textAt(170, 250), blanks(4));
    EXPECT_EQ(t.window.textAt(240, 250), blanks(4));
    EXPECT_EQ(t.window.textAt(310, 250), blanks(3));
    EXPECT_EQ(t.window.textAt(360, 250), blanks(9));
    EXPECT_EQ(t.window.textAt(460, 250), blanks(8));
    EXPECT_EQ(t.window.textAt(550, 250), blanks(7));
    // The monitor's blanks follow the break-in/VOX field without a move of their own.
    EXPECT_EQ(t.window.textAt(620, 250), blanks(5) + blanks(11));
    EXPECT_EQ(t.window.textAt(780, 250), blanks(30));
    for (const std::string& event : t.window.events) EXPECT_NE(event, "move 690,250");
    // The row is drawn between two font changes: first to Ariel,20,20 and then back to
    // Ariel,50,700. No other event may come before the first one or after the last.
    EXPECT_EQ(t.window.events.front(), "font Ariel,20,20");
    EXPECT_EQ(t.window.events.back(), "font Ariel,50,700");
}

// Mode 1 with every switch on: preampSetting 2 appears as "preamp2". The tone code "012", with
// toneIsDcs left unset, appears as "ctcss=012" followed by 13 blanks.
TEST(StatusRow, EverythingOnShowsItsWords) {
    TestApp t;
    App& app = t.app;
    app.modeIndex = 1;
    app.preampSetting = 2;
    app.attenuatorOn = 1;
    app.noiseBlankerOn = 1;
    app.noiseReductionOn = 1;
    app.notchOn = 1;
    app.contourOn = 1;
    app.processorOn = 1;
    app.voxOn = 1;
    app.monitorOn = 1;
    app.toneCode = "012";
    drawStatus(app);
    EXPECT_EQ(t.window.textAt(40, 250), "preamp2");
    EXPECT_EQ(t.window.textAt(170, 250), "att");
    EXPECT_EQ(t.window.textAt(240, 250), "nb");
    EXPECT_EQ(t.window.textAt(310, 250), "nr");
    EXPECT_EQ(t.window.textAt(360, 250), "notch");
    EXPECT_EQ(t.window.textAt(460, 250), "Cont.");
    EXPECT_EQ(t.window.textAt(550, 250), "spc");
    EXPECT_EQ(t.window.textAt(620, 250), "vox");
    EXPECT_EQ(t.window.textAt(690, 250), "mon");
    EXPECT_EQ(t.window.textAt(780, 250), "ctcss=012" + blanks(13));
}

// Each case uses a fresh TestApp with the monitor on. At 620, mode 3 shows "bin " with a trailing
// space from breakInOn, and modes 2 and 4 show "vox" from voxOn. Only mode 2 shows "spc", and a
// field that is off is 5 or 7 blanks.
TEST(StatusRow, ModeDependentFields) {
    struct Case {
        int mode, breakIn, vox, processor;
        std::string breakInOrVox;
        std::string processorField;
    };
    const Case cases[] = {
        {3, 1, 1, 1, "bin ", blanks(7)},  // CW: break-in, never the processor
        {3, 0, 1, 0, blanks(5), blanks(7)},
        {2, 1, 1, 1, "vox", "spc"},
        {2, 1, 0, 0, blanks(5), blanks(7)},
        {4, 0, 1, 1, "vox", blanks(7)},  // AM: no processor word
    };
    for (const Case& c : cases) {
        TestApp t;
        t.app.monitorOn = 1;
        t.app.modeIndex = c.mode;
        t.app.breakInOn = c.breakIn;
        t.app.voxOn = c.vox;
        t.app.processorOn = c.processor;
        drawStatus(t.app);
        EXPECT_EQ(t.window.textAt(620, 250), c.breakInOrVox) << c.mode;
        EXPECT_EQ(t.window.textAt(550, 250), c.processorField) << c.mode;
    }
}

// The tone field is checked by the code's value, not only by toneIsDcs. "023" with the flag set
// still shows as ctcss, a leading 9 shows as 0 ("923" gives "dcs=023"), and out-of-range codes
// blank all 30 columns.
TEST(StatusRow, ToneField) {
    struct Case {
        const char* code;
        int dcs;
        std::string shown;
    };
    const Case cases[] = {
        {"012", 0, "ctcss=012" + blanks(13)},
        {"023", 1, "ctcss=023" + blanks(13)},
        {"723", 1, "dcs=723" + blanks(14)},
        {"923", 1, "dcs=023" + blanks(14)},
        {"131", 1, "dcs=131" + blanks(14)},
        // Codes the radio does not have are no tone, whatever the record holds.
        {"499", 0, blanks(30)},
        {"700", 1, blanks(30)},
        {"000", 0, blanks(30)},
        {"999", 1, blanks(30)},
    };
    for (const Case& c : cases) {
        TestApp t;
        t.app.toneCode = c.code;
        t.app.toneIsDcs = c.dcs;
        drawStatus(t.app);
        EXPECT_EQ(t.window.textAt(780, 250), c.shown) << c.code << " " << c.dcs;
    }
}

// A second drawStatus after switching off must replace "preamp1" and "notch" with their full-width
// blanks, not leave the old words on screen.
TEST(StatusRow, RedrawErasesWhatWasSwitchedOff) {
    TestApp t;
    t.app.preampSetting = 1;
    t.app.notchOn = 1;
    drawStatus(t.app);
    EXPECT_EQ(t.window.textAt(40, 250), "preamp1");
    t.app.preampSetting = 0;
    t.app.notchOn = 0;
    drawStatus(t.app);
    EXPECT_EQ(t.window.textAt(40, 250), blanks(14));
    EXPECT_EQ(t.window.textAt(360, 250), blanks(9));
}

}  // namespace
}  // namespace quorvel::test
