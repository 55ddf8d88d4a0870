// libharu document owner. The library reports errors through a callback and then refuses
// further work, so the callback only records the error and every stage checks for one.
#include "exporters/pdf_document.h"

#include <hpdf_doc.h>
#include <hpdf_fontdef.h>
#include <hpdf_streams.h>

#include <QList>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <vector>

#include "exporters/image_codec.h"
#include "exporters/pdf_deflate.h"
#include "exporters/pdf_memory.h"

namespace tallyforge::exporters::pdf {

WinAnsiCodec::WinAnsiCodec(HPDF_Encoder encoder) {
    for (unsigned code = 0x20; code <= 0xFF; ++code) {
        const HPDF_UNICODE unicode = HPDF_Encoder_GetUnicode(encoder, static_cast<HPDF_UINT16>(code));
        if (unicode == 0) continue;  // a code the encoding leaves unused
        if (unicode < 0x100) {
            if (unicode == code) latin_shown_[code] = true;
        } else if (high_count_ < high_.size()) {
            high_[high_count_++] = {unicode, static_cast<unsigned char>(code)};
        }
    }
    std::sort(high_.begin(), high_.begin() + static_cast<std::ptrdiff_t>(high_count_));
}

char WinAnsiCodec::encode_code_point(char32_t cp) const {
    if (cp < 0x100) return latin_shown_[cp] ? static_cast<char>(cp) : '?';
    const auto end = high_.begin() + static_cast<std::ptrdiff_t>(high_count_);
    const auto it = std::lower_bound(high_.begin(), end, std::pair<char32_t, unsigned char>{cp, 0});
    return (it != end && it->first == cp) ? static_cast<char>(it->second) : '?';
}

std::string WinAnsiCodec::encode(std::string_view utf8) const {
    std::string out;
    out.reserve(utf8.size());
    std::size_t ascii = 0;  // the common case needs no decoding
    while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80) ++ascii;
    const auto put = [&](char32_t cp) {
        out.push_back(cp == '\t' || cp == '\n' || cp == '\r' ? ' ' : encode_code_point(cp));
    };
    for (std::size_t i = 0; i < ascii; ++i) put(static_cast<unsigned char>(utf8[i]));
    if (ascii == utf8.size()) return out;
    // Malformed UTF-8 decodes to U+FFFD, which the fonts cannot show either.
    const QString rest = QString::fromUtf8(utf8.data() + ascii, static_cast<qsizetype>(utf8.size() - ascii));
    for (const char32_t cp : rest.toUcs4()) put(cp);
    return out;
}

PdfDocument::PdfDocument(FontSource fonts) {
    doc_ = new_cached_document(&PdfDocument::on_error, this);
    if (!doc_) throw std::bad_alloc();
    try {
        // Embedded font programs are written uncompressed: the archival writer replaces them
        // by the same programs compressed once per process.
        HPDF_SetCompressionMode(doc_, fonts == FontSource::embedded
                                          ? HPDF_COMP_TEXT | HPDF_COMP_IMAGE
                                          : HPDF_COMP_ALL);
        metric_regular_ = regular_ = HPDF_GetFont(doc_, "Helvetica", "WinAnsiEncoding");
        metric_bold_ = bold_ = HPDF_GetFont(doc_, "Helvetica-Bold", "WinAnsiEncoding");
        if (fonts == FontSource::embedded) {
            regular_ = HPDF_GetFont(doc_, load_embedded_font(FontFace::regular), "WinAnsiEncoding");
            bold_ = HPDF_GetFont(doc_, load_embedded_font(FontFace::bold), "WinAnsiEncoding");
        }
        HPDF_Encoder encoder = HPDF_GetEncoder(doc_, "WinAnsiEncoding");
        check("setting up the document");
        codec_.emplace(encoder);
    } catch (...) {
        HPDF_Free(doc_);  // the destructor does not run for a constructor that throws
        throw;
    }
}

const char* PdfDocument::load_embedded_font(FontFace face) {
    // libharu 2.3 reads TrueType programs from files only; its own loader does what follows
    // over a file stream, here over a memory stream holding the program subset in process.
    const std::string& program = embedded_font_program(face);
    // One byte more than the program: libharu's memory stream cannot seek to its very end
    // when the end falls on a buffer boundary, and a glyph of no outline may sit there.
    HPDF_Stream stream =
        HPDF_MemStream_New(doc_->mmgr, static_cast<HPDF_UINT>(program.size() + 1));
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
    HPDF_TTFontDef_SetTagName(def, const_cast<char*>(embedded_font_tag(face)));
    return def->base_font;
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
// longer text, so a longer run (a word of 70,000 letters) is measured in pieces.
float PdfDocument::text_width(FontFace face, float size, std::string_view bytes) const {
    double units = 0;  // thousandths of an em
    while (!bytes.empty()) {
        const std::string_view piece = bytes.substr(0, HPDF_LIMIT_MAX_STRING_LEN);
        const HPDF_TextWidth w =
            HPDF_Font_TextWidth(metric_font(face), reinterpret_cast<const HPDF_BYTE*>(piece.data()),
                                static_cast<HPDF_UINT>(piece.size()));
        units += w.width;
        bytes.remove_prefix(piece.size());
    }
    return static_cast<float>(units * size / 1000.0);
}

std::size_t PdfDocument::fitting_bytes(FontFace face, float size, std::string_view bytes,
                                       float width) const {
    std::size_t fitted = 0;
    while (!bytes.empty() && width > 0.0f) {
        const std::string_view piece = bytes.substr(0, HPDF_LIMIT_MAX_STRING_LEN);
        HPDF_REAL real_width = 0;
        const std::size_t n = HPDF_Font_MeasureText(
            metric_font(face), reinterpret_cast<const HPDF_BYTE*>(piece.data()),
            static_cast<HPDF_UINT>(piece.size()), width, size, 0, 0, HPDF_FALSE, &real_width);
        fitted += n;
        if (n < piece.size()) break;
        width -= real_width;
        bytes.remove_prefix(piece.size());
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
        HPDF_UseUTFEncodings(doc_);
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

HPDF_Page PdfDocument::add_letter_page() {
    HPDF_Page page = HPDF_AddPage(doc_);
    HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_LETTER, HPDF_PAGE_PORTRAIT);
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
