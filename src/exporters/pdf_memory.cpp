// Size-class free lists per thread for libharu's allocations. libharu frees every object
// of a document when the document ends; the blocks stay here for the next document, up to
// a bound, so a thread that writes thousands of invoices maps its memory once.
#include "exporters/pdf_memory.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdlib>

namespace tallyforge::exporters::pdf {
namespace {

// Every block starts with its size class, padded so that what follows stays aligned.
struct alignas(std::max_align_t) BlockHeader {
    unsigned size_class;
};
// The free list runs through the bytes after the header.
struct FreeBlock {
    FreeBlock* next;
};

constexpr unsigned SMALLEST_CLASS = 5;  // 32 bytes
constexpr unsigned CLASS_COUNT = 20;    // up to 16 MB; larger requests bypass the cache
constexpr std::size_t KEPT_BYTES_LIMIT = std::size_t{32} << 20;

constexpr std::size_t class_bytes(unsigned size_class) {
    return std::size_t{1} << (size_class + SMALLEST_CLASS);
}

class BlockCache {
public:
    BlockCache() = default;
    BlockCache(const BlockCache&) = delete;
    BlockCache& operator=(const BlockCache&) = delete;
    ~BlockCache() {
        for (FreeBlock* head : free_)
            while (head) {
                FreeBlock* next = head->next;
                std::free(header_of(head));
                head = next;
            }
    }

    void* allocate(std::size_t size) {
        const std::size_t wanted = std::max<std::size_t>(size, class_bytes(0));
        const unsigned size_class =
            static_cast<unsigned>(std::bit_width(wanted - 1)) - SMALLEST_CLASS;
        if (size_class < CLASS_COUNT && free_[size_class]) {
            FreeBlock* block = free_[size_class];
            free_[size_class] = block->next;
            kept_ -= class_bytes(size_class);
            return block;
        }
        const std::size_t bytes = size_class < CLASS_COUNT ? class_bytes(size_class) : size;
        auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + bytes));
        if (!header) return nullptr;
        header->size_class = size_class;
        return header + 1;
    }

    void release(void* memory) {
        if (!memory) return;
        BlockHeader* header = static_cast<BlockHeader*>(memory) - 1;
        const unsigned size_class = header->size_class;
        if (size_class >= CLASS_COUNT || kept_ + class_bytes(size_class) > KEPT_BYTES_LIMIT) {
            std::free(header);
            return;
        }
        auto* block = static_cast<FreeBlock*>(memory);
        block->next = free_[size_class];
        free_[size_class] = block;
        kept_ += class_bytes(size_class);
    }

private:
    static BlockHeader* header_of(FreeBlock* block) {
        return reinterpret_cast<BlockHeader*>(block) - 1;
    }

    std::array<FreeBlock*, CLASS_COUNT> free_{};
    std::size_t kept_ = 0;
};

thread_local BlockCache cache;

void* allocate(HPDF_UINT size) { return cache.allocate(size); }
void release(void* memory) { cache.release(memory); }

}  // namespace

HPDF_Doc new_cached_document(HPDF_Error_Handler on_error, void* user_data) {
    // No memory pool of libharu's own: it would never reuse a block within a document.
    return HPDF_NewEx(on_error, &allocate, &release, 0, user_data);
}

}  // namespace tallyforge::exporters::pdf
