/*
 * Writes values little-endian into a bank buffer at a given position and returns the position just
 * past them; each writer first checks its span through need, which throws EImage_Overflow instead
 * of writing past the end.
 */
#include "image/device_records.h"

#include <cstring>

namespace image {

namespace {

inline void need(uint32_t pos, uint64_t n, const TBank_Buffer& buf) {
  // The sum is taken in 64 bits, so a large position plus n cannot wrap around below the buffer
  // size.
  if (uint64_t(pos) + n > buf.size()) throw EImage_Overflow();
}

}  // namespace

uint32_t Store_U8(uint8_t v, uint32_t pos, TBank_Buffer& buf) {
  need(pos, 1, buf);
  buf[pos] = v;
  return pos + 1;
}

uint32_t Store_U16(uint16_t v, uint32_t pos, TBank_Buffer& buf) {
  need(pos, 2, buf);
  buf[pos] = uint8_t(v);
  buf[pos + 1] = uint8_t(v >> 8);
  return pos + 2;
}

uint32_t Store_U32(uint32_t v, uint32_t pos, TBank_Buffer& buf) {
  need(pos, 4, buf);
  buf[pos] = uint8_t(v);
  buf[pos + 1] = uint8_t(v >> 8);
  buf[pos + 2] = uint8_t(v >> 16);
  buf[pos + 3] = uint8_t(v >> 24);
  return pos + 4;
}

uint32_t Store_Bytes(const uint8_t* data, uint32_t n, uint32_t pos, TBank_Buffer& buf) {
  need(pos, n, buf);
  if (n) std::memcpy(buf.data() + pos, data, n);
  return pos + n;
}

uint32_t Store_Zeros(uint32_t n, uint32_t pos, TBank_Buffer& buf) {
  need(pos, n, buf);
  if (n) std::memset(buf.data() + pos, 0, n);
  return pos + n;
}

uint32_t Store_UTF8_String(const std::string& text, uint32_t pos, TBank_Buffer& buf) {
  if (text.empty()) return pos;
  need(pos, uint64_t(text.size()) + 1, buf);
  std::memcpy(buf.data() + pos, text.data(), text.size());
  buf[pos + text.size()] = 0;
  return pos + uint32_t(text.size()) + 1;
}

uint32_t Store_MQTT_String(const TMQTTString& s, uint32_t base, uint32_t pos, TBank_Buffer& buf) {
  // A nonzero Address is relative to the section and becomes absolute by adding base: base 0x82000
  // and Address 212 give 0x820D4, while zero stays zero.
  const uint32_t address = s.Address != 0 ? base + s.Address : 0;
  pos = Store_U32(address, pos, buf);
  pos = Store_U32(uint32_t(s.Len), pos, buf);
  return Store_U32(address, pos, buf);
}

}  // namespace image
