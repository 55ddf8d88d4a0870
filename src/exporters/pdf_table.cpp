// Table measuring, splitting into page portions, and drawing.
#include "exporters/pdf_table.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace tallyforge::exporters::pdf {
namespace {

// Every height comparison in split_row and next_portion adds this slack, so rows whose float
// heights sum to exactly the room are still accepted.
constexpr float FIT_SLACK = 1e-3f;  // rounding room when something just fits

// Merges several lambdas into one visitor, so prepare can handle each alternative of CellContent
// in a single std::visit.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Lets the template arguments be deduced from the lambdas passed to the constructor.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// A cell needs its content height plus this sum; prepare, slice_height and split_row all measure
// cells this way.
float vertical_padding(const CellStyle& style) { return style.padding.top + style.padding.bottom; }

}  // namespace

// Widths are in points, and each row later gets exactly one cell per width, so a table with no
// columns is refused at once.
Table::Table(std::vector<float> column_widths) : widths_(std::move(column_widths)) {
    if (widths_.empty()) throw std::invalid_argument("A table needs at least one column.");
}

// The row always has one cell per column: cells past the column count are dropped, and missing
// ones stay std::monostate (empty). fixed_heights_ grows in step with rows_, with -1 meaning the
// height follows the content. The third call returns 2.
int Table::add_row(std::vector<CellContent> cells) {
    std::vector<Cell> row(widths_.size());
    for (std::size_t c = 0; c < cells.size() && c < row.size(); ++c) row[c].content = std::move(cells[c]);
    rows_.push_back(std::move(row));
    fixed_heights_.push_back(-1.0f);
    return static_cast<int>(rows_.size()) - 1;
}

// Only negative indices change, by adding the count; with 4 columns, -1 becomes 3 and -2 becomes
// 2. Nothing is clamped here, so callers must bound the result themselves.
Table::Resolved Table::resolve(CellRange range) const {
    const int cols = static_cast<int>(widths_.size());
    const int rows = static_cast<int>(rows_.size());
    const auto fix = [](int index, int count) { return index < 0 ? index + count : index; };
    return {fix(range.first_col, cols), fix(range.first_row, rows), fix(range.last_col, cols),
            fix(range.last_row, rows)};
}

// The loop bounds clip the resolved block to the existing rows and columns, so a range reaching
// past the table styles only the cells that exist. Covered cells are styled too.
void Table::style(CellRange range, const std::function<void(CellStyle&)>& change) {
    const Resolved r = resolve(range);
    for (int row = std::max(r.r0, 0); row <= r.r1 && row < row_count(); ++row)
        for (int col = std::max(r.c0, 0); col <= r.c1 && col < static_cast<int>(widths_.size()); ++col)
            change(cell(row, col).style);
}

// The first row keeps the content; the covered cells only record where the span starts. prepare
// skips covered cells, and draw_cells merges them into the owner's rectangle, so spans must be set
// before prepare.
void Table::span_rows(int col, int first_row, int last_row) {
    cell(first_row, col).span_end = last_row;
    for (int row = first_row + 1; row <= last_row; ++row) cell(row, col).covered_by = first_row;
}

// prepare uses this value in place of the measured height. The row must already exist, because the
// index is used directly.
void Table::set_row_height(int row, float height) { fixed_heights_[static_cast<std::size_t>(row)] = height; }

void Table::add_rule(RuleKind kind, CellRange range, float width, Rgb color) {
    rules_.push_back({kind, range, width, color});
}

float Table::width() const { return std::accumulate(widths_.begin(), widths_.end(), 0.0f); }

// The sum of the widths before `col`. With `col` equal to the column count it gives the table's
// right edge, which draw_rules uses.
float Table::column_left(int col) const {
    return std::accumulate(widths_.begin(), widths_.begin() + col, 0.0f);
}

bool Table::is_paragraph(int row, int col) const {
    return std::holds_alternative<Paragraph>(cell(row, col).content);
}

// Works in two passes. The first lays out each uncovered cell into prepared_ (row-major, at row *
// cols + col) and sets each row's height. The second makes rows taller for spans. It also resets
// the placement state, so it must run after every change to the table and before the first
// next_portion, and calling it again restarts the placement.
void Table::prepare(const PdfDocument& doc) {
    const std::size_t cols = widths_.size();
    prepared_.assign(rows_.size() * cols, Prepared{});
    row_heights_.assign(rows_.size(), 0.0f);
    for (int row = 0; row < row_count(); ++row) {
        for (int col = 0; col < static_cast<int>(cols); ++col) {
            const Cell& c = cell(row, col);
            if (c.covered_by >= 0) continue;
            Prepared& p = prepared_[static_cast<std::size_t>(row) * cols + static_cast<std::size_t>(col)];
            // The clamp keeps the width at zero when the padding is wider than the column.
            const float inner = std::max(0.0f, widths_[static_cast<std::size_t>(col)] -
                                                   c.style.padding.left - c.style.padding.right);
            std::visit(Overloaded{
                           [](const std::monostate&) {},
                           [&](const std::string& text) {
                               p.text = plain_text(doc, text, c.style.face, c.style.font_size);
                               p.text_size = c.style.font_size;
                               // For example, with an inner width of 60 and text 80 wide at size
                               // 10, the size becomes 10 * 60 / 80 * 0.999 = 7.4925, and the text
                               // is measured again at that size.
                               if (c.style.shrink_to_fit && p.text.width > inner && p.text.width > 0) {
                                   // Widths grow in proportion to the size; a hair less
                                   // keeps rounding from pushing the text a point over.
                                   p.text_size = c.style.font_size * inner / p.text.width * 0.999f;
                                   p.text.width = doc.text_width(c.style.face, p.text_size, p.text.bytes);
                               }
                               // Plain text is one line, so its cell needs the style's leading
                               // rather than the font size.
                               p.content_height = c.style.leading;
                           },
                           [&](const Paragraph& paragraph) {
                               p.block = paragraph.wrap(inner);
                               p.content_height = p.block.height();
                           },
                           [&](const ImageBlock& image) { p.content_height = image.height; },
                       },
                       c.content);
            // A cell that starts a span does not count toward its own row's height; the second
            // pass fits it over all its rows instead.
            if (c.span_end < 0)
                row_heights_[static_cast<std::size_t>(row)] = std::max(
                    row_heights_[static_cast<std::size_t>(row)], p.content_height + vertical_padding(c.style));
        }
        // A fixed height replaces the measured one, even when the content needs more.
        if (fixed_heights_[static_cast<std::size_t>(row)] >= 0)
            row_heights_[static_cast<std::size_t>(row)] = fixed_heights_[static_cast<std::size_t>(row)];
    }
    // A spanning cell that needs more than its rows give makes the last of them taller.
    for (int row = 0; row < row_count(); ++row) {
        for (int col = 0; col < static_cast<int>(cols); ++col) {
            const Cell& c = cell(row, col);
            if (c.span_end < 0) continue;
            // For example, a span over rows 2 and 3 of 15 points each has 30 points. If it needs
            // 40, row 3 becomes 25. Rows are visited in order, so a later span sees the growth
            // made by earlier ones.
            const float need = prepared(row, col).content_height + vertical_padding(c.style);
            const float have = std::accumulate(row_heights_.begin() + row,
                                               row_heights_.begin() + c.span_end + 1, 0.0f);
            if (need > have) row_heights_[static_cast<std::size_t>(c.span_end)] += need - have;
        }
    }
    // The header rows are clamped to the table's size, so a repeat count larger than the table
    // only counts the rows that exist.
    const int header_rows = std::min(repeat_rows_, row_count());
    header_height_ = std::accumulate(row_heights_.begin(), row_heights_.begin() + header_rows, 0.0f);
    next_row_ = 0;
    pending_.reset();
    started_ = false;
    broken_groups_.assign(rows_.size(), false);
}

RowSlice Table::whole_row(int row) const {
    RowSlice slice;
    slice.row = row;
    slice.first_line.assign(widths_.size(), 0);
    slice.line_count.assign(widths_.size(), 0);
    for (int col = 0; col < static_cast<int>(widths_.size()); ++col)
        slice.line_count[static_cast<std::size_t>(col)] = prepared(row, col).block.lines.size();
    slice.height = row_heights_[static_cast<std::size_t>(row)];
    return slice;
}

// The loop bound grows while it runs. For example, if row 2 spans to 4 and row 3 spans to 6, `end`
// goes from 3 to 5 and then to 7. A group that next_portion marked as broken returns only its
// first row.
int Table::group_end(int row) const {
    if (broken_groups_[static_cast<std::size_t>(row)]) return row + 1;
    int end = row + 1;
    for (int r = row; r < end; ++r)
        for (const Cell& c : rows_[static_cast<std::size_t>(r)])
            if (c.span_end >= end) end = c.span_end + 1;
    return std::min(end, row_count());
}

// Measures a split part from its own lines. For example, 3 paragraph lines with a leading of 12
// and padding of 3 + 3 give 42. Plain text and images count only in a first part, because later
// parts do not draw them.
float Table::slice_height(const RowSlice& slice) const {
    float height = 0;
    for (int col = 0; col < static_cast<int>(widths_.size()); ++col) {
        const Cell& c = cell(slice.row, col);
        if (c.covered_by >= 0) continue;
        float content = 0;
        if (is_paragraph(slice.row, col))
            content = static_cast<float>(slice.line_count[static_cast<std::size_t>(col)]) *
                      prepared(slice.row, col).block.style.leading;
        else if (slice.first_part)
            content = prepared(slice.row, col).content_height;
        height = std::max(height, content + vertical_padding(c.style));
    }
    return height;
}

// Each paragraph column gets as many of its remaining lines as fit in `room`. For example, with
// room 50, padding 6 and leading 12, floor(44.001 / 12) = 3 lines. The remaining lines go to
// `second`, continuing from where `first` ends.
std::optional<std::pair<RowSlice, RowSlice>> Table::split_row(const RowSlice& rest,
                                                               float room) const {
    RowSlice first = rest;
    RowSlice second = rest;
    first.last_part = false;
    second.first_part = false;
    bool progress = false;
    for (int col = 0; col < static_cast<int>(widths_.size()); ++col) {
        const Cell& c = cell(rest.row, col);
        if (c.covered_by >= 0) continue;
        const auto i = static_cast<std::size_t>(col);
        if (is_paragraph(rest.row, col)) {
            const float leading = prepared(rest.row, col).block.style.leading;
            const std::size_t left = rest.line_count[i];
            const float lines = std::floor((room - vertical_padding(c.style) + FIT_SLACK) / leading);
            const std::size_t fit = lines <= 0 ? 0 : std::min(left, static_cast<std::size_t>(lines));
            first.line_count[i] = fit;
            second.first_line[i] = rest.first_line[i] + fit;
            second.line_count[i] = left - fit;
            progress = progress || fit > 0;
        } else if (rest.first_part &&
                   prepared(rest.row, col).content_height + vertical_padding(c.style) > room + FIT_SLACK) {
            return std::nullopt;  // images and plain text are never cut
        }
    }
    // If no column gained a line, the first part would be empty and the rest unchanged, and
    // placement would not advance.
    if (!progress) return std::nullopt;
    first.height = slice_height(first);
    second.height = slice_height(second);
    return std::make_pair(std::move(first), std::move(second));
}

// The table is done only when every row has been consumed and no split remainder is waiting.
bool Table::finished() const { return next_row_ >= row_count() && !pending_; }

// The placement state is saved on entry so it can be rolled back when nothing belonging to the
// body fits. A page counts as fresh when `available` is within the slack of `page_height`.
std::optional<TablePortion> Table::next_portion(float available, float page_height) {
    const bool fresh_page = available >= page_height - FIT_SLACK;
    const int saved_next = next_row_;
    const std::optional<RowSlice> saved_pending = pending_;

    TablePortion portion;
    int body_slices = 0;  // slices below the header rows: a page never holds the header alone
    const auto add = [&](RowSlice slice) {
        portion.height += slice.height;
        if (slice.row >= repeat_rows_) ++body_slices;
        portion.slices.push_back(std::move(slice));
    };
    // Only portions after the first repeat the header. On the first page the header rows are
    // reached as ordinary rows, since next_row_ starts at 0. Either way, they do not count in
    // body_slices.
    if (started_)
        for (int row = 0; row < std::min(repeat_rows_, row_count()); ++row) add(whole_row(row));
    // The height a body row can have on a page of its own, below the repeated header.
    const float body_room = page_height - header_height_;

    while (!finished()) {
        const float room = available - portion.height;
        // A remainder left by an earlier split comes first. It goes in whole if it fits; otherwise
        // it is split again. Either way the page ends here.
        if (pending_) {
            if (pending_->height <= room + FIT_SLACK) {
                add(*pending_);
                pending_.reset();
                continue;
            }
            if (auto parts = split_row(*pending_, room)) {
                add(std::move(parts->first));
                pending_ = std::move(parts->second);
            }
            break;
        }
        // Rows joined by spans are placed all together or not at all.
        const int end = group_end(next_row_);
        const float height = std::accumulate(row_heights_.begin() + next_row_,
                                             row_heights_.begin() + end, 0.0f);
        if (height <= room + FIT_SLACK) {
            for (int row = next_row_; row < end; ++row) add(whole_row(row));
            next_row_ = end;
            continue;
        }
        // Marking the group makes group_end return just this row, and the loop then retries it
        // alone.
        if (end - next_row_ > 1 && height > body_room + FIT_SLACK) {
            // Rows joined by a span that no page can hold together go one by one.
            broken_groups_[static_cast<std::size_t>(next_row_)] = true;
            continue;
        }
        // Only a single row taller than a whole page is split, and never one with a fixed height.
        // If the split fails, nothing is added and the page ends.
        if (end - next_row_ == 1 && height > body_room + FIT_SLACK &&
            fixed_heights_[static_cast<std::size_t>(next_row_)] < 0) {
            // Taller than any page: as many of its lines as fit here, the rest on the next.
            if (auto parts = split_row(whole_row(next_row_), room)) {
                add(std::move(parts->first));
                pending_ = std::move(parts->second);
                ++next_row_;
            }
        }
        break;
    }

    // If only header rows (or nothing) made it onto a page that was not fresh, everything is
    // undone, and std::nullopt tells the caller to retry on a fresh page.
    if (body_slices == 0 && !finished()) {
        if (!fresh_page) {
            next_row_ = saved_next;
            pending_ = saved_pending;
            return std::nullopt;
        }
        // Even a page of its own cannot hold what comes next (an image or a line of plain
        // text taller than the page): it goes on this page as it is.
        if (pending_) {
            add(*pending_);
            pending_.reset();
        } else {
            const int end = group_end(next_row_);
            for (int row = next_row_; row < end; ++row) add(whole_row(row));
            next_row_ = end;
        }
    }
    // From now on each portion starts with the repeated header rows.
    started_ = true;
    return portion;
}

// y grows upward, so each slice's top is the previous top minus its height. For example, a top of
// 700 with slice heights 20 and 30 gives tops 700, 680 and 650, where tops[i + 1] is the bottom of
// slice i. Rules are drawn after the cells so backgrounds do not cover them.
void Table::draw(Canvas& canvas, const TablePortion& portion, float left, float top) const {
    std::vector<float> tops(portion.slices.size() + 1);
    tops[0] = top;
    for (std::size_t i = 0; i < portion.slices.size(); ++i) tops[i + 1] = tops[i] - portion.slices[i].height;
    draw_cells(canvas, portion, left, tops);
    draw_rules(canvas, portion, left, tops);
}

// Collects each cell's rectangle first, then draws in three passes: backgrounds, then all text in
// one text object, then images. Images are drawn outside the text object, because PDF does not
// allow images inside one.
void Table::draw_cells(Canvas& canvas, const TablePortion& portion, float left,
                       const std::vector<float>& tops) const {
    const auto& slices = portion.slices;
    const int cols = static_cast<int>(widths_.size());
    struct Placed {
        const Cell* cell;
        const Prepared* prepared;
        const RowSlice* slice;
        int col;
        Rect rect;
        bool content;  // false for the part of a span continued from an earlier page
    };
    std::vector<Placed> placed;
    placed.reserve(slices.size() * static_cast<std::size_t>(cols));
    for (std::size_t i = 0; i < slices.size(); ++i) {
        const RowSlice& slice = slices[i];
        for (int col = 0; col < cols; ++col) {
            const Cell* c = &cell(slice.row, col);
            int owner_row = slice.row;
            bool content = true;
            // At the top of a page, a covered cell stands in for its owner: it draws the owner's
            // background but not its content. Lower on the page, the owner's rectangle already
            // reaches over it.
            if (c->covered_by >= 0) {
                // Drawn with the spanning cell when that cell is on this page.
                const bool owner_here = i > 0 && (slices[i - 1].row == slice.row - 1) &&
                                        slices[i - 1].row >= c->covered_by;
                if (owner_here) continue;
                owner_row = c->covered_by;
                c = &cell(owner_row, col);
                content = false;
            }
            // Extend down over the following slices that the span covers.
            std::size_t last = i;
            // Only consecutive rows extend a span. For example, an owner in row 5 spanning to row
            // 7, with slices for rows 5, 6 and 7, gets last = i + 2 and a bottom at tops[i + 3].
            // Two parts of one split row have equal row numbers, so they never join.
            while (c->span_end >= 0 && last + 1 < slices.size() && slices[last + 1].row == slices[last].row + 1 &&
                   slices[last + 1].row <= c->span_end)
                ++last;
            const float x = left + column_left(col);
            const float bottom = tops[last + 1];
            placed.push_back({c, &prepared(owner_row, col), &slice, col,
                              Rect{x, bottom, widths_[static_cast<std::size_t>(col)], tops[i] - bottom},
                              content});
        }
    }

    for (const Placed& p : placed)
        if (p.cell->style.background) canvas.fill_rect(p.rect, *p.cell->style.background);

    // Where the content's top goes inside the padded box, by vertical alignment.
    const auto content_top = [](const Placed& p, float content_height) {
        const Padding& pad = p.cell->style.padding;
        const float inner_top = p.rect.y + p.rect.height - pad.top;
        const float inner_bottom = p.rect.y + pad.bottom;
        switch (p.cell->style.valign) {
        case VAlign::top: return inner_top;
        case VAlign::bottom: return inner_bottom + content_height;
        case VAlign::middle: break;
        }
        return inner_bottom + (inner_top - inner_bottom + content_height) / 2;
    };
    const auto content_left = [](const Placed& p, float content_width) {
        const Padding& pad = p.cell->style.padding;
        const float inner_left = p.rect.x + pad.left;
        const float inner_width = p.rect.width - pad.left - pad.right;
        switch (p.cell->style.align) {
        case Align::left: return inner_left;
        case Align::right: return inner_left + inner_width - content_width;
        case Align::center: break;
        }
        return inner_left + (inner_width - content_width) / 2;
    };

    canvas.begin_text();
    for (const Placed& p : placed) {
        if (!p.content) continue;
        const CellStyle& style = p.cell->style;
        // Only this slice's lines are drawn, aligned vertically as a block of count times leading.
        if (std::holds_alternative<Paragraph>(p.cell->content)) {
            const auto col = static_cast<std::size_t>(p.col);
            const std::size_t first = p.slice->first_line[col];
            const std::size_t count = p.slice->line_count[col];
            if (count == 0) continue;
            const TextBlock& block = p.prepared->block;
            block.draw(canvas, p.rect.x + style.padding.left,
                       content_top(p, static_cast<float>(count) * block.style.leading), first, count);
        } else if (std::holds_alternative<std::string>(p.cell->content) && p.slice->first_part) {
            const PlainText& text = p.prepared->text;
            canvas.text(content_left(p, text.width), content_top(p, style.leading) - style.font_size,
                        style.face, p.prepared->text_size, style.text_color, text.bytes);
        }
    }
    canvas.end_text();

    for (const Placed& p : placed) {
        const auto* image = std::get_if<ImageBlock>(&p.cell->content);
        if (!p.content || !p.slice->first_part || !image || !image->image) continue;
        const float top = content_top(p, image->height);
        canvas.image(image->image, Rect{content_left(p, image->width), top - image->height,
                                        image->width, image->height});
    }
}

// For each rule, `a` and `b` become the first and last slice on this page inside the rule's rows.
// A rule with no row on the page draws nothing, so a whole-table outline is drawn once per page,
// around that page's portion.
void Table::draw_rules(Canvas& canvas, const TablePortion& portion, float left,
                       const std::vector<float>& tops) const {
    const auto& slices = portion.slices;
    for (const Rule& rule : rules_) {
        const Resolved r = resolve(rule.range);
        std::size_t a = slices.size(), b = 0;
        for (std::size_t i = 0; i < slices.size(); ++i) {
            if (slices[i].row < r.r0 || slices[i].row > r.r1) continue;
            a = std::min(a, i);
            b = i;
        }
        if (a == slices.size()) continue;
        const float x0 = left + column_left(r.c0);
        const float x1 = left + column_left(r.c1 + 1);
        const float y_top = tops[a];
        const float y_bottom = tops[b + 1];
        switch (rule.kind) {
        // Continuation parts of a split row get no line above them.
        case RuleKind::line_above:
            for (std::size_t i = a; i <= b; ++i)
                if (slices[i].first_part) canvas.line(x0, tops[i], x1, tops[i], rule.width, rule.color);
            break;
        // Inner vertical lines run the full height of the block, then horizontal lines go between
        // slices, and the outline follows through the fallthrough.
        case RuleKind::grid:
            for (int col = r.c0 + 1; col <= r.c1; ++col) {
                const float x = left + column_left(col);
                canvas.line(x, y_top, x, y_bottom, rule.width, rule.color);
            }
            for (std::size_t i = a + 1; i <= b; ++i) {
                // Between two rows, except across a cell that spans both.
                float start = x0;
                // `start` is where the current segment begins. A spanned column ends the segment
                // at its left edge, and the next segment starts at its right edge; the extra
                // column c1 + 1 flushes the last segment. With three columns of 50 where column 1
                // is spanned, the lines drawn are 0 to 50 and 100 to 150. Two parts of one split
                // row always get a full line between them.
                for (int col = r.c0; col <= r.c1 + 1; ++col) {
                    const bool spanned =
                        col <= r.c1 && slices[i - 1].row == slices[i].row - 1 &&
                        cell(slices[i].row, col).covered_by >= 0 &&
                        cell(slices[i].row, col).covered_by <= slices[i - 1].row;
                    if (col <= r.c1 && !spanned) continue;
                    const float x = left + column_left(col);
                    if (x > start) canvas.line(start, tops[i], x, tops[i], rule.width, rule.color);
                    start = x + (col <= r.c1 ? widths_[static_cast<std::size_t>(col)] : 0);
                }
            }
            [[fallthrough]];
        case RuleKind::outline:
            canvas.outline(Rect{x0, y_bottom, x1 - x0, y_top - y_bottom}, rule.width, rule.color);
            break;
        }
    }
}

}  // namespace tallyforge::exporters::pdf
