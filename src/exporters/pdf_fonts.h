// The fonts a PDF draws with: the standard Helvetica faces (named, not embedded), or a family
// of the system's fonts embedded as subsets cut to the characters of one document, for files
// whose text goes beyond WinAnsi and for files that must carry their fonts.
#pragma once

#include <string>
#include <vector>

namespace tallyforge::exporters::pdf {

enum class FontFace { regular, bold };

inline constexpr const char* LIBERATION_SANS = "Liberation Sans";

enum class FontSource {
    standard,  // Helvetica and Helvetica-Bold, named only; every viewer has them
    embedded,  // a family that has the document's characters, embedded as subsets
};

// The embedded faces of one document. The family is the first of Liberation Sans (drawn to
// Helvetica's metrics) and DejaVu Sans (Latin, Greek, Cyrillic, Hebrew, Arabic and many
// symbols) whose regular and bold faces have every character of the document; when neither
// has them all, the one that has more.
struct DocumentFonts {
    std::string family;   // "Liberation Sans"
    std::string regular;  // TrueType programs cut down to `shown` (and the replacement)
    std::string bold;
    std::vector<char32_t> shown;  // the document's characters both faces have, sorted
    // Drawn in place of a character the family lacks: U+FFFD, or "?" where the family has
    // no replacement character either.
    char32_t replacement = U'?';

    bool shows(char32_t code_point) const;
};

// The fonts for a document whose text holds `characters` (in any order, repeats allowed).
// Throws std::runtime_error naming the file when a font is missing or unusable.
DocumentFonts document_fonts(std::vector<char32_t> characters);

// The same program without its hinting tables and instructions, glyph for glyph: what a
// file may carry once libharu (which needs them to rebuild a program) is done with it.
std::string without_hinting(const std::string& program);

// Six capitals for a subset's name ("ABCDEF+LiberationSans"), taken from the program itself,
// so that two different subsets in one file never share a name.
std::string subset_tag(const std::string& program);

}  // namespace tallyforge::exporters::pdf
