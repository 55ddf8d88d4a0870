// The document palette of the XLSX writers, as RGB values.
#pragma once

#include <cstdint>

namespace tallyforge::exporters::excel_palette {

inline constexpr std::uint32_t NAVY = 0x102A43;    // titles, labels, header and balance fill
inline constexpr std::uint32_t TEAL = 0x00A6A6;    // status, section headings, the band
inline constexpr std::uint32_t PALE = 0xF3F7FA;    // bill-to block, alternate rows
inline constexpr std::uint32_t WHITE = 0xFFFFFF;   // text on NAVY
inline constexpr std::uint32_t BORDER = 0xD9E2EC;  // thin borders of the line table
inline constexpr std::uint32_t GREY = 0x52616B;    // business details and footer text

}  // namespace tallyforge::exporters::excel_palette
