// Amounts that cannot be added up: every document writer refuses them with the window's
// sentence, before any file is written, instead of printing infinity.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/errors.h"
#include "exporters/common.h"
#include "exporters/csv_exporter.h"
#include "exporters/excel_exporter.h"
#include "exporters/json_exporter.h"
#include "exporters/pdf_exporter.h"
#include "support/export_samples.h"
#include "support/temp_home.h"

namespace tallyforge::exporters {
namespace {

namespace fs = std::filesystem;
using testing::sample_invoice;
using testing::sample_items;

// The exact message every refusal must carry; expect_refused compares the caught error's text with
// it character for character.
constexpr const char* SENTENCE = "The amounts are too large to add up.";

// A named alteration of a fresh sample invoice and its items; change takes both by reference, so a
// case may alter either one or both.
struct Case {
    const char* name;
    std::function<void(InvoiceRecord&, std::vector<LineItem>&)> change;
};

// Each case makes an otherwise sound invoice one whose figures are not finite numbers.
const Case OVERFLOWING[] = {
    {"price times quantity", [](InvoiceRecord&, std::vector<LineItem>& items) {
         // Each factor is finite, but 1e300 times 1e300 is 1e600, far beyond the largest double
         // (about 1.8e308), so the line's product becomes infinity.
         items[0].unit_price = 1e300;
         items[0].quantity = 1e300;
     }},
    {"sum of line totals", [](InvoiceRecord&, std::vector<LineItem>& items) {
         items[0].unit_price = 1.7e308;
         items[0].quantity = 1;
         // Each of the two lines at 1.7e308 is finite on its own, but their sum of 3.4e308
         // overflows, so only the subtotal fails.
         items.push_back(items[0]);
     }},
    {"tax on the subtotal", [](InvoiceRecord& r, std::vector<LineItem>& items) {
         items[0].unit_price = 1e300;
         items[0].quantity = 1;
         // A subtotal of 1e300 at a rate of 1e300 overflows when the tax is worked out from the
         // two.
         r.tax_rate = 1e300;
     }},
    {"stored infinite total", [](InvoiceRecord& r, std::vector<LineItem>&) { r.total = HUGE_VAL; }},
    {"stored infinite balance", [](InvoiceRecord& r, std::vector<LineItem>&) { r.balance_due = HUGE_VAL; }},
    {"stored undefined amount paid", [](InvoiceRecord& r, std::vector<LineItem>&) {
         // NaN is not infinite, yet it is still not a finite number, so it must be refused as
         // well.
         r.amount_paid = std::nan("");
     }},
    {"stored infinite line total", [](InvoiceRecord&, std::vector<LineItem>& items) {
         // A stored line total that is infinite, while price times quantity stays finite, must
         // still be caught.
         items[0].line_total = HUGE_VAL;
     }},
};

// Passes only if write throws UserError with SENTENCE; returning normally records "accepted" as a
// failure, and any other exception type escapes and fails the test.
void expect_refused(const std::function<void()>& write) {
    try {
        write();
        ADD_FAILURE() << "accepted";
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), SENTENCE);
    }
}

TEST(FiniteAmounts, TheRuleRefusesOnlyWhatCannotBeAddedUp) {
    // Each case starts again from fresh samples, so one case's changes never carry over into the
    // next.
    for (const Case& c : OVERFLOWING) {
        SCOPED_TRACE(c.name);
        InvoiceRecord r = sample_invoice();
        std::vector<LineItem> items = sample_items();
        c.change(r, items);
        expect_refused([&] { require_finite_amounts(r, items); });
    }
    // Huge amounts whose figures still add up are fine.
    InvoiceRecord r = sample_invoice();
    std::vector<LineItem> items = sample_items();
    items[0].unit_price = 1e300;
    items[0].quantity = 1e5;
    // 1e300 times 1e5 is 1e305 and the discount is 1e305; every figure stays below the double
    // maximum, so the rule must let them through.
    r.discount = 1e305;
    EXPECT_NO_THROW(require_finite_amounts(r, items));
    // An empty item list has nothing that can overflow and is accepted.
    EXPECT_NO_THROW(require_finite_amounts(sample_invoice(), {}));

    InvoiceSummary summary;
    // A default-constructed summary passes, while an infinite amount_paid in a summary is refused
    // by the same sentence.
    EXPECT_NO_THROW(require_finite_amounts(std::vector{summary}));
    summary.amount_paid = HUGE_VAL;
    expect_refused([&] { require_finite_amounts(std::vector{summary}); });
}

TEST(FiniteAmounts, EveryWriterRefusesBeforeWritingAFile) {
    testing::TempHome home;
    using Writer = void (*)(const InvoiceRecord&, const std::vector<LineItem>&, const fs::path&);
    // The PDF writer also takes a paper size, so it is wrapped in a lambda to match the shared
    // Writer signature.
    const struct {
        const char* file;
        Writer write;
    } writers[] = {
        {"out.pdf",
         [](const InvoiceRecord& r, const std::vector<LineItem>& items, const fs::path& out) {
             export_invoice_pdf(r, items, out, PaperSize::letter);
         }},
        {"out.xlsx", export_invoice_excel},
        {"out.csv", export_invoice_csv},
        {"out.json", export_invoice_json},
    };
    for (const auto& w : writers) {
        for (const Case& c : OVERFLOWING) {
            SCOPED_TRACE(std::string(w.file) + ": " + c.name);
            InvoiceRecord r = sample_invoice();
            std::vector<LineItem> items = sample_items();
            c.change(r, items);
            const fs::path out = home.root() / "docs" / w.file;
            expect_refused([&] { w.write(r, items, out); });
            // The file not existing after the refusal shows that the check ran before anything was
            // written.
            EXPECT_FALSE(fs::exists(out));
        }
    }

    InvoiceSummary broken;
    broken.invoice_number = "INV-1";
    broken.total = HUGE_VAL;
    const fs::path out = home.root() / "docs" / "register.xlsx";
    // The sound default summary comes first, so the refusal must come from checking entries beyond
    // the first one.
    expect_refused([&] { export_invoice_register({InvoiceSummary{}, broken}, out, "$"); });
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace tallyforge::exporters
