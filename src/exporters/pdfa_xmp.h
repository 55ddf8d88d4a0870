// The XMP metadata packet of a PDF/A-3b file: the document information repeated in XMP, the
// PDF/A identification, and extension schemas with the descriptions a validator needs.
#pragma once

#include <string>
#include <vector>

namespace tallyforge::exporters::pdf {

// The document information as the file's /Info dictionary holds it; the two must agree.
struct XmpDocumentInfo {
    std::string title;         // dc:title
    std::string author;        // dc:creator
    std::string creator_tool;  // xmp:CreatorTool
    std::string producer;      // pdf:Producer
    std::string create_date;   // ISO 8601, xmp:CreateDate
    std::string modify_date;   // ISO 8601, xmp:ModifyDate
};

// One text property of an extension schema with the value this file gives it.
struct XmpProperty {
    std::string name;
    std::string description;
    std::string value;
};

// A schema outside the XMP standard ones. PDF/A allows it only with a description of its
// properties embedded in the same packet.
struct XmpExtensionSchema {
    std::string description;
    std::string namespace_uri;
    std::string prefix;
    std::vector<XmpProperty> properties;
};

// The whole packet, from "<?xpacket begin" to "<?xpacket end='w'?>", as UTF-8.
std::string pdfa3b_xmp_packet(const XmpDocumentInfo& info,
                              const std::vector<XmpExtensionSchema>& extensions);

}  // namespace tallyforge::exporters::pdf
