// The documents an issue keeps, made by the writers: the PDF always, and the XRechnung CII
// e-invoice when the seller's e-invoicing settings are complete. An export of an issued invoice
// in one of these kinds writes the kept bytes instead of making the file afresh.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/kept_files.h"
#include "exporters/einvoice_document.h"

namespace tallyforge::exporters {

// The e-invoice an issue keeps beside the PDF.
inline constexpr EinvoiceKind KEPT_EINVOICE = EinvoiceKind::xrechnung_cii;

// Reads the invoice, its e-invoice details, the seller's settings and the paper size now; the
// files are made inside the issue with the final number. An invoice whose e-invoice the
// pre-flight refuses, while the seller's settings are complete, is not issued: the refusal's
// sentences say why.
database::KeptFileMaker kept_file_maker(std::int64_t invoice_id);

// The kept kind of an e-invoice kind ("xrechnung-cii").
std::string kept_kind(EinvoiceKind kind);

// For an export: writes the bytes kept at the invoice's issue to `path` and returns true, or
// returns false (writing nothing) when the invoice kept no file of `kind`.
bool write_kept_file(std::int64_t invoice_id, const std::string& kind,
                     const std::filesystem::path& path);

}  // namespace tallyforge::exporters
