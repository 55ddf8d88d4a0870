// Reading written documents back as users' tools do: a PDF's text, an XLSX's members.
#pragma once

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace tallyforge::testing {

// The text of every page of a PDF, as a viewer extracts it.
inline std::string pdf_text(const std::filesystem::path& path) {
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path.string()));
    if (!doc) return {};
    std::string text;
    for (int i = 0; i < doc->pages(); ++i) {
        std::unique_ptr<poppler::page> page(doc->create_page(i));
        const poppler::byte_array bytes = page->text().to_utf8();
        text.append(bytes.begin(), bytes.end());
    }
    return text;
}

// One member of a zipped XLSX, or empty text when it is not there.
inline std::string zip_member(const std::filesystem::path& path, const char* name) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive) return {};
    std::string bytes;
    zip_stat_t stat;
    if (zip_stat(archive, name, 0, &stat) == 0) {
        if (zip_file_t* member = zip_fopen(archive, name, 0)) {
            bytes.resize(stat.size);
            bytes.resize(static_cast<std::size_t>(
                std::max<zip_int64_t>(0, zip_fread(member, bytes.data(), stat.size))));
            zip_fclose(member);
        }
    }
    zip_close(archive);
    return bytes;
}

}  // namespace tallyforge::testing
