// Paragraph markup parsing, greedy word wrapping by font metrics, and line drawing.
#include "exporters/pdf_text.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include <QString>

namespace tallyforge::exporters::pdf {
namespace {

// Added to the line width in wrap's fit tests, so a word that fits exactly is not pushed to the
// next line.
constexpr float WIDTH_SLACK = 1e-3f;  // rounding room when a word just fits

// ASCII whitespace only; any other byte, including the bytes of multi-byte UTF-8 characters, stays
// part of a word.
bool is_blank_char(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// ORing with 0x20 folds ASCII capitals to lower case. It is used only to match tag names.
bool equals_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x | 0x20) == (y | 0x20);
           });
}

std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && is_blank_char(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank_char(s.back())) s.remove_suffix(1);
    return s;
}

// Accepts exactly "#" followed by six hex digits of either case, four bits per digit; for example
// "#1A2b3C" gives 0x1A2B3C. Three-digit forms are rejected.
std::optional<Rgb> parse_hex_color(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text.substr(1)) {
        value <<= 4;
        if (c >= '0' && c <= '9')
            value |= static_cast<std::uint32_t>(c - '0');
        else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
            value |= static_cast<std::uint32_t>((c | 0x20) - 'a' + 10);
        else
            return std::nullopt;
    }
    return rgb_hex(value);
}

// The colour of a "<font ...>" tag body; nothing when it names none we can read.
std::optional<Rgb> font_tag_color(std::string_view body) {
    const auto at = body.find("color=");
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view value = body.substr(at + 6);
    if (value.empty()) return std::nullopt;
    const char quote = value.front();
    if (quote == '\'' || quote == '"') {
        value.remove_prefix(1);
        const auto close = value.find(quote);
        if (close == std::string_view::npos) return std::nullopt;
        value = value.substr(0, close);
    } else {
        value = value.substr(0, std::min(value.find(' '), value.size()));
    }
    return parse_hex_color(value);
}

// The character an entity such as "amp" or "#233" stands for.
std::optional<char32_t> entity_value(std::string_view name) {
    if (name == "lt") return U'<';
    if (name == "gt") return U'>';
    if (name == "amp") return U'&';
    if (name == "quot") return U'"';
    if (name == "apos") return U'\'';
    if (name.size() < 2 || name[0] != '#') return std::nullopt;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string digits(name.substr(hex ? 2 : 1));
    if (digits.empty() || digits.size() > 7) return std::nullopt;
    char* end = nullptr;
    const unsigned long value = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    if (*end != '\0' || value == 0 || value > 0x10FFFF) return std::nullopt;
    return static_cast<char32_t>(value);
}

// A piece with the same face and colour as the line's last run joins that run. Otherwise a new run
// starts at the line's current width, which TextBlock::draw adds to the left edge.
void append_to_line(TextLine& line, std::string_view bytes, FontFace face, Rgb color,
                    float width) {
    if (!line.runs.empty() && line.runs.back().face == face && line.runs.back().color == color)
        line.runs.back().bytes.append(bytes);
    else
        line.runs.push_back({std::string(bytes), face, color, line.width});
    line.width += width;
}

}  // namespace

// Escapes the three characters that parse treats as markup, so the text comes back unchanged after
// parsing.
std::string escape_markup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

// Keeps a pointer to the document, which parse and wrap use for encoding and measuring, so the
// document must outlive the paragraph.
Paragraph::Paragraph(const PdfDocument& doc, std::string_view markup, const ParagraphStyle& style)
    : doc_(&doc), style_(style) {
    parse(markup);
}

// Splits the markup into words_. Each word is a list of pieces, one per change of face or colour,
// and a word also records the space before it and any line break before it. Bold nests by depth,
// and colours by a stack.
void Paragraph::parse(std::string_view markup) {
    int bold_depth = 0;
    // The base colour at the bottom of the stack is never popped.
    std::vector<Rgb> colors{style_.color};
    std::string text;  // UTF-8 of the piece being collected, in the current style
    Word word;
    bool blank_pending = false;
    // The first blank in a run of blanks sets the face, and so the width, of the space before the
    // next word.
    FontFace blank_face = style_.face;
    std::size_t breaks_pending = 0;

    const auto face = [&] { return bold_depth > 0 ? FontFace::bold : style_.face; };
    // Encodes and measures the collected text in the current style. Text in the same style as the
    // word's last piece is merged into it.
    const auto flush_piece = [&] {
        if (text.empty()) return;
        Piece piece{doc_->encode(text), face(), colors.back(), 0};
        piece.width = doc_->text_width(piece.face, style_.font_size, piece.bytes);
        text.clear();
        word.width += piece.width;
        if (!word.pieces.empty() && word.pieces.back().face == piece.face &&
            word.pieces.back().color == piece.color) {
            word.pieces.back().bytes += piece.bytes;
            word.pieces.back().width += piece.width;
        } else {
            word.pieces.push_back(std::move(piece));
        }
    };
    const auto end_word = [&] {
        flush_piece();
        if (word.pieces.empty()) return;
        word.line_break_before = breaks_pending > 0;
        // A word after a line break starts a line, so no blank goes before it.
        if (blank_pending && breaks_pending == 0 && !words_.empty()) {
            word.space_face = blank_face;
            word.space_before = doc_->text_width(blank_face, style_.font_size, " ");
        }
        // For example, in "a<br><br><br>b", b gets a break and two empty words go before it, so
        // wrap puts b on the fourth line.
        for (; breaks_pending > 1; --breaks_pending) {
            // Each further break stands for one empty line before this word.
            Word empty;
            empty.line_break_before = true;
            words_.push_back(std::move(empty));
        }
        breaks_pending = 0;
        blank_pending = false;
        words_.push_back(std::move(word));
        word = Word{};
    };
    // Only the collected text is flushed, so a tag inside a word changes the style without
    // splitting the word.
    const auto change_style = [&] { flush_piece(); };

    std::size_t i = 0;
    while (i < markup.size()) {
        const char c = markup[i];
        if (is_blank_char(c)) {
            end_word();
            if (!blank_pending) blank_face = face();
            blank_pending = true;
            ++i;
            continue;
        }
        if (c == '<') {
            // A tag that is unknown or has no closing '>' is not consumed, and its '<' is kept as
            // text.
            const auto close = markup.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view body = trim_blanks(markup.substr(i + 1, close - i - 1));
                bool known = true;
                if (equals_ignoring_case(body, "b")) {
                    change_style();
                    ++bold_depth;
                } else if (equals_ignoring_case(body, "/b")) {
                    change_style();
                    // Extra closing tags leave the depth at zero.
                    bold_depth = std::max(0, bold_depth - 1);
                } else if (equals_ignoring_case(body, "br/") || equals_ignoring_case(body, "br /") ||
                           equals_ignoring_case(body, "br")) {
                    end_word();
                    ++breaks_pending;
                    // Drops a blank that came before the break, so the next line does not start
                    // with a space.
                    blank_pending = false;
                } else if (body.size() > 4 && equals_ignoring_case(body.substr(0, 4), "font") &&
                           is_blank_char(body[4])) {
                    change_style();
                    colors.push_back(font_tag_color(body).value_or(colors.back()));
                } else if (equals_ignoring_case(body, "/font")) {
                    change_style();
                    if (colors.size() > 1) colors.pop_back();
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
            text.push_back('<');  // not a tag we know: the text as it is
            ++i;
            continue;
        }
        if (c == '&') {
            const auto semi = markup.find(';', i + 1);
            // At most nine characters may sit between '&' and ';'. Unknown entities fall through
            // and keep the '&' as text.
            if (semi != std::string_view::npos && semi - i <= 10) {
                if (const auto cp = entity_value(markup.substr(i + 1, semi - i - 1))) {
                    // Converts the code point to UTF-8.
                    text += QString::fromUcs4(&*cp, 1).toStdString();
                    i = semi + 1;
                    continue;
                }
            }
        }
        text.push_back(c);
        ++i;
    }
    end_word();
    // Breaks after the last word become empty lines at the end in wrap.
    trailing_breaks_ = breaks_pending;
}

// Wraps greedily: each word goes on the current line if it fits with its space; otherwise it
// starts a new line, and a word wider than the whole width is broken between characters. A
// paragraph with no words and no breaks gives no lines.
TextBlock Paragraph::wrap(float width) const {
    TextBlock block;
    block.style = style_;
    block.width = width;
    if (words_.empty() && trailing_breaks_ == 0) return block;

    TextLine line;
    const auto new_line = [&] {
        // Right-to-left words are reordered per run as each line is closed, and only when the
        // document draws UTF-8.
        if (doc_->draws_utf8())
            for (TextRun& run : line.runs) put_right_to_left_words_in_drawing_order(run.bytes);
        block.lines.push_back(std::move(line));
        line = TextLine{};
    };
    const float size = style_.font_size;
    for (const Word& word : words_) {
        if (word.line_break_before) new_line();
        if (word.pieces.empty()) continue;  // an empty line made by a repeated break
        const bool line_empty = line.runs.empty();
        const float gap = line_empty ? 0.0f : word.space_before;
        // The space goes into the last run's bytes, while the gap width comes from the word's
        // blank face.
        if (line.width + gap + word.width <= width + WIDTH_SLACK) {
            if (gap > 0) {
                line.runs.back().bytes.push_back(' ');
                line.width += gap;
            }
        } else if (!line_empty && word.width <= width + WIDTH_SLACK) {
            new_line();
        } else {
            // Wider than the whole line: start it on a line of its own and break it
            // between characters wherever the width runs out.
            if (!line_empty) new_line();
            for (const Piece& piece : word.pieces) {
                std::string_view rest = piece.bytes;
                while (!rest.empty()) {
                    // Takes as many bytes as the document reports fitting in the width left on the
                    // line.
                    std::size_t n = doc_->fitting_bytes(piece.face, size, rest, width - line.width);
                    if (n == 0) {
                        if (!line.runs.empty()) {
                            new_line();
                            continue;
                        }
                        // Not even one character fits: it goes alone.
                        n = doc_->character_bytes(rest);
                    }
                    const std::string_view chunk = rest.substr(0, n);
                    append_to_line(line, chunk, piece.face, piece.color,
                                   doc_->text_width(piece.face, size, chunk));
                    rest.remove_prefix(n);
                    if (!rest.empty()) new_line();
                }
            }
            // The word has already been appended chunk by chunk, so the normal append below is
            // skipped.
            continue;
        }
        for (const Piece& piece : word.pieces)
            append_to_line(line, piece.bytes, piece.face, piece.color, piece.width);
    }
    for (std::size_t b = 0; b < trailing_breaks_; ++b) new_line();
    // The last line is always pushed, so a paragraph with any content has at least one line.
    new_line();
    return block;
}

// Draws lines first to first + count, clipped to the block's size, each line aligned within the
// block width. For example, a 150-wide line in a 200-wide right-aligned block starts 50 points in.
void TextBlock::draw(Canvas& canvas, float left, float top, std::size_t first,
                     std::size_t count) const {
    const std::size_t end = std::min(lines.size(), first + count);
    // The first baseline sits one font size below the top of the line box.
    float baseline = top - style.font_size;
    for (std::size_t i = first; i < end; ++i, baseline -= style.leading) {
        const TextLine& line = lines[i];
        float x = left;
        if (style.align == Align::right)
            x += width - line.width;
        else if (style.align == Align::center)
            x += (width - line.width) / 2;
        for (const TextRun& run : line.runs)
            canvas.text(x + run.x, baseline, run.face, style.font_size, run.color, run.bytes);
    }
}

// The width is measured after any right-to-left reordering, on the same bytes that are drawn.
PlainText plain_text(const PdfDocument& doc, std::string_view utf8, FontFace face, float size) {
    PlainText text{doc.encode(utf8), 0};
    if (doc.draws_utf8()) put_right_to_left_words_in_drawing_order(text.bytes);
    text.width = doc.text_width(face, size, text.bytes);
    return text;
}

}  // namespace tallyforge::exporters::pdf
