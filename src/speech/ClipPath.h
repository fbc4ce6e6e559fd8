// Turns a clip path as the program builds it ("wave\" + "3") into the file to play, so
// that voice packs made for case-insensitive file systems work unchanged.
#pragma once

#include <string>

namespace quorvel {

// The file a clip path names, or an empty string when there is none:
// - a backslash is a folder separator ("wave\3" is wave/3);
// - a last component without an extension gets ".wav" ("3" and "3.wav" are one file);
// - where no entry has the exact name, an entry whose name differs only in letter case is
//   taken, for the folders as for the file (the first such name in sorted order).
// Only a regular file (or a link to one) counts.
std::string resolveClipFile(const std::string& clipPath);

// The folder a clip folder path names ("wave\\" is the folder wave), its components
// matched exactly or else ignoring letter case as for the clips; empty when there is no
// such folder.
std::string resolveClipFolder(const std::string& folderPath);

}  // namespace quorvel
