// The look settings in the local file (the shared books' are in server_look_settings.cpp).
#include "look_settings.h"

#include "server_engine.h"
#include "store_common.h"
#include "store_location.h"

namespace tallyforge::database {
namespace {

// The CHECK on id keeps the table to a single row, and contrast defaults to "standard".
constexpr const char* TABLE = R"sql(CREATE TABLE IF NOT EXISTS look_settings (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    contrast TEXT NOT NULL DEFAULT 'standard'
))sql";

// Only an exact "high" survives. "High", an empty text or any other value becomes "standard".
std::string normalised(std::string_view contrast) {
    return std::string(contrast == CONTRAST_HIGH ? CONTRAST_HIGH : CONTRAST_STANDARD);
}

}  // namespace

// With a server location the server engine answers. Otherwise the live local file is read, where a
// missing table and a missing row both give "standard".
std::string load_contrast() {
    if (const std::string* server = server_location())
        return server_engine().load_contrast(*server);
    Connection conn = open_live();
    // A book that never had its look saved has no table yet.
    Statement table =
        conn.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'look_settings'");
    if (!table.step()) return std::string(CONTRAST_STANDARD);
    Statement st = conn.prepare("SELECT contrast FROM look_settings WHERE id = 1");
    // The stored text is normalised again on reading, so an unexpected value comes back as
    // "standard".
    return st.step() ? normalised(st.text_view(0)) : std::string(CONTRAST_STANDARD);
}

void save_contrast(std::string_view contrast) {
    if (const std::string* server = server_location())
        return server_engine().save_contrast(*server, normalised(contrast));
    Connection conn = open_live();
    // The table creation and the upsert share one transaction, so the first save makes the table
    // and its row together. The upsert replaces the contrast of the one row.
    Transaction tx(conn);
    conn.exec(TABLE);
    conn.prepare(
            "INSERT INTO look_settings (id, contrast) VALUES (1, ?1) ON CONFLICT (id) DO "
            "UPDATE SET contrast = excluded.contrast")
        .bind(1, normalised(contrast))
        .run();
    tx.commit();
}

}  // namespace tallyforge::database
