/*
 * Parses and checks what users type into IPv4, IP-with-port, KNX, decimal and SNMP fields, and
 * lists the serial ports. The public functions rest on a few helpers: inRange reads a part with a
 * default outside the range, so a text that is no number fails, and splitTrimmed and splitAt cut
 * at a separator and trim each piece. Each function reports through its return value and output
 * parameters only.
 */
#include "app/address_routines.h"

#include "platform/core/locale.h"
#include "platform/core/serial_ports.h"
#include "platform/core/text.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {

// The parsed value is written even when out of range; callers pass a default outside lo to hi,
// such as -1 or 1000, so an unreadable text fails.
bool inRange(const std::string& part, int def, int lo, int hi, int& value) {
  value = StrToIntDef(part, def);
  return value >= lo && value <= hi;
}

// Splits off the part before the first `sep` (trimmed) and leaves the rest after it
// (trimmed) in `text`; false when there is no `sep`.
bool splitTrimmed(std::string& text, char sep, std::string& part) {
  const size_t pos = text.find(sep);
  if (pos == std::string::npos) return false;
  part = Trim(std::string_view(text).substr(0, pos));
  text = Trim(std::string_view(text).substr(pos + 1));
  return true;
}

// Always yields at least one part: an empty text gives one empty part, and "1//2" gives an empty
// middle part that later fails inRange. When no separator remains, pos - start wraps and substr
// takes the rest.
std::vector<std::string> splitAt(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t pos = text.find(sep, start);
    parts.push_back(Trim(std::string_view(text).substr(start, pos - start)));
    if (pos == std::string::npos) return parts;
    start = pos + 1;
  }
}

uint8_t checkGroup(const std::string& text) {
  int v;
  // checkIndividual rejects slashes and this rejects dots, so the two forms never overlap.
  if (text.find('.') != std::string::npos) return 1;
  const std::vector<std::string> p = splitAt(text, '/');
  // A single number is read as it stands: trailing blanks make it no number.
  if (p.size() == 1) return inRange(text, -1, 1, 65535, v) ? 0 : 1;
  int main, middle, sub;
  if (p.size() == 2) {
    if (!inRange(p[0], -1, 0, 31, main) || !inRange(p[1], -1, 0, 2047, sub)) return 1;
    // Example: "1/2047" is valid, while "0/0" fails because the all-zero address is refused in
    // both group forms.
    return (main == 0 && sub == 0) ? 1 : 0;
  }
  if (p.size() == 3) {
    if (!inRange(p[0], -1, 0, 31, main) || !inRange(p[1], -1, 0, 7, middle) ||
        !inRange(p[2], -1, 0, 255, sub))
      return 1;
    return (main == 0 && middle == 0 && sub == 0) ? 1 : 0;
  }
  return 1;
}

uint8_t checkIndividual(const std::string& text, bool zeroAllowed) {
  int v;
  if (text.find('/') != std::string::npos) return 1;
  const std::vector<std::string> p = splitAt(text, '.');
  if (p.size() == 1) return inRange(text, -1, 1, 65535, v) ? 0 : 1;
  if (p.size() != 3) return 1;
  int area, line, device;
  if (!inRange(p[0], -1, 0, 15, area) || !inRange(p[1], -1, 0, 15, line) ||
      !inRange(p[2], -1, 0, 255, device))
    return 1;
  // Example: "1.1.5" passes; "0.0.0" passes only with zeroAllowed.
  return (area == 0 && line == 0 && device == 0 && !zeroAllowed) ? 1 : 0;
}

// Whole text (blanks around allowed) as a decimal number with `sep` as the decimal
// mark: sign, digits with at most one mark, optional exponent.
bool parseFloat(std::string_view s, char sep, double& out) {
  // The text is rebuilt in c with '.' as the mark: "-1,5e3" with sep ',' becomes "-1.5e3" and
  // reads as -1500, while "," alone or "1e" fails for lack of digits.
  const std::string t = Trim(s);
  std::string c;  // the same number in the C locale's form, for strtod
  size_t i = 0, digits = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) c += t[i++];
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++digits) c += t[i];
  if (i < t.size() && t[i] == sep) {
    c += '.';
    for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++digits) c += t[i];
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    c += 'e';
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) c += t[i++];
    size_t expDigits = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++expDigits) c += t[i];
    if (expDigits == 0) return false;
  }
  if (i != t.size()) return false;
  errno = 0;
  out = std::strtod(c.c_str(), nullptr);
  // An overflow sets ERANGE with a huge result and fails here; Text_To_Float then also refuses
  // values beyond FLT_MAX.
  return errno != ERANGE || std::fabs(out) < 1;  // underflow to 0 is still a number
}

}  // namespace

bool Split_IP_Address(const std::string& text, std::string& p1, std::string& p2, std::string& p3,
                      std::string& p4) {
  // Three splits at '.' take p1 to p3 and whatever remains becomes p4, dots included, so
  // "1.2.3.4.5" fails because p4 "4.5" is no number.
  std::string rest = Trim(text);
  std::string* outs[3] = {&p1, &p2, &p3};
  for (std::string* out : outs)
    if (!splitTrimmed(rest, '.', *out)) return false;
  p4 = rest;
  int v;
  return inRange(p1, 1000, 0, 255, v) && inRange(p2, 1000, 0, 255, v) && inRange(p3, 1000, 0, 255, v) &&
         inRange(p4, 1000, 0, 255, v);
}

bool IP_Text_To_Bytes(const std::string& text, uint8_t& b1, uint8_t& b2, uint8_t& b3, uint8_t& b4) {
  if (text.empty()) return true;
  std::string rest = text;
  uint8_t* outs[4] = {&b1, &b2, &b3, &b4};
  bool error = false;
  // Each round takes the text up to the next dot, or all of it for the fourth part; when a dot is
  // missing, part stays empty, its byte becomes 0 and the error is set. Example: "10.0.0" fails on
  // b3 and reads the last "0" as b4.
  for (int k = 0; k < 4; ++k) {
    const size_t dot = rest.find('.');
    std::string part;
    if (k == 3)
      part = rest;
    else if (dot != std::string::npos)
      part = rest.substr(0, dot);
    int v;
    if (inRange(part, -1, 0, 255, v)) {
      *outs[k] = uint8_t(v);
    } else {
      *outs[k] = 0;
      error = true;
    }
    if (dot != std::string::npos) rest = rest.substr(dot + 1);
  }
  return error;
}

bool Split_IP_Port(const std::string& text, uint8_t& b1, uint8_t& b2, uint8_t& b3, uint8_t& b4,
                   uint16_t& port) {
  // The outputs are zeroed first and filled only once every part has passed, so any failure leaves
  // them 0.
  b1 = b2 = b3 = b4 = 0;
  port = 0;
  std::string rest = Trim(text);
  if (rest.empty() || rest.find('.') == std::string::npos) return false;
  int v[4], p;
  std::string part;
  for (int k = 0; k < 3; ++k) {
    if (!splitTrimmed(rest, '.', part) || !inRange(part, -1, 0, 255, v[k])) return false;
    // The rest must go on with "." after the first two parts, ":" after the third.
    if (rest.find(k < 2 ? '.' : ':') == std::string::npos) return false;
  }
  if (!splitTrimmed(rest, ':', part) || !inRange(part, -1, 0, 255, v[3]) ||
      !inRange(rest, -1, 0, 65535, p))
    return false;
  b1 = uint8_t(v[0]);
  b2 = uint8_t(v[1]);
  b3 = uint8_t(v[2]);
  b4 = uint8_t(v[3]);
  port = uint16_t(p);
  return true;
}

std::vector<std::string> Get_COM_Port_List() {
  std::vector<std::string> list;
  for (int n : plat::SerialPortNumbers()) list.push_back(std::to_string(n));
  return list;
}

uint8_t Check_KNX_Address(const std::string& text, bool groupMode, bool zeroAllowed) {
  return groupMode ? checkGroup(text) : checkIndividual(text, zeroAllowed);
}

bool KNX_Has_No_Dot(const std::string& text) { return text.find('.') == std::string::npos; }

char Get_Decimal_Separator() {
  const std::string s = plat::CurrentLocale().decimal_separator;
  // Only the first character of the locale's setting counts, and only ',' or '.' is taken.
  if (!s.empty() && (s[0] == ',' || s[0] == '.')) return s[0];
  return ',';
}

bool Text_To_Float(const std::string& text, char separator, float& value) {
  std::string t = text;
  // Each ',' or '.' becomes the given separator: with ',' the text "1.5" becomes "1,5".
  for (char& c : t) {
    if (separator == '.' && c == ',') c = '.';
    else if (separator != '.' && c == '.') c = ',';
  }
  double d;
  // Read with the user's own separator, so a text typed with either one converts
  // when the caller passed Get_Decimal_Separator.
  if (parseFloat(t, Get_Decimal_Separator(), d) && std::fabs(d) <= FLT_MAX) {
    value = float(d);
    return true;
  }
  value = 1.0f;
  return false;
}

uint8_t Check_SNMP_OID(const std::string& text) {
  size_t chars = 0;
  // Characters are counted rather than bytes by skipping UTF-8 continuation bytes, so the 128
  // limit holds for multi-byte input too.
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
  if (chars > 128) return 1;
  if (text.empty()) return 2;  // no identifier at all
  for (char c : text)
    if (c != '.' && (c < '0' || c > '9')) return 2;
  if (text.front() == '.') return 3;
  if (text.back() == '.') return 4;
  if (text.find("..") != std::string::npos) return 5;
  uint64_t part = 0;
  for (char c : text) {
    if (c == '.') {
      part = 0;
      continue;
    }
    // Because the check follows each digit, part stays below about 43 billion, well within
    // uint64_t; "1.3.4294967296" returns 6.
    part = part * 10 + uint64_t(c - '0');
    if (part > 0xFFFFFFFFull) return 6;
  }
  return 0;
}

int8_t SNMP_Text_To_SecLevel(const std::string& text) {
  // Uppercased then trimmed, so " auth priv " gives 3; any other non-empty text, such as "NoAuth
  // NoPriv", gives 0.
  const std::string t = Trim(UpperCase(text));
  if (t == "AUTH NOPRIV") return 1;
  if (t == "AUTH PRIV") return 3;
  if (t.empty()) return -1;
  return 0;
}

int BACnet_Default_Eng_Unit() { return 95; }

int Get_Scan_Form_Type() { return 0; }

int Get_XML_Code_Dev() { return 3; }
