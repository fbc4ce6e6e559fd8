// Finds the font file for a face name and weight through fontconfig.
#pragma once

#include <string>

namespace quorvel {

struct FontFile {
    std::string path;   // empty when fontconfig knows no font at all
    int index = 0;      // face index inside the file
    bool bold = false;  // the file's face is bold itself (no emboldening needed)
};

// Weights are those of the program (20 light text, 700 bold); from 600 up a bold face is
// asked for. A face the system lacks gives the system's own substitute.
FontFile findFontFile(const std::string& face, int weight);

}  // namespace quorvel
