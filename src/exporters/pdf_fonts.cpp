// Liberation Sans cut down with HarfBuzz's subsetter to the glyphs of the WinAnsi characters,
// so that an embedded face adds tens of kilobytes to a file rather than hundreds.
#include "exporters/pdf_fonts.h"

#include <hb-subset.h>
#include <hpdf.h>
#include <zlib.h>

#include <memory>
#include <mutex>
#include <stdexcept>

#ifndef TALLYFORGE_LIBERATION_DIR
#define TALLYFORGE_LIBERATION_DIR "/usr/share/fonts/truetype/liberation"
#endif

namespace tallyforge::exporters::pdf {
namespace {

template <auto destroy>
struct Deleter {
    template <typename T>
    void operator()(T* p) const { destroy(p); }
};
using Blob = std::unique_ptr<hb_blob_t, Deleter<hb_blob_destroy>>;
using Face = std::unique_ptr<hb_face_t, Deleter<hb_face_destroy>>;
using SubsetInput = std::unique_ptr<hb_subset_input_t, Deleter<hb_subset_input_destroy>>;

// Every character the WinAnsi encoding holds, read from libharu's own encoder: the same table
// the text codec draws from, so no character the codec lets through lacks its glyph.
void add_winansi_characters(hb_set_t* characters) {
    HPDF_Doc doc = HPDF_New(nullptr, nullptr);
    if (!doc) throw std::bad_alloc();
    HPDF_Encoder encoder = HPDF_GetEncoder(doc, "WinAnsiEncoding");
    for (unsigned code = 0x20; encoder && code <= 0xFF; ++code) {
        const HPDF_UNICODE unicode = HPDF_Encoder_GetUnicode(encoder, static_cast<HPDF_UINT16>(code));
        if (unicode != 0) hb_set_add(characters, unicode);
    }
    HPDF_Free(doc);
    if (!encoder) throw std::runtime_error("The PDF writer has no WinAnsi encoding.");
}

// libharu writes these thirteen tables of an embedded TrueType program, and one that the
// program lacks as an empty table. When an empty table falls on a boundary of libharu's 4 KB
// stream buffers (which depends on the glyphs a document uses), its checksum pass seeks to a
// buffer that does not exist and the save fails (HPDF_INVALID_OBJECT). A program with every
// table filled never takes that path.
void require_rebuildable_tables(hb_face_t* face, const std::string& path) {
    for (const char* tag : {"OS/2", "cmap", "cvt ", "fpgm", "glyf", "head", "hhea", "hmtx",
                            "loca", "maxp", "name", "post", "prep"}) {
        const Blob table(hb_face_reference_table(face, hb_tag_from_string(tag, 4)));
        if (hb_blob_get_length(table.get()) == 0)
            throw std::runtime_error("The font \"" + path + "\" has no \"" + tag +
                                     "\" table, which an embedded font needs.");
    }
}

std::string subset_program(const char* file_name) {
    const std::string path = std::string(TALLYFORGE_LIBERATION_DIR) + "/" + file_name;
    const Blob file(hb_blob_create_from_file_or_fail(path.c_str()));
    if (!file)
        throw std::runtime_error("The font \"" + path +
                                 "\" cannot be read (it comes with the fonts-liberation package).");
    const Face face(hb_face_create(file.get(), 0));
    const SubsetInput input(hb_subset_input_create_or_fail());
    if (!input) throw std::bad_alloc();
    add_winansi_characters(hb_subset_input_unicode_set(input.get()));
    // A PDF places every glyph itself: the tables for shaping and kerning serve no reader of
    // the file. The hinting tables stay: libharu rebuilds the program when it saves, and an
    // empty table at the end of what it has written makes it seek past its own buffer.
    hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* tag : {"GSUB", "GPOS", "GDEF", "kern", "gasp", "DSIG", "hdmx", "LTSH", "VDMX"})
        hb_set_add(dropped, hb_tag_from_string(tag, 4));
    const Face subset(hb_subset_or_fail(face.get(), input.get()));
    if (!subset) throw std::runtime_error("The font \"" + path + "\" cannot be subset.");
    require_rebuildable_tables(subset.get(), path);
    const Blob bytes(hb_face_reference_blob(subset.get()));
    unsigned length = 0;
    const char* data = hb_blob_get_data(bytes.get(), &length);
    if (!data || length == 0) throw std::runtime_error("The font \"" + path + "\" cannot be subset.");
    return std::string(data, length);
}

std::string deflated(const std::string& program) {
    uLongf size = compressBound(static_cast<uLong>(program.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(program.data()), static_cast<uLong>(program.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("The embedded font cannot be compressed.");
    out.resize(size);
    return out;
}

struct FontPrograms {
    std::string regular, bold, regular_deflated, bold_deflated;
};

const FontPrograms& programs() {
    static std::once_flag once;
    static FontPrograms fonts;
    std::call_once(once, [] {
        FontPrograms made;
        made.regular = subset_program("LiberationSans-Regular.ttf");
        made.bold = subset_program("LiberationSans-Bold.ttf");
        made.regular_deflated = deflated(made.regular);
        made.bold_deflated = deflated(made.bold);
        fonts = std::move(made);
    });
    return fonts;
}

}  // namespace

const std::string& embedded_font_program(FontFace face) {
    return face == FontFace::bold ? programs().bold : programs().regular;
}

const std::string& embedded_font_program_deflated(FontFace face) {
    return face == FontFace::bold ? programs().bold_deflated : programs().regular_deflated;
}

const char* embedded_font_tag(FontFace face) { return face == FontFace::bold ? "LSBOLD" : "LSREGU"; }

}  // namespace tallyforge::exporters::pdf
