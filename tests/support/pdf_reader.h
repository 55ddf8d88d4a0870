// Reads a PDF the way a viewer does (poppler): pages and their sizes, the text of a page in
// reading order, the words with their fonts and places, the fonts, the document information,
// and rendered pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace poppler {
class document;
}

namespace tallyforge::testing {

struct PdfWord {
    std::string text;  // UTF-8
    std::string font;  // e.g. "Helvetica-Bold"
    double font_size = 0;
    double left = 0, top = 0, width = 0, height = 0;  // points from the page's top left
};

struct PdfFont {
    std::string name;
    bool embedded = false;
};

struct PdfPixel {
    int r = 0, g = 0, b = 0;
};

class PdfReader {
public:
    explicit PdfReader(std::string bytes);  // fails the test when it is no readable PDF
    static PdfReader from_file(const std::filesystem::path& path);
    ~PdfReader();
    PdfReader(PdfReader&&) noexcept;

    int page_count() const;
    double page_width(int page) const;  // points
    double page_height(int page) const;
    std::string page_text(int page) const;  // lines in reading order, as a viewer copies them
    std::string text() const;               // every page's text, one after the other
    std::vector<PdfWord> words(int page) const;
    std::vector<PdfFont> fonts() const;
    std::string title() const;
    std::string author() const;
    std::string creator() const;
    std::string version() const;  // "1.4"
    // The colour of the page at a point (points from the top left), rendered at 72 dpi.
    PdfPixel pixel(int page, double x, double y) const;

private:
    std::string bytes_;
    std::unique_ptr<poppler::document> doc_;
};

// The text with every run of white space turned into one blank, for comparing lines.
std::string squeeze_blanks(const std::string& text);

}  // namespace tallyforge::testing
