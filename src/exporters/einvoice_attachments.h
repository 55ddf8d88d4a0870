// The files attached to an e-invoice (BG-24: timesheets, delivery notes): kept with the
// invoice's e-invoice details as a JSON list of {"path", "description"}, read back from there
// and from invoice files, and the kinds of file an e-invoice may carry.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "json_reader.h"
#include "json_writer.h"

namespace tallyforge::exporters {

struct EinvoiceAttachment {
    std::string path;
    std::string description;  // optional

    bool operator==(const EinvoiceAttachment&) const = default;
};

// The largest file an attachment may be.
inline constexpr std::uintmax_t ATTACHMENT_SIZE_LIMIT = 10 * 1024 * 1024;

// The list as the details keep it: empty text for no attachment.
std::string attachments_text(const std::vector<EinvoiceAttachment>& list);
// The list the details keep; empty text is none. Throws UserError when the text is no such list.
std::vector<EinvoiceAttachment> attachment_list(std::string_view text);
// The list of a JSON array of objects with "path" (text, not empty) and "description" (text,
// optional). Throws UserError naming the key and `where` when it is not one.
std::vector<EinvoiceAttachment> attachment_list(const JsonValue& value, const std::string& where);
// The list as a JSON array, into an object's "attachments" member.
void write_json(JsonWriter& json, const std::vector<EinvoiceAttachment>& list);

// The MIME type an e-invoice gives a file of this extension (PDF, PNG, JPEG, CSV, XLSX, ODS),
// or empty for any other kind of file.
std::string_view attachment_mime_type(const std::filesystem::path& path);

}  // namespace tallyforge::exporters
