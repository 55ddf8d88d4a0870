/*
 * Tests the invoice rules as plain functions, with no book behind them. parse_number turns typed
 * amount text into a double or throws a UserError whose sentence names the field. compute_totals
 * builds subtotal, tax, total and balance from line amounts, tax rate, discount and amount paid.
 * status_rule picks the status word from the current word and the amounts, and the text helpers
 * format money and numbers. Table-driven tests loop under SCOPED_TRACE so a failure names its
 * input, and the last test repeats checks under a comma-decimal locale.
 */
#include "core/invoice_rules.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/errors.h"

namespace ir = tallyforge::invoice_rules;
using tallyforge::UserError;

namespace {

// Hands back the UserError sentence so tests compare exact wording; "(no error)" makes an accepted
// input fail the comparison instead of passing silently.
std::string parse_error(const std::string& text, const std::string& field) {
    try {
        ir::parse_number(text, field);
    } catch (const UserError& e) {
        return e.what();
    }
    return "(no error)";
}

// Blank, white-space-only and a lone "$" read as 0, a leading "$" and surrounding tabs or newlines
// are dropped, exponents pass, and an underflowing "1e-400" reads as 0 rather than being refused.
TEST(ParseNumber, AcceptsTypedAmounts) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"  $1,234.50  ", 1234.5},
        {"", 0.0},
        {"   ", 0.0},
        {"$", 0.0},
        {"1e3", 1000},
        {"+7", 7.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"-0", 0.0},
        {"$ 5", 5.0},
        {"\t42\n", 42.0},
        {"1e-400", 0.0},
        // Commas that group thousands.
        {"1,250.00", 1250.0},
        {"$1,250,000", 1250000.0},
        {"12,500", 12500.0},
        {"1,250e1", 12500.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ir::parse_number(c.text, "Unit price"), c.value);
    }
    // "-0" compares equal to 0.0 under EXPECT_EQ, so its sign is checked apart: negative zero is
    // kept and is not refused as negative.
    EXPECT_TRUE(std::signbit(ir::parse_number("-0", "Discount")));
}

// A negative amount gets its own "cannot be negative" sentence; any other unreadable text,
// including inf, nan, the overflowing "1e999", "€" and "EUR", gets "must contain a valid number."
TEST(ParseNumber, RefusesWithTheFieldsSentence) {
    const struct {
        const char* text;
        const char* field;
        const char* message;
    } cases[] = {
        {"7.5%", "Tax rate", "Tax rate must contain a valid number."},
        {"-5", "Discount", "Discount cannot be negative."},
        {"abc", "Quantity", "Quantity must contain a valid number."},
        {"1 000", "Unit price", "Unit price must contain a valid number."},
        {"€5", "Amount paid", "Amount paid must contain a valid number."},
        {"inf", "Quantity", "Quantity must contain a valid number."},
        {"nan", "Quantity", "Quantity must contain a valid number."},
        {"1e999", "Unit price", "Unit price must contain a valid number."},
        {"1_000", "Unit price", "Unit price must contain a valid number."},
        {"$ ,", "Discount", "Discount must contain a valid number."},
        {"1e", "Discount", "Discount must contain a valid number."},
        // A comma that does not group thousands is no separator, and no decimal point either.
        {"12,50", "Unit price", "Unit price must contain a valid number."},
        {"0,99", "Unit price", "Unit price must contain a valid number."},
        {"12,5", "Quantity", "Quantity must contain a valid number."},
        {"1,2345", "Unit price", "Unit price must contain a valid number."},
        {"1.250,00", "Unit price", "Unit price must contain a valid number."},
        {"1.250,000", "Unit price", "Unit price must contain a valid number."},
        {",250", "Discount", "Discount must contain a valid number."},
        {"1,,250", "Discount", "Discount must contain a valid number."},
        {"1, 250", "Discount", "Discount must contain a valid number."},
        {",", "Discount", "Discount must contain a valid number."},
        {"-1,5", "Discount", "Discount must contain a valid number."},
        {"€12.50", "Amount paid", "Amount paid must contain a valid number."},
        {"12.50 EUR", "Amount paid", "Amount paid must contain a valid number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_error(c.text, c.field), c.message);
    }
}

TEST(Totals, FollowTheFormulasAndClampToWholeZero) {
    // The tax rate is a percent of the subtotal: 7.5 on 100 gives tax 7.5 and total 107.5.
    auto t = ir::compute_totals({100.0}, 7.5, 0.0, 0.0);
    EXPECT_EQ(t.subtotal, 100.0);
    EXPECT_EQ(t.tax, 7.5);
    EXPECT_EQ(t.total.value(), 107.5);
    EXPECT_FALSE(t.total.is_whole_zero());
    EXPECT_EQ(t.balance.value(), 107.5);
    EXPECT_EQ(ir::money_text("$", t.total), "$107.50");

    // A discount of 150 on 100 would leave -50, so the total is clamped to a whole zero and the
    // balance follows it.
    t = ir::compute_totals({100.0}, 0.0, 150.0, 0.0);
    EXPECT_TRUE(t.total.is_whole_zero());
    EXPECT_TRUE(t.balance.is_whole_zero());

    t = ir::compute_totals({60.0, 40.0}, 0.0, 0.0, 40.0);
    EXPECT_EQ(t.balance.value(), 60.0);
    t = ir::compute_totals({100.0}, 0.0, 0.0, 150.0);
    EXPECT_TRUE(t.balance.is_whole_zero());

    // A zero-priced line: subtotal and tax stay double zeros, total and balance are clamped.
    t = ir::compute_totals({0.0}, 10.0, 0.0, 0.0);
    EXPECT_EQ(t.subtotal, 0.0);
    EXPECT_TRUE(t.total.is_whole_zero());
}

// "Void", "Draft" and "Overdue" stay whatever the amounts; "Unpaid", "Paid", lowercase "void" and
// any other text are worked out again. The balance is judged at the cent: 100 less 99.996 leaves
// 0.004, shown as 0.00, so the invoice is paid, while 100 less 99.99 leaves 0.01, so it is
// partial.
TEST(StatusRule, ChosenWordsStayAndDerivedOnesFollowTheAmounts) {
    const struct {
        const char* current;
        double total;
        double paid;
        const char* expected;
    } cases[] = {
        {"Void", 100, 100, "Void"},     {"Draft", 100, 0, "Draft"},
        {"Overdue", 0, 5, "Overdue"},   {"Unpaid", 100, 100, "Paid"},
        {"Unpaid", 100, 150, "Paid"},   {"Unpaid", 100, 40, "Partial"},
        {"Paid", 100, 0, "Unpaid"},     {"typed text", 0, 0, "Unpaid"},
        {"Unpaid", 0, 5, "Partial"},    {"void", 100, 0, "Unpaid"},
        // Paid to the cent: 0.1 + 0.2 paid with 0.30 is fully paid.
        {"Unpaid", 0.1 + 0.2, 0.30, "Paid"},
        {"Unpaid", 100, 99.996, "Paid"}, {"Unpaid", 100, 99.99, "Partial"},
        {"Unpaid", 0.004, 0.004, "Unpaid"}, {"Unpaid", 10, 0.004, "Unpaid"},
        // The word follows the balance as shown, not the total and the payment rounded apart:
        // 100.004 less 99.995 shows a balance of 0.01; 14.32975 less 14.325 shows 0.00.
        {"Unpaid", 100.004, 99.995, "Partial"}, {"Paid", 14.32975, 14.325, "Paid"},
        // A balance that shows 0.01 with a payment that shows 0.00 is nothing paid yet.
        {"Unpaid", 0.006, 0.001, "Unpaid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " " + std::to_string(c.total) + " " +
                     std::to_string(c.paid));
        EXPECT_EQ(ir::status_rule(c.current, c.total, c.paid), c.expected);
    }
}

// money_text rounds to cents with comma grouping and puts the sign after the symbol.
// two_decimal_text follows the stored double: exact halves 0.125 and 0.375 go to the even cent,
// and 2.675, stored just below, gives 2.67.
TEST(NumberTexts, MatchTheDisplayedForms) {
    EXPECT_EQ(ir::money_text("$", 1234567.891), "$1,234,567.89");
    EXPECT_EQ(ir::money_text("$", 0), "$0.00");
    EXPECT_EQ(ir::money_text("€", 999.999), "€1,000.00");
    EXPECT_EQ(ir::money_text("$", -1234.5), "$-1,234.50");
    EXPECT_EQ(ir::money_text("kr ", 100), "kr 100.00");
    EXPECT_EQ(ir::two_decimal_text(12.5), "12.50");
    EXPECT_EQ(ir::two_decimal_text(0.125), "0.12");
    EXPECT_EQ(ir::two_decimal_text(0.375), "0.38");
    EXPECT_EQ(ir::two_decimal_text(2.675), "2.67");
    EXPECT_EQ(ir::two_decimal_text(12345.678), "12345.68");
    const struct {
        double value;
        const char* text;
    } general[] = {{7.5, "7.5"},         {10, "10"},          {0, "0"},
                   {-0.0, "-0"},         {100000, "100000"},  {1234567, "1.23457e+06"},
                   {999999.5, "1e+06"},  {123456.7, "123457"}, {0.0001, "0.0001"},
                   {0.00001, "1e-05"},   {8.25, "8.25"},      {0.00123, "0.00123"}};
    // These cases match printf's %g with six significant digits: 1234567 becomes 1.23457e+06,
    // 999999.5 rounds up to 1e+06, and 0.00001 turns to exponent form.
    for (const auto& g : general) EXPECT_EQ(ir::general_number_text(g.value), g.text);
}

// No-break, ideographic and em spaces are trimmed like ASCII ones, letters such as é stay, and
// text of white space only trims to empty, which is_blank agrees with.
TEST(Trim, RemovesUnicodeWhiteSpaceOnly) {
    EXPECT_EQ(ir::trim("  a b \t\n"), "a b");
    EXPECT_EQ(ir::trim("\u00a0\u3000Ünïcode\u2003"), "Ünïcode");
    EXPECT_EQ(ir::trim("é"), "é");
    EXPECT_EQ(ir::trim("\u2003"), "");
    EXPECT_TRUE(ir::is_blank(" \u00a0 "));
}

}  // namespace

#include "support/comma_locale.h"
#include "support/temp_home.h"

namespace {

// The window runs in the user's locale; amounts must never pick up a decimal comma.
TEST(NumberTexts, IgnoreTheProcessLocale) {
    tallyforge::testing::TempHome home;
    tallyforge::testing::CommaLocale german(home.root());
    if (!german.active()) GTEST_SKIP() << "localedef cannot build de_DE here";
    // With the process locale using a decimal comma, every formatter still writes a point and
    // parse_number still reads "8.25", so amounts and status words do not follow the locale.
    EXPECT_EQ(ir::money_text("$", 1234.5), "$1,234.50");
    EXPECT_EQ(ir::two_decimal_text(12.5), "12.50");
    EXPECT_EQ(ir::general_number_text(8.25), "8.25");
    EXPECT_EQ(ir::parse_number("8.25", "Tax rate"), 8.25);
    EXPECT_EQ(ir::status_rule("Unpaid", 0.1 + 0.2, 0.3), "Paid");
}

}  // namespace
