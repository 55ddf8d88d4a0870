// The PDF invoice: one invoice laid out on US Letter or A4 pages, ready to send to a customer.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/credit_notes.h"
#include "core/document_settings.h"
#include "core/records.h"
#include "core/vat_lines.h"
#include "exporters/image_codec.h"
#include "exporters/payment_code.h"
#include "exporters/pdf_fonts.h"

namespace tallyforge::exporters {

// Writes the invoice as a PDF on pages of `paper` at `output_path` (parent folders are
// created), as a credit note when `credit` names the invoice it corrects. Throws on any failure: an unreadable business or brand logo (UserError), a folder
// or file that cannot be written (std::filesystem::filesystem_error, std::system_error).
void export_invoice_pdf(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                        const std::filesystem::path& output_path, PaperSize paper,
                        const std::optional<database::CreditLink>& credit = std::nullopt);
// The same for an invoice with VAT data: with more than one VAT group the items carry a "VAT"
// column and the totals one row per group, allowances and charges above them; a line's unit
// follows its quantity. An invoice without such data comes out exactly as above.
void export_invoice_pdf_with_vat(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                                 const InvoiceVat& vat, const std::filesystem::path& output_path,
                                 PaperSize paper,
                                 const std::optional<database::CreditLink>& credit = std::nullopt);

// The same document as bytes, with the brand logo of the footer taken from `brand_logo`
// (no brand logo when nothing exists there). An invoice whose texts go beyond the standard
// fonts' WinAnsi characters is drawn with embedded fonts whatever `fonts` says. With embedded
// fonts a WinAnsi invoice's pages look and read the same, drawn in Liberation Sans, which
// shares Helvetica's metrics.
std::string invoice_pdf_bytes(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                              const std::filesystem::path& brand_logo,
                              pdf::FontSource fonts = pdf::FontSource::standard,
                              PaperSize paper = PaperSize::letter,
                              const PaymentCode* payment_code = nullptr,
                              const InvoiceVat& vat = {},
                              const std::optional<database::CreditLink>& credit = std::nullopt);

// The PDF with the payment code beside the totals.
void export_invoice_pdf_with_code(const InvoiceRecord& invoice, const std::vector<LineItem>& items,
                                  const InvoiceVat& vat, const std::filesystem::path& output_path,
                                  PaperSize paper, const PaymentCode& payment_code);

// An image file fitted into a box of max_width × max_height points: the aspect ratio is
// kept and the image is enlarged as well as reduced, so it meets the box in one dimension.
struct ScaledImage {
    std::shared_ptr<const DecodedImage> image;
    double width = 0;   // points
    double height = 0;  // points
};
// Throws UserError naming the file when it cannot be read as an image.
ScaledImage _scaled_image(const std::filesystem::path& path, double max_width, double max_height);

}  // namespace tallyforge::exporters
