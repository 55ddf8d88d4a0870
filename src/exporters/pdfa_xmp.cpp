// XMP packet written with Qt's XML writer, which escapes every text it is given.
#include "exporters/pdfa_xmp.h"

#include <QString>
#include <QXmlStreamWriter>

#include "exporters/xml_writer.h"

namespace tallyforge::exporters::pdf {
namespace {

// Namespace URIs of the XMP, Dublin Core, PDF and PDF/A schemas the packet uses.
constexpr auto RDF = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr auto PDFAID = "http://www.aiim.org/pdfa/ns/id/";
constexpr auto DC = "http://purl.org/dc/elements/1.1/";
constexpr auto XMP = "http://ns.adobe.com/xap/1.0/";
constexpr auto PDF = "http://ns.adobe.com/pdf/1.3/";
constexpr auto PDFA_EXTENSION = "http://www.aiim.org/pdfa/ns/extension/";
constexpr auto PDFA_SCHEMA = "http://www.aiim.org/pdfa/ns/schema#";
constexpr auto PDFA_PROPERTY = "http://www.aiim.org/pdfa/ns/property#";

// The document's title and author come from the invoice: no character XML cannot carry.
QString q(const std::string& text) { return QString::fromStdString(xml_text(text)); }

// Wraps a QXmlStreamWriter that writes into the caller's QString. Each helper opens an element,
// runs the lambda it is given for the contents and closes what it opened, so the lambdas' nesting
// in the code mirrors the nesting of the XML.
class Packet {
public:
    explicit Packet(QString* out) : xml_(out) {}

    QXmlStreamWriter& xml() { return xml_; }

    // One rdf:Description with its namespace, filled by `body`.
    template <typename Body>
    void description(const char* prefix, const QString& uri, Body body) {
        xml_.writeStartElement(RDF, "Description");
        // The empty rdf:about makes every description in the packet describe the same resource,
        // the document itself.
        xml_.writeAttribute(RDF, "about", "");
        // Declared after the start tag, the namespace is written as an attribute of this
        // Description, so its prefix is scoped to it.
        xml_.writeNamespace(uri, prefix);
        body();
        xml_.writeEndElement();
    }

    // A property whose value is one container (Seq, Bag, Alt) of items.
    template <typename Items>
    void container(const QString& uri, const char* name, const char* kind, Items items) {
        xml_.writeStartElement(uri, name);
        xml_.writeStartElement(RDF, kind);
        items();
        xml_.writeEndElement();
        xml_.writeEndElement();
    }

    // An rdf:li holding a structure (rdf:parseType="Resource"), filled by `fields`.
    template <typename Fields>
    void resource_item(Fields fields) {
        xml_.writeStartElement(RDF, "li");
        xml_.writeAttribute(RDF, "parseType", "Resource");
        fields();
        xml_.writeEndElement();
    }

private:
    QXmlStreamWriter xml_;
};

// Describes each extension schema for a validator: one pdfaExtension:schemas Bag with one item per
// schema, holding its description, URI, prefix and a Seq of its properties. Every property is
// declared as Text of category external.
void write_extension_descriptions(Packet& p, const std::vector<XmpExtensionSchema>& extensions) {
    QXmlStreamWriter& xml = p.xml();
    p.description("pdfaExtension", PDFA_EXTENSION, [&] {
        xml.writeNamespace(PDFA_SCHEMA, "pdfaSchema");
        xml.writeNamespace(PDFA_PROPERTY, "pdfaProperty");
        p.container(PDFA_EXTENSION, "schemas", "Bag", [&] {
            for (const XmpExtensionSchema& schema : extensions)
                p.resource_item([&] {
                    xml.writeTextElement(PDFA_SCHEMA, "schema", q(schema.description));
                    xml.writeTextElement(PDFA_SCHEMA, "namespaceURI", q(schema.namespace_uri));
                    xml.writeTextElement(PDFA_SCHEMA, "prefix", q(schema.prefix));
                    p.container(PDFA_SCHEMA, "property", "Seq", [&] {
                        for (const XmpProperty& property : schema.properties)
                            p.resource_item([&] {
                                xml.writeTextElement(PDFA_PROPERTY, "name", q(property.name));
                                xml.writeTextElement(PDFA_PROPERTY, "valueType", "Text");
                                xml.writeTextElement(PDFA_PROPERTY, "category", "external");
                                xml.writeTextElement(PDFA_PROPERTY, "description",
                                                     q(property.description));
                            });
                    });
                });
        });
    });
}

}  // namespace

std::string pdfa3b_xmp_packet(const XmpDocumentInfo& info,
                              const std::vector<XmpExtensionSchema>& extensions) {
    QString out;
    Packet p(&out);
    QXmlStreamWriter& xml = p.xml();
    // No writeStartDocument is called, so no XML declaration is written; the xpacket header added
    // at the end starts the text.
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    // Namespaces declared before the first start element are written on x:xmpmeta and hold for the
    // whole packet.
    xml.writeNamespace("adobe:ns:meta/", "x");
    xml.writeNamespace(RDF, "rdf");
    xml.writeStartElement("adobe:ns:meta/", "xmpmeta");
    xml.writeStartElement(RDF, "RDF");

    p.description("pdfaid", PDFAID, [&] {
        // Part 3, conformance B: the identification of PDF/A-3b.
        xml.writeTextElement(PDFAID, "part", "3");
        xml.writeTextElement(PDFAID, "conformance", "B");
    });
    p.description("dc", DC, [&] {
        p.container(DC, "title", "Alt", [&] {
            xml.writeStartElement(RDF, "li");
            // dc:title is a language alternative; its one item is the default language.
            xml.writeAttribute("xml:lang", "x-default");
            xml.writeCharacters(q(info.title));
            xml.writeEndElement();
        });
        // dc:creator is an ordered list; the author is its single item.
        p.container(DC, "creator", "Seq", [&] { xml.writeTextElement(RDF, "li", q(info.author)); });
    });
    p.description("xmp", XMP, [&] {
        xml.writeTextElement(XMP, "CreatorTool", q(info.creator_tool));
        xml.writeTextElement(XMP, "CreateDate", q(info.create_date));
        xml.writeTextElement(XMP, "ModifyDate", q(info.modify_date));
    });
    p.description("pdf", PDF, [&] { xml.writeTextElement(PDF, "Producer", q(info.producer)); });
    // Each extension schema gets its own Description, with its prefix bound to its namespace URI
    // and one element per property holding the property's value.
    for (const XmpExtensionSchema& schema : extensions)
        p.description(schema.prefix.c_str(), q(schema.namespace_uri), [&] {
            for (const XmpProperty& property : schema.properties)
                xml.writeTextElement(q(schema.namespace_uri), q(property.name), q(property.value));
        });
    // The extension descriptions are written only when there is a schema to describe.
    if (!extensions.empty()) write_extension_descriptions(p, extensions);

    xml.writeEndElement();  // rdf:RDF
    xml.writeEndElement();  // x:xmpmeta
    // The newline puts the closing processing instruction on a line of its own.
    xml.writeCharacters("\n");
    xml.writeProcessingInstruction("xpacket", "end=\"w\"");
    // The packet header opens the stream; U+FEFF in it tells readers the encoding (UTF-8).
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>" + out.toStdString();
}

}  // namespace tallyforge::exporters::pdf
