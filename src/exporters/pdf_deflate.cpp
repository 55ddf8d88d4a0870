// libharu compresses a stream while it saves, with deflateInit at the default level for
// each one: about a quarter of a megabyte set up and thrown away per page and per image.
// Here one state per thread does the same work: the same level and the same input give
// the same compressed bytes. The stream's dictionary then writes the filter name itself.
#include "exporters/pdf_deflate.h"

#include <hpdf_doc.h>
#include <hpdf_objects.h>
#include <hpdf_streams.h>
#include <zlib.h>

#include <vector>

namespace tallyforge::exporters::pdf {
namespace {

class Deflater {
public:
    Deflater() { ready_ = deflateInit(&stream_, Z_DEFAULT_COMPRESSION) == Z_OK; }
    ~Deflater() {
        if (ready_) deflateEnd(&stream_);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // Compresses `input` into `output` as one zlib stream. False on a zlib failure.
    bool compress(const std::vector<unsigned char>& input, std::vector<unsigned char>& output) {
        if (!ready_ || deflateReset(&stream_) != Z_OK) return false;
        output.resize(deflateBound(&stream_, static_cast<uLong>(input.size())));
        stream_.next_in = const_cast<Bytef*>(input.data());
        stream_.avail_in = static_cast<uInt>(input.size());
        stream_.next_out = output.data();
        stream_.avail_out = static_cast<uInt>(output.size());
        if (deflate(&stream_, Z_FINISH) != Z_STREAM_END) return false;
        output.resize(stream_.total_out);
        return true;
    }

private:
    z_stream stream_{};
    bool ready_ = false;
};

// Streams that recur from document to document (the brand mark, a logo that every invoice
// shows) are compressed once: the same bytes in give the same bytes out.
class RecentStreams {
public:
    const std::vector<unsigned char>* find(const std::vector<unsigned char>& plain) const {
        for (const Entry& e : entries_)
            if (e.plain == plain) return &e.packed;
        return nullptr;
    }
    void keep(const std::vector<unsigned char>& plain, const std::vector<unsigned char>& packed) {
        if (plain.size() < WORTH_KEEPING) return;
        if (entries_.size() == KEPT) entries_.erase(entries_.begin());
        entries_.push_back({plain, packed});
    }

private:
    static constexpr std::size_t KEPT = 4;
    static constexpr std::size_t WORTH_KEEPING = 8192;  // bytes; page texts differ anyway
    struct Entry {
        std::vector<unsigned char> plain;
        std::vector<unsigned char> packed;
    };
    std::vector<Entry> entries_;
};

struct Buffers {
    Deflater deflater;
    RecentStreams recent;
    std::vector<unsigned char> plain;
    std::vector<unsigned char> packed;
};

thread_local Buffers buffers;

// What libharu writes for a stream that it compresses, at the same place: after the
// dictionary's other entries.
HPDF_STATUS write_flate_filter(HPDF_Dict, HPDF_Stream stream) {
    return HPDF_Stream_WriteStr(stream, "/Filter [ /FlateDecode ]\012");
}

bool compresses_itself(HPDF_Dict dict) {
    return dict->stream && dict->stream->type == HPDF_STREAM_MEMORY &&
           dict->filter == HPDF_STREAM_FILTER_FLATE_DECODE && !dict->filterParams &&
           !dict->write_fn && !dict->before_write_fn && HPDF_Stream_Size(dict->stream) > 0;
}

bool deflate_stream(HPDF_Dict dict) {
    HPDF_Stream stream = dict->stream;
    std::vector<unsigned char>& plain = buffers.plain;
    plain.clear();
    const HPDF_UINT chunks = HPDF_MemStream_GetBufCount(stream);
    for (HPDF_UINT i = 0; i < chunks; ++i) {
        HPDF_UINT length = 0;
        const HPDF_BYTE* chunk = HPDF_MemStream_GetBufPtr(stream, i, &length);
        if (!chunk) return false;
        plain.insert(plain.end(), chunk, chunk + length);
    }
    const std::vector<unsigned char>* packed = buffers.recent.find(plain);
    if (!packed) {
        if (!buffers.deflater.compress(plain, buffers.packed)) return false;
        buffers.recent.keep(plain, buffers.packed);
        packed = &buffers.packed;
    }
    HPDF_MemStream_FreeData(stream);
    if (HPDF_Stream_Write(stream, packed->data(), static_cast<HPDF_UINT>(packed->size())) != HPDF_OK)
        return false;
    dict->filter = HPDF_STREAM_FILTER_NONE;
    dict->write_fn = &write_flate_filter;
    return true;
}

}  // namespace

bool deflate_streams(HPDF_Doc doc) {
    HPDF_List entries = doc->xref->entries;
    for (HPDF_UINT i = 0; i < entries->count; ++i) {
        const auto* entry = static_cast<HPDF_XrefEntry>(HPDF_List_ItemAt(entries, i));
        auto* header = static_cast<HPDF_Obj_Header*>(entry->obj);
        if (!header || (header->obj_class & HPDF_OCLASS_ANY) != HPDF_OCLASS_DICT) continue;
        const auto dict = static_cast<HPDF_Dict>(entry->obj);
        if (compresses_itself(dict) && !deflate_stream(dict)) return false;
    }
    return true;
}

}  // namespace tallyforge::exporters::pdf
