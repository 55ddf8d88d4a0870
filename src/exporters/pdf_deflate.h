// Compression of a document's streams with one zlib state per thread, kept and reset
// between streams, in place of the fresh state that libharu sets up for every stream.
#pragma once

#include <hpdf.h>

namespace tallyforge::exporters::pdf {

// Compresses every stream of `doc` that is marked for compression and hands it back to
// libharu as already compressed, so saving writes the same bytes without a zlib state of
// its own. Streams with decode parameters or their own writers are left to libharu.
// Returns false when zlib failed (the streams not done yet stay for libharu).
bool deflate_streams(HPDF_Doc doc);

}  // namespace tallyforge::exporters::pdf
