// PDF/A-3b finishing with libqpdf: the libharu file is read back, the archival objects are
// added to its catalogue, and qpdf writes it out with a document ID.
#include "exporters/pdfa_file.h"

#include <lcms2.h>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>

namespace tallyforge::exporters::pdf {
namespace {

using Obj = QPDFObjectHandle;

// LittleCMS's built-in sRGB profile, written as an ICC version 2 profile (the form every
// PDF/A reader accepts) and compressed for a FlateDecode stream. Made once per process.
const std::string& srgb_profile() {
    // The once_flag stays unset if the lambda throws, so a failed attempt is retried on the next
    // call instead of leaving an empty profile behind for the rest of the process.
    static std::once_flag once;
    static std::string profile;
    std::call_once(once, [] {
        // The deleter closes the LittleCMS profile on every way out of the lambda, including each
        // throw below.
        const std::unique_ptr<void, decltype(&cmsCloseProfile)> srgb(cmsCreate_sRGBProfile(),
                                                                     &cmsCloseProfile);
        if (!srgb) throw std::runtime_error("The sRGB colour profile cannot be created.");
        // The version is set before saving, so the bytes written below are in version 2 form.
        cmsSetProfileVersion(srgb.get(), 2.1);
        cmsUInt32Number size = 0;
        std::string bytes;
        // Two calls: the first, with a null buffer, only reports the size; the second fills a
        // buffer of that size. A failure of either leaves `bytes` empty, which the next check
        // turns into an exception.
        if (cmsSaveProfileToMem(srgb.get(), nullptr, &size)) {
            bytes.resize(size);
            if (!cmsSaveProfileToMem(srgb.get(), bytes.data(), &size)) bytes.clear();
        }
        if (bytes.empty()) throw std::runtime_error("The sRGB colour profile cannot be written.");
        // Pl_Flate deflates into Pl_String, which appends to the static `profile`; finish()
        // flushes the compressor, so only after it does `profile` hold the whole compressed
        // profile.
        Pl_String compressed("sRGB profile", nullptr, profile);
        Pl_Flate deflate("sRGB profile", &compressed, Pl_Flate::a_deflate);
        deflate.writeString(bytes);
        deflate.finish();
    });
    return profile;
}

// A PDF name is written with a leading slash: name("FlateDecode") gives /FlateDecode.
Obj name(const std::string& text) { return Obj::newName("/" + text); }

Obj srgb_output_intent(QPDF& qpdf) {
    Obj profile = qpdf.newStream();
    // The bytes are already deflated, so they are stored as they are with /FlateDecode as the
    // stream's filter and no decode parameters; /N 3 gives the profile's three colour components.
    profile.replaceStreamData(srgb_profile(), name("FlateDecode"), Obj::newNull());
    profile.getDict().replaceKey("/N", Obj::newInteger(3));
    Obj intent = Obj::newDictionary();
    intent.replaceKey("/Type", name("OutputIntent"));
    intent.replaceKey("/S", name("GTS_PDFA1"));
    intent.replaceKey("/OutputConditionIdentifier", Obj::newString("sRGB IEC61966-2.1"));
    intent.replaceKey("/Info", Obj::newString("sRGB IEC61966-2.1"));
    intent.replaceKey("/DestOutputProfile", profile);
    // The intent is made indirect so the catalogue's /OutputIntents array refers to it rather than
    // holding a copy.
    return qpdf.makeIndirectObject(intent);
}

// Builds the embedded-file stream (MIME subtype, modification date), wraps it in a file
// specification under `file.name`, and enters it in the document's embedded-files name tree,
// replacing any entry with that name. The file specification is returned so the caller can also
// list it in /AF.
Obj embed(QPDF& qpdf, const AssociatedFile& file, const std::string& pdf_now) {
    QPDFEFStreamObjectHelper stream = QPDFEFStreamObjectHelper::createEFStream(qpdf, file.data);
    stream.setSubtype(file.mime_type).setModDate(pdf_now);
    QPDFFileSpecObjectHelper attachment = QPDFFileSpecObjectHelper::createFileSpec(qpdf, file.name, stream);
    attachment.setDescription(file.description);
    Obj dict = attachment.getObjectHandle();
    dict.replaceKey("/AFRelationship", name(file.relationship));
    QPDFEmbeddedFileDocumentHelper(qpdf).replaceEmbeddedFile(file.name, attachment);
    return dict;
}

// Gives an empty string when `info` is not a dictionary or the key is missing or not a string.
std::string text_entry(Obj info, const char* key) {
    Obj value = info.isDictionary() ? info.getKey(key) : Obj::newNull();
    return value.isString() ? value.getUTF8Value() : std::string();
}

// The information dictionary with its dates set, and the same facts for the XMP packet.
XmpDocumentInfo update_info(QPDF& qpdf, const QUtil::QPDFTime& now) {
    // A file without an /Info dictionary gets a new indirect one in the trailer, so the dates set
    // below always have a place.
    Obj trailer = qpdf.getTrailer();
    Obj info = trailer.getKey("/Info");
    if (!info.isDictionary()) {
        info = qpdf.makeIndirectObject(Obj::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    // The same instant is written twice, in PDF date form for /Info and in ISO 8601 for XMP, so
    // the two metadata copies agree.
    const std::string pdf_now = QUtil::qpdf_time_to_pdf_time(now);
    info.replaceKey("/CreationDate", Obj::newString(pdf_now));
    info.replaceKey("/ModDate", Obj::newString(pdf_now));
    const std::string iso_now = QUtil::qpdf_time_to_iso8601(now);
    // The order follows XmpDocumentInfo's fields: title, author, creator tool, producer, creation
    // date, modification date.
    return {text_entry(info, "/Title"),   text_entry(info, "/Author"),
            text_entry(info, "/Creator"), text_entry(info, "/Producer"),
            iso_now,                      iso_now};
}

// Looks at the /Font dictionary of each page's /Resources. `done` holds the object numbers of font
// programs already seen, so a program shared by several fonts or pages is handled once. A font is
// skipped without a descriptor with a /FontName or without a /FontFile2 stream.
void put_precompressed_fonts(QPDF& qpdf, const std::vector<PrecompressedFont>& fonts) {
    if (fonts.empty()) return;
    std::set<QPDFObjGen> done;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(qpdf).getAllPages()) {
        Obj resources = page.getObjectHandle().getKey("/Resources").getKey("/Font");
        if (!resources.isDictionary()) continue;
        for (auto& [key, font] : resources.getDictAsMap()) {
            Obj descriptor = font.getKey("/FontDescriptor");
            if (!descriptor.isDictionary() || !descriptor.getKey("/FontName").isName()) continue;
            Obj program = descriptor.getKey("/FontFile2");
            if (!program.isStream() || !done.insert(program.getObjGen()).second) continue;
            // substr(1) drops the slash, so "/ABCDEF+Name" is compared as "ABCDEF+Name".
            const std::string font_name = descriptor.getKey("/FontName").getName().substr(1);
            for (const PrecompressedFont& replacement : fonts) {
                // rfind at position 0 succeeds only when the name starts with the prefix; the
                // first matching replacement wins because of the break below.
                if (font_name.rfind(replacement.name_prefix, 0) != 0) continue;
                program.replaceStreamData(std::string(replacement.deflated), name("FlateDecode"),
                                          Obj::newNull());
                program.getDict().replaceKey(
                    "/Length1", Obj::newInteger(static_cast<long long>(replacement.length)));
                break;
            }
        }
    }
}

}  // namespace

std::string pdfa3b_with_associated_file(std::string_view pdf, const AssociatedFile& file,
                                        const std::vector<XmpExtensionSchema>& extensions,
                                        const std::vector<PrecompressedFont>& fonts) {
    try {
        QPDF qpdf;
        // The name only labels this input in qpdf's messages.
        qpdf.processMemoryFile("invoice.pdf", pdf.data(), pdf.size());
        // One time value feeds the /Info dates, the XMP dates and the attachment's modification
        // date.
        const QUtil::QPDFTime now = QUtil::get_current_qpdf_time();
        Obj root = qpdf.getRoot();
        put_precompressed_fonts(qpdf, fonts);

        const XmpDocumentInfo info = update_info(qpdf, now);
        Obj metadata = qpdf.newStream(pdfa3b_xmp_packet(info, extensions));
        metadata.getDict().replaceKey("/Type", name("Metadata"));
        metadata.getDict().replaceKey("/Subtype", name("XML"));
        root.replaceKey("/Metadata", metadata);

        // Any existing /OutputIntents is replaced by an array holding only the sRGB intent;
        // likewise /AF holds only the one file specification.
        root.replaceKey("/OutputIntents", Obj::newArray(std::vector<Obj>{srgb_output_intent(qpdf)}));
        root.replaceKey("/AF", Obj::newArray(std::vector<Obj>{embed(qpdf, file, QUtil::qpdf_time_to_pdf_time(now))}));

        QPDFWriter writer(qpdf);
        writer.setOutputMemory();
        writer.forcePDFVersion("1.7");
        // A deterministic ID is computed from the written file's content, so the same input gives
        // the same ID.
        writer.setDeterministicID(true);
        // PDF/A asks for an end-of-line marker before each endstream keyword.
        writer.setNewlineBeforeEndstream(true);
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        return std::string(reinterpret_cast<const char*>(out->getBuffer()), out->getSize());
    } catch (const QPDFExc& e) {
        throw std::runtime_error(std::string("The PDF cannot be made archival: ") + e.what());
    }
}

}  // namespace tallyforge::exporters::pdf
