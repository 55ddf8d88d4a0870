// Pictures for the writers (business logos, the brand mark), decoded by a small module that
// is loaded when the first picture is needed. The image library and the dozens of libraries
// behind it are then mapped only by the work that shows a picture, and every command that
// shows none starts without them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "exporters/image_file.h"

namespace tallyforge::exporters {

// 8-bit RGB pixels row by row, and one alpha byte per pixel when any pixel is translucent.
struct RasterImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    std::vector<unsigned char> alpha;  // empty when every pixel is opaque
};

class DecodedImage {
public:
    virtual ~DecodedImage() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The pixels, reduced smoothly to fit max_width x max_height with the shape kept when
    // larger; never enlarged.
    virtual RasterImage raster(int max_width, int max_height) const = 0;
    // The picture as PNG bytes with the given density, reduced smoothly to fit
    // max_side x max_side with the shape kept when larger; empty when it cannot be encoded.
    virtual std::string png(int dots_per_metre, int max_side) const = 0;
};

class ImageCodec {
public:
    virtual ~ImageCodec() = default;
    // The picture in the file, or nothing with the reader's reason in `error`.
    virtual std::unique_ptr<DecodedImage> read(const std::filesystem::path& path,
                                               std::string& error) const = 0;
};

// The codec, its module loaded on the first call (from the program's folder, or where the
// installed program keeps its modules). Throws std::runtime_error when it cannot be loaded.
const ImageCodec& image_codec();

// The picture in the file as image_codec().read gives it, remembered for the file as it is
// now (its path, size and time of last change): a logo that every invoice of a long run shows
// is decoded once. Nothing, with the reason in `error`, when it cannot be read; a folder or
// another file that is not a regular one is refused before anything opens it.
std::shared_ptr<const DecodedImage> read_image(const std::filesystem::path& path,
                                               ImageFileError& error);

// The name of the function through which the module hands out its codec.
inline constexpr const char* IMAGE_CODEC_ENTRY = "tallyforge_image_codec";

}  // namespace tallyforge::exporters
