// Loading the picture module on first use, once per process.
#include "exporters/image_codec.h"

#include <QLibrary>
#include <QString>
#include <stdexcept>

namespace tallyforge::exporters {
namespace {

namespace fs = std::filesystem;

// Beside the program in the build tree; under the library folder once installed.
std::vector<fs::path> module_candidates() {
    std::error_code ec;
    const fs::path program_folder = fs::read_symlink("/proc/self/exe", ec).parent_path();
    std::vector<fs::path> candidates{program_folder / TALLYFORGE_IMAGE_MODULE};
    candidates.push_back(program_folder.parent_path() / TALLYFORGE_MODULE_SUBDIR /
                         TALLYFORGE_IMAGE_MODULE);
    return candidates;
}

struct LoadedCodec {
    const ImageCodec* codec = nullptr;
    std::string error;
};

LoadedCodec load_codec() {
    std::string reasons;
    for (const fs::path& candidate : module_candidates()) {
        std::error_code ec;
        if (!fs::exists(candidate, ec)) continue;
        // Never unloaded: the codec's objects live as long as the program.
        auto* library = new QLibrary(QString::fromStdString(candidate.string()));
        const auto entry = reinterpret_cast<ImageCodecEntry>(library->resolve(IMAGE_CODEC_ENTRY));
        if (entry) return {entry(), {}};
        reasons += " " + library->errorString().toStdString();
        delete library;
    }
    return {nullptr, "The image decoder " + std::string(TALLYFORGE_IMAGE_MODULE) +
                         " could not be loaded." + reasons};
}

}  // namespace

const ImageCodec& image_codec() {
    static const LoadedCodec loaded = load_codec();
    if (!loaded.codec) throw std::runtime_error(loaded.error);
    return *loaded.codec;
}

}  // namespace tallyforge::exporters
