/*
 * Encodes and decodes standard base64 with '=' padding. encode packs each run of three bytes into
 * a 24-bit number and writes it as four six-bit letters from ALPHABET, padding a one- or two-byte
 * tail with '='. decode reverses this through the VALUES lookup table and turns down text of the
 * wrong length, a character outside the alphabet, or padding in the wrong place.
 */
#include "base64.h"

#include <array>
#include <cstdint>

namespace tallyforge::base64 {
namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps each byte to its six-bit value, with -1 for every byte not in the alphabet, '=' included.
// It is built at compile time, so decode needs one lookup to reject a foreign character.
constexpr std::array<std::int8_t, 256> VALUES = [] {
    std::array<std::int8_t, 256> out{};
    out.fill(-1);
    for (int i = 0; i < 64; ++i)
        out[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::int8_t>(i);
    return out;
}();

}  // namespace

std::string encode(std::string_view bytes) {
    std::string out;
    // Every started group of three bytes becomes four letters: 5 bytes give (5 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n =
            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
            static_cast<unsigned char>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out += ALPHABET[(n >> shift) & 63];
    }
    // A tail of one or two bytes is shifted into the top of n as if zeros followed. One byte gives
    // two letters and "==", two bytes give three letters and "=".
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2)
            n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        out += rest == 2 ? ALPHABET[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> decode(std::string_view text) {
    // Only whole quartets are accepted, and empty text decodes to an empty string.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding is counted only in the last quartet. An '=' anywhere else fails the VALUES
        // lookup.
        const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        // This rejects a quartet whose third character is '=' while its fourth is not.
        if (pad == 1 && text[i + 2] == '=') return std::nullopt;
        std::uint32_t n = 0;
        for (int k = 0; k < 4; ++k) {
            const bool padding = k >= 4 - pad;
            const std::int8_t v = padding ? 0 : VALUES[static_cast<unsigned char>(text[i + k])];
            if (v < 0) return std::nullopt;
            n = n << 6 | static_cast<std::uint32_t>(v);
        }
        out += static_cast<char>(n >> 16 & 0xFF);
        // Two pads leave one real byte and one pad leaves two, so the zero bits that stood in for
        // padding are never written out.
        if (pad < 2) out += static_cast<char>(n >> 8 & 0xFF);
        if (pad < 1) out += static_cast<char>(n & 0xFF);
    }
    return out;
}

}  // namespace tallyforge::base64
