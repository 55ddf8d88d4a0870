// User text (UTF-8) turned into the codes a document's fonts draw: single WinAnsi bytes for
// the standard fonts, or UTF-8 limited to the characters of the embedded fonts.
#pragma once

#include <hpdf.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tallyforge::exporters::pdf {

struct DocumentFonts;

// Converts UTF-8 text to the single-byte WinAnsi codes that the standard fonts show.
// The table is read from the library's own WinAnsi encoder, so what we encode is exactly
// what the font can draw; every character outside it becomes "?".
class WinAnsiCodec {
public:
    explicit WinAnsiCodec(HPDF_Encoder encoder);
    // Tab, line feed and carriage return become blanks (plain text draws on one line);
    // other control characters, characters outside WinAnsi and invalid UTF-8 become "?".
    std::string encode(std::string_view utf8) const;
    // One code point to its WinAnsi byte, or '?' when the fonts cannot show it.
    char encode_code_point(char32_t code_point) const;

    // Whether the standard fonts show every character of `characters` (control characters,
    // which no font shows, aside).
    bool shows_all(const std::vector<char32_t>& characters) const;
    // Every character the encoding holds.
    std::vector<char32_t> characters() const;

private:
    // Code points from U+0100 upwards that WinAnsi holds in 0x80..0x9F, sorted by code point.
    std::array<std::pair<char32_t, unsigned char>, 32> high_{};
    std::size_t high_count_ = 0;
    std::array<bool, 256> latin_shown_{};  // code points below U+0100 that map to themselves
};

// UTF-8 for fonts drawn through two-byte Unicode codes (libharu's UTF-8 encoder). Characters
// the document's fonts show pass as they are; tab, line feed and carriage return become
// blanks; every other character becomes the fonts' replacement character, visibly.
// Right-to-left letters (Hebrew, Arabic) are drawn one after the other from left to right,
// so each run of them is put in the order it is seen, each letter with its marks; readers
// that copy the text turn such a run back into the order it was typed.
class UnicodeCodec {
public:
    explicit UnicodeCodec(const DocumentFonts& fonts);
    std::string encode(std::string_view utf8) const;

private:
    std::vector<char32_t> shown_;
    char32_t replacement_;
};

// A line of encoded UTF-8 whose right-to-left words (each already in drawing order) follow
// one another as typed: each run of such words, separated by single blanks, is turned round
// so that the first typed stands rightmost. Other text stays where it is; the width of the
// line does not change.
void put_right_to_left_words_in_drawing_order(std::string& line);

// The code points of `utf8` in order; invalid UTF-8 reads as U+FFFD.
std::vector<char32_t> code_points(std::string_view utf8);

// The number of bytes of the first character of UTF-8 text (1 for a stray byte).
std::size_t first_character_bytes(std::string_view utf8);

}  // namespace tallyforge::exporters::pdf
