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
