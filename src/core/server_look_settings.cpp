// The look settings on the shared books' server: the local file's table, column for column.
#include "errors.h"
#include "server_connection.h"
#include "server_kept_connection.h"
#include "server_store.h"

namespace tallyforge::database::server {

// Reads without creating anything: when look_settings does not exist yet (nothing has been saved),
// or has no row, the answer is "standard".
std::string load_contrast(const std::string& location) {
    KeptConnection kept(location);
    ServerConnection& conn = kept.get();
    // to_regclass gives NULL for a missing table, so only an existing one reads back as the text
    // "t".
    if (conn.exec("SELECT to_regclass('look_settings') IS NOT NULL").text_view(0, 0) != "t")
        return "standard";
    const ServerResult st = conn.exec("SELECT contrast FROM look_settings WHERE id = 1");
    return st.rows() == 0 ? "standard" : st.text(0, 0);
}

void save_contrast(const std::string& location, const std::string& contrast) {
    KeptConnection kept(location);
    ServerConnection& conn = kept.get();
    // Creating the table and writing the row commit together, and an exception rolls both back.
    ServerTransaction tx(conn);
    conn.exec(
        "CREATE TABLE IF NOT EXISTS look_settings (id BIGINT PRIMARY KEY CHECK (id = 1), "
        "contrast TEXT COLLATE \"C\" NOT NULL DEFAULT 'standard')");
    // The CHECK allows only the row with id 1, so a later save updates that row.
    conn.exec(
        "INSERT INTO look_settings (id, contrast) VALUES (1, $1) ON CONFLICT (id) DO "
        "UPDATE SET contrast = EXCLUDED.contrast",
        ServerParams().add(contrast));
    tx.commit();
}

}  // namespace tallyforge::database::server
