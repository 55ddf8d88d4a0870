// Safe and unique file names for the invoices of one export run.
#include "export_names.h"

#include <algorithm>
#include <cctype>

namespace tallyforge::cli {
namespace {

bool unfit_in_file_name(unsigned char c) {
    static constexpr std::string_view RESERVED = "/\\:*?\"<>|";
    // Control characters, DEL and the listed reserved characters are unfit; bytes above 0x7F pass
    // unchanged, so non-ASCII numbers keep their letters.
    return c < 0x20 || c == 0x7F || RESERVED.find(static_cast<char>(c)) != std::string_view::npos;
}

std::string lower_case(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string file_name_stem(std::string_view invoice_number) {
    std::string stem(invoice_number);
    std::replace_if(stem.begin(), stem.end(),
                    [](char c) { return unfit_in_file_name(static_cast<unsigned char>(c)); }, '-');
    // A name that is empty or would mean the current or parent folder becomes "-", so ".." gives
    // "-.pdf".
    if (stem.empty() || stem == "." || stem == "..") return "-";
    return stem;
}

std::string ExportNames::next(std::string_view invoice_number) {
    const std::string stem = file_name_stem(invoice_number);
    std::string name = stem + "." + extension_;
    // Names are compared lower-cased, so "A1" then "a1" give "A1.pdf" and "a1 (2).pdf"; the
    // counter rises until a free name is found.
    for (int n = 2; !used_.insert(lower_case(name)).second; ++n)
        name = stem + " (" + std::to_string(n) + ")." + extension_;
    return name;
}

}  // namespace tallyforge::cli
