// Page drawing over libharu's page operators.
#include "exporters/pdf_canvas.h"

namespace tallyforge::exporters::pdf {

// Writes no operator when this colour is already the fill. have_fill_ starts false, so the first
// call always writes it. Text and rectangles share this fill state.
void Canvas::set_fill(Rgb color) {
    if (have_fill_ && fill_ == color) return;
    HPDF_Page_SetRGBFill(page_, color.r, color.g, color.b);
    fill_ = color;
    have_fill_ = true;
}

void Canvas::set_stroke(Rgb color, float width) {
    // Colour and width are compared separately, so a change of width alone writes only the width
    // operator.
    if (!have_stroke_ || !(stroke_ == color)) HPDF_Page_SetRGBStroke(page_, color.r, color.g, color.b);
    if (!have_stroke_ || stroke_width_ != width) HPDF_Page_SetLineWidth(page_, width);
    stroke_ = color;
    stroke_width_ = width;
    have_stroke_ = true;
}

void Canvas::fill_rect(const Rect& rect, Rgb color) {
    set_fill(color);
    // Rect.y is the bottom edge, which is what the rectangle operator takes.
    HPDF_Page_Rectangle(page_, rect.x, rect.y, rect.width, rect.height);
    HPDF_Page_Fill(page_);
}

void Canvas::line(float x1, float y1, float x2, float y2, float width, Rgb color) {
    set_stroke(color, width);
    HPDF_Page_MoveTo(page_, x1, y1);
    HPDF_Page_LineTo(page_, x2, y2);
    HPDF_Page_Stroke(page_);
}

void Canvas::outline(const Rect& rect, float width, Rgb color) {
    set_stroke(color, width);
    HPDF_Page_Rectangle(page_, rect.x, rect.y, rect.width, rect.height);
    HPDF_Page_Stroke(page_);
}

void Canvas::image(HPDF_Image image, const Rect& rect) {
    HPDF_Page_DrawImage(page_, image, rect.x, rect.y, rect.width, rect.height);
}

void Canvas::begin_text() { HPDF_Page_BeginText(page_); }

void Canvas::end_text() { HPDF_Page_EndText(page_); }

void Canvas::text(float x, float baseline, FontFace face, float size, Rgb color,
                  const std::string& bytes) {
    // An empty run leaves the font and colour state untouched.
    if (bytes.empty()) return;
    // The cached font belongs to this canvas and its page; a change of face or size alone rewrites
    // the font operator.
    if (!have_font_ || font_face_ != face || font_size_ != size) {
        HPDF_Page_SetFontAndSize(page_, doc_.font(face), size);
        font_face_ = face;
        font_size_ = size;
        have_font_ = true;
    }
    set_fill(color);
    HPDF_Page_TextOut(page_, x, baseline, bytes.c_str());
}

}  // namespace tallyforge::exporters::pdf
