// Image embedding with reduction to print density.
#include "exporters/pdf_image.h"

#include <algorithm>
#include <cmath>

namespace tallyforge::exporters::pdf {

// Embeds a raster of the image bounded by 300 pixels per inch of its drawn size: a box 144 points
// wide allows ceil(144 / 72 × 300) = 600 pixels, and never fewer than one.
ImageBlock image_block(PdfDocument& doc, const DecodedImage& image, float width, float height) {
    const int max_w = std::max(1, static_cast<int>(std::ceil(width / 72.0f * MAX_IMAGE_DPI)));
    const int max_h = std::max(1, static_cast<int>(std::ceil(height / 72.0f * MAX_IMAGE_DPI)));
    return {doc.embed_image(image.raster(max_w, max_h)), width, height};
}

}  // namespace tallyforge::exporters::pdf
