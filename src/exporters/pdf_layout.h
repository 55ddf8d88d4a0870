// The page flow: blocks (tables, paragraphs, spacers) placed one below the other in the
// text frame of each page, continuing on new pages as they need.
#pragma once

#include <optional>

#include "core/document_settings.h"
#include "exporters/pdf_table.h"

namespace tallyforge::exporters::pdf {

// Page size and the frame inside the margins, in points. The frame's inner padding narrows
// the space that blocks may use on every side.
struct PageGeometry {
    float page_width = 612;
    float page_height = 792;
    float margin_left = 72, margin_right = 72, margin_top = 72, margin_bottom = 72;
    float frame_padding = 6;
    PaperSize paper = PaperSize::letter;  // the page size by its name
};

class PageFlow {
public:
    PageFlow(PdfDocument& doc, const PageGeometry& geometry);

    float usable_width() const;
    float usable_height() const;

    // Moves down by `height`, or to the bottom of the frame when less is left.
    void add_spacer(float height);
    // Places the table centred or flush right, over as many pages as it needs.
    void add_table(Table& table);
    // A paragraph across the usable width, aligned by its style.
    void add_paragraph(const Paragraph& paragraph);

    int page_count() const { return pages_; }

    // For a block drawn beside the next table: continues on a fresh page unless `height` is
    // left on this one, then gives the page's canvas, the frame's left edge and the top of the
    // next block.
    Canvas& canvas_with_room(float height);
    float left() const { return left_; }
    float cursor() const { return cursor_; }

private:
    void new_page();
    float remaining() const { return cursor_ - bottom_; }

    PdfDocument& doc_;
    PageGeometry geometry_;
    std::optional<Canvas> canvas_;
    int pages_ = 0;
    float left_ = 0, top_ = 0, bottom_ = 0;  // the usable area
    float cursor_ = 0;                       // top of the next block
};

}  // namespace tallyforge::exporters::pdf
