// Line files: line endings, missing lines, long lines, and the replace that never leaves
// a file half-written.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/LineFile.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

// Reads count lines from the file. An open that fails gives an empty list, and lines read past the
// end come back as empty strings.
std::vector<std::string> readLines(const std::string& name, int count) {
    LineFile f;
    std::vector<std::string> lines;
    if (!openFile(f, name, "r")) return lines;
    for (int i = 0; i < count; ++i) lines.push_back(readLine(f));
    closeFile(f);
    return lines;
}

// CRLF, LF, CR and a mix each end one line, so a CRLF is never counted as two endings. The last
// two expected entries are reads past the end. The fourth text shows that a last line with no
// ending still reads.
TEST(LineFile, EveryLineEndingEndsALine) {
    TempWorkingDir dir;
    const std::vector<std::string> expected = {"one", "two", "", "four", "", ""};
    for (const char* contents : {"one\r\ntwo\r\n\r\nfour\r\n", "one\ntwo\n\nfour\n",
                                 "one\rtwo\r\rfour\r", "one\rtwo\n\r\nfour"}) {
        dir.write("f.txt", contents);
        EXPECT_EQ(readLines("f.txt", 6), expected) << contents;
    }
}

TEST(LineFile, MissingFileAndEmptyHandle) {
    TempWorkingDir dir;
    LineFile f;
    // Modes are accepted in upper case too, as "R" here and "W" below.
    EXPECT_FALSE(openFile(f, "absent.txt", "R"));
    EXPECT_FALSE(f.isOpen());
    // A handle left closed by the failed open reads as empty, ignores writes and still closes with
    // success.
    EXPECT_EQ(readLine(f), "");
    writeLine(f, "nothing");  // does nothing
    EXPECT_TRUE(closeFile(f));
    deleteFile("absent.txt");  // no error
}

// Each written line ends in CRLF, an empty line included. Mode "a" adds to the end, and "w"
// empties the file.
TEST(LineFile, WritesCrLfAndAppends) {
    TempWorkingDir dir;
    LineFile f;
    ASSERT_TRUE(openFile(f, "out.txt", "W"));
    writeLine(f, "first");
    writeLine(f, "");
    closeFile(f);
    ASSERT_TRUE(openFile(f, "out.txt", "a"));
    writeLine(f, "last");
    closeFile(f);
    EXPECT_EQ(dir.read("out.txt"), "first\r\n\r\nlast\r\n");
    ASSERT_TRUE(openFile(f, "out.txt", "w"));  // empties
    closeFile(f);
    EXPECT_EQ(dir.read("out.txt"), "");
}

// A 300-character line comes back cut to 255 characters and the rest of it is skipped, so the next
// read starts at "next".
TEST(LineFile, LongLineIsCutAndTheNextLineStillReads) {
    TempWorkingDir dir;
    dir.write("long.txt", std::string(300, 'a') + "\r\nnext\r\n");
    auto lines = readLines("long.txt", 2);
    EXPECT_EQ(lines[0], std::string(255, 'a'));
    EXPECT_EQ(lines[1], "next");
}

// While writes fail, closeAndReplace returns false, the target keeps its old contents and the
// temporary file is removed. Once writes work, the same steps replace the target and again leave
// no temporary file.
TEST(LineFile, ReplaceKeepsOldContentsWhenWritesFail) {
    TempWorkingDir dir;
    dir.write("keep.dat", "old\r\n");
    LineFile f;
    simulateFullDisk(true);
    ASSERT_TRUE(openFile(f, "keep.dat.tmp", "W"));
    writeLine(f, "new");
    EXPECT_FALSE(closeAndReplace(f, "keep.dat"));
    simulateFullDisk(false);
    EXPECT_EQ(dir.read("keep.dat"), "old\r\n");
    EXPECT_FALSE(dir.exists("keep.dat.tmp"));

    ASSERT_TRUE(openFile(f, "keep.dat.tmp", "W"));
    writeLine(f, "new");
    EXPECT_TRUE(closeAndReplace(f, "keep.dat"));
    EXPECT_EQ(dir.read("keep.dat"), "new\r\n");
    EXPECT_FALSE(dir.exists("keep.dat.tmp"));
}

// openReplacement returns a reason in words, or an empty string once the replacement is open. A
// target whose links loop (a to b to a) or that is a directory is refused with the handle left
// closed, and a commit on such a handle fails.
TEST(LineFile, ReplacementThatCannotBeMadeSaysWhyAndWritesNothing) {
    TempWorkingDir dir;
    std::filesystem::create_symlink("b.dat", dir.path() / "a.dat");
    std::filesystem::create_symlink("a.dat", dir.path() / "b.dat");
    std::filesystem::create_directory(dir.path() / "folder.dat");
    LineFile f;
    EXPECT_EQ(openReplacement(f, "a.dat"), "its symbolic links go round in a circle");
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(openReplacement(f, "folder.dat"), "the file is not a plain file");
    EXPECT_FALSE(f.isOpen());
    writeLine(f, "nothing");
    EXPECT_FALSE(commitReplacement(f));

    EXPECT_EQ(openReplacement(f, "new.dat"), "");
    writeLine(f, "new");
    EXPECT_TRUE(commitReplacement(f));
    EXPECT_EQ(dir.read("new.dat"), "new\r\n");
    EXPECT_FALSE(dir.exists("new.dat.tmp"));
}

}  // namespace
}  // namespace quorvel::test
