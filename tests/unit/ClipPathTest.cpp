// How clip paths become files: separators, the implied ".wav", letter-case tolerance.
#include <gtest/gtest.h>

#include <filesystem>

#include "speech/ClipPath.h"
#include "support/TestApp.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

class ClipPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories("wave");
        for (const char* name :
             {"wave/3.wav", "wave/ef.wav", "wave/Help.WAV", "wave/s.wav", "top.wav"})
            dir.write(name, "RIFF");
        fs::create_directories("wave/folder.wav");
    }
    test::TempWorkingDir dir;
};

TEST_F(ClipPathTest, FindsTheFileByTheProgramsNamingRules) {
    struct Case {
        const char* clip;
        const char* file;  // empty: no file, the clip is silent
    } cases[] = {
        {"wave\\3", "wave/3.wav"},      // extension implied
        {"wave\\3.wav", "wave/3.wav"},  // same file with the extension written
        {"wave\\EF", "wave/ef.wav"},    // file name differs in case
        {"WAVE\\ef", "wave/ef.wav"},    // folder name differs in case
        {"wave\\help.wav", "wave/Help.WAV"},
        {"wave/s.wav", "wave/s.wav"},  // forward slash works as well
        {"top", "top.wav"},
        {"xx3", ""},  // the silent folder prefix of the poll cycle
        {"xxs.wav", ""},
        {"wave\\4", ""},           // missing file
        {"voices\\3", ""},         // missing folder
        {"wave\\", ""},            // no name at all
        {"wave\\folder.wav", ""},  // a folder is not a clip
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        EXPECT_EQ(resolveClipFile(c.clip), std::string(c.file));
    }
}

TEST_F(ClipPathTest, ExactNameWinsOverACaseVariant) {
    dir.write("wave/EF.wav", "RIFF");
    EXPECT_EQ(resolveClipFile("wave\\EF"), "wave/EF.wav");
    EXPECT_EQ(resolveClipFile("wave\\ef"), "wave/ef.wav");
    EXPECT_EQ(resolveClipFile("wave\\Ef"), "wave/EF.wav");  // first in sorted order
}

}  // namespace
}  // namespace quorvel
