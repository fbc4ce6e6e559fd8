// Clip path to file: separators, the implied ".wav", and letter-case tolerant lookup.
#include "speech/ClipPath.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Compares byte by byte after std::tolower, so names of different lengths never match. The cast to
// unsigned char keeps bytes above 127 from reaching tolower as negative values, which it does not
// accept.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The entry of `folder` called `name`, exactly or else ignoring letter case; empty when
// there is none.
fs::path findEntry(const fs::path& folder, const std::string& name) {
    // The error_code overloads keep filesystem failures, such as a folder that cannot be read,
    // from throwing; such a failure simply leaves no match.
    std::error_code ec;
    const fs::path exact = folder / name;
    // An exact name wins without listing the folder, even when entries differing only in case also
    // exist.
    if (fs::exists(exact, ec)) return exact;
    std::vector<std::string> matches;
    // An empty folder (the first part of a relative path) is listed as ".", but the result is
    // still built from `folder`, so it stays relative without a leading "./".
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    // Iteration stops at the first error; matches found before it are still used.
    for (fs::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (sameIgnoringCase(entry, name)) matches.push_back(std::move(entry));
    }
    if (matches.empty()) return {};
    // Sorting makes the pick independent of listing order: for "wave", the entries "Wave" and
    // "WAVE" both match, and "WAVE" is taken because 'A' sorts before 'a'.
    std::sort(matches.begin(), matches.end());
    return folder / matches.front();
}

// The entry a path names, each component matched exactly or else ignoring letter case;
// empty when there is none.
fs::path findPath(const std::string& path) {
    // Splitting on '/' keeps empty parts, including one before a leading slash and one after a
    // trailing slash: "/wave//3.wav" gives "", "wave", "", "3.wav". The `<=` makes the last part
    // be taken even when it is empty.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }

    // A leading slash starts the lookup at the root; otherwise it starts from an empty, relative
    // path.
    fs::path resolved = path[0] == '/' ? fs::path("/") : fs::path();
    for (const std::string& part : parts) {
        if (part.empty() || part == ".") continue;
        // ".." is appended as it stands and not looked up; the next part is then searched inside
        // that parent.
        if (part == "..") {
            resolved /= part;
            continue;
        }
        // Each part is searched inside the path resolved so far, so the case of each folder is
        // corrected on its own. Any part with no match ends the whole lookup with empty.
        resolved = findEntry(resolved, part);
        if (resolved.empty()) return {};
    }
    return resolved;
}

}  // namespace

std::string resolveClipFile(const std::string& clipPath) {
    std::string path = clipPath;
    // Both separators are accepted: "wave\3" becomes "wave/3".
    std::replace(path.begin(), path.end(), '\\', '/');
    // A path ending in a separator names a folder, not a clip.
    if (path.empty() || path.back() == '/') return {};

    const std::size_t lastSlash = path.rfind('/');
    // Only the last component is checked for a dot. "v1.2\3" becomes "v1.2/3.wav", while any dot
    // in the name, as in "3.x", counts as an extension and stops ".wav" from being added.
    const std::size_t nameStart = lastSlash == std::string::npos ? 0 : lastSlash + 1;
    if (path.find('.', nameStart) == std::string::npos) path += ".wav";

    const fs::path resolved = findPath(path);
    if (resolved.empty()) return {};
    std::error_code ec;
    // is_regular_file follows symbolic links, so a link to a file counts. A folder or an error
    // gives empty.
    if (!fs::is_regular_file(resolved, ec)) return {};
    return resolved.string();
}

std::string resolveClipFolder(const std::string& folderPath) {
    std::string path = folderPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    // A trailing separator does no harm here, because findPath skips empty parts: "wave\" resolves
    // to the folder wave.
    if (path.empty()) return {};
    const fs::path resolved = findPath(path);
    std::error_code ec;
    if (resolved.empty() || !fs::is_directory(resolved, ec)) return {};
    return resolved.string();
}

}  // namespace quorvel
