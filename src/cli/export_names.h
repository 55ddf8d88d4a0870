// File names for invoices written side by side into one folder: the invoice number as the
// window proposes it, made safe to use as a file name, and unique within one run.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace tallyforge::cli {

// The invoice number with every character that a file name cannot hold on the desktops we
// run on (/ \ : * ? " < > |, control characters) replaced by "-"; a name that would be
// empty, "." or ".." becomes "-".
std::string file_name_stem(std::string_view invoice_number);

// Hands out "STEM.EXT", then "STEM (2).EXT", "STEM (3).EXT" ... for a name already handed
// out. Names are compared without regard to letter case, as some file systems do.
class ExportNames {
public:
    explicit ExportNames(std::string extension) : extension_(std::move(extension)) {}
    std::string next(std::string_view invoice_number);

private:
    std::string extension_;
    std::set<std::string> used_;  // lower-cased
};

}  // namespace tallyforge::cli
