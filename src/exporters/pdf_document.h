// Owner of one libharu document: its life time, its sticky error state, its two fonts
// (standard or embedded), its text codec, embedded images and the finished bytes.
#pragma once

#include <hpdf.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document_settings.h"
#include "exporters/pdf_codec.h"
#include "exporters/pdf_fonts.h"

namespace tallyforge::exporters {
struct RasterImage;
}

namespace tallyforge::exporters::pdf {

// The program of one face of the embedded WinAnsi fonts, which every document whose texts the
// standard fonts show shares, and the same program compressed once per process: a writer can
// put it in place of the copy that each file carries, which is left uncompressed.
struct SharedFontProgram {
    std::string name_prefix;  // the font's name in the file starts with it: "ABCDEF+"
    const std::string* deflated = nullptr;
    std::size_t length = 0;  // of the program before compression
};
std::vector<SharedFontProgram> shared_font_programs();

class PdfDocument {
public:
    // Standard fonts draw WinAnsi codes. Embedded fonts are cut to `characters`, the
    // characters of every text the document will draw, and draw them as UTF-8.
    explicit PdfDocument(FontSource fonts = FontSource::standard,
                         const std::vector<char32_t>& characters = {});
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    HPDF_Doc handle() const { return doc_; }
    HPDF_Font font(FontFace face) const { return face == FontFace::bold ? bold_ : regular_; }

    // Whether the standard fonts show every character of `characters`.
    static bool standard_fonts_show(const std::vector<char32_t>& characters);

    // User text (UTF-8) as the codes this document's fonts draw.
    std::string encode(std::string_view utf8) const;
    // Whether encoded text is UTF-8 (embedded fonts) rather than WinAnsi bytes.
    bool draws_utf8() const { return unicode_.has_value(); }
    // The number of leading bytes of encoded text that make its first character.
    std::size_t character_bytes(std::string_view encoded) const;

    // Width in points of encoded text in one face and size. With the standard fonts, and
    // with Liberation Sans (which shares Helvetica's widths), every line break and position
    // falls where the standard fonts put it.
    float text_width(FontFace face, float size, std::string_view encoded) const;
    // How many leading bytes of `encoded` fit into `width` points (whole characters).
    std::size_t fitting_bytes(FontFace face, float size, std::string_view encoded,
                              float width) const;

    // Title, author and creator as UTF-8; the viewer shows them as typed.
    void set_info(std::string_view title, std::string_view author, std::string_view creator);

    // A new portrait page of US Letter or A4.
    HPDF_Page add_page(PaperSize paper);

    // Embeds the pixels of `image` (with a soft mask when it has an alpha plane).
    HPDF_Image embed_image(const RasterImage& image);

    // Lays the document out as PDF bytes.
    std::string bytes();

    // Throws when the library reported an error since the last check. The library's errors
    // are sticky: once one happened, nothing further is written, so every stage checks.
    void check(std::string_view stage);

private:
    static void on_error(HPDF_STATUS error_no, HPDF_STATUS detail_no, void* user_data);
    // Registers one embedded program and returns the name to draw it by.
    const char* register_program(const std::string& program);
    // The font drawing a registered program through UTF-8, with a ToUnicode map of `shown`.
    HPDF_Font utf8_font(const char* name, const std::vector<char32_t>& shown);
    // The font that measures WinAnsi text in `face`.
    HPDF_Font winansi_metric(FontFace face) const;
    float measured_width(HPDF_Font font, float size, std::string_view encoded, bool utf8) const;

    HPDF_Doc doc_ = nullptr;
    HPDF_Font regular_ = nullptr;
    HPDF_Font bold_ = nullptr;
    // With embedded Liberation Sans, the standard faces whose widths it shares: measured with,
    // never drawn with (the file leaves them out).
    HPDF_Font metric_regular_ = nullptr;
    HPDF_Font metric_bold_ = nullptr;
    std::optional<WinAnsiCodec> winansi_;  // standard fonts
    std::optional<UnicodeCodec> unicode_;  // embedded fonts
    HPDF_STATUS error_no_ = HPDF_OK;
    HPDF_STATUS detail_no_ = HPDF_OK;
};

}  // namespace tallyforge::exporters::pdf
