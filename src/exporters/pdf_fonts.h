// The fonts a PDF draws with: the standard Helvetica faces (named, not embedded) or Liberation
// Sans, drawn to the same metrics and embedded as subsets for files that must carry their fonts.
#pragma once

#include <string>

namespace tallyforge::exporters::pdf {

enum class FontFace { regular, bold };

enum class FontSource {
    standard,  // Helvetica and Helvetica-Bold, named only; every viewer has them
    embedded,  // Liberation Sans regular and bold, embedded in the file
};

// The TrueType program of one Liberation Sans face cut down to the characters the WinAnsi
// text codec can produce. Read and subset once per process; later calls return the same bytes.
// Throws std::runtime_error naming the file when the font is missing or unusable.
const std::string& embedded_font_program(FontFace face);

// The same program compressed for a FlateDecode stream, made once per process, so that a
// writer can put it in place without compressing it for every document.
const std::string& embedded_font_program_deflated(FontFace face);

// The six capitals that mark each face's embedded subset: "LSREGU+LiberationSans".
const char* embedded_font_tag(FontFace face);

}  // namespace tallyforge::exporters::pdf
