/*
 * Wraps two AES-128 operations from the OpenSSL EVP interface: in-place CBC decryption with
 * padding turned off, and a CMAC over AES-128-CBC. Library handles are held in unique_ptr with
 * their free functions, so every early false return releases them.
 */
#include "editors/mbus/mbus_crypto.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <memory>

bool AES128_CBC_Decrypt(const TAesBlock& key, const TAesBlock& iv, uint8_t* data, size_t length) {
  // A partial block is refused before any context is made; zero length succeeds without calling
  // the library.
  if (length % 16 != 0) return false;
  if (length == 0) return true;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                      EVP_CIPHER_CTX_free);
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data()) != 1)
    return false;
  // The data is whole blocks, and with padding on, EVP_DecryptFinal_ex would expect padding in the
  // last block and strip it.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  int out = 0, tail = 0;
  // Input and output share one buffer, so the ciphertext is overwritten.
  if (EVP_DecryptUpdate(ctx.get(), data, &out, data, int(length)) != 1) return false;
  if (EVP_DecryptFinal_ex(ctx.get(), data + out, &tail) != 1) return false;
  return size_t(out + tail) == length;
}

bool AES128_CMAC(const TAesBlock& key, const uint8_t* data, size_t length, TAesBlock& mac) {
  std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> algorithm(EVP_MAC_fetch(nullptr, "CMAC", nullptr),
                                                              EVP_MAC_free);
  if (!algorithm) return false;
  std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> ctx(EVP_MAC_CTX_new(algorithm.get()),
                                                                EVP_MAC_CTX_free);
  if (!ctx) return false;
  // A writable array because OSSL_PARAM_construct_utf8_string takes a char pointer; size 0 lets
  // the library measure the string.
  char cipher[] = "AES-128-CBC";
  OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_CIPHER, cipher, 0),
                         OSSL_PARAM_construct_end()};
  size_t written = 0;
  if (EVP_MAC_init(ctx.get(), key.data(), key.size(), params) != 1) return false;
  if (EVP_MAC_update(ctx.get(), data, length) != 1) return false;
  if (EVP_MAC_final(ctx.get(), mac.data(), &written, mac.size()) != 1) return false;
  return written == mac.size();
}
