// Images placed in a PDF: decoded pixels embedded once and drawn at a size in points.
#pragma once

#include "exporters/image_codec.h"
#include "exporters/pdf_table.h"

namespace tallyforge::exporters::pdf {

// Pixels beyond this density are never seen on paper; larger pictures are reduced to it
// before they are embedded, so a 1600-pixel logo drawn an inch wide stays small and fast.
inline constexpr float MAX_IMAGE_DPI = 300;

// Embeds `image` in the document and returns it as a block of width × height points.
ImageBlock image_block(PdfDocument& doc, const DecodedImage& image, float width, float height);

}  // namespace tallyforge::exporters::pdf
