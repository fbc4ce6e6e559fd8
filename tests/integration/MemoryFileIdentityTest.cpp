// Saving the memory file keeps what the file is: a symbolic link stays a link and its
// target is written, the permission bits stay, a write-protected file is left alone (the
// debug log says why), and a folder that takes no new file gets the file written in place.
// Read-only is decided from the permission bits, so these cases hold for the superuser too.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "link/DebugLog.h"
#include "memory/MemoryFile.h"
#include "support/BandFixtures.h"
#include "support/TestApp.h"

namespace quorvel::test {
namespace {

namespace fs = std::filesystem;

const std::string kChannel =
    "0206A014074000B014074000"
    "9991";

class MemoryFileIdentityTest : public ::testing::Test {
protected:
    void SetUp() override {
        setStartState(app);
        app.debugLog = 1;
        openDebugLog(app);
    }
    void TearDown() override {
        simulateFullDisk(false);
        // Let the temporary folder be removed whatever a test left read-only.
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(dir.path(), ec)) {
            if (entry.is_directory(ec) && !entry.is_symlink(ec))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
    }

    // The saved file's line of channel 0 (line 16).
    static std::string channelLine(const std::string& contents) {
        std::size_t at = 0;
        for (int line = 1; line < 16 && at != std::string::npos; ++line)
            at = contents.find("\r\n", at) + 2;
        return contents.substr(at, contents.find("\r\n", at) - at);
    }
    std::string debugLog() {
        closeFile(app.debugLogFile);
        const std::string log = dir.read("debug.dat");
        openFile(app.debugLogFile, "debug.dat", "A");
        return log;
    }
    static unsigned modeBits(const fs::path& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 07777;
    }
    static ino_t inode(const fs::path& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_ino;
    }
    std::vector<std::string> leftovers(const fs::path& folder) const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".tmp") found.push_back(entry.path().filename());
        }
        return found;
    }

    TempWorkingDir dir;
    TestApp t;
    App& app = t.app;
};

TEST_F(MemoryFileIdentityTest, SymbolicLinkStaysAndItsTargetIsWritten) {
    for (const char* link : {"store/real.dat", "LINKED_ABSOLUTE", "chain"}) {
        SCOPED_TRACE(link);
        fs::create_directories(dir.path() / "store");
        saveMemoryFile(app);
        fs::rename(dir.path() / "savmem.dat", dir.path() / "store" / "real.dat");
        fs::permissions(dir.path() / "store" / "real.dat", fs::perms(0640),
                        fs::perm_options::replace);
        fs::remove(dir.path() / "savmem.dat");
        if (std::string(link) == "chain") {
            fs::create_symlink("store/real.dat", dir.path() / "middle");
            fs::create_symlink("middle", dir.path() / "savmem.dat");
        } else if (std::string(link) == "LINKED_ABSOLUTE") {
            fs::create_symlink(dir.path() / "store" / "real.dat", dir.path() / "savmem.dat");
        } else {
            fs::create_symlink(link, dir.path() / "savmem.dat");
        }

        app.channelTable[0] = kChannel;
        saveMemoryFile(app);
        EXPECT_TRUE(fs::is_symlink(dir.path() / "savmem.dat"));
        EXPECT_EQ(channelLine(dir.read("store/real.dat")), kChannel);
        EXPECT_EQ(modeBits(dir.path() / "store" / "real.dat"), 0640u);
        EXPECT_TRUE(leftovers(dir.path()).empty());
        EXPECT_TRUE(leftovers(dir.path() / "store").empty());

        // And the next start reads it back through the link.
        setStartState(app);
        loadMemoryFile(app);
        EXPECT_EQ(app.channelTable[0], kChannel);
        EXPECT_TRUE(fs::is_symlink(dir.path() / "savmem.dat"));
        fs::remove_all(dir.path() / "store");
        fs::remove(dir.path() / "middle");
        fs::remove(dir.path() / "savmem.dat");
    }
}

TEST_F(MemoryFileIdentityTest, LinkToAFileNotMadeYetIsFilledAtStart) {
    fs::create_directories(dir.path() / "store");
    fs::create_symlink("store/new.dat", dir.path() / "savmem.dat");
    loadMemoryFile(app);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "savmem.dat"));
    EXPECT_EQ(dir.read("store/new.dat").rfind("QUORVEL v3.5b 3.6a 40\r\n", 0), 0u);
}

TEST_F(MemoryFileIdentityTest, PermissionBitsAreKept) {
    for (unsigned bits : {0600u, 0640u, 0664u, 0200u}) {
        saveMemoryFile(app);
        fs::permissions(dir.path() / "savmem.dat", fs::perms(bits), fs::perm_options::replace);
        app.channelTable[0] = kChannel + std::to_string(bits);
        saveMemoryFile(app);
        EXPECT_EQ(modeBits(dir.path() / "savmem.dat"), bits);
        fs::permissions(dir.path() / "savmem.dat", fs::perms(0600), fs::perm_options::replace);
        EXPECT_EQ(channelLine(dir.read("savmem.dat")), kChannel + std::to_string(bits));
    }
}

TEST_F(MemoryFileIdentityTest, WriteProtectedFileIsLeftAndTheLogSaysWhy) {
    saveMemoryFile(app);
    const std::string before = dir.read("savmem.dat");
    fs::permissions(dir.path() / "savmem.dat", fs::perms(0444), fs::perm_options::replace);
    const ino_t was = inode(dir.path() / "savmem.dat");

    app.channelTable[0] = kChannel;
    saveMemoryFile(app);
    EXPECT_EQ(dir.read("savmem.dat"), before);
    EXPECT_EQ(inode(dir.path() / "savmem.dat"), was) << "the file was replaced";
    EXPECT_EQ(modeBits(dir.path() / "savmem.dat"), 0444u);
    EXPECT_TRUE(leftovers(dir.path()).empty());
    EXPECT_NE(debugLog().find("savmem.dat not saved: the file is write-protected\r\n"),
              std::string::npos)
        << debugLog();

    // A file of another program that is write-protected is neither set aside nor replaced.
    dir.write("foreign.dat", "OTHER PROGRAM\r\n");
    fs::permissions(dir.path() / "savmem.dat", fs::perms(0644), fs::perm_options::replace);
    fs::copy_file(dir.path() / "foreign.dat", dir.path() / "savmem.dat",
                  fs::copy_options::overwrite_existing);
    fs::permissions(dir.path() / "savmem.dat", fs::perms(0444), fs::perm_options::replace);
    loadMemoryFile(app);
    EXPECT_EQ(dir.read("savmem.dat"), "OTHER PROGRAM\r\n");
    EXPECT_FALSE(dir.exists("savmem.dat.bad"));
    EXPECT_NE(debugLog().find("savmem.dat not replaced: it is write-protected\r\n"),
              std::string::npos);
}

TEST_F(MemoryFileIdentityTest, FolderThatTakesNoNewFileGetsTheFileWrittenInPlace) {
    fs::create_directories(dir.path() / "store");
    saveMemoryFile(app);
    fs::rename(dir.path() / "savmem.dat", dir.path() / "store" / "real.dat");
    fs::create_symlink("store/real.dat", dir.path() / "savmem.dat");
    const ino_t was = inode(dir.path() / "store" / "real.dat");
    fs::permissions(dir.path() / "store", fs::perms(0555), fs::perm_options::replace);

    // Shorter and longer contents than before: nothing of the old file is left behind.
    for (const std::string& channel : {kChannel, std::string("9")}) {
        app.channelTable[0] = channel;
        app.channelTable[99] = channel == "9" ? "9" : kChannel;
        saveMemoryFile(app);
        const std::string saved = dir.read("store/real.dat");
        EXPECT_EQ(channelLine(saved), channel);
        setStartState(app);
        loadMemoryFile(app);
        EXPECT_EQ(app.channelTable[0], channel);
        EXPECT_EQ(app.channelTable[99], channel == "9" ? "9" : kChannel);
        EXPECT_EQ(inode(dir.path() / "store" / "real.dat"), was);
        EXPECT_TRUE(leftovers(dir.path() / "store").empty());
    }

    // A failing write in place changes nothing.
    const std::string before = dir.read("store/real.dat");
    app.channelTable[5] = kChannel;
    simulateFullDisk(true);
    saveMemoryFile(app);
    simulateFullDisk(false);
    EXPECT_EQ(dir.read("store/real.dat"), before);
    EXPECT_NE(debugLog().find("savmem.dat not saved: writing failed"), std::string::npos);

    // With no file there to write into, nothing is saved and the log says why.
    fs::permissions(dir.path() / "store", fs::perms(0755), fs::perm_options::replace);
    fs::remove(dir.path() / "store" / "real.dat");
    fs::permissions(dir.path() / "store", fs::perms(0555), fs::perm_options::replace);
    saveMemoryFile(app);
    EXPECT_FALSE(fs::exists(dir.path() / "store" / "real.dat"));
    EXPECT_NE(debugLog().find("savmem.dat not saved: store takes no new file"), std::string::npos)
        << debugLog();
}

// A file with a second hard link keeps being one file under both names: the new contents
// are copied into it, not renamed over one name, and no side file is left.
TEST_F(MemoryFileIdentityTest, HardLinkedFileIsRewrittenInPlace) {
    const std::pair<const char*, const char*> files[] = {{"savmem.dat", "A014074000"},
                                                         {"memory.txt", "A=14.074"}};
    for (const auto& [file, channel] : files) {
        SCOPED_TRACE(file);
        app.channelTable[0] = "9";
        saveMemoryFile(app);
        fs::remove(dir.path() / "other-name");
        fs::create_hard_link(dir.path() / file, dir.path() / "other-name");
        const ino_t before = inode(dir.path() / file);
        app.channelTable[0] = kChannel;
        saveMemoryFile(app);
        EXPECT_EQ(inode(dir.path() / file), before);
        EXPECT_EQ(dir.read("other-name"), dir.read(file));
        EXPECT_NE(dir.read(file).find(channel), std::string::npos);
        EXPECT_FALSE(fs::exists(dir.path() / (std::string(file) + ".new")));
        EXPECT_TRUE(leftovers(dir.path()).empty());
    }
}

// A save cut short after its side file was complete is finished at the next start: the
// file gets the side file's contents (in place, keeping its links) and the side file goes.
TEST_F(MemoryFileIdentityTest, SaveCutShortAfterTheSideFileIsFinishedAtStart) {
    saveMemoryFile(app);
    const std::string old = dir.read("savmem.dat");
    app.channelTable[0] = kChannel;
    saveMemoryFile(app);
    const std::string saved = dir.read("savmem.dat");
    const std::string list = dir.read("memory.txt");
    // As a crash leaves it: the old contents in the files, the new ones beside them.
    fs::rename(dir.path() / "savmem.dat", dir.path() / "savmem.dat.new");
    fs::rename(dir.path() / "memory.txt", dir.path() / "memory.txt.new");
    dir.write("savmem.dat", old);
    dir.write("memory.txt", "stale\r\n");
    fs::create_hard_link(dir.path() / "savmem.dat", dir.path() / "other-name");

    setStartState(app);
    loadMemoryFile(app);
    EXPECT_EQ(app.channelTable[0], kChannel);
    EXPECT_EQ(dir.read("savmem.dat"), saved);
    EXPECT_EQ(dir.read("other-name"), saved);
    EXPECT_EQ(dir.read("memory.txt"), list);
    EXPECT_FALSE(fs::exists(dir.path() / "savmem.dat.new"));
    EXPECT_FALSE(fs::exists(dir.path() / "memory.txt.new"));
}

// An ordinary user saving a file of another owner that the group shares: a new file would
// be the saver's, so the contents are copied in and owner and group stay. Needs the
// superuser to set the scene and to become an ordinary user.
TEST_F(MemoryFileIdentityTest, GroupSharedFileKeepsOwnerAndGroupForAnOrdinaryUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to change users";
    constexpr uid_t kOwner = 1, kSaver = 65534;
    constexpr gid_t kSharedGroup = 4321, kSaverGroup = 65534;
    saveMemoryFile(app);
    for (const char* file : {"savmem.dat", "memory.txt"}) {
        ASSERT_EQ(::chown((dir.path() / file).c_str(), kOwner, kSharedGroup), 0);
        fs::permissions(dir.path() / file, fs::perms(0664), fs::perm_options::replace);
    }
    fs::permissions(dir.path(), fs::perms(0777), fs::perm_options::replace);
    app.channelTable[0] = kChannel;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const gid_t groups[] = {kSharedGroup};
        const bool dropped =
            ::setgroups(1, groups) == 0 && ::setgid(kSaverGroup) == 0 && ::setuid(kSaver) == 0;
        if (!dropped) ::_exit(2);
        saveMemoryFile(app);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (const char* file : {"savmem.dat", "memory.txt"}) {
        SCOPED_TRACE(file);
        struct stat st {};
        ASSERT_EQ(::stat((dir.path() / file).c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, kOwner);
        EXPECT_EQ(st.st_gid, kSharedGroup);
        EXPECT_EQ(st.st_mode & 07777, 0664u);
        EXPECT_FALSE(fs::exists(dir.path() / (std::string(file) + ".new")));
    }
    EXPECT_NE(dir.read("savmem.dat").find("014074000"), std::string::npos);
    EXPECT_NE(dir.read("memory.txt").find("Slot 0"), std::string::npos);
}

}  // namespace
}  // namespace quorvel::test
