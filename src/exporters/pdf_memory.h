// Memory that the PDF documents of one thread hand on to the next: a document's blocks go
// back to a per-thread cache when it is freed instead of back to the C library, so the next
// invoice finds its pages already mapped.
#pragma once

#include <hpdf.h>

namespace tallyforge::exporters::pdf {

// A new libharu document whose allocations come from this thread's cache. Free it with
// HPDF_Free on the same thread. Null when memory runs out.
HPDF_Doc new_cached_document(HPDF_Error_Handler on_error, void* user_data);

}  // namespace tallyforge::exporters::pdf
