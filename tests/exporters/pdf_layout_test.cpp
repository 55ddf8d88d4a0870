// The PDF layout layer: WinAnsi and Unicode text, paragraph markup and wrapping, tables that flow over
// pages, read back with a PDF reader where the page is what matters.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "exporters/pdf_layout.h"
#include "support/pdf_reader.h"

namespace tallyforge::exporters::pdf {
namespace {

using testing::PdfReader;
using testing::PdfWord;

// Margins of 40 with an inset of 6 on each side give the usable area: 612 - 2 * 40 - 2 * 6 = 520
// wide and 792 - 2 * 40 - 2 * 6 = 700 tall. Text may therefore run from x = 46 to x = 566.
constexpr PageGeometry PAGE{612, 792, 40, 40, 40, 40, 6};  // usable area 520 x 700
// Both bounds count down from the top edge, as PdfReader reports word tops: 46 and 792 - 46 = 746.
// The table tests check every word against them so that nothing lands in the margins.
constexpr float USABLE_TOP = 40 + 6;                        // from the top edge
constexpr float USABLE_BOTTOM = 792 - 40 - 6;

// The page flow is built on the document before the callback runs, and the bytes are taken only
// after it returns, so everything the callback adds is in the PDF that is read back.
PdfReader render(const std::function<void(PdfDocument&, PageFlow&)>& build) {
    PdfDocument doc;
    PageFlow flow(doc, PAGE);
    build(doc, flow);
    return PdfReader(doc.bytes());
}

// The text of a line, runs joined.
std::string line_text(const TextLine& line) {
    std::string text;
    for (const TextRun& run : line.runs) text += run.bytes;
    return text;
}

// Keeps only the texts, in the order the reader gives the words, so a page can be compared with a
// plain list.
std::vector<std::string> word_texts(const std::vector<PdfWord>& words) {
    std::vector<std::string> out;
    for (const PdfWord& w : words) out.push_back(w.text);
    return out;
}

TEST(WinAnsiText, WesternCharactersPrintAsThemselvesAndOthersAsQuestionMarks) {
    PdfDocument doc;
    // Each case pairs the UTF-8 text given to encode with the single-byte WinAnsi string it must
    // become. A character outside WinAnsi, a control character and each byte of a broken UTF-8
    // sequence each turn into one question mark. The cut-off three-byte sequence at the end
    // therefore gives two. Tab and newline become plain blanks.
    const struct {
        const char* utf8;
        std::string expected;
    } cases[] = {
        {"Invoice 12", "Invoice 12"},
        {"Caf\u00e9 \u00c5se \u00fc\u00df", "Caf\xe9 \xc5se \xfc\xdf"},
        {"\u20ac 5 \u2022 a \u2014 b \u2013 \u201cq\u201d \u2122", "\x80 5 \x95 a \x97 b \x96 \x93q\x94 \x99"},
        {"\u0160\u017d\u0152\u0178", "\x8a\x8e\x8c\x9f"},
        {"\u0100 \u6f22 \U0001F600 \u0394", "? ? ? ?"},  // no glyph in the standard fonts
        {"a\x01" "b\x7f" "c", "a?b?c"},                     // control characters
        {"bad \xff\xc3 end \xe2\x82", "bad ?? end ??"},     // malformed UTF-8
        {"tab\there\nnext", "tab here next"},               // plain text stays on one line
    };
    // The input is streamed after the check so that a failing case names itself.
    for (const auto& c : cases) EXPECT_EQ(doc.encode(c.utf8), c.expected) << c.utf8;
}

// With embedded fonts the text stays UTF-8: what the document's fonts show passes as typed,
// anything else becomes the replacement character, and each right-to-left word is put in the
// order it is drawn (letters reversed, a mark kept after its letter).
TEST(UnicodeText, CharactersPassOrAreReplacedAndRightToLeftWordsAreDrawnInOrder) {
    // The characters the document is built for. The emoji, the CJK character and U+0001 are listed
    // too, but no embedded font draws them, so they still come out as U+FFFD in the cases below.
    const std::u32string document =
        U"ab-? \u00e9\u0142\u03b1\u05e9\u05dc\u05d5\u05dd\u05b8\u0645\u0631\u062d 123"
        U"\U0001F600\u6f22\x01";
    // With embedded fonts, encode returns UTF-8 rather than WinAnsi bytes.
    PdfDocument doc(FontSource::embedded,
                    std::vector<char32_t>(document.begin(), document.end()));
    // The Hebrew and Arabic letters of a word are reversed into drawing order. The point mark
    // U+05B8 stays right after the letter it belongs to, and the "-123" after the Arabic word
    // keeps its order.
    const struct {
        const char* utf8;
        std::string expected;
    } cases[] = {
        {"ab \u00e9\u0142\u03b1", "ab \u00e9\u0142\u03b1"},
        {"\u05e9\u05dc\u05d5\u05dd", "\u05dd\u05d5\u05dc\u05e9"},       // Hebrew word
        {"\u05e9\u05b8\u05dc", "\u05dc\u05e9\u05b8"},                   // mark stays after its letter
        {"\u0645\u0631\u062d-123", "\u062d\u0631\u0645-123"},          // digits keep their order
        {"a\U0001F600b \u6f22", "a\ufffdb \ufffd"},                     // no font has them
        {"a\x01" "b\ta", "a\ufffdb a"},                                  // control characters
    };
    for (const auto& c : cases) EXPECT_EQ(doc.encode(c.utf8), c.expected) << c.utf8;
}

// put_right_to_left_words_in_drawing_order works in place on a whole line. It reverses the order
// of each run of adjacent right-to-left words but leaves the letters inside each word as they are;
// reversing letters is encode's part. A left-to-right word ends a run, while a trailing digit does
// not join it. Leading and trailing blanks keep their place.
TEST(UnicodeText, RightToLeftWordsOfALineStandInDrawingOrder) {
    const struct {
        std::string line;
        std::string expected;
    } cases[] = {
        {"plain ascii line", "plain ascii line"},
        {"\u05d0\u05d1 \u05d2\u05d3", "\u05d2\u05d3 \u05d0\u05d1"},
        {"Ltd \u05d0 \u05d1 \u05d2 7", "Ltd \u05d2 \u05d1 \u05d0 7"},
        {"\u05d0 x \u05d1", "\u05d0 x \u05d1"},  // a left-to-right word between keeps both
        {" \u05d0 \u05d1 ", " \u05d1 \u05d0 "},
    };
    for (const auto& c : cases) {
        // A copy, because the function rewrites its argument.
        std::string line = c.line;
        put_right_to_left_words_in_drawing_order(line);
        EXPECT_EQ(line, c.expected) << c.line;
    }
}

// The default document has no embedded fonts, so the text goes out as WinAnsi bytes. Reading the
// page back must give the typed characters again, and the one character WinAnsi lacks reads as
// "?".
TEST(WinAnsiText, ExtractedTextShowsTheCharactersTyped) {
    const PdfReader pdf = render([](PdfDocument& doc, PageFlow& flow) {
        flow.add_paragraph(Paragraph(doc, "Caf\u00e9 \u20ac12 \u2022 na\u00efve \u2014 \u6f22", {}));
    });
    // squeeze_blanks evens out the spacing the reader puts between extracted words.
    EXPECT_EQ(testing::squeeze_blanks(pdf.page_text(0)), "Caf\u00e9 \u20ac12 \u2022 na\u00efve \u2014 ?");
}

TEST(ParagraphMarkup, BoldColourAndLineBreaks) {
    PdfDocument doc;
    // The style fields in order are face, size, leading, colour and alignment. The leading of 12
    // is what spaces the lines.
    const ParagraphStyle style{FontFace::regular, 10, 12, BLACK, Align::left};
    // Each <br/> ends a line, and two in a row leave an empty line between them, so the markup
    // yields four lines.
    const TextBlock block =
        Paragraph(doc, "<b>Status</b><br/><font color='#00A6A6'>Paid</font> now<br/><br/>end", style)
            .wrap(500);
    ASSERT_EQ(block.lines.size(), 4u);
    ASSERT_EQ(block.lines[0].runs.size(), 1u);
    EXPECT_EQ(block.lines[0].runs[0].bytes, "Status");
    EXPECT_EQ(block.lines[0].runs[0].face, FontFace::bold);
    ASSERT_EQ(block.lines[1].runs.size(), 2u);
    // The blank between two runs is drawn with the run before it.
    EXPECT_EQ(block.lines[1].runs[0].bytes, "Paid ");
    EXPECT_EQ(block.lines[1].runs[0].color, rgb_hex(0x00A6A6));
    EXPECT_EQ(block.lines[1].runs[1].bytes, "now");
    EXPECT_EQ(block.lines[1].runs[1].color, BLACK);
    // The second run is placed after the first one's width, so its x within the line is above
    // zero.
    EXPECT_GT(block.lines[1].runs[1].x, 0);
    // The empty line holds no runs, yet it still takes a full leading in the height below.
    EXPECT_TRUE(block.lines[2].runs.empty());
    EXPECT_EQ(line_text(block.lines[3]), "end");
    // Four lines at a leading of 12 make 4 * 12 = 48, with the empty line counted like the others.
    EXPECT_FLOAT_EQ(block.height(), 48);
}

TEST(ParagraphMarkup, BoldInABoldStyleAndNestedColoursRestore) {
    PdfDocument doc;
    // The style is already bold, so <b> changes nothing. Closing the inner font tag returns to the
    // enclosing red, not to the style's black.
    const ParagraphStyle style{FontFace::bold, 10, 12, BLACK, Align::left};
    const TextBlock block =
        Paragraph(doc, "a <b>b</b> <font color='#FF0000'>r <font color='#0000FF'>u</font> r</font> k",
                  style)
            .wrap(500);
    ASSERT_EQ(block.lines.size(), 1u);
    std::vector<std::pair<std::string, Rgb>> runs;
    for (const TextRun& run : block.lines[0].runs) {
        EXPECT_EQ(run.face, FontFace::bold);
        runs.emplace_back(run.bytes, run.color);
    }
    // Neighbouring words that share face and colour merge into one run, so "a" and the bold "b"
    // form the single run "a b ". Each run carries the blank that follows it.
    const std::vector<std::pair<std::string, Rgb>> expected{
        {"a b ", BLACK}, {"r ", rgb_hex(0xFF0000)}, {"u ", rgb_hex(0x0000FF)}, {"r ", rgb_hex(0xFF0000)}, {"k", BLACK}};
    EXPECT_EQ(runs, expected);
}

TEST(ParagraphMarkup, EscapedUserTextAndUnknownTagsPrintAsTyped) {
    PdfDocument doc;
    // escape_markup turns the user's <, > and & into entities, so tags in user text print
    // literally. Unknown tags such as <i>, a lone < and an unknown entity print as typed. Numeric
    // entities become their character, which here is its WinAnsi byte. Runs of blanks, tabs and
    // line ends collapse to one blank, and both ends are trimmed.
    const struct {
        std::string markup;
        std::string printed;
    } cases[] = {
        {escape_markup("Smith <b>& Sons</b> <br/> > 3"), "Smith <b>& Sons</b> <br/> > 3"},
        {"x <i>y</i> <unclosed & z &bogus; &#233;&#x20AC;", "x <i>y</i> <unclosed & z &bogus; \xe9\x80"},
        {"&lt;font color='#FF0000'&gt;", "<font color='#FF0000'>"},
        {"  lots   of \n\t blanks\r\n collapse  ", "lots of blanks collapse"},
    };
    for (const auto& c : cases) {
        // With the default style and a width of 1000, none of the cases wraps.
        const TextBlock block = Paragraph(doc, c.markup, {}).wrap(1000);
        ASSERT_EQ(block.lines.size(), 1u) << c.markup;
        EXPECT_EQ(line_text(block.lines[0]), c.printed) << c.markup;
        // No case yields bold text, since <b> only ever appears escaped.
        for (const TextRun& run : block.lines[0].runs) EXPECT_EQ(run.face, FontFace::regular);
    }
    EXPECT_EQ(escape_markup("a<b>&c"), "a&lt;b&gt;&amp;c");
}

TEST(ParagraphWrap, BreaksBetweenWordsAndFillsEachLine) {
    PdfDocument doc;
    const ParagraphStyle style{FontFace::regular, 9.5f, 13, BLACK, Align::left};
    std::string text;
    // Every fifth word, starting with word0, is followed by an extra "wider-one". The text ends in
    // a blank, which is why the rejoined lines get one blank added before the final comparison.
    for (int i = 0; i < 60; ++i) text += "word" + std::to_string(i) + (i % 5 ? " " : " wider-one ");
    const float width = 150;
    const TextBlock block = Paragraph(doc, text, style).wrap(width);
    ASSERT_GT(block.lines.size(), 5u);
    std::string joined;
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        const std::string line = line_text(block.lines[i]);
        EXPECT_LE(block.lines[i].width, width);
        // A line's width is the measured width of its own text, so a blank dropped at a line break
        // is not counted.
        EXPECT_FLOAT_EQ(block.lines[i].width, doc.text_width(FontFace::regular, 9.5f, line));
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
        if (i + 1 < block.lines.size()) {
            // Greedy: the next line's first word would not have fitted on this one.
            const std::string next = line_text(block.lines[i + 1]);
            // The first word of the next line runs up to its first blank.
            const std::string first_word = next.substr(0, next.find(' '));
            EXPECT_GT(doc.text_width(FontFace::regular, 9.5f, line + " " + first_word), width);
        }
        // The lines are rejoined with single blanks. Matching the input shows that no word was
        // lost, split or reordered.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined + " ", text);
}

TEST(ParagraphWrap, WordWiderThanTheLineIsBrokenBetweenCharacters) {
    PdfDocument doc;
    // "W" is 9.44 pt wide at 10 pt, so ten of them fill a line of 100 pt.
    const TextBlock block = Paragraph(doc, "short " + std::string(120, 'W') + " tail", {}).wrap(100);
    std::vector<std::string> lines;
    for (const TextLine& line : block.lines) {
        EXPECT_LE(line.width, 100);
        lines.push_back(line_text(line));
    }
    std::vector<std::string> expected{"short"};
    expected.insert(expected.end(), 12, std::string(10, 'W'));
    expected.push_back("tail");
    EXPECT_EQ(lines, expected);
}

TEST(ParagraphWrap, AlignmentPlacesLinesInTheWidth) {
    const PdfReader pdf = render([](PdfDocument& doc, PageFlow& flow) {
        flow.add_paragraph(Paragraph(doc, "Left", {FontFace::regular, 10, 12, BLACK, Align::left}));
        flow.add_paragraph(Paragraph(doc, "Right", {FontFace::regular, 10, 12, BLACK, Align::right}));
        flow.add_paragraph(Paragraph(doc, "Middle", {FontFace::regular, 10, 12, BLACK, Align::center}));
    });
    // The three one-word paragraphs give three words, in the order they were added.
    const std::vector<PdfWord> words = pdf.words(0);
    ASSERT_EQ(words.size(), 3u);
    // "Left" starts at the usable edge, 46. "Right" ends at 612 - 46 = 566. "Middle" is centred on
    // 612 / 2 = 306, the middle of the usable width.
    EXPECT_NEAR(words[0].left, 46, 0.5);
    EXPECT_NEAR(words[1].left + words[1].width, 566, 0.5);
    EXPECT_NEAR(words[2].left + words[2].width / 2, 306, 0.5);
    EXPECT_NEAR(words[1].top - words[0].top, 12, 0.5);  // one leading apart
}

// A table of a header row and `rows` plain rows "row N".
Table numbered_table(int rows) {
    // Two columns, 200 and 100 wide, 300 in all.
    Table table({200, 100});
    table.add_row({std::string("HEAD"), std::string("AMOUNT")});
    for (int i = 1; i <= rows; ++i) table.add_row({"row" + std::to_string(i), std::string("x")});
    // The first row is the header that is drawn again at the top of each page the table flows
    // onto.
    table.set_repeat_rows(1);
    table.add_rule(RuleKind::grid, whole_table(), 0.4f, BLACK);
    return table;
}

TEST(TableFlow, BreaksBetweenRowsAndRepeatsTheHeaderOnEveryPage) {
    const PdfReader pdf = render([](PdfDocument&, PageFlow& flow) {
        flow.add_spacer(650);  // room for the header and a few rows only
        // The spacer leaves 700 - 650 = 50 pt on the first page. At 18 pt a row, that fits the
        // header and one row (36 pt) but not a second row (54 pt).
        Table table = numbered_table(120);
        flow.add_table(table);
    });
    ASSERT_GE(pdf.page_count(), 3);
    // Counts row numbers across all pages. Ending at 121 shows that each of the 120 rows appeared
    // exactly once and in order.
    int expected = 1;
    for (int page = 0; page < pdf.page_count(); ++page) {
        const std::vector<PdfWord> words = pdf.words(page);
        ASSERT_GE(words.size(), 4u) << "page " << page;
        EXPECT_EQ(words[0].text, "HEAD") << "page " << page;
        EXPECT_EQ(words[1].text, "AMOUNT") << "page " << page;
        // Words come in reading order, a label and its "x" for each row, so the even indices from
        // 2 on are the row labels.
        for (std::size_t i = 2; i < words.size(); i += 2) EXPECT_EQ(words[i].text, "row" + std::to_string(expected++));
        for (const PdfWord& w : words) {
            // Every word must lie inside the usable area, with half a point of tolerance.
            EXPECT_GE(w.top, USABLE_TOP - 0.5);
            EXPECT_LE(w.top + w.height, USABLE_BOTTOM + 0.5);
        }
    }
    EXPECT_EQ(expected, 121);
    // The first page holds the header with at least one row under it, never the header alone.
    EXPECT_GE(pdf.words(0).size(), 4u);
}

TEST(TableFlow, MovesTheWholeTableWhenOnlyItsHeaderWouldFit) {
    const PdfReader pdf = render([](PdfDocument&, PageFlow& flow) {
        flow.add_spacer(700 - 20);  // room for the header row (18 pt) but not a row under it
        Table table = numbered_table(2);
        // No row fits under the header, so the whole table starts on the next page instead of
        // leaving a header alone at the bottom. The first page keeps only the blank spacer.
        flow.add_table(table);
    });
    ASSERT_EQ(pdf.page_count(), 2);
    EXPECT_TRUE(pdf.words(0).empty());
    EXPECT_EQ(word_texts(pdf.words(1)), (std::vector<std::string>{"HEAD", "AMOUNT", "row1", "x", "row2", "x"}));
}

TEST(TableFlow, SplitsARowTallerThanAPageBetweenItsLines) {
    const int line_count = 130;  // 130 lines of 13 pt: more than two pages of 700 pt
    const PdfReader pdf = render([&](PdfDocument& doc, PageFlow& flow) {
        std::string note;
        for (int i = 1; i <= line_count; ++i) note += "line" + std::to_string(i) + "<br/>";
        // Drops the last "<br/>" (five characters) so that the note does not end in an empty line.
        note.resize(note.size() - 5);
        Table table({100, 300});
        table.add_row({std::string("LABEL"), std::string("TEXT")});
        // This cell alone is 130 * 13 = 1690 pt tall, more than two 700 pt pages, so its row has
        // to be split between its lines.
        table.add_row({std::string("NOTES"), Paragraph(doc, note, {FontFace::regular, 9.5f, 13, BLACK, Align::left})});
        table.add_row({std::string("after"), std::string("end")});
        table.set_repeat_rows(1);
        table.style(whole_table(), [](CellStyle& s) { s.valign = VAlign::top; });
        table.add_rule(RuleKind::outline, whole_table(), 0.5f, BLACK);
        // The 100 pt spacer makes the first part of the table start 100 pt down the first page.
        flow.add_spacer(100);
        flow.add_table(table);
    });
    ASSERT_EQ(pdf.page_count(), 3);
    std::vector<std::string> seen;
    for (int page = 0; page < pdf.page_count(); ++page) {
        const std::vector<PdfWord> words = pdf.words(page);
        ASSERT_GE(words.size(), 2u);
        EXPECT_EQ(words[0].text, "LABEL") << "page " << page;
        for (const PdfWord& w : words) {
            EXPECT_GE(w.top, USABLE_TOP - 0.5) << w.text;
            EXPECT_LE(w.top + w.height, USABLE_BOTTOM + 0.5) << w.text;
            // The header words repeat on every page and are skipped, so seen collects each body
            // word once. "NOTES" is drawn only with the first part of its row.
            if (w.text != "LABEL" && w.text != "TEXT") seen.push_back(w.text);
        }
    }
    std::vector<std::string> expected{"NOTES"};
    for (int i = 1; i <= line_count; ++i) expected.push_back("line" + std::to_string(i));
    expected.insert(expected.end(), {"after", "end"});
    EXPECT_EQ(seen, expected);  // every line once, in order; the label only in the first part
}

TEST(TableFlow, SpannedCellMakesItsLastRowTallerWhenItNeedsMore) {
    PdfDocument doc;
    Table table({50, 100});
    // The image in column 0 is 60 tall. The std::monostate cell of the next row is the slot the
    // span covers.
    table.add_row({ImageBlock{nullptr, 40, 60}, std::string("a")});
    table.add_row({std::monostate{}, std::string("b")});
    // The image cell spans rows 0 and 1.
    table.span_rows(0, 0, 1);
    // Zero padding makes each row height just its content.
    table.style(whole_table(), [](CellStyle& s) { s.padding = {0, 0, 0, 0}; });
    // Row heights are read only after prepare has run with the document.
    table.prepare(doc);
    // Row 0 keeps the 12 of its text line "a". The image's remaining 60 - 12 = 48 go to row 1, the
    // last row of the span.
    EXPECT_FLOAT_EQ(table.row_height(0), 12);
    EXPECT_FLOAT_EQ(table.row_height(1), 48);  // 60 for the image over two rows
}

TEST(TableFlow, CellBackgroundsLinesAndSpacers) {
    const PdfReader pdf = render([](PdfDocument&, PageFlow& flow) {
        Table table({200, 200});
        table.add_row({std::string("a"), std::string("b")});
        table.add_row({std::string("c"), std::string("d")});
        table.style(row_range(0), [](CellStyle& s) { s.background = rgb_hex(0x102A43); });
        // The range covers just the cell in the second row and second column, which the pixel at
        // (450, 100) checks.
        table.style({1, 1, 1, 1}, [](CellStyle& s) { s.background = rgb_hex(0xF2B134); });
        // A 2 pt teal line runs along the top of the second row, at y = 84.
        table.add_rule(RuleKind::line_above, row_range(1), 2, rgb_hex(0x00A6A6));
        // The spacer puts the table top at 46 + 20 = 66. The 400 pt wide table is centred in the
        // usable width: 46 + (520 - 400) / 2 = 106.
        flow.add_spacer(20);
        flow.add_table(table);
    });
    // Table: x from 106 to 506; row 1 from 66 to 84, row 2 from 84 to 102 (from the top).
    const auto near = [](testing::PdfPixel p, int r, int g, int b) {
        return std::abs(p.r - r) <= 3 && std::abs(p.g - g) <= 3 && std::abs(p.b - b) <= 3;
    };
    EXPECT_TRUE(near(pdf.pixel(0, 150, 68), 0x10, 0x2A, 0x43));
    EXPECT_TRUE(near(pdf.pixel(0, 450, 100), 0xF2, 0xB1, 0x34));
    // The second row's first cell has no background and stays white.
    EXPECT_TRUE(near(pdf.pixel(0, 150, 100), 255, 255, 255));
    // Sampled exactly on the boundary between the rows, where the rule is drawn.
    EXPECT_TRUE(near(pdf.pixel(0, 300, 84), 0x00, 0xA6, 0xA6));
    EXPECT_TRUE(near(pdf.pixel(0, 150, 60), 255, 255, 255));  // the spacer above stays blank
}

}  // namespace
}  // namespace tallyforge::exporters::pdf
