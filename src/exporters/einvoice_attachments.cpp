// Attachment lists to and from their JSON form, and the file kinds EN 16931 lets an invoice
// carry (its MIME code list).
#include "einvoice_attachments.h"

#include <algorithm>
#include <cctype>

#include "core/errors.h"

namespace tallyforge::exporters {
namespace {

// Pairs an extension, lower-case with its dot, with the MIME type an e-invoice gives it.
struct Kind {
    std::string_view extension;
    std::string_view mime;
};
// Both ".jpg" and ".jpeg" map to image/jpeg.
constexpr Kind KINDS[] = {
    {".pdf", "application/pdf"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".csv", "text/csv"},
    {".xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    {".ods", "application/vnd.oasis.opendocument.spreadsheet"},
};

}  // namespace

// An empty list gives empty text, not "[]", so details with no attachment store nothing.
std::string attachments_text(const std::vector<EinvoiceAttachment>& list) {
    if (list.empty()) return {};
    std::string text;
    JsonWriter json(text);
    write_json(json, list);
    return text;
}

std::vector<EinvoiceAttachment> attachment_list(std::string_view text) {
    // Text that is empty or only whitespace is no list. Any other text must parse as a JSON array.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return {};
    try {
        return attachment_list(parse_json(text), "of the e-invoice details");
    } catch (const JsonSyntaxError& e) {
        throw UserError(
            std::string("The attachments of the e-invoice details are not valid JSON: ") +
            e.what() + ".");
    }
}

std::vector<EinvoiceAttachment> attachment_list(const JsonValue& value, const std::string& where) {
    const std::string wrong =
        "\"attachments\" " + where +
        " must be a list of objects with \"path\" and \"description\" as text.";
    if (value.kind != JsonValue::Kind::Array) throw UserError(wrong);
    std::vector<EinvoiceAttachment> list;
    // Every element must be an object. Keys other than "path" and "description" are ignored.
    for (const JsonValue& element : value.elements) {
        if (element.kind != JsonValue::Kind::Object) throw UserError(wrong);
        EinvoiceAttachment a;
        // Each pair holds a key and the member it fills. An absent key is skipped, so
        // "description" may be left out, but a present key must hold text.
        for (const auto& [key, field] :
             {std::pair{"path", &EinvoiceAttachment::path},
              std::pair{"description", &EinvoiceAttachment::description}}) {
            const JsonValue* v = element.find(key);
            if (!v) continue;
            if (v->kind != JsonValue::Kind::String) throw UserError(wrong);
            a.*field = v->text;
        }
        // A missing "path" or an empty path fails the whole list, not just that element.
        if (a.path.empty()) throw UserError(wrong);
        list.push_back(std::move(a));
    }
    return list;
}

void write_json(JsonWriter& json, const std::vector<EinvoiceAttachment>& list) {
    json.begin_array();
    for (const EinvoiceAttachment& a : list) {
        json.begin_object();
        json.member("path", a.path);
        json.member("description", a.description);
        json.end_object();
    }
    json.end_array();
}

std::string_view attachment_mime_type(const std::filesystem::path& path) {
    // Lower-casing lets "scan.PDF" match ".pdf". A path with no extension gives an empty string
    // and so no MIME type. For "a.tar.gz" only ".gz" is compared.
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Kind& k : KINDS)
        if (k.extension == extension) return k.mime;
    return {};
}

}  // namespace tallyforge::exporters
