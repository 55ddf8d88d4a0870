// Page flow over libharu pages.
#include "exporters/pdf_layout.h"

#include <algorithm>

namespace tallyforge::exporters::pdf {

// Stacks blocks from the top of the frame's usable area downward, with a cursor marking where the
// next one starts. No page exists until the first block needs one, and a table that overruns
// continues on fresh pages.
PageFlow::PageFlow(PdfDocument& doc, const PageGeometry& geometry)
    : doc_(doc), geometry_(geometry) {
    left_ = geometry.margin_left + geometry.frame_padding;
    top_ = geometry.page_height - geometry.margin_top - geometry.frame_padding;
    bottom_ = geometry.margin_bottom + geometry.frame_padding;
    cursor_ = top_;
}

float PageFlow::usable_width() const {
    return geometry_.page_width - geometry_.margin_left - geometry_.margin_right -
           2 * geometry_.frame_padding;
}

float PageFlow::usable_height() const { return top_ - bottom_; }

void PageFlow::new_page() {
    canvas_.emplace(doc_, doc_.add_page(geometry_.paper));
    ++pages_;
    cursor_ = top_;
}

void PageFlow::add_spacer(float height) {
    if (!canvas_) new_page();
    // Clamped to what is left, so the cursor never passes the frame's bottom and a spacer never
    // opens a page of its own.
    cursor_ -= std::min(height, remaining());
}

Canvas& PageFlow::canvas_with_room(float height) {
    // A page whose cursor is still at the top keeps the block, since a fresh page would offer no
    // more room.
    if (!canvas_ || (remaining() < height && cursor_ < top_)) new_page();
    return *canvas_;
}

void PageFlow::add_table(Table& table) {
    if (!canvas_) new_page();
    table.prepare(doc_);
    const float free = usable_width() - table.width();
    // Flush right puts all the free width on the left; any other alignment puts half there,
    // centring the table.
    const float x = left_ + (table.alignment() == TableAlign::right ? free : free / 2);
    while (!table.finished()) {
        auto portion = table.next_portion(remaining(), usable_height());
        // When no portion fits in the room left, a fresh page is started and the table is asked
        // again.
        if (!portion) {
            new_page();
            continue;
        }
        table.draw(*canvas_, *portion, x, cursor_);
        cursor_ -= portion->height;
        if (!table.finished()) new_page();
    }
    doc_.check("drawing a table");
}

void PageFlow::add_paragraph(const Paragraph& paragraph) {
    Table block({usable_width()});
    block.add_row({paragraph});
    block.style(whole_table(), [](CellStyle& s) {
        s.padding = {0, 0, 0, 0};
        s.valign = VAlign::top;
    });
    add_table(block);
}

}  // namespace tallyforge::exporters::pdf
