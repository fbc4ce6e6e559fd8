// The memory file: defaults when it is missing, the round trip under every accepted
// header, the current band in the header, files of another version kept aside, short
// files, and a save that never leaves a half-written file.
#include <gtest/gtest.h>

#include <filesystem>

#include "memory/MemoryFile.h"
#include "support/BandFixtures.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

std::vector<std::string> crlfLines(const std::string& contents) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < contents.size()) {
        std::size_t end = contents.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(contents.substr(start) + "<no line end>");
            break;
        }
        lines.push_back(contents.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string fileOf(const std::string& header, const std::vector<std::string>& body) {
    std::string out = header + "\r\n";
    for (const auto& line : body) out += line + "\r\n";
    return out;
}

std::vector<std::string> startBody() {
    std::vector<std::string> body;
    for (std::size_t band = 1; band <= 14; ++band) body.push_back(kStartBandRecords[band]);
    for (int i = 0; i < 100; ++i) body.push_back("9");
    return body;
}

class MemoryFileTest : public ::testing::Test {
protected:
    void SetUp() override { setStartState(app); }
    void TearDown() override { simulateFullDisk(false); }

    TempWorkingDir dir;
    TestApp t;
    App& app = t.app;
};

TEST_F(MemoryFileTest, MissingFileIsCreatedFromTheDefaults) {
    dir.write("memory.dat", "older file\r\n");
    loadMemoryFile(app);

    EXPECT_FALSE(dir.exists("memory.dat"));
    const auto lines = crlfLines(dir.read("savmem.dat"));
    ASSERT_EQ(lines.size(), 115u);
    EXPECT_EQ(lines[0], "QUORVEL v3.5b 3.6a 40");
    for (std::size_t band = 1; band <= 14; ++band) EXPECT_EQ(lines[band], kStartBandRecords[band]);
    for (std::size_t i = 15; i < 115; ++i) EXPECT_EQ(lines[i], "9") << i;
    EXPECT_EQ(dir.read("memory.txt"), "Memory Bank Information\r\n  \r\nEmpty\r\n");
    EXPECT_EQ(app.bandIndex, 4);
    EXPECT_FALSE(dir.exists("savmem.dat.tmp"));
}

TEST_F(MemoryFileTest, RoundTripUnderEveryAcceptedHeader) {
    for (const char* version : {"QUORVEL v1.0a", "QUORVEL v3.5a", "QUORVEL v3.5b"}) {
        std::vector<std::string> body = startBody();
        body[11] =
            "55A145500000B-00000600"
            "0121";  // band 12, repeater
        body[5] =
            "12A014074000B014080000"
            "9991";  // band 6, split
        body[14 + 37] =
            "0206A014074000B014074000"
            "0121";  // bank 3 slot 7
        body[14 + 0] =
            "5512A145500000B-00000600"
            "9990";  // bank 0 slot 0
        dir.write("savmem.dat", fileOf(std::string(version) + " 3.1x <1", body));

        setStartState(app);
        app.noiseReductionOn = 0;
        loadMemoryFile(app);
        EXPECT_EQ(app.bandIndex, 12) << version;
        EXPECT_EQ(app.noiseReductionOn, 1) << version;
        EXPECT_EQ(app.bandTable[12], body[11]) << version;
        EXPECT_EQ(app.bandTable[6], body[5]) << version;
        EXPECT_EQ(app.channelTable[37], body[14 + 37]) << version;
        EXPECT_EQ(app.channelTable[0], body[14]) << version;
        EXPECT_EQ(app.channelTable[99], "9") << version;

        saveMemoryFile(app);
        const auto lines = crlfLines(dir.read("savmem.dat"));
        ASSERT_EQ(lines.size(), 115u) << version;
        EXPECT_EQ(lines[0], "QUORVEL v3.5b 3.6a <1")
            << "the writer always writes the current header";
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), body) << version;
    }
}

TEST_F(MemoryFileTest, SaveThenLoadRestoresBandAndNoiseReduction) {
    for (int band = 1; band <= 14; ++band) {
        for (int nr : {0, 1}) {
            setStartState(app);
            app.bandIndex = band;
            app.noiseReductionOn = nr;
            app.channelTable[band] =
                "0206A014074000B014074000"
                "999" +
                std::to_string(nr);
            saveMemoryFile(app);

            setStartState(app);
            app.noiseReductionOn = 1 - nr;
            loadMemoryFile(app);
            EXPECT_EQ(app.bandIndex, band);
            EXPECT_EQ(app.noiseReductionOn, nr);
            EXPECT_EQ(app.channelTable[band],
                      "0206A014074000B014074000"
                      "999" +
                          std::to_string(nr));
        }
    }
}

TEST_F(MemoryFileTest, HeaderBandAndNoiseReductionCharacters) {
    struct Case {
        const char* header;
        int band, nr;
    };
    const Case cases[] = {
        {"QUORVEL v3.5b 3.6a 11", 1, 1},
        {"QUORVEL v3.5b 3.6a 92", 9, 0},
        {"QUORVEL v3.5b 3.6a :0", 10, 0},
        {"QUORVEL v3.5b 3.6a >1", 14, 1},
        {"QUORVEL v3.5b 3.6a", 0, 0},  // band not saved: the start-up takes its default
        {"QUORVEL v3.5b 3.6a 0", 0, 0},
        {"QUORVEL v3.5b 3.6a ?1", 0, 1},
        {"QUORVEL v3.5b 3.6a z1", 0, 1},
        {"QUORVEL v3.5b 3.6a \x01"
         "1",
         0, 1},
    };
    for (const auto& c : cases) {
        dir.write("savmem.dat", fileOf(c.header, startBody()));
        setStartState(app);
        app.noiseReductionOn = 1 - c.nr;
        loadMemoryFile(app);
        EXPECT_EQ(app.bandIndex, c.band) << c.header;
        EXPECT_EQ(app.noiseReductionOn, c.nr) << c.header;
    }
}

TEST_F(MemoryFileTest, FileOfAnotherVersionIsKeptAside) {
    const std::string foreign =
        fileOf("QUORVEL v4.0a 4.0a 61", {"some other layout", "0206A014074000B0140740009991"});
    dir.write("savmem.dat.bad", "an older rejected file\r\n");
    dir.write("savmem.dat", foreign);
    app.channelTable[5] =
        "0206A014074000B014074000"
        "9991";  // nothing loaded yet may be lost either
    app.bandIndex = 4;

    loadMemoryFile(app);
    EXPECT_EQ(dir.read("savmem.dat.bad"), foreign);
    const auto lines = crlfLines(dir.read("savmem.dat"));
    ASSERT_EQ(lines.size(), 115u);
    EXPECT_EQ(lines[0], "QUORVEL v3.5b 3.6a 40");
    EXPECT_EQ(app.bandTable[6], kStartBandRecords[6]);
    EXPECT_EQ(app.bandIndex, 4);

    for (const char* header : {"", "quorvel v3.5b 3.6a 40", "QUORVEL v3.5", " QUORVEL v3.5b"}) {
        dir.write("savmem.dat", fileOf(header, startBody()));
        loadMemoryFile(app);
        EXPECT_EQ(dir.read("savmem.dat.bad"), fileOf(header, startBody())) << '"' << header << '"';
        EXPECT_EQ(crlfLines(dir.read("savmem.dat"))[0], "QUORVEL v3.5b 3.6a 40")
            << '"' << header << '"';
    }
}

TEST_F(MemoryFileTest, ShortFileKeepsStartRecordsAndEmptySlots) {
    std::vector<std::string> body = startBody();
    body[0] = "01A001840000B0018400009990";
    body[1] = "01A003700000B0037000009990";
    body.resize(2);
    dir.write("savmem.dat", fileOf("QUORVEL v3.5b 3.6a 21", body));
    for (Text& channel : app.channelTable)
        channel = "";  // whatever was there, a missing line is empty

    loadMemoryFile(app);
    EXPECT_EQ(app.bandIndex, 2);
    EXPECT_EQ(app.bandTable[1], body[0]);
    EXPECT_EQ(app.bandTable[2], body[1]);
    for (std::size_t band = 3; band <= 14; ++band)
        EXPECT_EQ(app.bandTable[band], kStartBandRecords[band]) << band;
    for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(app.channelTable[i], "9") << i;

    std::vector<std::string> full = startBody();
    full[14 + 3] = "";  // an empty line in the middle is an empty slot too
    full[14 + 4] =
        "0206A014074000B014074000"
        "9991";
    full[2] = "";  // and a band line that is empty keeps the band's start record
    dir.write("savmem.dat", fileOf("QUORVEL v3.5b 3.6a 41", full));
    loadMemoryFile(app);
    EXPECT_EQ(app.channelTable[3], "9");
    EXPECT_EQ(app.channelTable[4], full[14 + 4]);
    EXPECT_EQ(app.bandTable[3], kStartBandRecords[3]);
}

TEST_F(MemoryFileTest, BandLineLoadsAsTheRecallReadsIt) {
    struct Case {
        const char* line;
        const char* loaded;  // nullptr: the band keeps its start record
    };
    const Case cases[] = {
        // Kind 0 with the shift left in columns 14-22 after the repeater went off.
        {"05A145612500B-000006009990", "05A145612500B-000006009990"},
        // A shift sign the configuration allowed besides "+" and "-".
        {"55A145500000BD000006000120", "55A145500000BD000006000120"},
        {"55A145500000B*000006000120", "55A145500000B*000006000120"},
        // A sign on a split record: that column is not read for the band.
        {"12A014074000B+140740009991", "12A014074000B+140740009991"},
        // Repeater record cut after "B" on a band without an offset: tone and preamp follow.
        {"55A010120000B"
         "0121",
         "55A010120000B010120000"
         "0121"},
        {"55A010120000B"
         "1",
         "55A010120000B010120000"
         "9991"},  // tone entry just opened
        // A short tone code ("12", as saved while the tone was "12") is its number.
        {"55A010120000B"
         "12"
         "0",
         "55A010120000B010120000"
         "0120"},
        // No tone column at all: no tone.
        {"05A145500000B145500000"
         "0",
         "05A145500000B145500000"
         "9990"},
        {"05A145500000B145500000"
         "1"
         "2",
         "05A145500000B145500000"
         "0012"},
        {"05A145500000B145500000"
         "12"
         "0",
         "05A145500000B145500000"
         "0120"},
        // Tone and preamp columns that are no tone and no preamp are read as none and off.
        {"02A014074000B014074000"
         "9993",
         "02A014074000B014074000"
         "9990"},
        {"05A145500000B145500000"
         "1 20",
         "05A145500000B145500000"
         "9990"},
        // A longer line: the tone where it belongs, the preamp from the last character.
        {"02A014074000B014074000"
         "01213",
         "02A014074000B014074000"
         "0120"},
        {"02A014074000B014074000"
         "012xx1",
         "02A014074000B014074000"
         "0121"},
        // Nothing a recall could use.
        {"", nullptr},
        {"05A145500000", nullptr},
        {"05A145500000B", nullptr},
        {"92A014074000B014074000"
         "9991",
         nullptr},  // unknown kind
        {"08A014074000B014074000"
         "9991",
         nullptr},  // unknown mode
        {"02X014074000B014074000"
         "9991",
         nullptr},
        {"02A01407400xB014074000"
         "9991",
         nullptr},
        {"02A 14074000B014074000"
         "9991",
         nullptr},
    };
    for (const auto& c : cases) {
        std::vector<std::string> body = startBody();
        body[11] = c.line;
        dir.write("savmem.dat", fileOf("QUORVEL v3.5b 3.6a <1", body));
        setStartState(app);
        loadMemoryFile(app);
        EXPECT_EQ(app.bandTable[12], c.loaded ? c.loaded : kStartBandRecords[12])
            << '"' << c.line << '"';
        EXPECT_EQ(app.bandIndex, 12);

        // What was loaded is what the next save writes, and it loads back unchanged.
        saveMemoryFile(app);
        const std::string saved = dir.read("savmem.dat");
        setStartState(app);
        loadMemoryFile(app);
        saveMemoryFile(app);
        EXPECT_EQ(dir.read("savmem.dat"), saved) << '"' << c.line << '"';
    }
}

TEST_F(MemoryFileTest, SaveNeverLeavesAHalfWrittenFile) {
    saveMemoryFile(app);
    const std::string before = dir.read("savmem.dat");
    const std::string reportBefore = dir.read("memory.txt");

    app.channelTable[0] =
        "0206A014074000B014074000"
        "9991";
    simulateFullDisk(true);
    saveMemoryFile(app);
    simulateFullDisk(false);

    EXPECT_EQ(dir.read("savmem.dat"), before);
    EXPECT_EQ(dir.read("memory.txt"), reportBefore);
    EXPECT_FALSE(dir.exists("savmem.dat.tmp"));
    EXPECT_FALSE(dir.exists("memory.txt.tmp"));

    saveMemoryFile(app);
    EXPECT_EQ(crlfLines(dir.read("savmem.dat"))[15],
              "0206A014074000B014074000"
              "9991");
}

TEST_F(MemoryFileTest, ForeignFileThatCannotBeKeptAsideIsNotOverwritten) {
    // Here the place of the kept copy is taken by a folder with something in it.
    const std::string foreign = fileOf("OTHER", {"x"});
    dir.write("savmem.dat", foreign);
    std::filesystem::create_directory(dir.path() / "savmem.dat.bad");
    dir.write("savmem.dat.bad/keep", "k");

    loadMemoryFile(app);
    EXPECT_EQ(dir.read("savmem.dat"), foreign);
    EXPECT_EQ(app.bandTable[4], kStartBandRecords[4]);
    EXPECT_EQ(app.bandIndex, 4);
    EXPECT_FALSE(app.memoryFileHandle.isOpen());
}

}  // namespace
}  // namespace quorvel::test
