/*
 * Wraps a poppler document loaded from bytes the reader keeps in bytes_, and answers page sizes,
 * page text, words with their fonts and boxes, the document's fonts, its information fields and
 * single rendered pixels. Page numbers start at 0, as text() shows by looping from 0 to
 * page_count(). Each per-page query creates a fresh poppler page and frees it when the query
 * returns, so queries share no page state. squeeze_blanks is a free helper for comparing extracted
 * lines.
 */
#include "support/pdf_reader.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tallyforge::testing {
namespace {

// Copies the UTF-8 bytes of a poppler ustring into a std::string; page text, word text and the
// information fields all pass through here.
std::string utf8(const poppler::ustring& text) {
    const poppler::byte_array bytes = text.to_utf8();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

PdfReader::PdfReader(std::string bytes) : bytes_(std::move(bytes)) {
    // bytes_ is declared before doc_ and is filled first, so doc_ is loaded from the reader's own
    // buffer, which lives as long as the reader; poppler takes the length as an int.
    doc_.reset(poppler::document::load_from_raw_data(bytes_.data(), static_cast<int>(bytes_.size())));
    // A null document means poppler could not parse the bytes.
    if (!doc_) throw std::runtime_error("not a readable PDF");
}

PdfReader PdfReader::from_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    // Streaming rdbuf() copies the whole file, read in binary mode so no line endings are altered.
    s << in.rdbuf();
    return PdfReader(s.str());
}

PdfReader::~PdfReader() = default;
PdfReader::PdfReader(PdfReader&&) noexcept = default;

int PdfReader::page_count() const { return doc_->pages(); }

double PdfReader::page_width(int page) const {
    std::unique_ptr<poppler::page> p(doc_->create_page(page));
    return p->page_rect(poppler::media_box).width();
}

double PdfReader::page_height(int page) const {
    std::unique_ptr<poppler::page> p(doc_->create_page(page));
    return p->page_rect(poppler::media_box).height();
}

std::string PdfReader::page_text(int page) const {
    std::unique_ptr<poppler::page> p(doc_->create_page(page));
    // physical_layout asks poppler to keep the text in the order its lines sit on the page.
    return utf8(p->text(poppler::rectf(), poppler::page::physical_layout));
}

std::string PdfReader::text() const {
    std::string all;
    // Pages are appended with no separator between them.
    for (int i = 0; i < page_count(); ++i) all += page_text(i);
    return all;
}

std::vector<PdfWord> PdfReader::words(int page) const {
    std::unique_ptr<poppler::page> p(doc_->create_page(page));
    std::vector<PdfWord> out;
    // text_list_include_font makes poppler fill in each box's font name and size; every text box
    // becomes one PdfWord.
    for (const poppler::text_box& box : p->text_list(poppler::page::text_list_include_font)) {
        const poppler::rectf r = box.bbox();
        out.push_back({utf8(box.text()), box.get_font_name(), box.get_font_size(), r.left(), r.top(),
                       r.width(), r.height()});
    }
    return out;
}

std::vector<PdfFont> PdfReader::fonts() const {
    std::vector<PdfFont> out;
    for (const poppler::font_info& font : doc_->fonts()) out.push_back({font.name(), font.is_embedded()});
    return out;
}

std::string PdfReader::title() const { return utf8(doc_->get_title()); }
std::string PdfReader::author() const { return utf8(doc_->get_author()); }
std::string PdfReader::creator() const { return utf8(doc_->get_creator()); }

std::string PdfReader::version() const {
    int major = 0, minor = 0;
    doc_->get_pdf_version(&major, &minor);
    // For example, major 1 and minor 4 give "1.4".
    return std::to_string(major) + "." + std::to_string(minor);
}

PdfPixel PdfReader::pixel(int page, double x, double y) const {
    std::unique_ptr<poppler::page> p(doc_->create_page(page));
    poppler::page_renderer renderer;
    renderer.set_image_format(poppler::image::format_rgb24);
    // Only a 1x1 area at (x, y) is rendered, at 72 dpi, so one pixel is one point; the position is
    // truncated to whole points, so x = 10.7 reads column 10.
    const poppler::image image = renderer.render_page(p.get(), 72, 72, static_cast<int>(x),
                                                      static_cast<int>(y), 1, 1);
    // rgb24 pixels are stored as the bytes red, green, blue.
    const auto* px = reinterpret_cast<const unsigned char*>(image.const_data());
    // The three channel bytes widen to the int fields of PdfPixel.
    return {px[0], px[1], px[2]};
}

// Drops leading and trailing white space and turns each inner run of spaces, tabs, line breaks or
// form feeds into one blank; "\n a \t b\n" becomes "a b".
std::string squeeze_blanks(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            blank = true;
            continue;
        }
        // A blank is written only between two kept characters, so none appears at the start and a
        // trailing run adds nothing.
        if (blank && !out.empty()) out.push_back(' ');
        blank = false;
        out.push_back(c);
    }
    return out;
}

}  // namespace tallyforge::testing
