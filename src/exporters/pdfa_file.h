// Turning a finished PDF into an archival PDF/A-3b file that carries one associated file:
// the objects libharu cannot write (XMP metadata, output intent, associated file, document ID).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exporters/pdfa_xmp.h"

namespace tallyforge::exporters::pdf {

// A file embedded in the PDF and tied to the whole document through the catalogue's /AF.
struct AssociatedFile {
    std::string name;          // as shown in a viewer's attachments, e.g. "factur-x.xml"
    std::string mime_type;     // e.g. "text/xml"
    std::string relationship;  // /AFRelationship: "Alternative", "Data", "Source", ...
    std::string description;
    std::string data;
};

// A compressed font program to put in place of the program a font of the file carries: the
// same glyphs, compressed once for every document rather than in each.
struct PrecompressedFont {
    std::string name_prefix;  // the font's name starts with it, e.g. "ABCDEF+"
    std::string_view deflated;
    std::size_t length = 0;   // of the program before compression
};

// The PDF `pdf` (its fonts already embedded, unencrypted) as PDF/A-3b: PDF 1.7, an sRGB
// output intent, XMP metadata that repeats the document information and adds `extensions`,
// `file` embedded and associated, and a document ID. Creation and modification dates are
// set to now. The embedded programs of fonts named in `fonts` are replaced. Throws
// std::runtime_error when `pdf` cannot be read.
std::string pdfa3b_with_associated_file(std::string_view pdf, const AssociatedFile& file,
                                        const std::vector<XmpExtensionSchema>& extensions,
                                        const std::vector<PrecompressedFont>& fonts = {});

}  // namespace tallyforge::exporters::pdf
