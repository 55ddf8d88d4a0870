// The Factur-X invoice read back with the tools people check such files with (qpdf, poppler's
// pdffonts, pdfdetach and pdftotext) and libqpdf for the objects: the attached XML, the PDF/A-3
// objects and metadata, the embedded fonts, and pages that read exactly like the plain PDF's.
#include "exporters/facturx_exporter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QXmlStreamReader>
#include <fstream>
#include <map>
#include <sstream>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "exporters/pdf_exporter.h"
#include "support/export_samples.h"
#include "support/pdf_reader.h"
#include "support/temp_home.h"

namespace tallyforge::exporters {
namespace {

namespace fs = std::filesystem;
using testing::PdfReader;
using testing::PdfWord;
using testing::many_items;
using testing::sample_invoice;
using testing::sample_items;

const std::string FX_NAMESPACE = "urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#";

// Stands in for the CII document: what matters here is that it travels byte for byte.
const std::string SAMPLE_XML =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<rsm:CrossIndustryInvoice "
    "xmlns:rsm=\"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\">\n"
    "  <name>Zo\u00eb \u00c6r\u00f8sk\u00f8bing &amp; S\u00f6hne \u20ac</name>\n"
    "</rsm:CrossIndustryInvoice>\n";

struct ToolRun {
    int exit_code = -1;
    std::string output;  // standard output and standard error
};

ToolRun run_tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60'000)) return {-1, program.toStdString() + " did not run"};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAll().toStdString()};
}

QString q(const fs::path& path) { return QString::fromStdString(path.string()); }

class FacturxInvoice : public ::testing::Test {
protected:
    fs::path path(const std::string& name) const { return home_.root() / name; }

    fs::path write(const std::string& name, const std::string& bytes) const {
        const fs::path file = path(name);
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    fs::path write_png(const std::string& name, const QImage& image) const {
        const fs::path file = path(name);
        EXPECT_TRUE(image.save(q(file), "PNG"));
        return file;
    }

    testing::TempHome home_;
};

// The catalogue and trailer of a PDF, read with libqpdf.
class PdfObjects {
public:
    explicit PdfObjects(const std::string& bytes) : bytes_(bytes) {
        qpdf_.processMemoryFile("facturx.pdf", bytes_.data(), bytes_.size());
    }
    QPDFObjectHandle root() { return qpdf_.getRoot(); }
    QPDFObjectHandle trailer() { return qpdf_.getTrailer(); }
    std::string info(const char* key) { return trailer().getKey("/Info").getKey(key).getUTF8Value(); }

private:
    std::string bytes_;
    QPDF qpdf_;
};

// A stream's data with its compression undone.
std::string stream_bytes(QPDFObjectHandle stream) {
    const std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_generalized);
    return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

// The XMP packet's leaf values, keyed "namespace|name", in document order.
std::multimap<std::string, std::string> xmp_values(const std::string& packet) {
    std::multimap<std::string, std::string> values;
    QXmlStreamReader xml(QByteArray::fromStdString(packet));
    std::vector<std::string> open;
    std::string text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            open.push_back(xml.namespaceUri().toString().toStdString() + "|" + xml.name().toString().toStdString());
            text.clear();
        } else if (xml.isCharacters()) {
            text += xml.text().toString().toStdString();
        } else if (xml.isEndElement()) {
            if (text.find_first_not_of(" \n") != std::string::npos) values.emplace(open.back(), text);
            text.clear();
            open.pop_back();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return values;
}

std::string one(const std::multimap<std::string, std::string>& values, const std::string& key) {
    const auto [first, last] = values.equal_range(key);
    if (first == last) return "<missing " + key + ">";
    return std::next(first) == last ? first->second : "<repeated " + key + ">";
}

std::vector<std::string> all(const std::multimap<std::string, std::string>& values,
                             const std::string& key) {
    std::vector<std::string> out;
    const auto [first, last] = values.equal_range(key);
    for (auto it = first; it != last; ++it) out.push_back(it->second);
    return out;
}

TEST_F(FacturxInvoice, CarriesTheXmlAsTheAlternativeFileOfTheWholeDocument) {
    const fs::path out = path("Documents/new/folder/INV-1.pdf");
    export_invoice_facturx(sample_invoice(), sample_items(), SAMPLE_XML, out, PaperSize::letter);
    ASSERT_TRUE(fs::exists(out));

    // What a user's tools take out of the file is the XML as given, byte for byte.
    const ToolRun shown = run_tool("qpdf", {"--show-attachment=factur-x.xml", q(out)});
    ASSERT_EQ(shown.exit_code, 0) << shown.output;
    EXPECT_EQ(shown.output, SAMPLE_XML);
    const ToolRun listed = run_tool("pdfdetach", {"-list", q(out)});
    EXPECT_NE(listed.output.find("1 embedded files"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("1: factur-x.xml"), std::string::npos) << listed.output;

    std::ifstream in(out, std::ios::binary);
    PdfObjects pdf(std::string(std::istreambuf_iterator<char>(in), {}));
    QPDFObjectHandle af = pdf.root().getKey("/AF");
    ASSERT_TRUE(af.isArray());
    ASSERT_EQ(af.getArrayNItems(), 1);
    QPDFObjectHandle attachment = af.getArrayItem(0);
    EXPECT_EQ(attachment.getKey("/Type").getName(), "/Filespec");
    EXPECT_EQ(attachment.getKey("/F").getUTF8Value(), "factur-x.xml");
    EXPECT_EQ(attachment.getKey("/UF").getUTF8Value(), "factur-x.xml");
    EXPECT_EQ(attachment.getKey("/AFRelationship").getName(), "/Alternative");
    QPDFObjectHandle file = attachment.getKey("/EF").getKey("/F");
    ASSERT_TRUE(file.isStream());
    EXPECT_EQ(file.getDict().getKey("/Type").getName(), "/EmbeddedFile");
    EXPECT_EQ(file.getDict().getKey("/Subtype").getName(), "/text/xml");
    EXPECT_TRUE(file.getDict().getKey("/Params").getKey("/ModDate").isString());
    EXPECT_EQ(file.getDict().getKey("/Params").getKey("/Size").getIntValue(),
              static_cast<long long>(SAMPLE_XML.size()));
    // The name tree lists the same attachment entry, so viewers show it as an attachment.
    QPDFObjectHandle names = pdf.root().getKey("/Names").getKey("/EmbeddedFiles").getKey("/Names");
    ASSERT_TRUE(names.isArray());
    ASSERT_EQ(names.getArrayNItems(), 2);
    EXPECT_EQ(names.getArrayItem(0).getUTF8Value(), "factur-x.xml");
    EXPECT_EQ(names.getArrayItem(1).getObjGen(), attachment.getObjGen());
}

TEST_F(FacturxInvoice, MetadataIdentifiesPdfA3bAndTheFacturXDocument) {
    InvoiceRecord inv = sample_invoice();
    inv.invoice_number = "R\u00c9-2024/7 <&> \u20ac";  // markup characters and non-Latin-1 text
    PdfObjects pdf(invoice_facturx_bytes(inv, sample_items(), SAMPLE_XML, "/nonexistent"));
    QPDFObjectHandle metadata = pdf.root().getKey("/Metadata");
    ASSERT_TRUE(metadata.isStream());
    EXPECT_EQ(metadata.getDict().getKey("/Type").getName(), "/Metadata");
    EXPECT_EQ(metadata.getDict().getKey("/Subtype").getName(), "/XML");
    // Left uncompressed, so that tools that do not read PDF still find it.
    EXPECT_FALSE(metadata.getDict().hasKey("/Filter"));
    const std::string packet = stream_bytes(metadata);
    EXPECT_EQ(packet.rfind("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>", 0), 0u);
    EXPECT_NE(packet.find("<?xpacket end=\"w\"?>"), std::string::npos);

    const auto values = xmp_values(packet);
    EXPECT_EQ(one(values, "http://www.aiim.org/pdfa/ns/id/|part"), "3");
    EXPECT_EQ(one(values, "http://www.aiim.org/pdfa/ns/id/|conformance"), "B");
    EXPECT_EQ(one(values, FX_NAMESPACE + "|DocumentType"), "INVOICE");
    EXPECT_EQ(one(values, FX_NAMESPACE + "|DocumentFileName"), "factur-x.xml");
    EXPECT_EQ(one(values, FX_NAMESPACE + "|Version"), "1.0");
    EXPECT_EQ(one(values, FX_NAMESPACE + "|ConformanceLevel"), "EN 16931");

    // The metadata and the document information say the same.
    const std::string rdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#|li";
    EXPECT_EQ(pdf.info("/Title"), inv.invoice_number);
    EXPECT_EQ(all(values, rdf), (std::vector<std::string>{inv.invoice_number, "Zelvio"}));
    EXPECT_EQ(one(values, "http://ns.adobe.com/xap/1.0/|CreatorTool"), pdf.info("/Creator"));
    EXPECT_EQ(one(values, "http://ns.adobe.com/pdf/1.3/|Producer"), pdf.info("/Producer"));
    // D:20240315093000Z and 2024-03-15T09:30:00Z name the same moment.
    const auto as_iso = [](const std::string& d) {
        if (d.size() != 17 || d.rfind("D:", 0) != 0 || d.back() != 'Z') return "<not UTC: " + d + ">";
        return d.substr(2, 4) + "-" + d.substr(6, 2) + "-" + d.substr(8, 2) + "T" + d.substr(10, 2) +
               ":" + d.substr(12, 2) + ":" + d.substr(14, 2) + "Z";
    };
    EXPECT_EQ(one(values, "http://ns.adobe.com/xap/1.0/|CreateDate"), as_iso(pdf.info("/CreationDate")));
    EXPECT_EQ(one(values, "http://ns.adobe.com/xap/1.0/|ModifyDate"), as_iso(pdf.info("/ModDate")));

    // The extension schema describes exactly the properties the file uses.
    const std::string schema = "http://www.aiim.org/pdfa/ns/schema#|";
    const std::string property = "http://www.aiim.org/pdfa/ns/property#|";
    EXPECT_EQ(one(values, schema + "namespaceURI"), FX_NAMESPACE);
    EXPECT_EQ(one(values, schema + "prefix"), "fx");
    EXPECT_EQ(all(values, property + "name"),
              (std::vector<std::string>{"DocumentFileName", "DocumentType", "Version", "ConformanceLevel"}));
    EXPECT_EQ(all(values, property + "valueType"), std::vector<std::string>(4, "Text"));
    EXPECT_EQ(all(values, property + "category"), std::vector<std::string>(4, "external"));
}

TEST_F(FacturxInvoice, DeclaresAnSrgbOutputIntent) {
    PdfObjects pdf(invoice_facturx_bytes(sample_invoice(), sample_items(), SAMPLE_XML, "/nonexistent"));
    QPDFObjectHandle intents = pdf.root().getKey("/OutputIntents");
    ASSERT_TRUE(intents.isArray());
    ASSERT_EQ(intents.getArrayNItems(), 1);
    QPDFObjectHandle intent = intents.getArrayItem(0);
    EXPECT_EQ(intent.getKey("/Type").getName(), "/OutputIntent");
    EXPECT_EQ(intent.getKey("/S").getName(), "/GTS_PDFA1");
    EXPECT_FALSE(intent.getKey("/OutputConditionIdentifier").getUTF8Value().empty());
    QPDFObjectHandle profile = intent.getKey("/DestOutputProfile");
    ASSERT_TRUE(profile.isStream());
    EXPECT_EQ(profile.getDict().getKey("/N").getIntValue(), 3);
    const std::string icc = stream_bytes(profile);
    ASSERT_GT(icc.size(), 128u);
    EXPECT_EQ(icc.substr(36, 4), "acsp");  // an ICC profile
    EXPECT_EQ(icc.substr(16, 4), "RGB ");  // of an RGB colour space
    EXPECT_EQ(icc[8], 2);                  // in the version-2 form every PDF/A reader takes
}

// Where a word sits: poppler puts its box top one ascent above the baseline, and the faces'
// ascents are 718 (Helvetica) and 905 (Liberation Sans) thousandths of an em.
double baseline(const PdfWord& word) {
    const bool liberation = word.font.find("LiberationSans") != std::string::npos;
    return word.top + (liberation ? 0.905 : 0.718) * word.font_size;
}

struct ArchivalCase {
    const char* name;
    InvoiceRecord invoice;
    std::vector<LineItem> items;
    bool logos = false;  // a half-transparent business logo and a brand mark
    std::vector<std::string> fonts = {"LiberationSans", "LiberationSans-Bold,Bold"};
};

std::vector<ArchivalCase> archival_cases() {
    InvoiceRecord western = sample_invoice();
    western.customer_name = "Zo\u00eb \u00c6r\u00f8sk\u00f8bing \u2014 \u00abSt\u00e4dtische Werke\u00bb";
    western.notes = "Bezahlt \u2022 merci \u00e0 bient\u00f4t \u2026 \u20ac 1.234,50\nLine two";
    western.currency_symbol = "\u20ac";
    InvoiceRecord outside = sample_invoice();
    outside.customer_name = "\u0141\u00f3d\u017a \u4e2d\u6587 \U0001F600";  // no font has the last three
    InvoiceRecord scripts = sample_invoice();
    scripts.customer_name = "\u0395\u03bb\u03bb\u03ac\u03b4\u03b1 \u041c\u043e\u0441\u043a\u0432\u0430";
    scripts.notes = "\u0634\u0643\u0631\u0627 \u05ea\u05d5\u05d3\u05d4 \u0159\u0142";
    InvoiceRecord long_invoice = sample_invoice();
    return {{"one page", sample_invoice(), sample_items()},
            {"Western European text", western, sample_items()},
            {"characters the fonts do not cover", outside, sample_items(), false,
             {"DejaVuSans,Book", "DejaVuSans-Bold,Bold"}},
            {"Greek, Cyrillic, Arabic and Hebrew", scripts, sample_items(), false,
             {"DejaVuSans,Book", "DejaVuSans-Bold,Bold"}},
            {"sixty lines over several pages", long_invoice, many_items(60)},
            {"transparent logo and brand mark", sample_invoice(), sample_items(), true}};
}

TEST_F(FacturxInvoice, EveryCaseIsACleanArchivalFileThatReadsLikeThePlainPdf) {
    QImage logo(120, 60, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter(&logo).fillRect(0, 0, 60, 60, QColor(0, 0, 200, 160));
    const fs::path logo_file = write_png("logo.png", logo);
    QImage mark(32, 32, QImage::Format_RGB32);
    mark.fill(QColor(0, 150, 0));
    const fs::path mark_file = write_png("brand.png", mark);

    for (ArchivalCase c : archival_cases()) {
        SCOPED_TRACE(c.name);
        const fs::path brand = c.logos ? mark_file : fs::path("/nonexistent/brand.png");
        if (c.logos) c.invoice.logo_path = logo_file.string();
        const std::string bytes = invoice_facturx_bytes(c.invoice, c.items, SAMPLE_XML, brand);
        const fs::path file = write("case.pdf", bytes);

        EXPECT_EQ(bytes.rfind("%PDF-1.7\n", 0), 0u);
        const ToolRun check = run_tool("qpdf", {"--check", q(file)});
        EXPECT_EQ(check.exit_code, 0) << check.output;
        EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos)
            << check.output;
        EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
        EXPECT_NE(check.output.find("File is not encrypted"), std::string::npos) << check.output;

        PdfObjects objects(bytes);
        QPDFObjectHandle id = objects.trailer().getKey("/ID");
        ASSERT_TRUE(id.isArray());
        ASSERT_EQ(id.getArrayNItems(), 2);
        EXPECT_EQ(id.getArrayItem(0).getStringValue().size(), 16u);

        // pdffonts: a header of two lines, then one line per font, each embedded as a subset.
        // Text the standard fonts could show is drawn in single-byte WinAnsi fonts; any other
        // in two-byte fonts with a map from their codes back to the characters.
        const ToolRun fonts = run_tool("pdffonts", {q(file)});
        ASSERT_EQ(fonts.exit_code, 0) << fonts.output;
        std::vector<std::string> names;
        std::istringstream lines(fonts.output);
        std::string line;
        const bool winansi = c.fonts.front() == "LiberationSans";
        for (int n = 0; std::getline(lines, line); ++n) {
            if (n < 2 || line.empty()) continue;
            std::istringstream fields(line);
            std::string name, type, encoding, emb, sub, uni;
            fields >> name >> type;
            if (type == "CID") {
                std::string truetype;
                fields >> truetype;
                type += " " + truetype;
            }
            fields >> encoding >> emb >> sub >> uni;
            EXPECT_EQ(type, winansi ? "TrueType" : "CID TrueType") << line;
            EXPECT_EQ(encoding, winansi ? "WinAnsi" : "Identity-H") << line;
            EXPECT_EQ(emb, "yes") << line;
            EXPECT_EQ(sub, "yes") << line;
            if (!winansi) {
                EXPECT_EQ(uni, "yes") << line;
            }
            names.push_back(name.substr(name.find('+') + 1));
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.fonts);

        // Same words, on the same pages, in the same places as the plain export draws them. The
        // embedded program's widths are whole thousandths of an em, cut rather than rounded, so
        // a word after others on its line may start a little earlier; the faces' ascents
        // differ, so the words are compared on their baselines.
        const PdfReader archival(bytes);
        const PdfReader plain(invoice_pdf_bytes(c.invoice, c.items, brand));
        ASSERT_EQ(archival.page_count(), plain.page_count());
        EXPECT_EQ(archival.text(), plain.text());
        for (int page = 0; page < plain.page_count(); ++page) {
            const std::vector<PdfWord> got = archival.words(page), want = plain.words(page);
            ASSERT_EQ(got.size(), want.size()) << "page " << page;
            for (std::size_t i = 0; i < want.size(); ++i) {
                EXPECT_EQ(got[i].text, want[i].text);
                EXPECT_NEAR(got[i].left, want[i].left, 0.5) << want[i].text;
                EXPECT_NEAR(baseline(got[i]), baseline(want[i]), 0.01) << want[i].text;
                EXPECT_NEAR(got[i].width, want[i].width, 0.002 * want[i].width + 0.01) << want[i].text;
                EXPECT_EQ(got[i].font_size, want[i].font_size) << want[i].text;
                EXPECT_EQ(got[i].font.find("Bold") != std::string::npos,
                          want[i].font.find("Bold") != std::string::npos)
                    << want[i].text;
            }
        }
        // pdftotext, as a user copies the text, agrees as well.
        const fs::path plain_file = write("plain.pdf", invoice_pdf_bytes(c.invoice, c.items, brand));
        const ToolRun archival_text = run_tool("pdftotext", {"-layout", q(file), "-"});
        const ToolRun plain_text = run_tool("pdftotext", {"-layout", q(plain_file), "-"});
        EXPECT_EQ(archival_text.exit_code, 0);
        EXPECT_EQ(archival_text.output, plain_text.output);
    }
}

// The invoice of a failure report: paid in full, in euros, to a buyer in Paris.
InvoiceRecord reported_paid_invoice() {
    InvoiceRecord r = sample_invoice();
    r.invoice_number = "RE-2025-0001";
    r.invoice_date = "2025-03-01";
    r.due_date = "2025-03-31";
    r.business_name = "Acme GmbH";
    r.business_address = "1 Main St\nSpringfield";
    r.business_email = "hello@acme.test";
    r.business_website = "acme.test";
    r.customer_name = "Buyer SARL";
    r.customer_address = "Rue de la Paix 1\n75002 Paris";
    r.customer_email = "bob@buyer.test";
    r.currency_symbol = "\u20ac";
    r.subtotal = 200;
    r.tax_rate = 19;
    r.tax_amount = 38;
    r.total = 238;
    r.amount_paid = 238;
    r.balance_due = 0.0;
    r.status = "Paid";
    r.notes = "";
    return r;
}

// Which glyphs a page uses, and so how large the font programs written for it come out,
// follows from its text: the paid and partly paid stamps with many numbers, dates and
// addresses, the reported invoice among them, are all written and read back.
TEST_F(FacturxInvoice, PaidAndPartlyPaidInvoicesAreWrittenWhateverTheirText) {
    const std::vector<LineItem> work{{"Work", 100, 2, 200, ""}};
    const std::vector<std::string> numbers = {"RE-2025-0001", "RE-2025-0002", "INV-7",
                                              "2025/03/118", "A-\u00c4\u00d6\u00dc-99",
                                              "QWXZJKVY-12345678"};
    const std::vector<std::string> due_dates = {"2025-03-31", "2025-04-30", "", "2026-12-01"};
    const std::vector<std::string> addresses = {
        "Rue de la Paix 1\n75002 Paris", "Rue de la Paix 1\n75002 Paris\nFrance", "",
        "Km 7\u00bd, Zone \u00c9 \u2014 Bo\u00eete 42\nJXQ-\u00df\u00f8\u00e6 #9\n%&@{}[]",
        std::string(300, 'w')};
    for (const char* status : {"Paid", "Partial"})
        for (const std::string& number : numbers)
            for (const std::string& due : due_dates)
                for (const std::string& address : addresses) {
                    InvoiceRecord inv = reported_paid_invoice();
                    inv.status = status;
                    if (inv.status == "Partial") {
                        inv.amount_paid = 100;
                        inv.balance_due = 138.0;
                    }
                    inv.invoice_number = number;
                    inv.due_date = due;
                    inv.customer_address = address;
                    SCOPED_TRACE(std::string(status) + " | " + number + " | " + due + " | " +
                                 address.substr(0, 40));
                    std::string bytes;
                    ASSERT_NO_THROW(bytes = invoice_facturx_bytes(inv, work, SAMPLE_XML,
                                                                  "/nonexistent/brand.png"));
                    EXPECT_EQ(bytes.rfind("%PDF-1.7\n", 0), 0u);
                    // Reading the pages back is slow; one number's cases show the stamp.
                    if (number != numbers.front()) continue;
                    const std::string text = testing::squeeze_blanks(PdfReader(bytes).text());
                    EXPECT_NE(text.find(" " + std::string(status) + " "), std::string::npos)
                        << text;
                    EXPECT_NE(text.find("Invoice # " + number), std::string::npos) << text;
                }
}

TEST_F(FacturxInvoice, A4PaperGivesA4Pages) {
    const fs::path out = path("a4.pdf");
    export_invoice_facturx(sample_invoice(), many_items(60), SAMPLE_XML, out, PaperSize::a4);
    const PdfReader pdf = PdfReader::from_file(out);
    ASSERT_GE(pdf.page_count(), 2);
    for (int page = 0; page < pdf.page_count(); ++page) {
        EXPECT_NEAR(pdf.page_width(page), 595.276, 0.01);
        EXPECT_NEAR(pdf.page_height(page), 841.89, 0.01);
    }
    const ToolRun check = run_tool("qpdf", {"--check", q(out)});
    EXPECT_EQ(check.exit_code, 0) << check.output;
}

TEST_F(FacturxInvoice, ExportFailsWithTheSystemMessageAndLeavesNoFile) {
    const fs::path blocker = write("taken", "a file where a folder should be");
    const fs::path out = blocker / "INV-1.pdf";
    EXPECT_THROW(export_invoice_facturx(sample_invoice(), sample_items(), SAMPLE_XML, out,
                                        PaperSize::letter),
                 fs::filesystem_error);
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace tallyforge::exporters
