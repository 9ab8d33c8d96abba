#pragma once
// AES-128 for wireless M-Bus security: CBC decryption and AES-CMAC (RFC 4493),
// both from the crypto library.
#include <array>
#include <cstddef>
#include <cstdint>

using TAesBlock = std::array<uint8_t, 16>;

// Decrypts `length` bytes (a multiple of 16) in place, without padding. False
// when the library refuses.
bool AES128_CBC_Decrypt(const TAesBlock& key, const TAesBlock& iv, uint8_t* data, size_t length);
// The 16-byte CMAC of `length` bytes under `key`; false when the library refuses.
bool AES128_CMAC(const TAesBlock& key, const uint8_t* data, size_t length, TAesBlock& mac);
