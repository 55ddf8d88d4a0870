/*
 * Stores the files kept at an issue and reads them back. Each file sits in the kept-files table as
 * base64 text, beside the SHA-256 hex of its raw bytes. keep_files writes one row per file inside
 * the caller's transaction and returns the figures for the issue event. load_kept_file runs its
 * own book work to decode one row. kept_file_hashes re-hashes every stored row so that a check can
 * compare the digest stored with the row against the one its bytes give now.
 */
#include "kept_files.h"

#include "base64.h"
#include "errors.h"
#include "kept_files_sql.h"
#include "sha256.h"

namespace tallyforge::database {

// The hash is taken from the raw bytes, not from the base64 text, so it describes exactly what an
// export writes again. For a PDF then an xrechnung-cii file the figures read
// ";kept_pdf=H1;kept_xrechnung-cii=H2". A second file of the same kind for one invoice would
// collide with the table's primary key (invoice_id, kind).
std::string keep_files(BookSql& sql, std::int64_t invoice_id, const std::vector<KeptFile>& files) {
    std::string figures;
    for (const KeptFile& file : files) {
        const std::string hash = sha256::hex(file.bytes);
        sql.query(std::string("INSERT INTO ") + kept_files_sql::TABLE +
                      " (invoice_id, kind, sha256, content) VALUES ($1, $2, $3, $4)",
                  {invoice_id, file.kind, hash, base64::encode(file.bytes)});
        figures += ";kept_" + file.kind + "=" + hash;
    }
    return figures;
}

std::optional<KeptFile> load_kept_file(std::int64_t invoice_id, const std::string& kind) {
    std::optional<KeptFile> out;
    run_book_work(false, [&](BookSql& sql) {
        // A book whose kept-files table was never made gives nothing here instead of a failing
        // query.
        if (!sql.has_table(kept_files_sql::TABLE)) return;
        const auto rows = sql.query(std::string("SELECT content FROM ") + kept_files_sql::TABLE +
                                        " WHERE invoice_id = $1 AND kind = $2",
                                    {invoice_id, kind});
        // No row means a draft or a kind that was not kept, and out stays empty.
        if (rows.empty()) return;
        auto bytes = base64::decode(rows[0][0].value_or(std::string()));
        // Content that does not decode as base64 is reported to the user. substr(4) drops the
        // leading "the " of kept_file_name, so the sentence reads "The kept PDF of this invoice is
        // damaged".
        if (!bytes)
            throw UserError("The " + kept_file_name(kind).substr(4) +
                            " of this invoice is damaged in the book: run audit verify.");
        out = KeptFile{kind, std::move(*bytes)};
    });
    return out;
}

std::vector<KeptFileHash> kept_file_hashes(BookSql& sql) {
    std::vector<KeptFileHash> out;
    // Without the table there is nothing to check, so the list is empty.
    if (!sql.has_table(kept_files_sql::TABLE)) return out;
    for (const SqlRow& row :
         sql.query(std::string("SELECT invoice_id, kind, sha256, content FROM ") +
                   kept_files_sql::TABLE + " ORDER BY invoice_id, kind")) {
        // Content that is not base64 leaves actual empty instead of throwing, so one damaged row
        // does not stop the check of the others.
        const auto bytes = base64::decode(row[3].value_or(std::string()));
        out.push_back({std::stoll(*row[0]), row[1].value_or(std::string()),
                       row[2].value_or(std::string()),
                       bytes ? sha256::hex(*bytes) : std::string()});
    }
    return out;
}

std::string kept_file_name(const std::string& kind) {
    // KEPT_PDF gives "the kept PDF"; any other kind is named as it is stored, for example "the
    // kept xrechnung-cii file".
    return kind == KEPT_PDF ? "the kept PDF" : "the kept " + kind + " file";
}

}  // namespace tallyforge::database
