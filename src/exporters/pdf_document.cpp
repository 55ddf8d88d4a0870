// libharu document owner. The library reports errors through a callback and then refuses
// further work, so the callback only records the error and every stage checks for one.
#include "exporters/pdf_document.h"

#include <hpdf_doc.h>
#include <hpdf_fontdef.h>
#include <hpdf_streams.h>
#include <zlib.h>

#include <QString>
#include <algorithm>
#include <array>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <vector>

#include "exporters/image_codec.h"
#include "exporters/pdf_deflate.h"
#include "exporters/pdf_memory.h"

namespace tallyforge::exporters::pdf {

namespace {

// The text a reader copies for each code of a font drawn through libharu's UTF-8 encoder:
// there a code is the character's own Unicode value, so each maps to itself. (The library
// writes a character-to-CID table in its place, which readers reject as a ToUnicode map.)
std::string to_unicode_cmap(const std::vector<char32_t>& shown) {
    std::string cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    char entry[32];
    for (std::size_t first = 0; first < shown.size(); first += 100) {
        const std::size_t count = std::min<std::size_t>(100, shown.size() - first);
        cmap += std::to_string(count) + " beginbfchar\n";
        for (std::size_t i = first; i < first + count; ++i) {
            const auto code = static_cast<unsigned>(shown[i]);
            std::snprintf(entry, sizeof entry, "<%04X> <%04X>\n", code, code);
            cmap += entry;
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

// The WinAnsi table of the standard fonts, read once per process.
const WinAnsiCodec& standard_codec();

// Liberation Sans cut to every WinAnsi character, made once per process: the embedded fonts of
// every document whose texts the standard fonts show.
const DocumentFonts& winansi_fonts() {
    static const DocumentFonts fonts = document_fonts(standard_codec().characters());
    return fonts;
}

std::string deflated(const std::string& program) {
    uLongf size = compressBound(static_cast<uLong>(program.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(program.data()),
                  static_cast<uLong>(program.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("The embedded font cannot be compressed.");
    out.resize(size);
    return out;
}

const WinAnsiCodec& standard_codec() {
    static const WinAnsiCodec codec = [] {
        HPDF_Doc doc = HPDF_New(nullptr, nullptr);
        if (!doc) throw std::bad_alloc();
        HPDF_Encoder encoder = HPDF_GetEncoder(doc, "WinAnsiEncoding");
        if (!encoder) {
            HPDF_Free(doc);
            throw std::runtime_error("The PDF writer has no WinAnsi encoding.");
        }
        WinAnsiCodec made(encoder);
        HPDF_Free(doc);
        return made;
    }();
    return codec;
}

}  // namespace

std::vector<SharedFontProgram> shared_font_programs() {
    // What the file carries needs no hinting: only libharu's rebuild of the program did.
    static const std::array<std::string, 2> plain = {without_hinting(winansi_fonts().regular),
                                                     without_hinting(winansi_fonts().bold)};
    static const std::array<std::string, 2> packed = {deflated(plain[0]), deflated(plain[1])};
    const DocumentFonts& fonts = winansi_fonts();
    return {{subset_tag(fonts.regular) + "+", &packed[0], plain[0].size()},
            {subset_tag(fonts.bold) + "+", &packed[1], plain[1].size()}};
}

PdfDocument::PdfDocument(FontSource fonts, const std::vector<char32_t>& characters) {
    doc_ = new_cached_document(&PdfDocument::on_error, this);
    if (!doc_) throw std::bad_alloc();
    try {
        HPDF_SetCompressionMode(doc_, HPDF_COMP_ALL);
        const auto measure_with_helvetica = [this] {
            metric_regular_ = HPDF_GetFont(doc_, "Helvetica", "WinAnsiEncoding");
            metric_bold_ = HPDF_GetFont(doc_, "Helvetica-Bold", "WinAnsiEncoding");
        };
        if (fonts == FontSource::embedded && standard_fonts_show(characters)) {
            // Single-byte WinAnsi fonts over one program per face shared by every such
            // document: far cheaper to set up than the two-byte fonts below, and the same
            // characters come out.
            const DocumentFonts& programs = winansi_fonts();
            // Their programs are left uncompressed: see shared_font_programs.
            HPDF_SetCompressionMode(doc_, HPDF_COMP_TEXT | HPDF_COMP_IMAGE);
            regular_ = HPDF_GetFont(doc_, register_program(programs.regular), "WinAnsiEncoding");
            bold_ = HPDF_GetFont(doc_, register_program(programs.bold), "WinAnsiEncoding");
            measure_with_helvetica();
            HPDF_Encoder encoder = HPDF_GetEncoder(doc_, "WinAnsiEncoding");
            check("setting up the document");
            winansi_.emplace(encoder);
        } else if (fonts == FontSource::embedded) {
            const DocumentFonts programs = document_fonts(characters);
            HPDF_UseUTFEncodings(doc_);
            regular_ = utf8_font(register_program(programs.regular), programs.shown);
            bold_ = utf8_font(register_program(programs.bold), programs.shown);
            if (programs.family == LIBERATION_SANS) measure_with_helvetica();
            check("setting up the document");
            unicode_.emplace(programs);
        } else {
            regular_ = HPDF_GetFont(doc_, "Helvetica", "WinAnsiEncoding");
            bold_ = HPDF_GetFont(doc_, "Helvetica-Bold", "WinAnsiEncoding");
            HPDF_Encoder encoder = HPDF_GetEncoder(doc_, "WinAnsiEncoding");
            check("setting up the document");
            winansi_.emplace(encoder);
        }
    } catch (...) {
        HPDF_Free(doc_);  // the destructor does not run for a constructor that throws
        throw;
    }
}

const char* PdfDocument::register_program(const std::string& program) {
    // libharu 2.3 reads TrueType programs from files only; its own loader does what follows
    // over a file stream, here over a memory stream holding the program subset in process.
    // One byte more than the program: libharu's memory stream cannot seek to its very end
    // when the end falls on a buffer boundary, and a glyph of no outline may sit there.
    HPDF_Stream stream = HPDF_MemStream_New(doc_->mmgr, static_cast<HPDF_UINT>(program.size() + 1));
    if (!stream) {
        check("loading a font");
        throw std::bad_alloc();
    }
    HPDF_Stream_Write(stream, reinterpret_cast<const HPDF_BYTE*>(program.data()),
                      static_cast<HPDF_UINT>(program.size()));
    // The definition takes the stream over: it reads the glyphs from it when the file is saved.
    HPDF_FontDef def = HPDF_TTFontDef_Load(doc_->mmgr, stream, HPDF_TRUE);
    if (!def) {
        check("loading a font");
        throw std::runtime_error("The PDF writer cannot read the embedded font.");
    }
    if (HPDF_Doc_RegisterFontDef(doc_, def) != HPDF_OK) {  // frees the definition itself
        check("loading a font");
        throw std::runtime_error("The PDF writer cannot register the embedded font.");
    }
    // Six capitals and "+" before the name mark the embedded program as a subset.
    std::string tag = subset_tag(program);
    HPDF_TTFontDef_SetTagName(def, tag.data());
    return def->base_font;
}

HPDF_Font PdfDocument::utf8_font(const char* name, const std::vector<char32_t>& shown) {
    HPDF_Font font = HPDF_GetFont(doc_, name, "UTF-8");
    check("loading a font");
    HPDF_Dict to_unicode =
        static_cast<HPDF_Dict>(HPDF_Dict_GetItem(font, "ToUnicode", HPDF_OCLASS_DICT));
    if (!to_unicode || !to_unicode->stream)
        throw std::runtime_error("The PDF writer made no ToUnicode map for the embedded font.");
    const std::string cmap = to_unicode_cmap(shown);
    HPDF_MemStream_FreeData(to_unicode->stream);
    HPDF_Stream_Write(to_unicode->stream, reinterpret_cast<const HPDF_BYTE*>(cmap.data()),
                      static_cast<HPDF_UINT>(cmap.size()));
    check("loading a font");
    return font;
}

bool PdfDocument::standard_fonts_show(const std::vector<char32_t>& characters) {
    return standard_codec().shows_all(characters);
}

std::string PdfDocument::encode(std::string_view utf8) const {
    return unicode_ ? unicode_->encode(utf8) : winansi_->encode(utf8);
}

std::size_t PdfDocument::character_bytes(std::string_view encoded) const {
    if (encoded.empty()) return 0;
    return unicode_ ? first_character_bytes(encoded) : 1;
}

PdfDocument::~PdfDocument() { HPDF_Free(doc_); }

void PdfDocument::on_error(HPDF_STATUS error_no, HPDF_STATUS detail_no, void* user_data) {
    auto* self = static_cast<PdfDocument*>(user_data);
    if (self->error_no_ == HPDF_OK) {
        self->error_no_ = error_no;
        self->detail_no_ = detail_no;
    }
}

void PdfDocument::check(std::string_view stage) {
    const HPDF_STATUS sticky = HPDF_GetError(doc_);
    if (error_no_ == HPDF_OK && sticky == HPDF_OK) return;
    const HPDF_STATUS error_no = error_no_ != HPDF_OK ? error_no_ : sticky;
    char code[64];
    std::snprintf(code, sizeof code, "error 0x%04X, detail %u", static_cast<unsigned>(error_no),
                  static_cast<unsigned>(detail_no_));
    error_no_ = detail_no_ = HPDF_OK;
    HPDF_ResetError(doc_);
    throw std::runtime_error("The PDF writer failed while " + std::string(stage) + " (" + code +
                             ").");
}

// The library measures at most HPDF_LIMIT_MAX_STRING_LEN bytes at a time and fails on
// longer text, so a longer run (a word of 70,000 letters) is measured in pieces, each
// ending on a whole character.
HPDF_Font PdfDocument::winansi_metric(FontFace face) const {
    if (!metric_regular_) return font(face);
    return face == FontFace::bold ? metric_bold_ : metric_regular_;
}

float PdfDocument::text_width(FontFace face, float size, std::string_view encoded) const {
    if (!unicode_) return measured_width(winansi_metric(face), size, encoded, false);
    if (metric_regular_) {
        // Liberation Sans is drawn to Helvetica's widths, which its program rounds: text that
        // Helvetica can measure is measured by it, so the page is laid out exactly as the
        // standard fonts lay it out.
        const std::vector<char32_t> characters = code_points(encoded);
        if (standard_codec().shows_all(characters)) {
            const std::string winansi = standard_codec().encode(encoded);
            return measured_width(winansi_metric(face), size, winansi, false);
        }
    }
    return measured_width(font(face), size, encoded, unicode_.has_value());
}

float PdfDocument::measured_width(HPDF_Font font, float size, std::string_view encoded,
                                  bool utf8) const {
    double units = 0;  // thousandths of an em
    while (!encoded.empty()) {
        std::size_t length = std::min<std::size_t>(encoded.size(), HPDF_LIMIT_MAX_STRING_LEN);
        while (utf8 && length < encoded.size() &&
               (static_cast<unsigned char>(encoded[length]) & 0xC0) == 0x80)
            --length;
        const HPDF_TextWidth w =
            HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(encoded.data()),
                                static_cast<HPDF_UINT>(length));
        units += w.width;
        encoded.remove_prefix(length);
    }
    return static_cast<float>(units * size / 1000.0);
}

std::size_t PdfDocument::fitting_bytes(FontFace face, float size, std::string_view encoded,
                                       float width) const {
    std::size_t fitted = 0;
    if (unicode_) {
        // Character by character: the library's measure counts bytes of UTF-8 text as if
        // each were a character.
        float used = 0;
        while (fitted < encoded.size()) {
            const std::size_t n = first_character_bytes(encoded.substr(fitted));
            used += text_width(face, size, encoded.substr(fitted, n));
            if (used > width) break;
            fitted += n;
        }
        return fitted;
    }
    while (!encoded.empty() && width > 0.0f) {
        const std::string_view piece = encoded.substr(0, HPDF_LIMIT_MAX_STRING_LEN);
        HPDF_REAL real_width = 0;
        const std::size_t n = HPDF_Font_MeasureText(
            winansi_metric(face), reinterpret_cast<const HPDF_BYTE*>(piece.data()),
            static_cast<HPDF_UINT>(piece.size()), width, size, 0, 0, HPDF_FALSE, &real_width);
        fitted += n;
        if (n < piece.size()) break;
        width -= real_width;
        encoded.remove_prefix(piece.size());
    }
    return fitted;
}

void PdfDocument::set_info(std::string_view title, std::string_view author,
                           std::string_view creator) {
    // Information strings are written as raw bytes, which readers take as PDFDocEncoding:
    // right for printable ASCII. Anything else needs the UTF-8 encoder (which is costly to
    // set up, so only then), and the strings are then written as Unicode text.
    const auto plain_ascii = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    };
    if (!plain_ascii(title) || !plain_ascii(author) || !plain_ascii(creator)) {
        if (!unicode_) HPDF_UseUTFEncodings(doc_);  // embedded fonts have it already
        HPDF_SetCurrentEncoder(doc_, "UTF-8");
    }
    const auto set = [this](HPDF_InfoType type, std::string_view value) {
        // Malformed UTF-8 would garble the entry; QString replaces it by U+FFFD.
        QByteArray clean =
            QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())).toUtf8();
        // The library refuses longer strings; a title that long is cut, never in the middle
        // of a character.
        if (clean.size() > HPDF_LIMIT_MAX_STRING_LEN) {
            qsizetype end = HPDF_LIMIT_MAX_STRING_LEN;
            while (end > 0 && (static_cast<unsigned char>(clean[end]) & 0xC0) == 0x80) --end;
            clean.truncate(end);
        }
        HPDF_SetInfoAttr(doc_, type, clean.constData());
    };
    set(HPDF_INFO_TITLE, title);
    set(HPDF_INFO_AUTHOR, author);
    set(HPDF_INFO_CREATOR, creator);
    check("writing the document information");
}

HPDF_Page PdfDocument::add_page(PaperSize paper) {
    HPDF_Page page = HPDF_AddPage(doc_);
    HPDF_Page_SetSize(page, paper == PaperSize::a4 ? HPDF_PAGE_SIZE_A4 : HPDF_PAGE_SIZE_LETTER,
                      HPDF_PAGE_PORTRAIT);
    check("adding a page");
    return page;
}

HPDF_Image PdfDocument::embed_image(const RasterImage& image) {
    const auto w = static_cast<HPDF_UINT>(image.width);
    const auto h = static_cast<HPDF_UINT>(image.height);
    HPDF_Image result = HPDF_LoadRawImageFromMem(doc_, image.rgb.data(), w, h, HPDF_CS_DEVICE_RGB, 8);
    if (!image.alpha.empty() && result) {
        HPDF_Image mask = HPDF_LoadRawImageFromMem(doc_, image.alpha.data(), w, h, HPDF_CS_DEVICE_GRAY, 8);
        HPDF_Image_AddSMask(result, mask);
        // Soft masks are a PDF 1.4 feature; the library does not raise the header by itself.
        doc_->pdf_version = std::max(doc_->pdf_version, HPDF_VER_14);
    }
    check("embedding an image");
    return result;
}

std::string PdfDocument::bytes() {
    if (!deflate_streams(doc_)) throw std::runtime_error("The PDF writer failed while compressing a page.");
    HPDF_SaveToStream(doc_);
    check("laying out the file");
    std::string out(HPDF_GetStreamSize(doc_), '\0');
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(out.size());
    HPDF_ReadFromStream(doc_, reinterpret_cast<HPDF_BYTE*>(out.data()), &size);
    out.resize(size);
    // Reading up to the end of the memory stream is reported as the end-of-stream "error".
    if (error_no_ == HPDF_STREAM_EOF || HPDF_GetError(doc_) == HPDF_STREAM_EOF) {
        error_no_ = detail_no_ = HPDF_OK;
        HPDF_ResetError(doc_);
    }
    check("reading the finished file");
    return out;
}

}  // namespace tallyforge::exporters::pdf
