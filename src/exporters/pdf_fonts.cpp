// The system's font families read once per process, and cut down with HarfBuzz's subsetter
// to the characters of each document, so that an embedded face adds a few kilobytes to a file
// rather than hundreds.
#include "exporters/pdf_fonts.h"

#include <hb-subset.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>

#ifndef TALLYFORGE_LIBERATION_DIR
#define TALLYFORGE_LIBERATION_DIR "/usr/share/fonts/truetype/liberation"
#endif
#ifndef TALLYFORGE_DEJAVU_DIR
#define TALLYFORGE_DEJAVU_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace tallyforge::exporters::pdf {
namespace {

template <auto destroy>
struct Deleter {
    template <typename T>
    void operator()(T* p) const {
        destroy(p);
    }
};
using Blob = std::unique_ptr<hb_blob_t, Deleter<hb_blob_destroy>>;
using Face = std::unique_ptr<hb_face_t, Deleter<hb_face_destroy>>;
using Set = std::unique_ptr<hb_set_t, Deleter<hb_set_destroy>>;
using SubsetInput = std::unique_ptr<hb_subset_input_t, Deleter<hb_subset_input_destroy>>;

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// libharu writes these thirteen tables of an embedded TrueType program, and one that the
// program lacks as an empty table. When an empty table falls on a boundary of libharu's 4 KB
// stream buffers (which depends on the glyphs a document uses), its checksum pass seeks to a
// buffer that does not exist and the save fails (HPDF_INVALID_OBJECT). A program with every
// table filled never takes that path.
void require_rebuildable_tables(hb_face_t* face, const std::string& path) {
    for (const char* tag : {"OS/2", "cmap", "cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca",
                            "maxp", "name", "post", "prep"}) {
        const Blob table(hb_face_reference_table(face, hb_tag_from_string(tag, 4)));
        if (hb_blob_get_length(table.get()) == 0)
            throw std::runtime_error("The font \"" + path + "\" has no \"" + tag +
                                     "\" table, which an embedded font needs.");
    }
}

struct LoadedFace {
    std::string path;
    Face face;
    Set characters;  // every code point the face maps to a glyph
};

LoadedFace load_face(const std::string& path, const char* package) {
    const Blob file(hb_blob_create_from_file_or_fail(path.c_str()));
    if (!file)
        throw std::runtime_error("The font \"" + path + "\" cannot be read (it comes with the " +
                                 package + " package).");
    LoadedFace loaded{path, Face(hb_face_create(file.get(), 0)), Set(hb_set_create())};
    hb_face_collect_unicodes(loaded.face.get(), loaded.characters.get());
    if (hb_set_is_empty(loaded.characters.get()))
        throw std::runtime_error("The font \"" + path + "\" cannot be used.");
    return loaded;
}

struct Family {
    const char* name;
    const char* folder;
    const char* regular_file;
    const char* bold_file;
    const char* package;
};

// In order of preference: Liberation Sans keeps Helvetica's metrics, so a document in it
// looks as the standard fonts would draw it.
constexpr std::array<Family, 2> FAMILIES = {{
    {LIBERATION_SANS, TALLYFORGE_LIBERATION_DIR, "LiberationSans-Regular.ttf",
     "LiberationSans-Bold.ttf", "fonts-liberation"},
    {"DejaVu Sans", TALLYFORGE_DEJAVU_DIR, "DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
     "fonts-dejavu-core"},
}};

struct LoadedFamily {
    const Family* family = nullptr;
    LoadedFace regular, bold;
};

// The families that can be read, loaded once per process. The first is required; a later
// one that is not installed is left out.
const std::vector<LoadedFamily>& families() {
    static std::once_flag once;
    static std::vector<LoadedFamily> loaded;
    std::call_once(once, [] {
        std::vector<LoadedFamily> made;
        for (const Family& family : FAMILIES) {
            const std::string folder = std::string(family.folder) + "/";
            try {
                made.push_back({&family, load_face(folder + family.regular_file, family.package),
                                load_face(folder + family.bold_file, family.package)});
            } catch (const std::runtime_error&) {
                if (made.empty()) throw;
            }
        }
        loaded = std::move(made);
    });
    return loaded;
}

bool family_has(const LoadedFamily& family, char32_t code_point) {
    return hb_set_has(family.regular.characters.get(), code_point) &&
           hb_set_has(family.bold.characters.get(), code_point);
}

std::string subset_program(const LoadedFace& face, const std::vector<char32_t>& characters) {
    const SubsetInput input(hb_subset_input_create_or_fail());
    if (!input) throw std::bad_alloc();
    hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
    for (const char32_t c : characters) hb_set_add(unicodes, c);
    // A PDF places every glyph itself: the tables for shaping and kerning serve no reader of
    // the file. The hinting tables stay (see require_rebuildable_tables).
    hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* tag : {"GSUB", "GPOS", "GDEF", "kern", "gasp", "DSIG", "hdmx", "LTSH", "VDMX"})
        hb_set_add(dropped, hb_tag_from_string(tag, 4));
    const Face subset(hb_subset_or_fail(face.face.get(), input.get()));
    if (!subset) throw std::runtime_error("The font \"" + face.path + "\" cannot be subset.");
    require_rebuildable_tables(subset.get(), face.path);
    const Blob bytes(hb_face_reference_blob(subset.get()));
    unsigned length = 0;
    const char* data = hb_blob_get_data(bytes.get(), &length);
    if (!data || length == 0)
        throw std::runtime_error("The font \"" + face.path + "\" cannot be subset.");
    return std::string(data, length);
}

}  // namespace

bool DocumentFonts::shows(char32_t code_point) const {
    return std::binary_search(shown.begin(), shown.end(), code_point);
}

DocumentFonts document_fonts(std::vector<char32_t> characters) {
    // Control characters are never drawn: line breaks and tabs become blanks, the others
    // the replacement.
    const auto is_control = [](char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); };
    const bool replaces_controls = std::any_of(
        characters.begin(), characters.end(),
        [&](char32_t c) { return is_control(c) && c != '\t' && c != '\n' && c != '\r'; });
    std::erase_if(characters, is_control);
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    // The fonts are drawn through two-byte codes: characters beyond the Basic Multilingual
    // Plane (emoji among them) cannot be drawn in any family.
    const auto drawable = [](char32_t c) { return c >= 0x20 && c <= 0xFFFF; };

    // The family that has the most of `wanted` (the earlier one of two that have as many).
    const auto best_family = [&](const std::vector<char32_t>& wanted) {
        const LoadedFamily* best = nullptr;
        std::size_t best_count = 0;
        for (const LoadedFamily& family : families()) {
            const auto count = static_cast<std::size_t>(
                std::count_if(wanted.begin(), wanted.end(),
                              [&](char32_t c) { return drawable(c) && family_has(family, c); }));
            if (!best || count > best_count) {
                best = &family;
                best_count = count;
            }
        }
        return std::pair{best, best_count};
    };
    auto [best, count] = best_family(characters);
    const bool replaces = count < characters.size() || replaces_controls;
    if (replaces) {
        // Something will be replaced: a family that has the replacement character shows that
        // something is missing, where "?" could be taken for the text itself.
        std::vector<char32_t> wanted = characters;
        wanted.push_back(REPLACEMENT_CHARACTER);
        best = best_family(wanted).first;
    }

    DocumentFonts fonts;
    fonts.family = best->family->name;
    for (const char32_t c : characters)
        if (drawable(c) && family_has(*best, c)) fonts.shown.push_back(c);
    if (replaces) {
        if (family_has(*best, REPLACEMENT_CHARACTER)) fonts.replacement = REPLACEMENT_CHARACTER;
        fonts.shown.push_back(fonts.replacement);
        std::sort(fonts.shown.begin(), fonts.shown.end());
        fonts.shown.erase(std::unique(fonts.shown.begin(), fonts.shown.end()), fonts.shown.end());
    }
    fonts.regular = subset_program(best->regular, fonts.shown);
    fonts.bold = subset_program(best->bold, fonts.shown);
    return fonts;
}

std::string without_hinting(const std::string& program) {
    const Blob blob(hb_blob_create(program.data(), static_cast<unsigned>(program.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    const Face face(hb_face_create(blob.get(), 0));
    const SubsetInput input(hb_subset_input_create_or_fail());
    if (!input) throw std::bad_alloc();
    hb_face_collect_unicodes(face.get(), hb_subset_input_unicode_set(input.get()));
    hb_subset_input_set_flags(input.get(),
                              HB_SUBSET_FLAGS_NO_HINTING | HB_SUBSET_FLAGS_RETAIN_GIDS);
    const Face subset(hb_subset_or_fail(face.get(), input.get()));
    if (!subset) throw std::runtime_error("An embedded font cannot be cut down.");
    const Blob bytes(hb_face_reference_blob(subset.get()));
    unsigned length = 0;
    const char* data = hb_blob_get_data(bytes.get(), &length);
    if (!data || length == 0) throw std::runtime_error("An embedded font cannot be cut down.");
    return std::string(data, length);
}

std::string subset_tag(const std::string& program) {
    std::size_t hash = std::hash<std::string>{}(program);
    std::string tag(6, 'A');
    for (char& letter : tag) {
        letter = static_cast<char>('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

}  // namespace tallyforge::exporters::pdf
