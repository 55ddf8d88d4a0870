// Invoices with VAT data for tests and benchmarks: the bakery of the worked example (bread at
// 7 %, coffee at 19 %, ten off the coffee before tax) and long invoices in five VAT groups.
#pragma once

#include <string>
#include <vector>

#include "core/records.h"
#include "core/tax_breakdown.h"
#include "core/vat_lines.h"

namespace tallyforge::testing {

inline std::vector<LineItem> bakery_items() {
    return {{"Coffee beans", 49.99, 2.0, 99.98, ""}, {"Rye bread", 12.35, 3.0, 37.05, ""}};
}

inline AllowanceCharge entry(bool charge, double amount, std::string code, std::string reason,
                             std::string category = "", std::optional<double> rate = {}) {
    AllowanceCharge e;
    e.charge = charge;
    e.amount = amount;
    e.reason_code = std::move(code);
    e.reason = std::move(reason);
    e.vat_category = std::move(category);
    e.tax_rate = rate;
    return e;
}

inline InvoiceVat bakery_vat() {
    InvoiceVat vat;
    vat.lines.resize(2);
    vat.lines[0].tax_rate = 19;
    vat.lines[0].vat_category = "S";
    vat.lines[0].unit_code = "KGM";
    vat.lines[1].tax_rate = 7;
    vat.lines[1].vat_category = "S";
    vat.allowances_charges = {entry(false, 10.0, "95", "Discount", "S", 19.0)};
    return vat;
}

// Line i in one of five groups (S 19 %, S 7 %, S 10 %, Z 0 %, E 0 % with a reason), units by
// turns; a percent allowance on the whole invoice (split across the groups) and a freight
// charge at 19 %.
inline InvoiceVat five_group_vat(std::size_t lines) {
    InvoiceVat vat;
    static const char* const UNITS[] = {"HUR", "", "KGM", "H87", "DAY"};
    for (std::size_t i = 0; i < lines; ++i) {
        LineVat& line = vat.lines.emplace_back();
        switch (i % 5) {
            case 0:
                line.tax_rate = 19;
                break;
            case 1:
                line.tax_rate = 7;
                break;
            case 2:
                line.tax_rate = 10;
                break;
            case 3:
                line.tax_rate = 0, line.vat_category = "Z";
                break;
            case 4:
                line.tax_rate = 0, line.vat_category = "E";
                line.exemption_reason = "Exempt under section 4 no. 21 of the VAT act";
                break;
        }
        line.unit_code = UNITS[i % 5];
    }
    AllowanceCharge rebate;
    rebate.percent = 3;
    rebate.reason_code = "95";
    rebate.reason = "Loyalty discount";
    vat.allowances_charges = {rebate, entry(true, 12.5, "FC", "Freight", "S", 19.0)};
    return vat;
}

// The record's totals, line totals and status as the one rule reckons them.
inline void reckon(InvoiceRecord& invoice, std::vector<LineItem>& items, const InvoiceVat& vat,
                   const std::string& zero_rate_category = "") {
    tax::apply_breakdown(tax::compute_breakdown(invoice, items, vat, zero_rate_category), invoice,
                         items);
}

}  // namespace tallyforge::testing
