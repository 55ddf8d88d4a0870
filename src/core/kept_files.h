// The files kept at an issue: the bytes of the PDF and of the e-invoice as they were made when
// the invoice was issued, with their SHA-256, frozen with the invoice. An export of an issued
// invoice in a kept kind writes these bytes again, so a copy made years later is identical.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "book_sql.h"

namespace tallyforge::database {

inline constexpr const char* KEPT_PDF = "pdf";

struct KeptFile {
    std::string kind;  // KEPT_PDF, or the e-invoice's kind ("xrechnung-cii")
    std::string bytes;
};

// Makes the files an issue keeps from the invoice as it was read before the issue, given its
// final number. The issuing transaction first checks that the invoice still has the revision
// and time stamp it was read with, so the files show what is frozen.
struct KeptFileMaker {
    std::int64_t revision = 0;
    std::string updated_at;
    std::function<std::vector<KeptFile>(const std::string& final_number)> make;
};

// Inside the issuing transaction, before the row that freezes the invoice: stores the files.
// Returns the issue event's figures for them: ";kept_KIND=SHA256" for each.
std::string keep_files(BookSql& sql, std::int64_t invoice_id, const std::vector<KeptFile>& files);

// The kept file of `kind`, or nothing (a draft, or a kind that was not kept).
std::optional<KeptFile> load_kept_file(std::int64_t invoice_id, const std::string& kind);

// Every kept file's hash as stored beside it and as its bytes give it, for the trail's check.
struct KeptFileHash {
    std::int64_t invoice_id = 0;
    std::string kind;
    std::string stored;  // the row's sha256
    std::string actual;  // of the bytes now held; empty when they are no base64
};
std::vector<KeptFileHash> kept_file_hashes(BookSql& sql);

// "the kept PDF", "the kept xrechnung-cii file": how a sentence names a kept file.
std::string kept_file_name(const std::string& kind);

}  // namespace tallyforge::database
