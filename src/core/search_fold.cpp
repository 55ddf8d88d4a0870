// Folding through ICU's NFKC_Casefold normaliser: normalisation and full case folding in one
// pass. Plain lower-case ASCII is already its own fold and skips the conversion.
#include "search_fold.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <stdexcept>

#include "invoice_rules.h"

namespace tallyforge::database {
namespace {

const icu::Normalizer2& nfkc_casefold() {
    static const icu::Normalizer2* const normaliser = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* n = icu::Normalizer2::getNFKCCasefoldInstance(status);
        if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
        return n;
    }();
    return *normaliser;
}

}  // namespace

std::string search_fold(std::string_view text) {
    // NFKC_Casefold leaves printable lower-case ASCII as it is; upper-case ASCII only lowers.
    if (std::all_of(text.begin(), text.end(),
                    [](unsigned char c) { return c >= 0x20 && c < 0x7F; })) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString folded =
        nfkc_casefold().normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(
                                      text.data(), static_cast<int32_t>(text.size()))),
                                  status);
    if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
    std::string out;
    folded.toUTF8String(out);
    return out;
}

std::string folded_search_pattern(std::string_view search) {
    return "%" + search_fold(invoice_rules::trim(search)) + "%";
}

}  // namespace tallyforge::database
