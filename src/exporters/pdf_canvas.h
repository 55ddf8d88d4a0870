// Drawing on one PDF page: filled rectangles, lines, text runs and images, in points with
// the origin at the bottom left. Remembers the current font and colours so that repeated
// runs in the same style write no redundant operators.
#pragma once

#include <cstdint>
#include <string>

#include "exporters/pdf_document.h"

namespace tallyforge::exporters::pdf {

struct Rgb {
    float r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// #RRGGBB as a number, 0x102A43.
constexpr Rgb rgb_hex(std::uint32_t hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
            static_cast<float>((hex >> 8) & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f};
}

inline constexpr Rgb BLACK{0, 0, 0};
inline constexpr Rgb WHITE{1, 1, 1};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // y is the bottom edge
};

class Canvas {
public:
    Canvas(PdfDocument& doc, HPDF_Page page) : doc_(doc), page_(page) {}

    void fill_rect(const Rect& rect, Rgb color);
    void line(float x1, float y1, float x2, float y2, float width, Rgb color);
    void outline(const Rect& rect, float width, Rgb color);
    void image(HPDF_Image image, const Rect& rect);

    // Text is drawn between begin_text and end_text; `bytes` are encoded by the document.
    void begin_text();
    void text(float x, float baseline, FontFace face, float size, Rgb color,
              const std::string& bytes);
    void end_text();

private:
    void set_fill(Rgb color);
    void set_stroke(Rgb color, float width);

    PdfDocument& doc_;
    HPDF_Page page_;
    bool have_fill_ = false, have_stroke_ = false, have_font_ = false;
    Rgb fill_{}, stroke_{};
    float stroke_width_ = 0, font_size_ = 0;
    FontFace font_face_ = FontFace::regular;
};

}  // namespace tallyforge::exporters::pdf
