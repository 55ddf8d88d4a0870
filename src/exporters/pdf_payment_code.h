// The payment code beside the invoice's totals: the EPC QR code with "Scan to pay" below it.
#pragma once

#include <string>

#include "exporters/payment_code.h"
#include "exporters/pdf_layout.h"

namespace tallyforge::exporters::pdf {

// Places `totals` (flush right) with the code to its left, top-aligned, on the same page;
// `caption` is "Scan to pay" in the document's language.
void add_totals_with_code(PdfDocument& doc, PageFlow& flow, Table& totals, const PaymentCode& code,
                          const std::string& caption);

}  // namespace tallyforge::exporters::pdf
