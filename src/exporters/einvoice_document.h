// An invoice made ready for an e-invoice: its amounts in cents as EN 16931 reckons them
// (line net = price x quantity rounded to the cent, VAT on their sum), the seller's and the
// buyer's data as they will be written, and every datum that is missing or invalid, each as
// one sentence that says what and where.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/einvoice_data.h"
#include "core/records.h"
#include "core/vat_lines.h"

namespace tallyforge::exporters {

// Factur-X carries CII XML of the plain EN 16931 profile inside its PDF.
enum class EinvoiceKind { xrechnung_cii, xrechnung_ubl, peppol_ubl, factur_x };

struct EinvoiceLine {
    std::string name;
    std::string note;           // the receipt number, when there is one
    std::string price_text;     // the unit price as a plain decimal, unrounded
    std::string quantity_text;
    std::int64_t net_cents = 0;  // within EINVOICE_AMOUNT_LIMIT_CENTS
    std::string category;        // the line's VAT category (BT-151)
    std::string rate_text;       // its rate (BT-152): empty for O
    std::string unit_code = "C62";  // BT-130
};

// One VAT breakdown (BG-23): a (category, rate) group of the invoice.
struct EinvoiceTaxGroup {
    std::string category;
    std::string rate_text;            // as the lines and allowances carry it: empty for O
    std::string breakdown_rate_text;  // as the breakdown carries it: "0" for O
    std::string exemption_reason;     // empty for S and Z
    std::int64_t taxable_cents = 0;
    std::int64_t tax_cents = 0;
};

// A document level allowance (BG-20) or charge (BG-21), one per group it lands in.
struct EinvoiceAllowanceCharge {
    bool charge = false;
    std::int64_t amount_cents = 0;
    std::optional<std::int64_t> base_cents;  // with percent_text, or neither
    std::string percent_text;
    std::string reason;
    std::string reason_code;
    std::string category;
    std::string rate_text;  // empty for O
};

// The largest amount in cents any figure of an e-invoice may have (99,999,999,999.99): a
// double still holds its cents exactly, and no sum or product of them leaves 64 bits.
inline constexpr std::int64_t EINVOICE_AMOUNT_LIMIT_CENTS = 9'999'999'999'999;

// An attached file as the XML carries it (BG-24).
struct EinvoiceFile {
    std::string file_name;  // unique within the invoice, in any letter case
    std::string mime_type;
    std::string description;
    std::string base64;  // the file's bytes
};

// The invoice a credit note corrects (BT-25, BT-26).
struct CorrectedInvoice {
    std::string number;
    std::string date;  // YYYY-MM-DD
};

struct EinvoiceDocument {
    EinvoiceKind kind = EinvoiceKind::xrechnung_cii;
    InvoiceRecord invoice;
    EinvoiceSettings seller;   // identifiers compacted, currency code resolved
    EinvoiceDetails buyer;     // identifiers compacted, delivery date and category resolved
    std::string currency;
    std::string category;             // S, Z, E, AE, K, G or O
    std::string rate_text;            // the lines' rate: empty for O, whose lines carry none
    std::string breakdown_rate_text;  // the VAT breakdown's rate: "0" for O
    std::string exemption_reason;     // empty for S and Z
    bool seller_vat_id_written = false;
    bool buyer_vat_id_written = false;
    // With no VAT identifier written, the tax number also identifies the seller.
    bool seller_id_is_tax_number = false;
    // An intra-community supply names where the goods went: the buyer's address.
    bool deliver_to_buyer = false;
    bool credit_transfer = false;
    std::vector<EinvoiceLine> lines;
    std::vector<EinvoiceFile> files;
    std::vector<EinvoiceTaxGroup> tax_groups;
    std::vector<EinvoiceAllowanceCharge> allowances_charges;
    std::int64_t allowance_total_cents = 0;
    std::int64_t charge_total_cents = 0;
    // Sum of the line nets - allowances + charges (BT-109).
    std::int64_t tax_basis_cents = 0;
    std::int64_t line_total_cents = 0;
    std::int64_t tax_cents = 0;
    std::int64_t grand_total_cents = 0;
    std::int64_t paid_cents = 0;
    std::int64_t due_cents = 0;
    // A credit note (type 381) names the invoice it corrects; nothing for an invoice.
    std::optional<CorrectedInvoice> corrects;

    // Every missing or invalid datum; nothing may be written unless this is empty.
    std::vector<std::string> problems;
};

EinvoiceDocument prepare_einvoice(EinvoiceKind kind, const InvoiceRecord& invoice,
                                  const std::vector<LineItem>& items,
                                  const EinvoiceSettings& seller, const EinvoiceDetails& details);
// The same with the invoice's VAT data: the groups, lines and allowances and charges as
// tax::compute_breakdown reckons them.
EinvoiceDocument prepare_einvoice(EinvoiceKind kind, const InvoiceRecord& invoice,
                                  const std::vector<LineItem>& items, const InvoiceVat& vat,
                                  const EinvoiceSettings& seller, const EinvoiceDetails& details);

// Whether the seller's e-invoicing settings give everything this document needs of them: none
// of its problems points to the settings.
bool seller_settings_complete(const EinvoiceDocument& doc);

// An amount in cents as the XML writes it: "1234.50", "-0.05".
std::string cents_text(std::int64_t cents);
// YYYY-MM-DD as YYYYMMDD.
std::string compact_date_text(const std::string& iso_date);

}  // namespace tallyforge::exporters
