// The folder rules on real folders: which folder is the working folder, which voice pack
// is played, and what a message lists as looked in; and the options that name them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Places.h"
#include "app/Version.h"

namespace quorvel::test {
namespace {

namespace fs = std::filesystem;

// A temporary tree: a current folder, a home, an install prefix with bin/.
struct PlacesTree : ::testing::Test {
    fs::path root;
    std::string current, home, prefixBin;

    void SetUp() override {
        root =
            fs::temp_directory_path() /
            ("quorvel-places-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        current = folder("here");
        home = folder("home");
        prefixBin = folder("prefix/bin");
    }
    void TearDown() override { fs::remove_all(root); }

    std::string folder(const std::string& relative) const {
        fs::create_directories(root / relative);
        return (root / relative).string();
    }
    void file(const std::string& relative) const {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << "x";
    }
    PlaceFacts facts() const {
        PlaceFacts f;
        f.currentFolder = current;
        f.home = home;
        f.executableFolder = prefixBin;
        return f;
    }
    std::string at(const std::string& relative) const { return (root / relative).string(); }
};

TEST_F(PlacesTree, WorkingFolderRules) {
    struct Case {
        const char* what;
        std::vector<const char*> files;
        const char* dir;
        const char* xdg;  // relative to the tree unless absolute or empty
        const char* working;
        std::vector<const char*> looked;
        bool found;
    };
    // clang-format off
    const Case cases[] = {
        {"current folder first",        {"here/quorvel.cfg", "home/.config/quorvel/quorvel.cfg"}, "", "", "here", {"here"}, true},
        {"then ~/.config/quorvel",      {"home/.config/quorvel/quorvel.cfg"}, "", "", "home/.config/quorvel", {"here", "home/.config/quorvel"}, true},
        {"XDG_CONFIG_HOME over ~",      {"xdg/quorvel/quorvel.cfg", "home/.config/quorvel/quorvel.cfg"}, "", "xdg", "xdg/quorvel", {"here", "xdg/quorvel"}, true},
        {"relative XDG is passed over", {"home/.config/quorvel/quorvel.cfg"}, "", "relative", "home/.config/quorvel", {"here", "home/.config/quorvel"}, true},
        {"nowhere: both listed",        {}, "", "", "home/.config/quorvel", {"here", "home/.config/quorvel"}, false},
        {"--dir names it outright",     {"here/quorvel.cfg", "radio/quorvel.cfg"}, "radio", "", "radio", {"radio"}, true},
        {"--dir without a file",        {"here/quorvel.cfg"}, "radio", "", "radio", {"radio"}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root / "here" / "quorvel.cfg");
        fs::remove_all(root / "home" / ".config");
        fs::remove_all(root / "xdg");
        fs::remove_all(root / "radio");
        for (const char* f : c.files) file(f);
        PlaceFacts f = facts();
        if (*c.dir) f.dirOption = at(c.dir);
        if (std::string(c.xdg) == "relative")
            f.xdgConfigHome = "relative/config";
        else if (*c.xdg)
            f.xdgConfigHome = at(c.xdg);
        const Places places = findPlaces(f);
        EXPECT_EQ(places.workingFolder, at(c.working));
        std::vector<std::string> looked;
        for (const char* l : c.looked) looked.push_back(at(l));
        EXPECT_EQ(places.configLooked, looked);
        EXPECT_EQ(places.configFound, c.found);
    }
}

TEST_F(PlacesTree, RelativeDirIsTakenFromTheCurrentFolder) {
    file("here/radio/quorvel.cfg");
    PlaceFacts f = facts();
    f.dirOption = "radio/";
    const Places places = findPlaces(f);
    EXPECT_EQ(places.workingFolder, at("here/radio"));
    EXPECT_TRUE(places.configFound);
}

TEST_F(PlacesTree, VoicePackRules) {
    file("here/quorvel.cfg");
    const std::string installed = at("prefix/share/quorvel/wave");
    EXPECT_EQ(installedPackFolder(prefixBin), installed);

    // No pack anywhere: nothing to play from, every place listed (the last one is where a
    // build puts the pack beside the program it built).
    const std::string built = at("prefix/bin/share/quorvel/wave");
    Places places = findPlaces(facts());
    EXPECT_EQ(places.clipFolder, "");
    EXPECT_EQ(places.packLooked, (std::vector<std::string>{at("here/wave"), installed, built}));
    file("prefix/bin/share/quorvel/wave/3.wav");
    EXPECT_EQ(findPlaces(facts()).clipFolder, built + "/");
    fs::remove_all(root / "prefix" / "bin" / "share");

    // An empty own folder, and an installed folder without clips, are no packs.
    folder("here/wave");
    file("prefix/share/quorvel/wave/voice.txt");
    EXPECT_EQ(findPlaces(facts()).clipFolder, "");

    // The installed pack, found from the program's folder.
    file("prefix/share/quorvel/wave/FTX.WAV");
    EXPECT_EQ(findPlaces(facts()).clipFolder, installed + "/");

    // An own pack (in any letter case) comes first and is played as "wave\".
    fs::remove_all(root / "here" / "wave");
    file("here/Wave/3.wav");
    places = findPlaces(facts());
    EXPECT_EQ(places.clipFolder, kOwnClipFolder);
    EXPECT_EQ(places.packLooked, (std::vector<std::string>{at("here/wave")}));

    // A copy of the install tree in another prefix finds its own pack.
    fs::copy(root / "prefix", root / "copy", fs::copy_options::recursive);
    fs::remove_all(root / "here" / "Wave");
    PlaceFacts moved = facts();
    moved.executableFolder = at("copy/bin");
    EXPECT_EQ(findPlaces(moved).clipFolder, at("copy/share/quorvel/wave") + "/");
}

TEST(JoinFolders, ListsAsASentence) {
    EXPECT_EQ(joinFolders({"/a"}), "/a");
    EXPECT_EQ(joinFolders({"/a", "/b"}), "/a and /b");
    EXPECT_EQ(joinFolders({"/a", "/b", "/c"}), "/a, /b and /c");
}

TEST(CommandLineOptions, DirAndVersion) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* dir;
        bool version;
    };
    // clang-format off
    const Case cases[] = {
        {{"--dir", "/radio"},                    true,  "/radio", false},
        {{"--dir=radio", "--rig-server", "4532"}, true,  "radio",  false},
        {{"--version"},                          true,  "",       true},
        {{"--dir"},                              false, "",       false},
        {{"--dir="},                             false, "",       false},
        {{"--dir", "a", "--dir", "b"},           false, "",       false},
        {{"--directory", "a"},                   false, "",       false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandLine line = parseCommandLine(c.args);
        EXPECT_EQ(line.ok, c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(line.dir, c.dir);
        EXPECT_EQ(line.version, c.version);
    }
    EXPECT_EQ(versionLine(), std::string("quorvel ") + kQuorvelVersion + "\n");
    const std::string usage = usageText();
    for (const char* option :
         {"--dir", "--rig-server", "--version", "--help", "XDG_CONFIG_HOME", "share/quorvel/wave"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace quorvel::test
