// Styled tables: fixed column widths, cells holding a paragraph, plain text or an image,
// per-cell padding, background, alignment and vertical alignment, row spans, outline, grid
// and single lines, fixed row heights, and header rows repeated on every continuation page.
//
// A table is placed in portions, one per page: it breaks between rows, keeps rows joined by
// a span together when they fit on a page, and splits a row that is taller than a whole page
// between the lines of its paragraphs, so nothing is dropped or drawn off the page.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "exporters/pdf_text.h"

namespace tallyforge::exporters::pdf {

enum class VAlign { top, middle, bottom };

struct Padding {
    float left = 6, right = 6, top = 3, bottom = 3;
};

struct CellStyle {
    Padding padding;
    std::optional<Rgb> background;
    Align align = Align::left;  // plain text and images; a paragraph aligns by its style
    VAlign valign = VAlign::bottom;
    // The font of plain text.
    FontFace face = FontFace::regular;
    float font_size = 10;
    float leading = 12;
    Rgb text_color = BLACK;
    // Plain text wider than the cell is drawn in a smaller size that fits, on the same
    // line and baseline, rather than over the neighbouring cells.
    bool shrink_to_fit = false;
};

// An embedded image drawn at a size in points.
struct ImageBlock {
    HPDF_Image image = nullptr;
    float width = 0;
    float height = 0;
};

// Plain text is UTF-8, drawn on one line in the cell's font.
using CellContent = std::variant<std::monostate, std::string, Paragraph, ImageBlock>;

// A block of cells; negative indices count from the end (-1 is the last row or column).
struct CellRange {
    int first_col = 0, first_row = 0, last_col = -1, last_row = -1;
};
inline CellRange whole_table() { return {}; }
inline CellRange row_range(int row) { return {0, row, -1, row}; }

enum class RuleKind {
    outline,     // around the block
    grid,        // around and between all cells of the block
    line_above,  // along the top of the block's rows
};

enum class TableAlign { center, right };

// One row, or the part of a row that goes on one page.
struct RowSlice {
    int row = 0;
    bool first_part = true;  // plain text and images are drawn in a row's first part only
    bool last_part = true;
    std::vector<std::size_t> first_line;  // per column: first paragraph line of this part
    std::vector<std::size_t> line_count;  // per column: paragraph lines in this part
    float height = 0;
};

struct TablePortion {
    std::vector<RowSlice> slices;
    float height = 0;
};

class Table {
public:
    explicit Table(std::vector<float> column_widths);

    int add_row(std::vector<CellContent> cells);  // missing cells are empty; returns the index
    void style(CellRange range, const std::function<void(CellStyle&)>& change);
    void span_rows(int col, int first_row, int last_row);
    void set_row_height(int row, float height);
    void add_rule(RuleKind kind, CellRange range, float width, Rgb color);
    void set_repeat_rows(int count) { repeat_rows_ = count; }
    void set_alignment(TableAlign align) { align_ = align; }

    float width() const;
    TableAlign alignment() const { return align_; }
    int row_count() const { return static_cast<int>(rows_.size()); }

    // Wraps every cell to its column and measures the rows; call before placing.
    void prepare(const PdfDocument& doc);
    float row_height(int row) const { return row_heights_[static_cast<std::size_t>(row)]; }

    // The next portion for `available` points of height on a page whose frame is
    // `page_height` high. Nothing (std::nullopt) means "continue on a fresh page"; on a
    // fresh page (`available` equal to `page_height`) a portion always comes back.
    bool finished() const;
    std::optional<TablePortion> next_portion(float available, float page_height);
    void draw(Canvas& canvas, const TablePortion& portion, float left, float top) const;

private:
    struct Cell {
        CellContent content;
        CellStyle style;
        int span_end = -1;    // last row of a span starting here, or -1
        int covered_by = -1;  // first row of the span covering this cell, or -1
    };
    struct Prepared {
        TextBlock block;      // paragraphs
        PlainText text;       // plain text
        float text_size = 0;  // the size plain text is drawn in
        float content_height = 0;
    };
    struct Rule {
        RuleKind kind;
        CellRange range;
        float width;
        Rgb color;
    };
    struct Resolved {
        int c0, r0, c1, r1;
    };

    Resolved resolve(CellRange range) const;
    Cell& cell(int row, int col) { return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }
    const Cell& cell(int row, int col) const {
        return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    }
    const Prepared& prepared(int row, int col) const {
        return prepared_[static_cast<std::size_t>(row) * widths_.size() + static_cast<std::size_t>(col)];
    }
    float column_left(int col) const;
    bool is_paragraph(int row, int col) const;

    RowSlice whole_row(int row) const;
    int group_end(int row) const;  // one past the last row that must stay with `row`
    // Splits the rest of a row so that its first part fits into `room`; nothing when not
    // even one more line of text (or the row's images and plain text) fits.
    std::optional<std::pair<RowSlice, RowSlice>> split_row(const RowSlice& rest, float room) const;
    float slice_height(const RowSlice& slice) const;

    void draw_cells(Canvas& canvas, const TablePortion& portion, float left,
                    const std::vector<float>& tops) const;
    void draw_rules(Canvas& canvas, const TablePortion& portion, float left,
                    const std::vector<float>& tops) const;

    std::vector<float> widths_;
    std::vector<std::vector<Cell>> rows_;
    std::vector<float> fixed_heights_;  // < 0: follows the content
    std::vector<Rule> rules_;
    int repeat_rows_ = 0;
    TableAlign align_ = TableAlign::center;

    std::vector<Prepared> prepared_;
    std::vector<float> row_heights_;
    float header_height_ = 0;

    // Placement state.
    int next_row_ = 0;
    std::optional<RowSlice> pending_;  // the rest of a row split at a page end
    bool started_ = false;
    std::vector<bool> broken_groups_;  // spanned groups too tall to keep together
};

}  // namespace tallyforge::exporters::pdf
