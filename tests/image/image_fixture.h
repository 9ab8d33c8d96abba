/*
 * Builds throwaway projects for the device image tests, along with the expected bytes they are
 * compared with. A Project owns a temporary folder, a compile context for that folder and one
 * TDevice_Image. Tests write ParGen.xml, LoRaWAN_SetAccess.xml or MQTT_Set_Topic.xml through its
 * helpers, call build or compile, then slice the image with bank1, bank2 or mqtt. Expected images
 * start from resetGeneralBlock, resetLoRaWAN or emptyMQTT and are patched with the little-endian
 * put helpers; setChecksum must run after the last patch to the general block.
 */
#pragma once
// Small projects for the device image tests: files written into a temporary
// project folder, bank files read back, little-endian fields put and read.
#include "image/device_compile.h"
#include "tests/support/temp_dir.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace image_test {

using Bytes = std::vector<uint8_t>;

// Binary mode writes the text unchanged, and an existing file is overwritten.
inline void writeText(const std::filesystem::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
}

inline Bytes readBytes(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Only &, < and > are escaped, so the result fits element text but not a quoted attribute value.
inline std::string xmlEscape(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '&') r += "&amp;";
    else if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else r += c;
  }
  return r;
}

// ParGen.xml with the given elements in order.
inline std::string parGen(const std::vector<std::pair<std::string, std::string>>& keys) {
  std::string x = "<Par_Gen>";
  // Element names go in unescaped and in the given order, so a key may appear twice; the tests
  // expect the first one to count.
  for (const auto& [k, v] : keys) x += "<" + k + ">" + xmlEscape(v) + "</" + k + ">";
  // The trailing comment carries the software version, and the general block test expects "1.003"
  // at 1644, so the compiler reads it from there.
  return x + "</Par_Gen><!--SW_VERSION = 1.003-->";
}

// All put and get helpers use at(), so an offset past the end throws std::out_of_range rather than
// writing outside the vector.
inline void put8(Bytes& b, size_t off, uint8_t v) { b.at(off) = v; }
inline void put16(Bytes& b, size_t off, uint16_t v) {
  b.at(off) = uint8_t(v);
  b.at(off + 1) = uint8_t(v >> 8);
}
// Byte i gets bits 8i to 8i+7, least significant first, so 3506 becomes B2 0D 00 00.
inline void put32(Bytes& b, size_t off, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.at(off + size_t(i)) = uint8_t(v >> (8 * i));
}
// No terminating zero is written; the bytes after the text keep their value.
inline void putText(Bytes& b, size_t off, const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) b.at(off + i) = uint8_t(s[i]);
}
inline uint32_t get32(const Bytes& b, size_t off) {
  return uint32_t(b.at(off)) | uint32_t(b.at(off + 1)) << 8 | uint32_t(b.at(off + 2)) << 16 |
         uint32_t(b.at(off + 3)) << 24;
}
inline uint16_t get16(const Bytes& b, size_t off) {
  return uint16_t(b.at(off) | b.at(off + 1) << 8);
}

// Equality of two images that names the first differing offset.
inline ::testing::AssertionResult sameBytes(const Bytes& got, const Bytes& want) {
  // A size mismatch is reported before any byte is compared.
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << "size " << got.size() << ", expected " << want.size();
  for (size_t i = 0; i < got.size(); ++i)
    if (got[i] != want[i])
      return ::testing::AssertionFailure() << "offset " << i << ": " << int(got[i]) << ", expected "
                                           << int(want[i]);
  return ::testing::AssertionSuccess();
}

// Member order matters: dir is declared before ctx, so it is constructed first and its path is
// ready when ctx is made.
struct Project {
  TempDir dir;
  image::TCompile_Context ctx = image::TCompile_Context::For_Project(dir.path());
  // One image is kept across compiles, which lets tests check that a compile leaves nothing from
  // the previous one.
  image::TDevice_Image img;

  void parGenFile(const std::vector<std::pair<std::string, std::string>>& keys) {
    writeText(dir / "ParGen.xml", parGen(keys));
  }
  void loraFile(const std::string& uplinkRows, const std::string& downlinkRows) {
    writeText(dir / "LoRaWAN_SetAccess.xml",
              "<LoRaWAN_Set_Access><LoRaWAN_Uplink>" + uplinkRows +
                  "</LoRaWAN_Uplink><LoRaWAN_Downlink>" + downlinkRows +
                  "</LoRaWAN_Downlink></LoRaWAN_Set_Access>");
  }
  void mqttFile(const std::string& publishRows, const std::string& subscribeRows) {
    writeText(dir / "MQTT_Set_Topic.xml", "<MQTT_Set_Topic><MQTT_Publish>" + publishRows +
                                              "</MQTT_Publish><MQTT_Subscribe>" + subscribeRows +
                                              "</MQTT_Subscribe></MQTT_Set_Topic>");
  }
  image::TImage_Result compile() { return image::Compile_Configuration(ctx, img); }
  // The slice ends at Bank1_Length, not at the end of the buffer.
  Bytes bank1() const { return Bytes(img.Bank1_Buffer.begin(), img.Bank1_Buffer.begin() + img.Bank1_Length); }
  Bytes bank2() const { return Bytes(img.Bank2_Buffer.begin(), img.Bank2_Buffer.begin() + img.Bank2_Length); }
  // The MQTT part starts right after the 8192-byte LoRaWAN section, so this needs a Bank2_Length
  // of at least 8192.
  Bytes mqtt() const { return Bytes(img.Bank2_Buffer.begin() + 8192, img.Bank2_Buffer.begin() + img.Bank2_Length); }
  // Compiles and expects success.
  void build() {
    image::TImage_Result r = compile();
    // A fatal assertion in a helper returns only from build, so the calling test keeps running and
    // its later checks may report on an uncompiled image.
    ASSERT_TRUE(r.Ok) << r.Message;
  }
};

// The general block with its reset values, checksum not yet set.
inline Bytes resetGeneralBlock() {
  // The block is 2048 bytes, with the checksum in the last four at 2044.
  Bytes b(2048, 0);
  put32(b, 0, 250000);
  put32(b, 4, 250000);
  put32(b, 12, 9600);
  putText(b, 40, "\xC0\xA8\x02\xCD");
  putText(b, 44, "\xFF\xFF\xFF");
  putText(b, 48, "\xFF\xFF\xFF\xFF");
  put16(b, 52, 10000);
  put16(b, 54, 10001);
  put16(b, 56, 10001);
  for (size_t i = 436; i < 444; ++i) b[i] = 8;
  put32(b, 1424, 0x82000);
  put32(b, 1628, 0x80000);
  return b;
}

// Sums bytes 0 to 2043 into 32 bits, wrapping on overflow, and stores the sum little-endian at
// 2044, so b must hold 2048 bytes.
inline void setChecksum(Bytes& b) {
  uint32_t sum = 0;
  for (size_t i = 0; i < 2044; ++i) sum += b[i];
  put32(b, 2044, sum);
}

// The LoRaWAN section with its reset values and both table addresses.
inline Bytes resetLoRaWAN() {
  Bytes b(8192, 0);
  put8(b, 3, 6);
  put8(b, 66, 1);
  put32(b, 68, 1);
  // 0x80400 and 0x81000 are 0x80000 plus 1024 and 4096, the bank 2 offsets where the tests read
  // uplink and downlink rules.
  put32(b, 72, 0x80400);
  put32(b, 76, 0x81000);
  put8(b, 85, 5);
  return b;
}

// The 213-byte fixed MQTT part with nothing in it.
inline Bytes emptyMQTT() {
  // 0x82000 is the address of the part's first byte, as the tests subtract it to get offsets.
  // Every text pointer here is 0x820D4, which is 0x82000 plus 212, the part's last byte; that byte
  // stays zero and so reads as an empty text.
  Bytes b(213, 0);
  put32(b, 8, 0x820D4);
  putText(b, 14, "MQTC");
  put8(b, 22, 4);
  putText(b, 39, "MQTW");
  for (size_t off : {101, 105, 109, 117}) put32(b, off, 0x82000);
  for (size_t off : {129, 141, 149, 161, 165}) put32(b, off, 0x820D4);
  return b;
}

}  // namespace image_test
