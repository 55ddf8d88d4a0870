// Owner of one libharu document: its life time, its sticky error state, its two fonts
// (standard or embedded), the WinAnsi text codec, embedded images and the finished bytes.
#pragma once

#include <hpdf.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exporters/pdf_fonts.h"

namespace tallyforge::exporters {
struct RasterImage;
}

namespace tallyforge::exporters::pdf {

// Converts UTF-8 text to the single-byte WinAnsi codes that the document's fonts show.
// The table is read from the library's own WinAnsi encoder, so what we encode is exactly
// what the font can draw; every character outside it becomes "?".
class WinAnsiCodec {
public:
    explicit WinAnsiCodec(HPDF_Encoder encoder);
    // Tab, line feed and carriage return become blanks (plain text draws on one line);
    // other control characters, characters outside WinAnsi and invalid UTF-8 become "?".
    std::string encode(std::string_view utf8) const;
    // One code point to its WinAnsi byte, or '?' when the fonts cannot show it.
    char encode_code_point(char32_t code_point) const;

private:
    // Code points from U+0100 upwards that WinAnsi holds in 0x80..0x9F, sorted by code point.
    std::array<std::pair<char32_t, unsigned char>, 32> high_{};
    std::size_t high_count_ = 0;
    std::array<bool, 256> latin_shown_{};  // code points below U+0100 that map to themselves
};

class PdfDocument {
public:
    // Either font source draws the same WinAnsi codes with the same widths.
    explicit PdfDocument(FontSource fonts = FontSource::standard);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    HPDF_Doc handle() const { return doc_; }
    HPDF_Font font(FontFace face) const { return face == FontFace::bold ? bold_ : regular_; }
    const WinAnsiCodec& codec() const { return *codec_; }

    // Width in points of WinAnsi bytes in one face and size. Always Helvetica's widths: the
    // embedded faces share them, and measuring with them keeps every line break and position
    // exactly where the standard fonts put it.
    float text_width(FontFace face, float size, std::string_view bytes) const;
    // How many leading bytes of `bytes` fit into `width` points (character by character).
    std::size_t fitting_bytes(FontFace face, float size, std::string_view bytes,
                              float width) const;

    // Title, author and creator as UTF-8; the viewer shows them as typed.
    void set_info(std::string_view title, std::string_view author, std::string_view creator);

    // A new US Letter portrait page.
    HPDF_Page add_letter_page();

    // Embeds the pixels of `image` (with a soft mask when it has an alpha plane).
    HPDF_Image embed_image(const RasterImage& image);

    // Lays the document out as PDF bytes.
    std::string bytes();

    // Throws when the library reported an error since the last check. The library's errors
    // are sticky: once one happened, nothing further is written, so every stage checks.
    void check(std::string_view stage);

private:
    static void on_error(HPDF_STATUS error_no, HPDF_STATUS detail_no, void* user_data);
    // Registers one subset Liberation Sans program and returns its name for HPDF_GetFont.
    const char* load_embedded_font(FontFace face);

    HPDF_Doc doc_ = nullptr;
    HPDF_Font regular_ = nullptr;
    HPDF_Font bold_ = nullptr;
    HPDF_Font metric_font(FontFace face) const {
        return face == FontFace::bold ? metric_bold_ : metric_regular_;
    }
    HPDF_Font metric_regular_ = nullptr;  // the standard faces, measured but never drawn with
    HPDF_Font metric_bold_ = nullptr;     // embedded fonts (the file leaves them out)
    std::optional<WinAnsiCodec> codec_;
    HPDF_STATUS error_no_ = HPDF_OK;
    HPDF_STATUS detail_no_ = HPDF_OK;
};

}  // namespace tallyforge::exporters::pdf
