// A blob is a random nonce, then the XChaCha20-Poly1305 ciphertext with its tag.
#include "platform/data_protection.h"

#include <sodium.h>

#include <array>
#include <bit>

#include "platform/model.h"

namespace platform {
namespace {

using Key = std::array<std::uint8_t, crypto_aead_xchacha20poly1305_ietf_KEYBYTES>;
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// A model reset replaces the vault and with it the key, so blobs made before the reset can no
// longer be unprotected.
struct Vault {
    // The key is made at first use.
    [[nodiscard]] bool Open() {
        // sodium_init gives 1 when it has already run, so only a negative result is a failure. It
        // must come before the key is generated, which draws on the library's random source.
        if (refusing || sodium_init() < 0) return false;
        if (!key) crypto_aead_xchacha20poly1305_ietf_keygen(key.emplace().data());
        return true;
    }

    std::optional<Key> key;
    bool refusing = false;
};

ModelState<Vault> g_vault;

// The scope is authenticated with the blob but not stored in it, so naming another scope when
// unprotecting makes the tag check fail.
auto AssociatedData(ProtectionScope scope) {
    return std::bit_cast<std::array<std::uint8_t, sizeof scope>>(scope);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ProtectData(std::span<const std::uint8_t> data, ProtectionScope scope) {
    const auto vault = g_vault.Lock();
    if (!vault->Open()) return std::nullopt;

    // With a 24-byte nonce and a 16-byte tag, 10 bytes of data make a blob of 50.
    std::vector<std::uint8_t> blob(kNonceSize + data.size() + kTagSize);
    const auto associated = AssociatedData(scope);
    // One key serves every blob, so each needs a fresh nonce; equal data then also gives different
    // blobs.
    randombytes_buf(blob.data(), kNonceSize);
    crypto_aead_xchacha20poly1305_ietf_encrypt(&blob[kNonceSize], nullptr, data.data(), data.size(), associated.data(),
                                               associated.size(), nullptr, blob.data(), vault->key->data());
    return blob;
}

std::optional<std::vector<std::uint8_t>> UnprotectData(std::span<const std::uint8_t> blob, ProtectionScope scope) {
    const auto vault = g_vault.Lock();
    // A blob of 40 bytes is the smallest possible, that of empty data. With fewer, the size
    // subtractions below would wrap around.
    if (blob.size() < kNonceSize + kTagSize || !vault->Open()) return std::nullopt;

    const auto sealed = blob.subspan(kNonceSize);
    const auto associated = AssociatedData(scope);
    std::vector<std::uint8_t> data(sealed.size() - kTagSize);
    const int outcome = crypto_aead_xchacha20poly1305_ietf_decrypt(data.data(), nullptr, nullptr, sealed.data(),
                                                                   sealed.size(), associated.data(), associated.size(),
                                                                   blob.data(), vault->key->data());
    // A nonzero outcome means that the tag did not match, and the buffer is dropped.
    return outcome == 0 ? std::optional{std::move(data)} : std::nullopt;
}

void model::RefuseDataProtection() {
    g_vault.Lock()->refusing = true;
}

}  // namespace platform
