// Money text in the invoice's currency, the logo lookup and plain number text.
#include "exporters/common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>

#include "support/temp_home.h"

namespace tallyforge::exporters {
namespace {

TEST(PlainNumberText, ShortestRoundTripWithPointOrExponent) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {150.0, "150.0"},
        {8.25, "8.25"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {33.3 / 100, "0.33299999999999996"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00001, "1e-05"},
        {0.000099999, "9.9999e-05"},
        {1e-7, "1e-07"},
        {123456789.125, "123456789.125"},
        {1e15, "1000000000000000.0"},
        {9999999999999998.0, "9999999999999998.0"},
        {1e16, "1e+16"},
        {1.5e16, "1.5e+16"},
        {-1.5e16, "-1.5e+16"},
        {1e22, "1e+22"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {5e-324, "5e-324"},
    };
    for (const auto& c : cases) {
        // The expected text goes into the failure message, so a failing row names itself.
        EXPECT_EQ(plain_number_text(c.value), c.text) << c.text;
        // The text reads back as the same double.
        EXPECT_EQ(std::strtod(c.text, nullptr), c.value) << c.text;
    }
}

// Only whole_zero prints without a decimal point. A ClampedAmount built from 0.0 keeps the ".0"
// that any double gets.
TEST(PlainNumberText, ClampedZeroIsWholeNumber) {
    EXPECT_EQ(plain_number_text(ClampedAmount::whole_zero()), "0");
    EXPECT_EQ(plain_number_text(ClampedAmount(0.0)), "0.0");
    EXPECT_EQ(plain_number_text(ClampedAmount(162.375)), "162.375");
}

// An empty symbol falls back to "$", and any other symbol is put in front of the amount as given.
// Rounding to cents goes by the stored double: 2.675 is held slightly below the half, so it
// becomes 2.67, while 0.125 is exact and ties to the even 0.12. A minus sign comes after the
// symbol.
TEST(Currency, SymbolFallbackAndMoneyText) {
    InvoiceRecord r;
    r.currency_symbol = "";
    EXPECT_EQ(currency(r, 1234567.891), "$1,234,567.89");
    r.currency_symbol = "\xE2\x82\xAC";  // euro sign
    EXPECT_EQ(currency(r, 1234.5), "\xE2\x82\xAC" "1,234.50");
    r.currency_symbol = " kr ";  // used unchanged, blanks and all
    EXPECT_EQ(currency(r, 5.0), " kr 5.00");
    r.currency_symbol = "$";
    EXPECT_EQ(currency(r, 2.675), "$2.67");   // just below the half in binary
    EXPECT_EQ(currency(r, 0.125), "$0.12");   // exact tie goes to even
    EXPECT_EQ(currency(r, -3.0), "$-3.00");
}

// The whole text, after the blanks around it are trimmed, must read as one finite number. Grouping
// commas, a second point, a bare exponent, infinity, overflow (1e999), a lone point and empty text
// all give zero money, not an error.
TEST(Currency, TextValues) {
    InvoiceRecord r;
    r.currency_symbol = "$";
    const struct {
        const char* text;
        const char* money;
    } cases[] = {
        {" 12.5 ", "$12.50"}, {"1e3", "$1,000.00"}, {"-4", "$-4.00"}, {"+.5", "$0.50"},
        {"", "$0.00"},        {"abc", "$0.00"},     {"1,000", "$0.00"}, {"12.5.1", "$0.00"},
        {"1e", "$0.00"},      {"inf", "$0.00"},     {"1e999", "$0.00"}, {".", "$0.00"},
    };
    // The explicit string_view picks the overload that takes text instead of a number.
    for (const auto& c : cases) EXPECT_EQ(currency(r, std::string_view(c.text)), c.money) << c.text;
}

// Each test gets its own temporary root folder through home_.
class ResolveLogo : public ::testing::Test {
protected:
    testing::TempHome home_;
};

// Blanks and a newline around the path are trimmed before it is checked. Only whether the file
// exists matters, not what it holds. Blank, empty and deleted paths all give nullopt.
TEST_F(ResolveLogo, ExistingPathTrimmedElseNothing) {
    const auto logo = home_.root() / "logo.png";
    std::ofstream(logo) << "not even an image";
    InvoiceRecord r;
    r.logo_path = "  " + logo.string() + "\n";
    ASSERT_TRUE(resolve_logo(r).has_value());
    EXPECT_EQ(*resolve_logo(r), logo);  // readability is the writer's business

    r.logo_path = "   ";
    EXPECT_FALSE(resolve_logo(r).has_value());
    r.logo_path = "";
    EXPECT_FALSE(resolve_logo(r).has_value());
    r.logo_path = (home_.root() / "deleted.png").string();
    EXPECT_FALSE(resolve_logo(r).has_value());
}

// A relative path is looked up from the working folder at call time and comes back as written, not
// made absolute.
TEST_F(ResolveLogo, RelativePathCountsFromWorkingFolder) {
    const auto old_cwd = std::filesystem::current_path();
    std::filesystem::current_path(home_.root());
    std::ofstream("rel.png") << "x";
    InvoiceRecord r;
    r.logo_path = "rel.png";
    const auto found = resolve_logo(r);
    // The old folder is restored before ASSERT_TRUE, because a failing ASSERT returns from the
    // test and would leave later tests in the temporary folder.
    std::filesystem::current_path(old_cwd);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, std::filesystem::path("rel.png"));
}

}  // namespace
}  // namespace tallyforge::exporters
