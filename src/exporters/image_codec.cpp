// Loading the picture module on first use, once per process.
#include "exporters/image_codec.h"

#include <mutex>
#include <stdexcept>

#include "core/program_modules.h"

namespace tallyforge::exporters {
namespace {

namespace fs = std::filesystem;

// The last few pictures read, each with the state of its file when it was read.
class RecentImages {
public:
    // Looks the file up under the lock by path, size and time of last change, and decodes it
    // through image_codec() only on a miss.
    std::shared_ptr<const DecodedImage> read(const fs::path& path, std::string& error) {
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        // When the size cannot be read, ec stays set and the time is never asked for.
        const auto changed = ec ? fs::file_time_type{} : fs::last_write_time(path, ec);
        if (!ec) {
            const std::lock_guard lock(mutex_);
            for (const Entry& e : entries_)
                if (e.path == path && e.size == size && e.changed == changed) return e.image;
        }
        // Decoding runs outside the lock, so two threads may decode the same file at once, each
        // then adding its own entry.
        std::shared_ptr<const DecodedImage> image = image_codec().read(path, error);
        // A picture whose size or time could not be read is returned but not remembered.
        if (!image || ec) return image;
        const std::lock_guard lock(mutex_);
        // With eight kept, the oldest entry is dropped first.
        if (entries_.size() == KEPT) entries_.erase(entries_.begin());
        entries_.push_back({path, size, changed, image});
        return image;
    }

private:
    static constexpr std::size_t KEPT = 8;
    struct Entry {
        fs::path path;
        std::uintmax_t size;
        fs::file_time_type changed;
        std::shared_ptr<const DecodedImage> image;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace

std::shared_ptr<const DecodedImage> read_image(const fs::path& path, ImageFileError& error) {
    if (!is_readable_picture_path(path, error)) return nullptr;
    static RecentImages recent;
    return recent.read(path, error.reason);
}

const ImageCodec& image_codec() {
    // Loaded once per process; a failed load is kept as well, so every later call throws the same
    // message.
    static const auto loaded = program_modules::load_module_table<ImageCodec>(
        TALLYFORGE_IMAGE_MODULE, IMAGE_CODEC_ENTRY,
        "The image decoder " + std::string(TALLYFORGE_IMAGE_MODULE) + " could not be loaded.");
    if (!loaded.table) throw std::runtime_error(loaded.error);
    return *loaded.table;
}

}  // namespace tallyforge::exporters
