/*
 * Computes SHA-256 through the system's libcrypto, opened with dlopen on the first call instead of
 * being linked in. library() looks up EVP_Digest and EVP_sha256 once and caches either both
 * pointers or an error sentence. hex() rethrows that sentence on every call after a failed load,
 * or hashes the data and spells the digest in hexadecimal.
 */
#include "sha256.h"

#include <dlfcn.h>
#include <openssl/evp.h>

#include "errors.h"

namespace tallyforge::sha256 {
namespace {

using DigestFunction = int (*)(const void*, size_t, unsigned char*, unsigned int*, const EVP_MD*,
                               ENGINE*);
using Sha256Function = const EVP_MD* (*)();

// When loading succeeds, both pointers are set and `error` is empty; when it fails, `error` holds
// the sentence for the user.
struct Library {
    DigestFunction digest = nullptr;
    Sha256Function sha256 = nullptr;
    std::string error;
};

const Library& library() {
    // The lambda runs once per process, so a failed load is never retried. The handle is never
    // closed, which keeps the looked-up pointers valid.
    static const Library loaded = [] {
        Library out;
        void* handle = nullptr;
        // Tries the versioned soname first and falls back to the unversioned name. RTLD_NOW
        // resolves the symbols at load, and RTLD_LOCAL keeps them out of the global namespace.
        for (const char* name : {"libcrypto.so.3", "libcrypto.so"})
            if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
        if (!handle) {
            // dlerror reports the last failure, which is the one for the second name tried.
            const char* reason = dlerror();
            out.error = std::string(
                            "The hashes of the trail need the system's libcrypto, which "
                            "could not be loaded: ") +
                        (reason ? reason : "not found") + ".";
            return out;
        }
        out.digest = reinterpret_cast<DigestFunction>(dlsym(handle, "EVP_Digest"));
        out.sha256 = reinterpret_cast<Sha256Function>(dlsym(handle, "EVP_sha256"));
        if (!out.digest || !out.sha256)
            out.error = "The system's libcrypto offers no SHA-256, which the trail needs.";
        return out;
    }();
    return loaded;
}

}  // namespace

std::string hex(std::string_view data) {
    const Library& lib = library();
    if (!lib.error.empty()) throw UserError(lib.error);
    // The buffer holds the largest digest any EVP method produces; for SHA-256 the size comes back
    // as 32, so the result is 64 digits.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (lib.digest(data.data(), data.size(), digest, &size, lib.sha256(), nullptr) != 1)
        throw UserError("SHA-256 could not be computed by the system's libcrypto.");
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // Writes the high nibble first, so the byte 0xa5 becomes "a5".
        out += DIGITS[digest[i] >> 4];
        out += DIGITS[digest[i] & 15];
    }
    return out;
}

}  // namespace tallyforge::sha256
