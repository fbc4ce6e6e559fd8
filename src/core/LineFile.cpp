// Line files over C stdio, with an atomic replace for files that must survive a crash or
// a full disk (see LineFile.h).
#include "core/LineFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

namespace quorvel {

namespace {
bool fullDisk = false;
bool syncToDisk = true;
constexpr std::size_t kMaxLine = 255;
constexpr int kMostLinks = 40;

bool syncFile(std::FILE* file) {
    return !syncToDisk || ::fsync(::fileno(file)) == 0;
}

// The file a name leads to: symbolic links are followed (a relative link from the
// link's own folder), also when the last one leads to no file yet. Empty text when the
// links go round in a circle.
std::string followLinks(const std::string& name) {
    std::string path = name;
    for (int hops = 0; hops < kMostLinks; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size() - 1);
        if (n <= 0) return path;
        std::string link(buffer.data(), static_cast<std::size_t>(n));
        const std::size_t slash = path.rfind('/');
        if (link[0] != '/' && slash != std::string::npos) link = path.substr(0, slash + 1) + link;
        path = link;
    }
    return "";
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Write permission read from the permission bits as well as asked of the system, so that
// a file or folder made read-only counts as such for every user, the superuser included.
bool mayWrite(const std::string& path, const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// Whole contents of a file; false when it cannot be read.
bool readWhole(const std::string& path, std::string& contents) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    contents.clear();
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) contents.append(buffer, n);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

// Writes the contents into the existing file itself (same inode, owner and group), cuts
// off what is left of the old contents and waits for the disk.
bool overwriteInPlace(const std::string& path, const std::string& contents) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = !fullDisk;
    std::size_t done = 0;
    while (ok && done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ok && ::ftruncate(fd, static_cast<off_t>(contents.size())) == 0;
    ok = ok && (!syncToDisk || ::fsync(fd) == 0);
    return ::close(fd) == 0 && ok;
}

// Copies the side file over the file and removes it once the copy is on disk; the side
// file stays when the copy failed, so that the next start can finish it.
bool copySideFileOver(const std::string& side, const std::string& target) {
    std::string contents;
    if (!readWhole(side, contents) || !overwriteInPlace(target, contents)) return false;
    return std::remove(side.c_str()) == 0;
}

// Whether a new file (open as fd) has the old file's owner and group, after giving it
// them where this process may.
bool takesOwnerAndGroup(int fd, const struct stat& old) {
    if (::geteuid() == 0) (void)::fchown(fd, old.st_uid, old.st_gid);
    struct stat made {};
    if (::fstat(fd, &made) != 0) return false;
    // A member of the old group may give the file that group.
    if (made.st_gid != old.st_gid) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    if (::fstat(fd, &made) != 0) return false;
    return made.st_uid == old.st_uid && made.st_gid == old.st_gid;
}

bool attach(int fd, std::FILE*& file) {
    file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        return false;
    }
    return true;
}
}  // namespace

void simulateFullDisk(bool on) {
    fullDisk = on;
}
void syncSavesToDisk(bool on) {
    syncToDisk = on;
}

LineFile::~LineFile() {
    if (file_) std::fclose(file_);
}

bool openFile(LineFile& handle, const std::string& name, std::string_view mode) {
    closeFile(handle);
    const char* how = nullptr;
    if (mode == "R" || mode == "r")
        how = "rb";
    else if (mode == "W" || mode == "w")
        how = "wb";
    else if (mode == "A" || mode == "a")
        how = "ab";
    if (!how) return false;
    std::FILE* f = std::fopen(name.c_str(), how);
    if (!f) return false;
    handle.file_ = f;
    handle.name_ = name;
    handle.writesOk_ = !(fullDisk && how[0] != 'r');
    return true;
}

std::string readLine(LineFile& handle) {
    std::string line;
    if (!handle.file_) return line;
    int c;
    while ((c = std::fgetc(handle.file_)) != EOF) {
        if (c == '\n') break;
        if (c == '\r') {
            int next = std::fgetc(handle.file_);
            if (next != '\n' && next != EOF) std::ungetc(next, handle.file_);
            break;
        }
        if (line.size() < kMaxLine) line.push_back(static_cast<char>(c));
    }
    return line;
}

void writeLine(LineFile& handle, std::string_view text) {
    if (!handle.file_) return;
    if (!handle.writesOk_) return;
    bool ok = std::fwrite(text.data(), 1, text.size(), handle.file_) == text.size() &&
              std::fwrite("\r\n", 1, 2, handle.file_) == 2;
    if (!ok) handle.writesOk_ = false;
}

void flushFile(LineFile& handle) {
    if (handle.file_ && std::fflush(handle.file_) != 0) handle.writesOk_ = false;
}

bool closeFile(LineFile& handle) {
    if (!handle.file_) return true;
    bool ok = handle.writesOk_;
    if (std::fclose(handle.file_) != 0) ok = false;
    handle.file_ = nullptr;
    handle.name_.clear();
    handle.writesOk_ = true;
    return ok;
}

bool closeAndReplace(LineFile& handle, const std::string& finalName) {
    if (!handle.file_) return false;
    std::string tempName = handle.name_;
    bool ok = handle.writesOk_ && std::fflush(handle.file_) == 0 && syncFile(handle.file_);
    ok = closeFile(handle) && ok;
    if (ok && std::rename(tempName.c_str(), finalName.c_str()) == 0) return true;
    std::remove(tempName.c_str());
    return false;
}

bool isWriteProtected(const std::string& name) {
    const std::string target = followLinks(name);
    struct stat st {};
    if (target.empty() || ::stat(target.c_str(), &st) != 0) return false;
    return !mayWrite(target, st);
}

std::string openReplacement(LineFile& handle, const std::string& name) {
    closeFile(handle);
    const std::string target = followLinks(name);
    if (target.empty()) return "its symbolic links go round in a circle";
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    // The reasons name the file a link leads to, and "the file" otherwise.
    const std::string shown = target == name ? "the file" : target;
    if (exists && !S_ISREG(st.st_mode)) return shown + " is not a plain file";
    if (exists && !mayWrite(target, st)) return shown + " is write-protected";

    const std::string folder = folderOf(target);
    const std::string shownFolder = folder == "." ? "the folder" : folder;
    struct stat folderStat {};
    const bool folderTakesFiles =
        ::stat(folder.c_str(), &folderStat) == 0 && mayWrite(folder, folderStat);
    std::FILE* file = nullptr;
    if (folderTakesFiles) {
        const std::string temp = target + ".tmp";
        const mode_t bits = exists ? (st.st_mode & 07777) : 0666;
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, bits);
        if (fd >= 0) {
            // The new file takes the old one's permission bits (and owner and group, where
            // this process may give them) whatever the file-creation mask. Where it
            // cannot, or other names lead to the same file, the contents are copied back.
            handle.copyBack_ = false;
            if (exists) {
                handle.copyBack_ = !takesOwnerAndGroup(fd, st) || st.st_nlink > 1;
                (void)::fchmod(fd, st.st_mode & 07777);
            }
            if (!attach(fd, file)) {
                std::remove(temp.c_str());
                return "no file could be opened in " + shownFolder;
            }
            handle.name_ = temp;
            handle.inPlace_ = false;
        } else if (!exists || (errno != EACCES && errno != EPERM && errno != EROFS)) {
            return temp + ": " + std::strerror(errno);
        }
    }
    if (!file) {
        if (!exists) return shownFolder + " takes no new file";
        // The folder takes no new file, but the file may be written: the contents go
        // into it directly, and what is left of the old contents is cut off at the end.
        const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return shown + ": " + std::strerror(errno);
        if (!attach(fd, file)) return shown + " could not be opened";
        handle.name_ = target;
        handle.inPlace_ = true;
    }
    handle.file_ = file;
    handle.target_ = target;
    handle.writesOk_ = !fullDisk;
    return "";
}

bool commitReplacement(LineFile& handle) {
    if (!handle.file_) return false;
    const std::string written = handle.name_;
    const std::string target = handle.target_;
    const bool inPlace = handle.inPlace_;
    bool ok = handle.writesOk_ && std::fflush(handle.file_) == 0;
    if (inPlace && ok) {
        const long end = std::ftell(handle.file_);
        ok = end >= 0 && ::ftruncate(::fileno(handle.file_), end) == 0;
    }
    ok = ok && syncFile(handle.file_);
    ok = closeFile(handle) && ok;
    const bool copyBack = handle.copyBack_;
    handle.target_.clear();
    handle.inPlace_ = false;
    handle.copyBack_ = false;
    if (inPlace) return ok;
    if (ok && copyBack) {
        // The renamed side file is complete: from here on a crash is finished at the next
        // start.
        const std::string side = sideFileOf(target);
        if (std::rename(written.c_str(), side.c_str()) == 0) return copySideFileOver(side, target);
    }
    if (ok && !copyBack && std::rename(written.c_str(), target.c_str()) == 0) return true;
    std::remove(written.c_str());
    return false;
}

std::string sideFileOf(const std::string& name) {
    return name + ".new";
}

bool finishInterruptedSave(const std::string& name) {
    const std::string target = followLinks(name);
    if (target.empty()) return false;
    const std::string side = sideFileOf(target);
    struct stat st {};
    if (::stat(side.c_str(), &st) != 0) return false;
    // Without the file (removed since), the side file takes its place.
    if (::stat(target.c_str(), &st) != 0) return std::rename(side.c_str(), target.c_str()) == 0;
    return copySideFileOver(side, target);
}

void deleteFile(const std::string& name) {
    std::remove(name.c_str());
}

}  // namespace quorvel
