// Line files over C stdio, with an atomic replace for files that must survive a crash or
// a full disk (see LineFile.h).
#include "core/LineFile.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace quorvel {

namespace {
bool fullDisk = false;
constexpr std::size_t kMaxLine = 255;
}  // namespace

void simulateFullDisk(bool on) { fullDisk = on; }

LineFile::~LineFile() {
    if (file_) std::fclose(file_);
}

bool openFile(LineFile& handle, const std::string& name, std::string_view mode) {
    closeFile(handle);
    const char* how = nullptr;
    if (mode == "R" || mode == "r") how = "rb";
    else if (mode == "W" || mode == "w") how = "wb";
    else if (mode == "A" || mode == "a") how = "ab";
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
    bool ok = handle.writesOk_ && std::fflush(handle.file_) == 0 &&
              ::fsync(::fileno(handle.file_)) == 0;
    ok = closeFile(handle) && ok;
    if (ok && std::rename(tempName.c_str(), finalName.c_str()) == 0) return true;
    std::remove(tempName.c_str());
    return false;
}

void deleteFile(const std::string& name) { std::remove(name.c_str()); }

}  // namespace quorvel
