/*
 * Builds the request bytes that TMBusScanDecode sends: each Build_ method replaces Req_Array with
 * one complete frame or block. M-Bus frames end in a byte-sum checksum and 0x16, while gateway
 * setup and key blocks are raw bytes. The timeout methods turn the baud rate into a wait in
 * milliseconds, and TimeOut_Expired compares the ticks since Start_Send with TimeOut_Calc. Replies
 * enter through On_UDP_Read, which holds Answer_Lock while Take_Answer copies the datagram and
 * then either decodes a wireless frame or sets Answer_Arrived.
 */
#include <algorithm>
#include <chrono>

#include "editors/mbus/mbus_scan_decode.h"
#include "platform/core/text.h"

// Command words alternate with reply texts framed by line breaks. Entries are reached by position,
// so inserting one shifts every later index.
const std::array<const char*, 13> Gateway_Commands = {
    "Varnel_Enable_Analyzer_Mode",
    "\n\rAnalyzer_Mode Enabled!\n\r",
    "Varnel_Disable_Analyzer_Mode",
    "\n\rAnalyzer_Mode Disabled!\n\r",
    "\n\rDone!",
    "Varnel_Enable_Configuration_Mode",
    "\n\rConfiguration_Mode Enabled!\n\r",
    "Varnel_Type_Radio_Module",
    "\n\rTELIT\n\r",
    "\n\rRADIOCRAFTS\n\r",
    "Varnel_Disable_Configuration_Mode",
    "\n\rConfiguration_Mode Disabled!\n\r",
    "OK\r",
};

namespace {

constexpr int kBaseTimeOut = 400;  // the first entry of the scan step table
constexpr int kLineMargin = 50;

uint8_t checksum(const std::vector<uint8_t>& bytes, size_t from, size_t to) {
  uint8_t sum = 0;
  for (size_t i = from; i <= to; ++i) sum = uint8_t(sum + bytes[i]);
  return sum;
}

}  // namespace

uint32_t MBus_Tick_Count() {
  using namespace std::chrono;
  return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::string Hex_To_Byte_String(const std::string& text) {
  std::string out;
  // Reads two hex digits per byte. A trailing odd digit is dropped, and a pair that does not parse
  // gives byte 0. Example: "0A1" gives one byte, 0x0A.
  for (size_t i = 0; i + 1 < text.size(); i += 2) out += char(StrToIntDef("0x" + text.substr(i, 2), 0));
  return out;
}

void TMBusScanDecode::Build_SND_NKE(uint8_t address) {
  // Short frame: start 0x10, the C field, the address, the wrapping byte sum of C and address as
  // checksum, then stop 0x16.
  Req_Array = {0x10, 0x40, address, uint8_t(0x40 + address), 0x16};
}

void TMBusScanDecode::Build_REQ_UD2(uint8_t address, int framesRead) {
  uint8_t c;
  // With Fix_C_Field set, a Fix_C_Field_Value of 0 picks 0x5B and any other value picks 0x7B.
  // Otherwise the C field alternates with framesRead: 0x7B for even counts, 0x5B for odd.
  if (Fix_C_Field) c = Fix_C_Field_Value == 0 ? 0x5B : 0x7B;
  else c = framesRead % 2 == 0 ? 0x7B : 0x5B;
  Req_Array = {0x10, c, address, uint8_t(c + address), 0x16};
}

namespace {
uint8_t sendUserDataC(bool fix, uint8_t fixValue) { return fix && fixValue == 0 ? 0x53 : 0x73; }
}  // namespace

void TMBusScanDecode::Build_App_Reset(uint8_t address) {
  const uint8_t c = sendUserDataC(Fix_C_Field, Fix_C_Field_Value);
  Req_Array = {0x68, 0x03, 0x03, 0x68, c, address, 0x50, uint8_t(c + address + 0x50), 0x16};
}

void TMBusScanDecode::Build_Select_Secondary() {
  // A negative digit becomes nibble F. Each byte holds two digits, high then low, from G/H first
  // to A/B last.
  auto nibble = [](int digit) { return uint8_t(digit < 0 ? 0x0F : digit & 0x0F); };
  auto pair = [&](int high, int low) { return uint8_t(nibble(high) << 4 | nibble(low)); };
  Req_Array = {0x68,
               0x0B,
               0x0B,
               0x68,
               sendUserDataC(Fix_C_Field, Fix_C_Field_Value),
               0xFD,
               0x52,
               pair(Index_G, Index_H),
               pair(Index_E, Index_F),
               pair(Index_C, Index_D),
               pair(Index_A, Index_B),
               0xFF,
               0xFF,
               0xFF,
               0xFF};
  // The checksum runs from the C field at index 4 through the last 0xFF, which are the 11 bytes
  // that the L field counts.
  Req_Array.push_back(checksum(Req_Array, 4, Req_Array.size() - 1));
  Req_Array.push_back(0x16);
}

void TMBusScanDecode::Build_Gateway_Serial_Setup() {
  const std::string text = "Varnel_S_M:";
  Req_Array.assign(text.begin(), text.end());
  const uint32_t baud = uint32_t(Baudrate);
  // The baud rate goes out big-endian in four bytes (2400 gives 00 00 09 60), then a comma, then
  // the parity code with 1 and 2 swapped and any other value sent as 0.
  for (int shift = 24; shift >= 0; shift -= 8) Req_Array.push_back(uint8_t(baud >> shift));
  Req_Array.push_back(0x2C);
  Req_Array.push_back(Parity == 1 ? 2 : Parity == 2 ? 1 : 0);
}

void TMBusScanDecode::Build_Radio_Config() {
  uint8_t mode;
  switch (wMBusMode) {
    case 5:
      mode = 0x01;
      break;
    case 11:
      mode = 0x0A;
      break;
    case 15:
      mode = 0x11;
      break;
    case 17:
      mode = 0x10;
      break;
    default:
      mode = 0x03;
      break;
  }
  Req_Array = {0x03, mode, 0x04, 0x00, 0x05, 0x01, 0x12, 0x01,
               0x16, 0x17, 0x3A, 0x01, 0x3D, 0x02, 0x37, 0x01};
}

void TMBusScanDecode::Build_Key_Erase_Block() { Req_Array.assign(8, 0x00); }

void TMBusScanDecode::Build_Key_Header() {
  Req_Array.clear();
  const TSlave_wMBus* m = WMBus_Slave(size_t(Wireless_Key_Index));
  if (!m) return;
  // The address is sent little-endian in four bytes and the manufacturer low byte first. The block
  // stays empty when no slave exists at Wireless_Key_Index.
  for (int shift = 0; shift < 32; shift += 8) Req_Array.push_back(uint8_t(m->ALA_Address >> shift));
  Req_Array.push_back(uint8_t(m->ALA_Manufacturer));
  Req_Array.push_back(uint8_t(m->ALA_Manufacturer >> 8));
  Req_Array.push_back(m->ALA_Version);
  Req_Array.push_back(m->ALA_DeviceType);
}

void TMBusScanDecode::Build_Key_Block() {
  Req_Array.clear();
  if (const TSlave_wMBus* m = WMBus_Slave(size_t(Wireless_Key_Index)))
    Req_Array.assign(m->Key.begin(), m->Key.end());
}

int TMBusScanDecode::Short_TimeOut() const {
  // Example at 2400 baud: 330000/2400 truncates to 137, and adding 400 and 50 gives 587 ms before
  // Add_TimeOut. Long_TimeOut gives 1352 + 450 = 1802.
  return 330000 / Baudrate + kBaseTimeOut + kLineMargin + Add_TimeOut;
}
int TMBusScanDecode::Long_TimeOut() const {
  return 3245000 / Baudrate + kBaseTimeOut + kLineMargin + Add_TimeOut;
}
int TMBusScanDecode::Gateway_TimeOut() const { return Add_TimeOut + 1000; }

bool TMBusScanDecode::TimeOut_Expired(uint32_t now) const {
  // Unsigned subtraction stays right across the 32-bit tick wrap: Start_Send 0xFFFFFF00 and now
  // 0x100 give 512.
  return uint32_t(now - Start_Send) > uint32_t(TimeOut_Calc);
}

void TMBusScanDecode::On_UDP_Read(std::span<const uint8_t> datagram) {
  std::lock_guard<std::mutex> lock(Answer_Lock);
  Take_Answer(datagram);
}

void TMBusScanDecode::Take_Answer(std::span<const uint8_t> datagram) {
  const size_t n = std::min(datagram.size(), Ans_Array.size());
  std::copy(datagram.begin(), datagram.begin() + long(n), Ans_Array.begin());
  Ans_Len = int(n);
  if (MBusType == mtWireless && Wireless_Receive_Message) {
    // Telit sends two bytes after the frame, RadioCrafts one byte counted by L.
    const size_t expected = datagram.empty() ? 0 : datagram[0] + (RadioModule == rmTelit ? 3u : 1u);
    if (!datagram.empty() && datagram.size() == expected) Decode_Wireless_Frame(RadioModule);
    return;
  }
  Answer_Arrived = true;
}
