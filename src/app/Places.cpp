// The folder rules: which folder is the working folder and which voice pack is played.
#include "app/Places.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "speech/ClipPath.h"

namespace quorvel {

namespace {

namespace fs = std::filesystem;

// Uses the error_code overload, so a missing or unreadable path gives false instead of throwing.
bool isFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// $XDG_CONFIG_HOME/quorvel, or ~/.config/quorvel; empty when neither can be known. A
// relative $XDG_CONFIG_HOME is not a valid setting and is passed over.
std::string configHomeFolder(const PlaceFacts& facts) {
    // Only a value starting with '/' is taken; a relative one such as "cfg" falls through to
    // $HOME.
    if (!facts.xdgConfigHome.empty() && facts.xdgConfigHome[0] == '/')
        return (fs::path(facts.xdgConfigHome) / "quorvel").lexically_normal().string();
    if (!facts.home.empty())
        return (fs::path(facts.home) / ".config" / "quorvel").lexically_normal().string();
    return {};
}

std::string absoluteFolder(const std::string& folder, const std::string& currentFolder) {
    const fs::path path(folder);
    if (path.is_absolute()) return path.lexically_normal().string();
    // A relative --dir is joined to the current folder and normalised: "radio/../x" from "/home/a"
    // gives "/home/a/x".
    return (fs::path(currentFolder) / path).lexically_normal().string();
}

std::string withoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

void chooseWorkingFolder(const PlaceFacts& facts, Places& places) {
    // --dir wins without checking that it holds the file; configFound below records whether it
    // does.
    if (!facts.dirOption.empty()) {
        places.workingFolder = absoluteFolder(facts.dirOption, facts.currentFolder);
    } else {
        places.workingFolder = facts.currentFolder;
        places.configLooked.push_back(facts.currentFolder);
        // The config home is taken whenever the current folder lacks the file, even if the config
        // home lacks it too.
        if (!isFile(fs::path(facts.currentFolder) / kConfigFileName)) {
            const std::string configHome = configHomeFolder(facts);
            if (!configHome.empty()) places.workingFolder = configHome;
        }
    }
    places.workingFolder = withoutTrailingSlash(places.workingFolder);
    // Skips a repeat when the current folder itself became the working folder, so configLooked is
    // then just that one folder.
    if (places.configLooked.empty() || places.configLooked.back() != places.workingFolder)
        places.configLooked.push_back(places.workingFolder);
    places.configFound = isFile(fs::path(places.workingFolder) / kConfigFileName);
}

void chooseVoicePack(const PlaceFacts& facts, Places& places) {
    // Tried in order (own pack, installed pack, build-folder pack) until one holds clips;
    // packLooked grows with each try and clipFolder stays empty if none does.
    const std::string own = places.workingFolder + "/wave";
    places.packLooked.push_back(own);
    const std::string ownFound = resolveClipFolder(own);
    if (!ownFound.empty() && holdsClips(ownFound)) {
        places.clipFolder = kOwnClipFolder;
        return;
    }
    if (facts.executableFolder.empty()) return;
    const std::string installed = installedPackFolder(facts.executableFolder);
    places.packLooked.push_back(installed);
    if (holdsClips(installed)) {
        places.clipFolder = installed + "/";
        return;
    }
    // A program run from its build folder: the pack the build made beside it.
    const std::string built = (fs::path(facts.executableFolder) / "share" / "quorvel" / "wave")
                                  .lexically_normal()
                                  .string();
    places.packLooked.push_back(built);
    if (holdsClips(built)) places.clipFolder = built + "/";
}

}  // namespace

Places findPlaces(const PlaceFacts& facts) {
    Places places;
    chooseWorkingFolder(facts, places);
    chooseVoicePack(facts, places);
    return places;
}

std::string installedPackFolder(const std::string& executableFolder) {
    // From "/usr/bin" this gives "/usr/share/quorvel/wave".
    return (fs::path(executableFolder) / ".." / "share" / "quorvel" / "wave")
        .lexically_normal()
        .string();
}

bool holdsClips(const std::string& folder) {
    std::error_code ec;
    // An error opening or stepping the folder ends the scan, so a missing folder counts as holding
    // no clips.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string extension = it->path().extension().string();
        for (char& c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The extension is lowercased first, so "A.WAV" counts; a directory named "x.wav" does
        // not.
        if (extension == ".wav" && isFile(it->path())) return true;
    }
    return false;
}

std::string joinFolders(const std::vector<std::string>& folders) {
    std::string text;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        // For three folders, i=1 adds ", " and i=2 adds " and ", giving "A, B and C"; an empty
        // list gives "".
        if (i > 0) text += i + 1 == folders.size() ? " and " : ", ";
        text += folders[i];
    }
    return text;
}

}  // namespace quorvel
