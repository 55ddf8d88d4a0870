// Paragraphs: text with a small inline markup, wrapped at word boundaries by the metrics of
// the document's fonts, and drawn line by line.
//
// Markup: "<b>...</b>" bold, "<br/>" line break, "<font color='#RRGGBB'>...</font>" colour,
// and the entities &lt; &gt; &amp; &quot; &apos; (and &#N; / &#xN;) for literal characters.
// Runs of blanks and line feeds collapse to one space. A tag the parser does not know is
// printed as the text it is, so nothing typed can break a paragraph.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exporters/pdf_canvas.h"

namespace tallyforge::exporters::pdf {

enum class Align { left, center, right };

struct ParagraphStyle {
    FontFace face = FontFace::regular;
    float font_size = 10;
    float leading = 12;
    Rgb color = BLACK;
    Align align = Align::left;
};

// User text made safe to place inside paragraph markup: "<", ">" and "&" as entities.
std::string escape_markup(std::string_view text);

// One stretch of a line drawn in one face and colour, starting `x` points into the line.
struct TextRun {
    std::string bytes;  // encoded for the document's fonts
    FontFace face = FontFace::regular;
    Rgb color = BLACK;
    float x = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
};

// A paragraph wrapped to a width: its lines and the style that sets their size.
struct TextBlock {
    std::vector<TextLine> lines;
    ParagraphStyle style;
    float width = 0;  // the width the lines were wrapped to

    float height() const { return static_cast<float>(lines.size()) * style.leading; }
    // Draws lines [first, first + count) with the top of line `first` at `top`.
    void draw(Canvas& canvas, float left, float top, std::size_t first, std::size_t count) const;
};

// A paragraph parsed once; it can then be wrapped to any width.
class Paragraph {
public:
    Paragraph(const PdfDocument& doc, std::string_view markup, const ParagraphStyle& style);

    TextBlock wrap(float width) const;
    const ParagraphStyle& style() const { return style_; }

private:
    struct Piece {
        std::string bytes;  // encoded for the document's fonts, never empty
        FontFace face;
        Rgb color;
        float width;
    };
    // A word is the pieces between two spaces (a word may change style inside).
    struct Word {
        std::vector<Piece> pieces;
        float width = 0;
        float space_before = 0;  // width of the collapsed blank before it, 0 at a line start
        FontFace space_face = FontFace::regular;
        bool line_break_before = false;
    };

    void parse(std::string_view markup);

    const PdfDocument* doc_;
    ParagraphStyle style_;
    std::vector<Word> words_;
    std::size_t trailing_breaks_ = 0;  // "<br/>" after the last word
};

// Plain text drawn on one line, without wrapping (table cells that hold plain values).
struct PlainText {
    std::string bytes;  // encoded for the document's fonts
    float width = 0;
};
PlainText plain_text(const PdfDocument& doc, std::string_view utf8, FontFace face, float size);

}  // namespace tallyforge::exporters::pdf
