// Tone squelch in the radio's own forms, through the keys: a typed DCS code goes as its
// index in the radio's table with the DCS tone mode, a code the radio lacks is refused,
// and the D key's way back from C4FM puts the DCS tone back in the same forms.
#include <gtest/gtest.h>

#include <string>

#include "keys/KeyDispatcher.h"
#include "support/KeyPress.h"

namespace quorvel::test {
namespace {

void typeTone(ConnectedApp& t, const char* code) {
    t.press('I');
    for (const char* c = code; *c; ++c) t.press(*c);
    t.mark();
    t.press(key::Enter);
}

TEST(ToneForms, TypedDcsCodeGoesByItsIndex) {
    const std::pair<const char*, const char*> cases[] = {
        {"723", "CN01098;"}, {"612", "CN01088;"}, {"754", "CN01103;"}, {"503", "CN01079;"}};
    for (const auto& [code, command] : cases) {
        ConnectedApp t;
        t.setBand(12, 145'500'000, 7);
        t.app.dcsEnabled = 1;
        typeTone(t, code);
        EXPECT_TRUE(startsWith(t.sent(), Strings({command, "CT03;"}))) << code;
        EXPECT_EQ(t.heard(), Strings({"dcs", "on"})) << code;
        EXPECT_EQ(t.app.toneCode, code);
    }
    for (const char* code : {"700", "803", "500"}) {
        ConnectedApp t;
        t.setBand(12, 145'500'000, 7);
        t.app.dcsEnabled = 1;
        typeTone(t, code);
        for (const std::string& sent : t.sent()) EXPECT_NE(sent.rfind("CN", 0), 0u) << code;
        EXPECT_EQ(t.heard(), Strings({"invalid"})) << code;
        EXPECT_EQ(t.app.toneEntryActive, 0);
    }
}

// D as the first key of the entry makes the digits a DCS code, so every one of the radio's
// 104 codes can be typed as repeater lists print it, also those below 500.
TEST(ToneForms, DFirstTypesAnyDcsCode) {
    struct Case {
        const char* typed;
        const char* command;  // "" when refused
        const char* stored;
        Strings spoken;
    };
    // clang-format off
    const Case cases[] = {
        {"023", "CN01000;", "923", {"dcs", "on"}},
        {"23",  "CN01000;", "923", {"dcs", "on"}},
        {"047", "CN01007;", "947", {"dcs", "on"}},
        {"131", "CN01021;", "131", {"dcs", "on"}},
        {"466", "CN01078;", "466", {"dcs", "on"}},
        {"754", "CN01103;", "754", {"dcs", "on"}},
        {"012", "",         "999", {"invalid"}},
        {"700", "",         "999", {"invalid"}},
        {"0023", "",        "999", {"invalid"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        ConnectedApp t;
        t.setBand(12, 145'500'000, 7);
        t.app.dcsEnabled = 1;
        t.press('I');
        t.press('D');
        EXPECT_EQ(t.app.modeIndex, 7) << "D in the entry does not change the mode";
        for (const char* k = c.typed; *k; ++k) t.press(*k);
        t.mark();
        t.press(key::Enter);
        if (*c.command) {
            EXPECT_TRUE(startsWith(t.sent(), Strings({c.command, "CT03;"}))) << c.typed;
        } else {
            for (const std::string& sent : t.sent()) EXPECT_NE(sent.rfind("CN", 0), 0u);
        }
        EXPECT_EQ(t.heard(), c.spoken) << c.typed;
        EXPECT_EQ(t.app.toneCode, c.stored) << c.typed;
    }
}

// Without D the entry is a CTCSS tone number: 23 is tone 023, not DCS 023.
TEST(ToneForms, WithoutDTheDigitsAreACtcssTone) {
    ConnectedApp t;
    t.setBand(12, 145'500'000, 7);
    t.app.dcsEnabled = 1;
    typeTone(t, "23");
    EXPECT_TRUE(startsWith(t.sent(), Strings({"CN00023;", "CT02;"})));
    EXPECT_EQ(t.app.toneCode, "023");
    EXPECT_EQ(t.app.toneIsDcs, 0);
}

TEST(ToneForms, DKeyPutsTheDcsToneBackInTheRadiosForms) {
    ConnectedApp t;
    t.setBand(12, 145'500'000, 7);
    t.app.fmWide = 1;
    t.app.dcsEnabled = 1;
    typeTone(t, "723");
    t.press('D');  // to C4FM: the tone goes off
    EXPECT_EQ(t.app.modeIndex, 6);
    t.mark();
    t.press('D');  // back to FM: the tone comes back
    const Strings sent = t.sent();
    EXPECT_TRUE(contains(sent, "CN01098;"));
    EXPECT_TRUE(contains(sent, "CT03;"));
    EXPECT_FALSE(contains(sent, "CN00723;"));
    EXPECT_FALSE(contains(sent, "CT01;"));
    EXPECT_EQ(t.app.toneEntryActive, 1);
}

}  // namespace
}  // namespace quorvel::test
