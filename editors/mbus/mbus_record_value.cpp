/*
 * Turns the current record's data bytes (in App_Data_Val, with its VIFEs in App_Vife_Val) into a
 * value or a text on a TVariable_MBus. Decode_Record_Value reads an integer, float or BCD number
 * according to the data-field coding. It then scales that number by the exponents from
 * Describe_Value_Information. When the VIF description calls for a date, a time or plain text,
 * that text is shown instead of the number. The caller loads both buffers before each call.
 */
#include "editors/mbus/mbus_scan_decode.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "editors/mbus/mbus_texts.h"
#include "editors/mbus/mbus_vif_tables.h"
#include "platform/core/text_file.h"

namespace {

// Little-endian bytes as a two's-complement number of `bytes` bytes.
int64_t signedLittleEndian(const uint8_t* b, int bytes) {
  // Bytes are read from the last one down, so the first byte ends up lowest. For example, {0xFE,
  // 0xFF} with 2 bytes gives 0xFFFE, and its bit 15 sign-extends it to -2. For 8 bytes the
  // condition skips the shift by 64.
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[i];
  const int bits = 8 * bytes;
  if (bits < 64 && (v >> (bits - 1)) & 1) v |= ~uint64_t(0) << bits;
  return int64_t(v);
}

std::string dateG(const uint8_t* b) {
  // Type G puts the year's low 3 bits in bits 5 to 7 of byte 0 and its high 4 bits in bits 4 to 7
  // of byte 1. For example, byte 1 = 0x36 gives month 6 and adds (0x1B & 0x78) = 24 to the year.
  const int day = b[0] & 0x1F, month = b[1] & 0x0F;
  const int year = ((b[0] >> 5) & 7) + ((b[1] >> 1) & 0x78);
  return Two_Digit_Text(day) + "/" + Two_Digit_Text(month) + "/" + Two_Digit_Text(year);
}

std::string dateF(const uint8_t* b) {
  // Type F holds the minute and hour in the first two bytes and the type G date in the next two.
  const int minute = b[0] & 0x3F, hour = b[1] & 0x1F;
  return dateG(b + 2) + " " + Two_Digit_Text(hour) + ":" + Two_Digit_Text(minute);
}

std::string timeJ(const uint8_t* b) {
  // Type J holds the second, minute and hour, starting from the first byte.
  return Two_Digit_Text(b[2] & 0x1F) + ":" + Two_Digit_Text(b[1] & 0x3F) + ":" + Two_Digit_Text(b[0] & 0x3F);
}

std::string dateTimeI(const uint8_t* b) {
  static const char* const kDays[8] = {"",          "Monday ", "Tuesday ",  "Wednesday ",
                                       "Thursday ", "Friday ", "Saturday ", "Sunday "};
  // The weekday sits in the top 3 bits of byte 2; 0 means no weekday and gives no text.
  return kDays[b[2] >> 5] + dateG(b + 3) + " " + timeJ(b);
}

}  // namespace

int64_t TMBusScanDecode::BCD_To_Int64(int n) const {
  int64_t sum = 0;
  // Each byte holds two digits, low nibble first. Reading stops at the buffer's end. An F in the
  // high nibble of the last byte marks the number negative, and that nibble is not added.
  for (int i = 0; i < n && i < int(App_Data_Val.size()); ++i) {
    const uint8_t b = App_Data_Val[size_t(i)];
    sum += int64_t(b & 0x0F) * Power_Of_Ten(2 * i);
    if (i == n - 1 && (b >> 4) == 0x0F) return -sum;
    sum += int64_t(b >> 4) * Power_Of_Ten(2 * i + 1);
  }
  return sum;
}

void TMBusScanDecode::Decode_Record_Value(uint8_t vif, uint8_t /*vife*/, TVariable_MBus& record, int nbyte,
                                          uint8_t lvar, int coding) {
  const uint8_t* b = App_Data_Val.data();
  long double value = 0;
  switch (coding) {
    case 1:
      value = signedLittleEndian(b, 1);
      break;
    case 2:
      value = signedLittleEndian(b, 2);
      break;
    case 3:
      value = signedLittleEndian(b, 3);
      break;
    case 4:
      value = signedLittleEndian(b, 4);
      break;
    case 5: {
      float f;
      std::memcpy(&f, b, 4);  // IEEE 754 single, little-endian like the host
      value = f;
      break;
    }
    case 6:
      value = signedLittleEndian(b, 6);
      break;
    case 7:
      value = signedLittleEndian(b, 8);
      break;
    case 9:
    case 10:
    case 11:
    case 12:
    case 14:
      // BCD codings take (coding - 8) bytes: 9 gives 1 byte of 2 digits, 12 gives 4 bytes, and 14
      // gives 6 bytes of 12 digits.
      value = BCD_To_Int64(coding - 8);
      break;
    case 13:
      // With a variable length, LVAR 0xC0 to 0xC9 means a positive BCD number of that many bytes,
      // and 0xD0 to 0xD9 a negative one. Any other LVAR leaves the value at 0.
      if (lvar >= 0xC0 && lvar <= 0xC9) value = BCD_To_Int64(lvar - 0xC0);
      else if (lvar >= 0xD0 && lvar <= 0xD9) value = -BCD_To_Int64(lvar - 0xD0);
      break;
    default:
      break;
  }

  TVifDescription d = Describe_Value_Information(vif, App_Vife_Val);
  // Each exponent scales the value by a power of ten. For example, exponents -3 then 1 give 10^-2
  // overall.
  for (int e : d.Exponents) value *= std::pow(10.0L, e);

  std::string text;
  bool hasText = false;
  if (d.Time_Point) {
    // The time point's own text goes before whatever its VIFEs appended.
    switch (coding) {
      case 2:
        d.Text = "Time Point Date (Type G)" + d.Text;
        text = dateG(b);
        break;
      case 4:
        d.Text = "Time Point Date and Time (Type F)" + d.Text;
        text = dateF(b);
        break;
      case 3:
        d.Text = "Time Point Extended Time Point (Type J)" + d.Text;
        text = timeJ(b);
        break;
      case 6:
        d.Text = "Time Point Extended Date and Time Point (Type I)" + d.Text;
        text = dateTimeI(b);
        break;
      default:
        break;
    }
    // A time point with any other coding keeps its number.
    hasText = !text.empty();
  } else if (d.Plain_Text) {
    // One character a byte, in the single-byte code page meters use: a meter's
    // bytes are no UTF-8, and the tree and the files take only that.
    text = plat::Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(b),
                                               size_t(std::clamp(nbyte, 0, int(App_Data_Val.size())))));
    hasText = true;
  }
  // A date VIFE replaces any text with the date, but only for codings 2 and 4.
  if (d.Date_Vife && (coding == 2 || coding == 4)) {
    text = coding == 2 ? dateG(b) : dateF(b);
    hasText = true;
  }

  record.type_data = uint16_t(d.Class);
  record.Type_Data_Vife = d.Code < 0 ? 0 : d.Code;
  record.Desc_Type_Data = d.Text;
  record.ValueStr = hasText ? text : Value_Text(value);
}
