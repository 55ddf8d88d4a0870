// Text codecs of the PDF writer: WinAnsi from the library's own table, and UTF-8 checked
// against the embedded fonts with right-to-left runs put in drawing order.
#include "exporters/pdf_codec.h"

#include <QChar>
#include <QList>
#include <QString>
#include <algorithm>

#include "exporters/pdf_fonts.h"

namespace tallyforge::exporters::pdf {
namespace {

bool is_line_blank(char32_t cp) { return cp == '\t' || cp == '\n' || cp == '\r'; }

bool is_control(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

bool is_right_to_left(char32_t cp) {
    const QChar::Direction d = QChar::direction(cp);
    return d == QChar::DirR || d == QChar::DirAL;
}

bool is_mark(char32_t cp) {
    const QChar::Category c = QChar::category(cp);
    return c == QChar::Mark_NonSpacing || c == QChar::Mark_SpacingCombining ||
           c == QChar::Mark_Enclosing;
}

// Reverses each run of right-to-left letters (with the marks that follow each letter), so
// that drawn from left to right the run reads as it should.
void put_right_to_left_runs_in_drawing_order(std::u32string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (!is_right_to_left(text[i])) {
            ++i;
            continue;
        }
        // The clusters of the run: a letter and its marks.
        std::vector<std::u32string> clusters;
        // Marks have no right-to-left direction of their own, so the inner loop takes each one
        // into the cluster of the letter before it.
        while (i < text.size() && is_right_to_left(text[i])) {
            std::u32string cluster(1, text[i++]);
            while (i < text.size() && is_mark(text[i])) cluster.push_back(text[i++]);
            clusters.push_back(std::move(cluster));
        }
        // The clusters are copies, so the text is overwritten in place, each cluster just before
        // the previous one, from the run's end: typed clusters [A+mark][B][C] over four slots put
        // A+mark in slots 2–3, B in 1 and C in 0.
        std::size_t at = i;
        for (const std::u32string& cluster : clusters) {
            at -= cluster.size();
            std::copy(cluster.begin(), cluster.end(),
                      text.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
}

}  // namespace

WinAnsiCodec::WinAnsiCodec(HPDF_Encoder encoder) {
    // Only codes 0x20..0xFF are read, so code points below 0x20 are never marked shown and encode
    // as "?".
    for (unsigned code = 0x20; code <= 0xFF; ++code) {
        const HPDF_UNICODE unicode =
            HPDF_Encoder_GetUnicode(encoder, static_cast<HPDF_UINT16>(code));
        if (unicode == 0) continue;  // a code the encoding leaves unused
        if (unicode < 0x100) {
            // A code point below U+0100 counts as shown only when WinAnsi maps its own code to it.
            if (unicode == code) latin_shown_[code] = true;
        } else if (high_count_ < high_.size()) {
            high_[high_count_++] = {unicode, static_cast<unsigned char>(code)};
        }
    }
    // The sort by code point lets encode_code_point find a character with lower_bound.
    std::sort(high_.begin(), high_.begin() + static_cast<std::ptrdiff_t>(high_count_));
}

char WinAnsiCodec::encode_code_point(char32_t cp) const {
    if (cp < 0x100) return latin_shown_[cp] ? static_cast<char>(cp) : '?';
    const auto end = high_.begin() + static_cast<std::ptrdiff_t>(high_count_);
    // The probe's byte 0 sorts at or before any stored pair with the same code point, so
    // lower_bound lands on that pair when it exists.
    const auto it = std::lower_bound(high_.begin(), end, std::pair<char32_t, unsigned char>{cp, 0});
    return (it != end && it->first == cp) ? static_cast<char>(it->second) : '?';
}

std::string WinAnsiCodec::encode(std::string_view utf8) const {
    std::string out;
    out.reserve(utf8.size());
    // Leading ASCII bytes are converted directly; only the rest, from the first byte at or above
    // 0x80, goes through code_points.
    std::size_t ascii = 0;  // the common case needs no decoding
    while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80) ++ascii;
    const auto put = [&](char32_t cp) {
        out.push_back(is_line_blank(cp) ? ' ' : encode_code_point(cp));
    };
    for (std::size_t i = 0; i < ascii; ++i) put(static_cast<unsigned char>(utf8[i]));
    if (ascii == utf8.size()) return out;
    // Malformed UTF-8 decodes to U+FFFD, which the fonts cannot show either.
    for (const char32_t cp : code_points(utf8.substr(ascii))) put(cp);
    return out;
}

bool WinAnsiCodec::shows_all(const std::vector<char32_t>& characters) const {
    return std::all_of(characters.begin(), characters.end(), [this](char32_t cp) {
        // "?" encodes to itself, so it is let through explicitly rather than being taken for the
        // failure marker.
        return is_control(cp) || cp == '?' || encode_code_point(cp) != '?';
    });
}

std::vector<char32_t> WinAnsiCodec::characters() const {
    std::vector<char32_t> out;
    // Characters below U+0100 come first in ascending order, then the high ones, also ascending.
    for (char32_t c = 0; c < latin_shown_.size(); ++c)
        if (latin_shown_[c]) out.push_back(c);
    for (std::size_t i = 0; i < high_count_; ++i) out.push_back(high_[i].first);
    return out;
}

UnicodeCodec::UnicodeCodec(const DocumentFonts& fonts)
    : shown_(fonts.shown), replacement_(fonts.replacement) {}

std::string UnicodeCodec::encode(std::string_view utf8) const {
    std::u32string text;
    text.reserve(utf8.size());
    bool right_to_left = false;
    // shown_ is searched with binary_search, so fonts.shown must be sorted ascending.
    for (const char32_t cp : code_points(utf8)) {
        if (is_line_blank(cp))
            text.push_back(U' ');
        else if (std::binary_search(shown_.begin(), shown_.end(), cp))
            text.push_back(cp);
        else
            text.push_back(replacement_);
        // The test uses the typed character, so a right-to-left letter that was replaced still
        // triggers the reordering pass; text without one skips that pass entirely.
        right_to_left = right_to_left || is_right_to_left(cp);
    }
    if (right_to_left) put_right_to_left_runs_in_drawing_order(text);
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

void put_right_to_left_words_in_drawing_order(std::string& line) {
    const auto is_ascii = [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; };
    // Text of ASCII bytes only holds no right-to-left letter and is left as it is.
    if (std::all_of(line.begin(), line.end(), is_ascii)) return;
    // A word is right-to-left when it has a right-to-left letter and no left-to-right one.
    const auto right_to_left_word = [](std::string_view word) {
        bool rtl = false;
        for (const char32_t cp : code_points(word)) {
            const QChar::Direction d = QChar::direction(cp);
            if (d == QChar::DirL) return false;
            rtl = rtl || d == QChar::DirR || d == QChar::DirAL;
        }
        return rtl;
    };
    std::vector<std::string_view> words;
    // The split is at every single blank, and <= lets a trailing blank yield a final empty word.
    // Empty words are never right-to-left, and rejoining with one blank per gap keeps every byte.
    for (std::size_t start = 0; start <= line.size();) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        words.push_back(std::string_view(line).substr(start, end - start));
        start = end + 1;
    }
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < words.size();) {
        std::size_t j = i;
        while (j < words.size() && right_to_left_word(words[j])) ++j;
        if (j == i) j = i + 1;  // one word that keeps its place
        // A run of one word needs no turning. For "Total A B C" with A, B and C right-to-left, the
        // run of words 1..3 is written as C B A after Total.
        const bool turn = j - i > 1;
        for (std::size_t k = i; k < j; ++k) {
            if (k > 0) out.push_back(' ');
            out += turn ? words[j - 1 - (k - i)] : words[k];
        }
        i = j;
    }
    line = std::move(out);
}

std::vector<char32_t> code_points(std::string_view utf8) {
    std::vector<char32_t> out;
    out.reserve(utf8.size());
    std::size_t ascii = 0;
    // The ASCII prefix is copied without Qt; QString decodes the rest.
    while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80)
        out.push_back(static_cast<unsigned char>(utf8[ascii++]));
    if (ascii == utf8.size()) return out;
    const QString rest =
        QString::fromUtf8(utf8.data() + ascii, static_cast<qsizetype>(utf8.size() - ascii));
    for (const char32_t cp : rest.toUcs4()) out.push_back(cp);
    return out;
}

std::size_t first_character_bytes(std::string_view utf8) {
    if (utf8.empty()) return 0;
    std::size_t n = 1;
    while (n < utf8.size() && n < 4 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) ++n;
    return n;
}

}  // namespace tallyforge::exporters::pdf
