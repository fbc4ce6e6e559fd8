// Where the program's files are: the working folder (quorvel.cfg, the COMn links to the
// serial ports, savmem.dat, memory.txt, debug.dat, an own voice pack) and the voice pack.
#pragma once

#include <string>
#include <vector>

#include "core/ClipPlayer.h"

namespace quorvel {

constexpr const char* kConfigFileName = "quorvel.cfg";

// What the folder rules start from. Nothing here is read from the process itself, so the
// rules can be tried on any folders.
struct PlaceFacts {
    std::string currentFolder;     // absolute
    std::string dirOption;         // --dir; empty when not given
    std::string xdgConfigHome;     // $XDG_CONFIG_HOME; empty when not set
    std::string home;              // $HOME; empty when not set
    std::string executableFolder;  // the running program's folder; empty when unknown
};

struct Places {
    std::string workingFolder;              // absolute
    std::vector<std::string> configLooked;  // folders looked in for quorvel.cfg, in order
    bool configFound = false;
    // The clip folder the clips are played from: kOwnClipFolder for the working folder's
    // own pack, otherwise the installed pack's folder ending in "/"; empty when no pack
    // was found.
    std::string clipFolder;
    std::vector<std::string> packLooked;  // folders looked in for a voice pack, in order
};

// The working folder: the one --dir names; otherwise the current folder when it holds
// quorvel.cfg; otherwise $XDG_CONFIG_HOME/quorvel, or ~/.config/quorvel when that is not
// set (or not absolute). The voice pack: the working folder's wave/ when it holds clips,
// otherwise the installed pack found from the program's folder.
Places findPlaces(const PlaceFacts& facts);

// The installed voice pack of a program in `executableFolder`: <prefix>/share/quorvel/wave
// beside <prefix>/bin, wherever the prefix is.
std::string installedPackFolder(const std::string& executableFolder);

// True when `folder` holds at least one clip (a file ending in ".wav", any letter case).
bool holdsClips(const std::string& folder);

// The folders of a list joined for a message: "A", "A and B", "A, B and C".
std::string joinFolders(const std::vector<std::string>& folders);

}  // namespace quorvel
