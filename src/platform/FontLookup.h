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
// asked for. A face the system lacks gives the system's own substitute. The program's
// layout was made for Arial's widths (it asks for "Ariel"); for that face, however spelt,
// Liberation Sans, which has the same widths, comes first.
FontFile findFontFile(const std::string& face, int weight);

// The window's own font, for text written before the program selects one: a plain sans
// face in the regular weight.
FontFile findDefaultFontFile();

}  // namespace quorvel
