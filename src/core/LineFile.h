// Line files: the configuration file, the debug log, the memory file and the memory list
// are all read and written one text line at a time through these operations.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace quorvel {

// A file handle field of the state record. Empty while no file is open; every operation
// on an empty handle does nothing.
class LineFile {
public:
    LineFile() = default;
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;
    ~LineFile();

    bool isOpen() const { return file_ != nullptr; }
    // True while every write since the file was opened reached the file system.
    bool writesOk() const { return writesOk_; }

private:
    friend bool openFile(LineFile&, const std::string&, std::string_view);
    friend std::string readLine(LineFile&);
    friend void writeLine(LineFile&, std::string_view);
    friend void flushFile(LineFile&);
    friend bool closeFile(LineFile&);
    friend bool closeAndReplace(LineFile&, const std::string&);
    friend std::string openReplacement(LineFile&, const std::string&);
    friend bool commitReplacement(LineFile&);
    std::FILE* file_ = nullptr;
    std::string name_;
    bool writesOk_ = true;
    // Set by openReplacement: the file that commitReplacement puts the contents in, and
    // whether they are being written straight into it.
    std::string target_;
    bool inPlace_ = false;
    // The file has other hard links, or a new file would not have its owner and group:
    // the contents are copied into it through a side file instead of renamed over it.
    bool copyBack_ = false;
};

// Mode "R" reads an existing file, "W" creates or empties, "A" appends (lower case too).
// Returns false, with the handle left empty, when the file cannot be opened.
bool openFile(LineFile& handle, const std::string& name, std::string_view mode);

// The next line without its ending (CR LF, LF or a lone CR). At the end of the file, or
// on an empty handle, empty text. A line longer than 255 characters is cut to its first
// 255 and the rest of that line is skipped.
std::string readLine(LineFile& handle);

// The text followed by CR LF.
void writeLine(LineFile& handle, std::string_view text);

// Hands what was written so far to the file system (the debug log is written as it
// happens).
void flushFile(LineFile& handle);

// Closes the file and empties the handle. Returns true when every write and the close
// itself succeeded (always true for an empty handle).
bool closeFile(LineFile& handle);

// For files that must never be left half-written: the handle was opened with "W" on a
// temporary name in the same folder. Flushes it to disk and renames it over finalName
// when every write succeeded; otherwise removes the temporary file and leaves finalName
// untouched. Returns true when finalName now holds the new contents.
bool closeAndReplace(LineFile& handle, const std::string& finalName);

// Saving a file whole without changing what it is. `name` may be a symbolic link: the
// file it leads to is the one written, and the link stays. The contents go to a temporary
// file beside that file, which takes its permission bits and replaces it at
// commitReplacement, so a crash or a full disk leaves the old contents. A file with other
// hard links, or one whose owner and group a new file could not be given, keeps its
// identity: the flushed temporary file becomes the side file (`sideFileOf`), its contents
// are copied over the file and flushed, and the side file is removed; a save cut short
// after the side file was made is finished by finishInterruptedSave. A folder that takes
// no new file, while the file itself may be written, gets the contents written into the
// file in place. A write-protected file is not touched.
// Returns empty text when the handle is open for writing; otherwise why nothing will be
// written (the handle stays empty, the file as it was).
std::string openReplacement(LineFile& handle, const std::string& name);

// Ends a save begun with openReplacement: flushes to disk and puts the contents in place
// when every write succeeded. Returns true when the file now holds the new contents.
bool commitReplacement(LineFile& handle);

// The side file of a save that copies its contents over the file `name` leads to: its
// complete new contents, present only between the copy's start and its end.
std::string sideFileOf(const std::string& name);

// A save cut short after its side file was complete (a crash, a power cut) is finished:
// the side file's contents are copied over the file and the side file is removed.
// Returns true when there was one to finish and it was finished.
bool finishInterruptedSave(const std::string& name);

// True when the file `name` leads to exists and is write-protected: no write permission
// bit is set, or this process may not write it.
bool isWriteProtected(const std::string& name);

// Removes the file; a missing file is no error.
void deleteFile(const std::string& name);

// Test hook: when set, every write to a file opened after it fails as on a full disk.
void simulateFullDisk(bool on);

// Test hook: when cleared, saves skip the wait for the disk (fsync); what a save writes
// and where is unchanged. Set by default.
void syncSavesToDisk(bool on);

}  // namespace quorvel
