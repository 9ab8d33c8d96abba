// The binary cell stream: a rectangle of cells with their property and
// graphic objects, as records in the component-streaming layout ("TPF0",
// class name, named properties with tagged values). Only the grid reads what
// it writes, but a damaged stream stops with an error, never a crash.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "controls/grid/exchange/exchange_files.h"
#include "controls/grid/exchange/grid_exchange.h"
#include "controls/grid/model/cell_text.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"

using namespace grid_exchange;

namespace grid_exchange {

// Turns a double into the 80-bit extended layout: eight little-endian mantissa bytes with an
// explicit leading one, then a little-endian word of sign and 15-bit exponent. Zero, in either
// sign, leaves the mantissa and exponent at 0.
void DoubleToExtended(double v, unsigned char out[10]) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, 8);
  const uint16_t sign = uint16_t(bits >> 63);
  const int e = int((bits >> 52) & 0x7FF);
  const uint64_t f = bits & ((uint64_t(1) << 52) - 1);
  uint64_t m = 0;
  int x = 0;
  // Infinity and NaN keep the all-ones exponent; infinity's zero fraction gives the mantissa
  // 0x8000000000000000.
  if (e == 0x7FF) {
    x = 0x7FFF;
    m = (uint64_t(1) << 63) | (f << 11);
  } else if (e == 0 && f != 0) {  // subnormal: normal in the wider exponent
    // The highest set fraction bit p is moved to bit 63, and its weight 2^(p-1074) gives the
    // biased exponent. The smallest subnormal, f = 1, has p = 0, exponent 15309 and mantissa 2^63.
    int p = 51;
    while (!(f >> p)) --p;
    m = f << (63 - p);
    x = p - 1074 + 16383;
  } else if (e != 0) {
    m = (uint64_t(1) << 63) | (f << 11);
    // The exponent is re-biased from 1023 to 16383 and the fraction moved under the explicit one:
    // 1.0 has e = 1023, giving x = 16383 and mantissa 2^63.
    x = e - 1023 + 16383;
  }
  for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>(m >> (8 * i));
  // The sign sits in bit 15 of the last word, above the exponent.
  const uint16_t se = uint16_t(sign << 15 | x);
  out[8] = static_cast<unsigned char>(se & 0xFF);
  out[9] = static_cast<unsigned char>(se >> 8);
}

double ExtendedToDouble(const unsigned char in[10]) {
  uint64_t m = 0;
  for (int i = 0; i < 8; ++i) m |= uint64_t(in[i]) << (8 * i);
  const int se = in[8] | in[9] << 8;
  const int x = se & 0x7FFF;
  const bool neg = se & 0x8000;
  double v;
  // With the all-ones exponent, a mantissa that is empty apart from its top bit is infinity;
  // anything else is NaN.
  if (x == 0x7FFF) v = (m << 1) == 0 ? HUGE_VAL : std::nan("");
  else v = std::ldexp(double(m), x - 16383 - 63);
  // The sign is applied last, so negative zero comes back as -0.0.
  return neg ? -v : v;
}

}  // namespace grid_exchange

namespace {

// A tag byte comes before each value in a record; the numbers are part of the stored layout, so
// changing one would make earlier streams unreadable.
enum : uint8_t {
  vaNull = 0,
  vaList = 1,
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaExtended = 5,
  vaString = 6,
  vaIdent = 7,
  vaFalse = 8,
  vaTrue = 9,
  vaBinary = 10,
  vaSet = 11,
  vaLString = 12,
  vaWString = 18,
  vaInt64 = 19,
  vaUTF8String = 20
};

// ---- names of the enumerations the records hold ----

template <size_t N>
struct TNames {
  const char* const (&Names)[N];
  // An out-of-range value is named by the table's first entry, so a bad enumeration is written as
  // its first name.
  const char* Of(int v) const { return v >= 0 && size_t(v) < N ? Names[v] : Names[0]; }
  // Lookup is a linear, exact and case-sensitive comparison; the index found is the enumeration
  // value.
  bool Find(const std::string& s, int& v) const {
    for (size_t i = 0; i < N; ++i)
      if (s == Names[i]) {
        v = int(i);
        return true;
      }
    return false;
  }
};

// In every name table the position is the enumeration value, so the order must follow the
// enumeration; only the cell-type and editor tables are checked for length below.
const char* const kAlignment[] = {"taLeftJustify", "taRightJustify", "taCenter"};
const char* const kVAlignment[] = {"vtaTop", "vtaCenter", "vtaBottom"};
const char* const kBrushStyle[] = {"bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
                                   "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};
const char* const kGradient[] = {"GradientVertical", "GradientHorizontal"};
const char* const kCheckState[] = {"cbUnchecked", "cbChecked", "cbGrayed"};
const char* const kHAlign[] = {"haLeft", "haRight", "haCenter", "haBeforeText", "haAfterText", "haFull"};
const char* const kVAlign[] = {"vaTop", "vaBottom", "vaCenter", "vaUnderText", "vaAboveText", "vaFull"};
const char* const kCellType[] = {"ctBitmap",      "ctIcon",         "ctNone",      "ctImageList",
                                 "ctCheckBox",    "ctDataCheckBox", "ctRotated",   "ctDataImage",
                                 "ctNode",        "ctRadio",        "ctEmpty",     "ctImages",
                                 "ctPicture",     "ctFilePicture",  "ctValue",     "ctProgress",
                                 "ctComment",     "ctButton",       "ctBitButton", "ctVirtCheckBox",
                                 "ctRowCheckBox", "ctProgressPie",  "ctSummary",   "ctRangeIndicator",
                                 "ctXPProgress",  "ctInterface",    "ctScrollbar", "ctRadioButton",
                                 "ctBalloon",     "ctShape",        "ctRating",    "ctTriStateCheckBox",
                                 "ctExpand"};
const char* const kEditor[] = {"edNormal",
                               "edSpinEdit",
                               "edComboEdit",
                               "edComboList",
                               "edEditBtn",
                               "edCheckBox",
                               "edDateEdit",
                               "edDateEditUpDown",
                               "edTimeEdit",
                               "edButton",
                               "edDataCheckBox",
                               "edNumeric",
                               "edPositiveNumeric",
                               "edFloat",
                               "edCapital",
                               "edMixedCase",
                               "edPassword",
                               "edUnitEditBtn",
                               "edLowerCase",
                               "edUpperCase",
                               "edFloatSpinEdit",
                               "edTimeSpinEdit",
                               "edDateSpinEdit",
                               "edNumericEditBtn",
                               "edFloatEditBtn",
                               "edCustom",
                               "edRichEdit",
                               "edNone",
                               "edDateTimeEdit",
                               "edValidChars",
                               "edTrackbarDropDown",
                               "edMemoDropDown",
                               "edCalculatorDropDown",
                               "edTimePickerDropDown",
                               "edDetailDropDown",
                               "edGridDropDown",
                               "edColorPickerDropDown",
                               "edImagePickerDropDown",
                               "edExGridDropDown",
                               "edPositiveFloat",
                               "edNumericUnitEditBtn",
                               "edFloatUnitEditBtn",
                               "edMaskEditBtn"};
const char* const kFontStyle[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
static_assert(std::size(kCellType) == kCellTypeCount && std::size(kEditor) == kEditorTypeCount);

template <size_t N>
TNames<N> Names(const char* const (&n)[N]) {
  return TNames<N>{n};
}

struct TNamedColor {
  TColor Color;
  const char* Name;
};
// Colours that have a name are stored as that identifier; the reader accepts no other identifiers
// for a colour.
const TNamedColor kColors[] = {{clBlack, "clBlack"},
                               {clMaroon, "clMaroon"},
                               {clGreen, "clGreen"},
                               {clOlive, "clOlive"},
                               {clNavy, "clNavy"},
                               {clPurple, "clPurple"},
                               {clTeal, "clTeal"},
                               {clGray, "clGray"},
                               {clSilver, "clSilver"},
                               {clRed, "clRed"},
                               {clLime, "clLime"},
                               {clYellow, "clYellow"},
                               {clBlue, "clBlue"},
                               {clFuchsia, "clFuchsia"},
                               {clAqua, "clAqua"},
                               {clWhite, "clWhite"},
                               {clMoneyGreen, "clMoneyGreen"},
                               {clSkyBlue, "clSkyBlue"},
                               {clCream, "clCream"},
                               {clMedGray, "clMedGray"},
                               {clNone, "clNone"},
                               {clDefault, "clDefault"},
                               {clWindow, "clWindow"},
                               {clWindowText, "clWindowText"},
                               {clBtnFace, "clBtnFace"},
                               {clHighlight, "clHighlight"},
                               {clHighlightText, "clHighlightText"},
                               {clInfoBk, "clInfoBk"},
                               {clInfoText, "clInfoText"},
                               {clGrayText, "clGrayText"},
                               {clBtnText, "clBtnText"}};

// ---- writing ----

class TRecordWriter {
 public:
  // Each record begins with the signature, the class name and an empty object name, in the order
  // TRecordReader::Read checks them.
  TRecordWriter(TGridStream& S, const char* ClassName) : FStream(S) {
    FBuf = "TPF0";
    Short(ClassName);
    Short("");
  }
  // The record is written only here, when the writer goes out of scope. The empty property name
  // ends the property list and the zero byte says there are no child records, so each record in
  // SaveRectToBinStream lives in its own block.
  ~TRecordWriter() {
    FBuf += '\0';
    FBuf += '\0';
    FStream.Write(FBuf);
  }
  void Int(const std::string& name, int64_t v) {
    Short(name);
    // The narrowest tag that holds the value is chosen: -5 takes one byte as vaInt8, 200 two bytes
    // as vaInt16, and 70000 four bytes as vaInt32.
    if (v >= -128 && v <= 127) {
      FBuf += char(vaInt8);
      Raw(v, 1);
    } else if (v >= -32768 && v <= 32767) {
      FBuf += char(vaInt16);
      Raw(v, 2);
    } else if (v >= INT32_MIN && v <= INT32_MAX) {
      FBuf += char(vaInt32);
      Raw(v, 4);
    } else {
      FBuf += char(vaInt64);
      Raw(v, 8);
    }
  }
  void Bool(const std::string& name, bool v) {
    Short(name);
    FBuf += char(v ? vaTrue : vaFalse);
  }
  void Ident(const std::string& name, const char* ident) {
    Short(name);
    FBuf += char(vaIdent);
    Short(ident);
  }
  void Color(const std::string& name, TColor c) {
    for (const TNamedColor& n : kColors)
      if (n.Color == c) return Ident(name, n.Name);
    // A colour outside kColors is stored as its 32-bit integer.
    Int(name, int32_t(c));
  }
  void FontStyles(const std::string& name, TFontStyles s) {
    Short(name);
    FBuf += char(vaSet);
    // Bit i of the style set stands for kFontStyle[i]; bold with underline, bits 0 and 2, is
    // written as fsBold, fsUnderline and the empty end name.
    for (int i = 0; i < 4; ++i)
      if (s & (1u << i)) Short(kFontStyle[i]);
    Short("");
  }
  // Written only when not empty.
  void Text(const std::string& name, const std::string& t) {
    if (t.empty()) return;
    Short(name);
    TextValue(t);
  }
  void Float(const std::string& name, double v) {
    // A zero value is left out, so the reader keeps the default it already holds.
    if (v == 0) return;
    Short(name);
    FBuf += char(vaExtended);
    unsigned char x[10];
    DoubleToExtended(v, x);
    FBuf.append(reinterpret_cast<const char*>(x), 10);
  }
  void Binary(const std::string& name, const std::string& data) {
    Short(name);
    FBuf += char(vaBinary);
    // Binary data carries a four-byte length and no terminator.
    Raw(int64_t(data.size()), 4);
    FBuf += data;
  }
  void List(const std::string& name, const std::vector<std::string>& items) {
    Short(name);
    FBuf += char(vaList);
    for (const std::string& s : items) TextValue(s);
    // A list ends with a vaNull byte where the next value's tag would be.
    FBuf += char(vaNull);
  }

 private:
  TGridStream& FStream;
  std::string FBuf;
  void Short(std::string_view s) {
    // Short strings have a one-byte length, so anything past 255 bytes is dropped.
    s = s.substr(0, 255);
    FBuf += char(s.size());
    FBuf += s;
  }
  void Raw(int64_t v, int bytes) {
    // The low bytes of the two's-complement value are written, least significant first.
    for (int i = 0; i < bytes; ++i) FBuf += char((uint64_t(v) >> (8 * i)) & 0xFF);
  }
  void TextValue(const std::string& t) {
    const std::u16string wide = Utf8ToUtf16(t);
    // Text is stored as UTF-16 when its UTF-8 form is at least twice as long as its UTF-16 form: é
    // is 2 bytes and 1 unit, so it goes as vaWString. Otherwise any byte of 128 or more gives
    // vaUTF8String (café, 5 bytes and 4 units), plain text of 256 bytes or more gives vaLString
    // with a four-byte length, and shorter plain text gives vaString.
    if (!wide.empty() && t.size() >= 2 * wide.size()) {
      FBuf += char(vaWString);
      Raw(int64_t(wide.size()), 4);
      FBuf += plat::Utf8ToUtf16LE(t);
    } else if (std::any_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) >= 128; })) {
      FBuf += char(vaUTF8String);
      Raw(int64_t(t.size()), 4);
      FBuf += t;
    } else if (t.size() >= 256) {
      FBuf += char(vaLString);
      Raw(int64_t(t.size()), 4);
      FBuf += t;
    } else {
      FBuf += char(vaString);
      FBuf += char(t.size());
      FBuf += t;
    }
  }
};

// ---- reading ----

struct TValue {
  // One parsed value; Type says which of the other members holds it.
  uint8_t Type = vaNull;
  int64_t Int = 0;
  double Float = 0;
  std::string Str;                 // texts, identifiers, binary data
  std::vector<std::string> Items;  // set members, list texts
};

struct TRecord {
  std::string Class;
  // Properties stay in stream order, duplicates included; lookups take the first property of a
  // name.
  std::vector<std::pair<std::string, TValue>> Props;
};

class TRecordReader {
 public:
  explicit TRecordReader(TGridStream& S) : FS(S) {}

  // Reads one record whose class must be ExpectedClass. Every failure sets error and returns
  // false, leaving the stream's position wherever reading stopped; ReadBinStreamHead puts the
  // position back itself.
  bool Read(const char* ExpectedClass, TRecord& rec, std::string& error) {
    rec = TRecord();
    std::string sig;
    if (!Bytes(4, sig) || sig != "TPF0") return Fail("Invalid stream format", error);
    std::string objName;
    if (!Short(rec.Class) || !Short(objName)) return Fail("Stream read error", error);
    if (rec.Class != ExpectedClass) return Fail("Invalid stream format", error);
    for (;;) {
      std::string name;
      if (!Short(name)) return Fail("Stream read error", error);
      if (name.empty()) break;
      TValue v;
      // Lists are allowed here, one level deep.
      if (!Value(v, true)) return Fail("Stream read error", error);
      rec.Props.emplace_back(std::move(name), std::move(v));
    }
    uint8_t children = 0;
    if (!Byte(children)) return Fail("Stream read error", error);
    // A record with child records is refused as an invalid format, since the writer never emits
    // any.
    if (children != 0) return Fail("Invalid stream format", error);
    return true;
  }

 private:
  TGridStream& FS;
  static bool Fail(const char* msg, std::string& error) {
    error = msg;
    return false;
  }
  bool Byte(uint8_t& b) {
    // Each read checks what is left first, so a short or damaged stream fails instead of reading
    // past its end.
    if (FS.Left() < 1) return false;
    b = static_cast<uint8_t>(FS.Data[FS.Position++]);
    return true;
  }
  bool Bytes(size_t n, std::string& out) {
    if (FS.Left() < n) return false;
    out.assign(FS.Data, FS.Position, n);
    FS.Position += n;
    return true;
  }
  bool Num(int bytes, int64_t& v) {
    std::string b;
    if (!Bytes(size_t(bytes), b)) return false;
    uint64_t u = 0;
    // Bytes are assembled least significant first and then sign-extended from the top bit of the
    // stored width: a vaInt8 byte 0xFF reads as -1.
    for (int i = 0; i < bytes; ++i) u |= uint64_t(static_cast<unsigned char>(b[size_t(i)])) << (8 * i);
    // sign-extend
    if (bytes < 8 && (u >> (8 * bytes - 1)) & 1) u |= ~uint64_t(0) << (8 * bytes);
    v = int64_t(u);
    return true;
  }
  bool Short(std::string& s) {
    uint8_t n = 0;
    return Byte(n) && Bytes(n, s);
  }
  bool Counted(std::string& s, size_t unit) {
    int64_t n = 0;
    // The four-byte count is signed; a negative count fails, and one larger than what remains
    // fails in Bytes. UTF-16 counts are in two-byte units.
    if (!Num(4, n) || n < 0) return false;
    return Bytes(size_t(n) * unit, s);
  }
  bool Value(TValue& v, bool listAllowed) {
    if (!Byte(v.Type)) return false;
    switch (v.Type) {
      case vaInt8:
        return Num(1, v.Int);
      case vaInt16:
        return Num(2, v.Int);
      case vaInt32:
        return Num(4, v.Int);
      case vaInt64:
        return Num(8, v.Int);
      case vaFalse:
      case vaTrue:
      case vaNull:
        return true;
      case vaIdent:
        return Short(v.Str);
      case vaExtended: {
        std::string b;
        if (!Bytes(10, b)) return false;
        v.Float = ExtendedToDouble(reinterpret_cast<const unsigned char*>(b.data()));
        return true;
      }
      case vaString:
        if (!Short(v.Str)) return false;
        // vaString and vaLString hold code page 1252 text and are turned into UTF-8; vaUTF8String
        // is kept as it is, and vaWString is converted from UTF-16.
        v.Str = plat::Cp1252ToUtf8(v.Str);
        return true;
      case vaLString:
        if (!Counted(v.Str, 1)) return false;
        v.Str = plat::Cp1252ToUtf8(v.Str);
        return true;
      case vaUTF8String:
        return Counted(v.Str, 1);
      case vaWString:
        if (!Counted(v.Str, 2)) return false;
        v.Str = plat::Utf16ToUtf8(v.Str, false);
        return true;
      case vaBinary:
        return Counted(v.Str, 1);
      case vaSet:
        for (;;) {
          std::string m;
          if (!Short(m)) return false;
          // Set members run until an empty name.
          if (m.empty()) return true;
          v.Items.push_back(std::move(m));
        }
      case vaList:
        if (!listAllowed) return false;
        for (;;) {
          // The next tag is peeked at and consumed only when it is the vaNull end.
          if (FS.Left() < 1) return false;
          if (FS.Data[FS.Position] == char(vaNull)) {
            ++FS.Position;
            return true;
          }
          TValue item;
          // Items are read with lists forbidden, so nesting fails and recursion stays one level
          // deep; only each item's Str is kept.
          if (!Value(item, false)) return false;
          v.Items.push_back(std::move(item.Str));
        }
      default:
        // An unknown tag fails the read, since its length cannot be known.
        return false;
    }
  }
};

// Typed reading of one record's properties; a value of the wrong kind is
// the reader's error.
class TProps {
 public:
  // TProps reports into the caller's error string and keeps the first bad property's message; Ok
  // tells whether any property was bad.
  TProps(const TRecord& r, std::string& error) : R(r), FError(error) {}
  bool Ok() const { return FOk; }

  const TValue* Find(const std::string& name) const {
    for (const auto& [n, v] : R.Props)
      if (n == name) return &v;
    return nullptr;
  }
  template <class T>
  void Int(const std::string& name, T& out, int64_t lo, int64_t hi) {
    const TValue* v = Find(name);
    // A missing property leaves out as it was. A non-integer tag, or a value outside lo..hi, marks
    // the property bad and also leaves out unchanged: BorderWidth 2000 against 0..1000 gives
    // 'Invalid property value: CellProperties.BorderWidth'.
    if (!v) return;
    if (v->Type != vaInt8 && v->Type != vaInt16 && v->Type != vaInt32 && v->Type != vaInt64) return Bad(name);
    if (v->Int < lo || v->Int > hi) return Bad(name);
    out = T(v->Int);
  }
  void Bool(const std::string& name, bool& out) {
    const TValue* v = Find(name);
    if (!v) return;
    if (v->Type != vaTrue && v->Type != vaFalse) return Bad(name);
    out = v->Type == vaTrue;
  }
  template <class E, size_t N>
  void Enum(const std::string& name, const char* const (&names)[N], E& out) {
    const TValue* v = Find(name);
    if (!v) return;
    int i = 0;
    // The value must be an identifier found in the given name table; its position becomes the
    // enumeration value.
    if (v->Type != vaIdent || !Names(names).Find(v->Str, i)) return Bad(name);
    out = E(i);
  }
  void Color(const std::string& name, TColor& out) {
    const TValue* v = Find(name);
    if (!v) return;
    if (v->Type == vaIdent) {
      for (const TNamedColor& n : kColors)
        if (v->Str == n.Name) {
          out = n.Color;
          return;
        }
      return Bad(name);
    }
    int64_t c = 0;
    // A numeric colour may be stored signed or in its unsigned 32-bit form, so the range spans
    // INT32_MIN to UINT32_MAX.
    Int(name, c, INT32_MIN, UINT32_MAX);
    out = TColor(c);
  }
  void Text(const std::string& name, std::string& out) {
    const TValue* v = Find(name);
    if (!v) return;
    // Any of the four text tags is accepted, all of them already turned into UTF-8 by the reader.
    if (v->Type != vaString && v->Type != vaLString && v->Type != vaUTF8String && v->Type != vaWString)
      return Bad(name);
    out = v->Str;
  }
  void Float(const std::string& name, double& out) {
    const TValue* v = Find(name);
    if (!v) return;
    if (v->Type != vaExtended) return Bad(name);
    out = v->Float;
  }
  void FontStyles(const std::string& name, TFontStyles& out) {
    const TValue* v = Find(name);
    if (!v) return;
    if (v->Type != vaSet) return Bad(name);
    TFontStyles s = 0;
    for (const std::string& m : v->Items) {
      int i = 0;
      if (!Names(kFontStyle).Find(m, i)) return Bad(name);
      s |= 1u << i;
    }
    out = s;
  }
  bool Binary(const std::string& name, std::string& out) {
    const TValue* v = Find(name);
    // Unlike the readers above, a missing or mistyped binary value or list only returns false and
    // does not mark the record bad.
    if (!v || v->Type != vaBinary) return false;
    out = v->Str;
    return true;
  }
  bool List(const std::string& name, std::vector<std::string>& out) {
    const TValue* v = Find(name);
    if (!v || v->Type != vaList) return false;
    out = v->Items;
    return true;
  }

 private:
  const TRecord& R;
  std::string& FError;
  bool FOk = true;
  void Bad(const std::string& name) {
    if (FOk) FError = "Invalid property value: " + name;
    FOk = false;
  }
};

// These are cell types whose graphic carries an object of its own, either a picture, a file
// picture or a list. The writer saves such a graphic only once its objects are created, and the
// reader marks the graphic as created when it makes them.
bool HasPictureCopy(TCellType t) {
  switch (t) {
    case ctBitmap:
    case ctIcon:
    case ctRadio:
    case ctImages:
    case ctPicture:
    case ctFilePicture:
    case ctBitButton:
      return true;
    default:
      return false;
  }
}

std::string JoinInts(const std::vector<int>& v) {
  std::string s;
  // Widths 64, 80 and 64 give 64,80,64; an empty vector gives the empty string, which Text then
  // leaves out.
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + IntToStr(v[i]);
  return s;
}

// Items of a comma list, converted strictly.
bool SplitInts(const std::string& s, std::vector<int>& out, std::string& error) {
  out.clear();
  // An empty string gives an empty list. Otherwise every item between commas must pass
  // TryDecimalStrToInt, and the first item that does not ends the split with an error naming it.
  if (s.empty()) return true;
  size_t start = 0;
  for (;;) {
    const size_t p = s.find(',', start);
    int v = 0;
    // The item runs from start up to the next comma, or to the end for the last item.
    const std::string item = s.substr(start, p == std::string::npos ? std::string::npos : p - start);
    if (!TryDecimalStrToInt(item, v)) {
      error = "'" + QuotedValue(item) + "' is not a valid integer value";
      return false;
    }
    out.push_back(v);
    if (p == std::string::npos) return true;
    start = p + 1;
  }
}

}  // namespace

// ---- the writer ----

void TGridExchange::SaveRectToBinStream(const TGridRect& Rect, TGridStream& Stream) {
  // The rectangle is clipped to the grid; an inverted or outside rectangle leaves no columns or
  // rows. Columns 2 to 10 on a grid of 6 real columns give 2 to 5, which is four columns.
  const int left = std::max(0, Rect.Left), top = std::max(0, Rect.Top);
  const int right = std::min(Rect.Right, G.TotalColCount() - 1),
            bottom = std::min(Rect.Bottom, G.RowCount() - 1);
  const int cols = std::max(0, right - left + 1), rows = std::max(0, bottom - top + 1);
  {
    // The header record is written when its writer leaves this block, before any cell record.
    TRecordWriter w(Stream, "TGridPropIO");
    w.Int("ColCount", cols);
    w.Int("RowCount", rows);
    std::vector<int> widths, heights;
    for (int c = left; c <= right; ++c) widths.push_back(G.ColWidths(c));
    for (int r = top; r <= bottom; ++r) heights.push_back(G.RowHeights(r));
    w.Text("ColWidths", JoinInts(widths));
    w.Text("RowHeights", JoinInts(heights));
    // FullGrid compares the saved size with the whole grid, and fixed cells are included only when
    // SaveFixedCells is set. Without them, 9 rows of a 10-row grid with 1 fixed row count as full
    // for the rows.
    const bool full = G.SaveFixedCells
                          ? (rows == G.RowCount() && cols == G.ColCount())
                          : (rows == G.RowCount() - G.FixedRows() && cols == G.ColCount() - G.FixedCols());
    w.Bool("FullGrid", full);
    w.Int("ID", BinStreamID());
  }
  // Export notifications bracket the rows: a start with the first row, one per row, and a done
  // with -1.
  G.ExportNotification(esExportStart, top);
  StartProgress();
  for (int r = top; r <= bottom; ++r) {
    G.ExportNotification(esExportNextRow, r);
    for (int c = left; c <= right; ++c) {
      int bc = c, br = r;
      // A cell inside a merged area saves its base cell's text under its own coordinates.
      G.ResolveBaseCell(c, r, bc, br);
      const bool hasProp = G.HasCellProperties(c, r);
      {
        TRecordWriter w(Stream, "TGridCellIO");
        // Coordinates are kept to 16 bits, the range the reader accepts.
        w.Int("Col", uint16_t(c));
        w.Int("Row", uint16_t(r));
        w.Text("Cell", G.GridCells(bc, br));
        w.Bool("HasProp", hasProp);
      }
      // A cell without properties consists only of its cell record.
      if (!hasProp) continue;
      const TCellProperties* p = G.GridObjects(c, r);
      auto* g = dynamic_cast<TCellGraphic*>(TBaseGrid::PropertiesGraphic(p));
      // A graphic is saved when the cell has a TCellGraphic of a type other than ctEmpty; a type
      // from HasPictureCopy also needs CellCreated.
      const bool hasGraphic = g && g->CellType != ctEmpty && (!HasPictureCopy(g->CellType) || g->CellCreated);
      {
        TRecordWriter w(Stream, "TGridCellPropIO");
        const std::string n = "CellProperties.";
        w.Bool(n + "IsBaseCell", p->IsBaseCell);
        w.Int(n + "CellSpanX", p->CellSpanX);
        w.Int(n + "CellSpanY", p->CellSpanY);
        w.Ident(n + "Alignment", Names(kAlignment).Of(p->Alignment));
        w.Color(n + "BorderColor", p->BorderColor);
        w.Int(n + "BorderWidth", p->BorderWidth);
        w.Color(n + "BrushColor", p->BrushColor());
        w.Color(n + "BrushColorTo", p->BrushColorTo());
        w.Ident(n + "BrushStyle", Names(kBrushStyle).Of(p->BrushStyle));
        // an address means nothing to another program or a later run
        w.Int(n + "CellObject", 0);
        w.Color(n + "FontColor", p->FontColor);
        w.Text(n + "FontName", p->FontName);
        w.Int(n + "FontSize", p->FontSize);
        w.FontStyles(n + "FontStyle", p->FontStyle);
        w.Ident(n + "Editor", Names(kEditor).Of(p->Editor));
        w.Ident(n + "GradientDirection", Names(kGradient).Of(p->GradientDirection));
        w.Bool(n + "ReadOnly", p->ReadOnly);
        w.Ident(n + "VAlignment", Names(kVAlignment).Of(p->VAlignment()));
        w.Bool(n + "WordWrap", p->WordWrap());
        w.Int(n + "NodeLevel", p->NodeLevel);
        // HasGraphic is written without the prefix, under the name the reader asks for.
        w.Bool("HasGraphic", hasGraphic);
      }
      if (!hasGraphic) continue;
      {
        TRecordWriter w(Stream, "TGridGraphicIO");
        const std::string n = "CellGraphic.";
        w.Ident(n + "CellType", Names(kCellType).Of(g->CellType));
        w.Ident(n + "CellVAlign", Names(kVAlign).Of(g->CellVAlign));
        w.Ident(n + "CellHAlign", Names(kHAlign).Of(g->CellHAlign));
        w.Int(n + "CellIndex", g->CellIndex);
        w.Bool(n + "CellTransparent", g->CellTransparent);
        w.Bool(n + "CellCreated", g->CellCreated);
        w.Bool(n + "CellBoolean", g->CellBoolean);
        w.Ident(n + "CellCheckBoxState", Names(kCheckState).Of(g->CellCheckBoxState));
        w.Int(n + "CellAngle", g->CellAngle);
        w.Float(n + "CellValue", g->CellValue);
        w.Int(n + "CellErrFrom", g->CellErrFrom);
        w.Int(n + "CellErrLen", g->CellErrLen);
        // the carrier's text is emptied before the copy
      }
      // With no bitmap the binary property is empty, and the reader then keeps a new empty bitmap.
      std::string png;
      switch (g->CellType) {
        case ctBitmap:
        case ctBitButton:
        case ctIcon:
        case ctPicture: {
          static const char* const cls[] = {"TGridBMPIO", "TGridIconIO", "TGridPicIO"};
          static const char* const prop[] = {"Bitmap.Data", "Icon.Data", "Picture.Data"};
          // Icons take the second record class and pictures the third; bitmaps and bit buttons
          // take the first.
          const int k = g->CellType == ctIcon ? 1 : g->CellType == ctPicture ? 2 : 0;
          if (g->Bitmap) g->Bitmap->SaveToMemory(png);
          TRecordWriter w(Stream, cls[k]);
          w.Binary(prop[k], png);
          break;
        }
        case ctFilePicture: {
          TRecordWriter w(Stream, "TGridFilePicIO");
          w.Text("Picture.Filename", g->FilePicture ? g->FilePicture->Filename() : std::string());
          break;
        }
        case ctRadio: {
          TRecordWriter w(Stream, "TGridSLIO");
          // A radio cell saves its shared item list when it has one, and otherwise its own items.
          w.List("Strings.Strings", g->RadioItems ? *g->RadioItems : g->OwnItems);
          break;
        }
        case ctImages: {
          std::vector<std::string> items;
          // Image indexes are saved as decimal strings in a list.
          if (g->Images)
            for (int v : g->Images->Values()) items.push_back(IntToStr(v));
          TRecordWriter w(Stream, "TGridSLIO");
          w.List("Strings.Strings", items);
          break;
        }
        // Other cell types have no record after their graphic, matching the reader's default case.
        default:
          break;
      }
    }
    // Progress is reported once per row.
    Progress(r, bottom - top);
  }
  G.ExportNotification(esExportDone, -1);
}

void TGridExchange::SaveToBinStream(TGridStream& Stream) {
  SaveRectToBinStream(TGridRect{G.SaveStartCol(), G.SaveStartRow(), G.SaveEndCol(), G.SaveEndRow()}, Stream);
}

bool TGridExchange::SaveToBinFile(const path& FileName, std::string& error) {
  TGridStream s;
  SaveToBinStream(s);
  // The stream is built in memory first and then written with WriteFileAtomic.
  return plat::WriteFileAtomic(FileName, s.Data, error);
}

// ---- the reader ----

namespace {

// Copies a record's cell properties over `p` (what the record lacks stays).
bool ApplyCellProps(TProps& in, TCellProperties& p) {
  const std::string n = "CellProperties.";
  // Brush colours, vertical alignment and word wrap are reached through getters and setters, so
  // they are read into locals, overwritten from the record and set back at the end.
  TColor brush = p.BrushColor(), brushTo = p.BrushColorTo();
  TVAlignment va = p.VAlignment();
  bool ww = p.WordWrap();
  in.Bool(n + "IsBaseCell", p.IsBaseCell);
  in.Int(n + "CellSpanX", p.CellSpanX, INT32_MIN, INT32_MAX);
  in.Int(n + "CellSpanY", p.CellSpanY, INT32_MIN, INT32_MAX);
  in.Enum(n + "Alignment", kAlignment, p.Alignment);
  in.Color(n + "BorderColor", p.BorderColor);
  // Border width and font size are bounded (0..1000 and -1000..1000); spans, node level and the
  // other numbers take any 32-bit value.
  in.Int(n + "BorderWidth", p.BorderWidth, 0, 1000);
  in.Color(n + "BrushColor", brush);
  in.Color(n + "BrushColorTo", brushTo);
  in.Enum(n + "BrushStyle", kBrushStyle, p.BrushStyle);
  in.Color(n + "FontColor", p.FontColor);
  in.Text(n + "FontName", p.FontName);
  in.Int(n + "FontSize", p.FontSize, -1000, 1000);
  in.FontStyles(n + "FontStyle", p.FontStyle);
  in.Enum(n + "Editor", kEditor, p.Editor);
  in.Enum(n + "GradientDirection", kGradient, p.GradientDirection);
  in.Bool(n + "ReadOnly", p.ReadOnly);
  in.Enum(n + "VAlignment", kVAlignment, va);
  in.Bool(n + "WordWrap", ww);
  in.Int(n + "NodeLevel", p.NodeLevel, INT32_MIN, INT32_MAX);
  p.SetBrushColor(brush);
  p.SetBrushColorTo(brushTo);
  p.SetVAlignment(va);
  p.SetWordWrap(ww);
  // The setters run even when a property was bad; the result reports that through Ok.
  return in.Ok();
}

}  // namespace

// This is the grid's address cut to 32 bits. It names this grid object in this run only, and on
// 64-bit builds two grids can share a value.
int32_t TGridExchange::BinStreamID() const { return int32_t(reinterpret_cast<uintptr_t>(&G)); }

bool TGridExchange::ReadBinStreamHead(TGridStream& Stream, int& Cols, int& Rows, int32_t& ID, std::string& error) {
  // The header is only peeked at: the position is put back whether or not the read succeeded.
  const size_t start = Stream.Position;
  TRecordReader reader(Stream);
  TRecord rec;
  const bool read = reader.Read("TGridPropIO", rec, error);
  Stream.Position = start;
  if (!read) return false;
  TProps head(rec, error);
  int id = 0;
  // Cols and Rows change only if the header has them; a missing ID reads as 0.
  head.Int("ColCount", Cols, 0, kMaxFileCols);
  head.Int("RowCount", Rows, 0, kMaxFileRows);
  head.Int("ID", id, INT32_MIN, INT32_MAX);
  ID = id;
  return head.Ok();
}

bool TGridExchange::LoadAtPointFromBinStream(TPoint Point, TGridStream& Stream, std::string& error) {
  TRecordReader reader(Stream);
  TRecord rec;
  if (!reader.Read("TGridPropIO", rec, error)) return false;
  TProps head(rec, error);
  int cols = 0, rows = 0;
  bool full = false;
  std::string widths, heights;
  head.Int("ColCount", cols, 0, kMaxFileCols);
  head.Int("RowCount", rows, 0, kMaxFileRows);
  head.Text("ColWidths", widths);
  head.Text("RowHeights", heights);
  head.Bool("FullGrid", full);
  // A bad header stops the load before the grid changes.
  if (!head.Ok()) return false;
  if (full) {
    // The lists are checked before the grid changes: a short one is damage.
    std::vector<int> w, h;
    if (!SplitInts(widths, w, error) || !SplitInts(heights, h, error)) return false;
    // Each list needs an entry for every column and row, and at least one. A 3-column header with
    // widths 64,64 fails, and its message gives the length of the shorter of the two lists.
    if (int(w.size()) < std::max(1, cols) || int(h.size()) < std::max(1, rows)) {
      error = "List index out of bounds (" + IntToStr(int(std::min(w.size(), h.size()))) + ")";
      return false;
    }
    G.Clear();
    // A full load rebuilds the grid with at least one row and one column; widths and heights are
    // clamped to 0..65535.
    G.SetRowCount(std::max(1, rows));
    G.SetColCount(std::max(1, cols));
    for (int c = 0; c < G.ColCount(); ++c) G.SetColWidths(c, std::clamp(w[size_t(c)], 0, 0xFFFF));
    for (int r = 0; r < G.RowCount(); ++r) G.SetRowHeights(r, std::clamp(h[size_t(r)], 0, 0xFFFF));
  }
  // For a partial stream, the first cell's coordinates become the origin placed at Point: a first
  // cell (2,3) pasted at (5,1) puts a cell read as (4,3) at (7,1). A full stream keeps the origin
  // at 0,0.
  int c0 = 0, r0 = 0, lastRow = -1;
  bool first = true;
  TCellRoom room;
  StartProgress();
  // Cell records are read until one byte or none remains.
  while (Stream.Position + 1 < Stream.Data.size()) {
    if (!reader.Read("TGridCellIO", rec, error)) return false;
    TProps cell(rec, error);
    int col = 0, row = 0;
    bool hasProp = false;
    std::string text;
    cell.Int("Col", col, 0, 0xFFFF);
    cell.Int("Row", row, 0, 0xFFFF);
    cell.Text("Cell", text);
    cell.Bool("HasProp", hasProp);
    if (!cell.Ok()) return false;
    if (first && !full) {
      c0 = col;
      r0 = row;
    }
    first = false;
    const int c = col + Point.X - c0, r = row + Point.Y - r0;
    // Cells that fall outside the grid are read past, not placed.
    const bool inside = c >= 0 && r >= 0 && c < G.TotalColCount() && r < G.RowCount();
    // Each inside cell with text or properties must be admitted by room; a refusal stops the load
    // with TCellRoom's too-many message.
    if (inside && (!text.empty() || hasProp) && !room.Take(c, r)) {
      error = TCellRoom::TooMany("The cell stream");
      return false;
    }
    // Every inside cell's text is set, including an empty one.
    if (inside) G.SetCellEx(c, r, text);
    if (r != lastRow) Progress(r, G.RowCount());
    lastRow = r;
    if (!hasProp) continue;

    if (!reader.Read("TGridCellPropIO", rec, error)) return false;
    TProps props(rec, error);
    // Properties are applied to a detached carrier, which starts from the target's current
    // properties when the cell is inside; a cell outside is parsed the same way and then dropped.
    TCellProperties carrier(nullptr, 0, 0);
    if (inside) carrier.Assign(*G.GetCellProperties(c, r));
    if (!ApplyCellProps(props, carrier)) return false;
    bool hasGraphic = false;
    props.Bool("HasGraphic", hasGraphic);
    if (!props.Ok()) return false;
    // A merged cell's base must lie inside the grid.
    if (!carrier.IsBaseCell) {
      // A non-base cell whose base lies outside the grid becomes a base cell without a span.
      const TGridCoord b = carrier.GetBaseCell(c, r);
      if (b.X < 0 || b.Y < 0 || b.X >= G.TotalColCount() || b.Y >= G.RowCount()) {
        carrier.IsBaseCell = true;
        carrier.CellSpanX = carrier.CellSpanY = -1;
      }
    } else if (inside && (int64_t(c) + carrier.CellSpanX >= G.TotalColCount() ||
                          int64_t(r) + carrier.CellSpanY >= G.RowCount())) {
      // An inside base cell whose span reaches past the grid loses its span: at column 8 of 10
      // columns a span of 1 stays, while a span of 2 reaches column 10 and is reset.
      carrier.CellSpanX = carrier.CellSpanY = -1;
    }
    if (inside) {
      TCellProperties* target = G.GetCellProperties(c, r);
      // The target's graphic object pointer is saved and restored around Assign, so the cell keeps
      // its present graphic; a graphic from the stream comes later through CreateCellGraphic.
      TObject* keep = target->FGraphicObject;
      target->Assign(carrier);
      target->FGraphicObject = keep;
      target->OwnerCol = c;
      target->OwnerRow = r;
    }
    if (!hasGraphic) continue;

    if (!reader.Read("TGridGraphicIO", rec, error)) return false;
    TProps gp(rec, error);
    // The graphic is built apart from the grid and attached only once all its records have been
    // read without error.
    auto graphic = std::make_unique<TCellGraphic>();
    const std::string n = "CellGraphic.";
    gp.Enum(n + "CellType", kCellType, graphic->CellType);
    gp.Enum(n + "CellVAlign", kVAlign, graphic->CellVAlign);
    gp.Enum(n + "CellHAlign", kHAlign, graphic->CellHAlign);
    gp.Int(n + "CellIndex", graphic->CellIndex, INT32_MIN, INT32_MAX);
    gp.Bool(n + "CellTransparent", graphic->CellTransparent);
    gp.Bool(n + "CellCreated", graphic->CellCreated);
    gp.Bool(n + "CellBoolean", graphic->CellBoolean);
    gp.Enum(n + "CellCheckBoxState", kCheckState, graphic->CellCheckBoxState);
    gp.Int(n + "CellAngle", graphic->CellAngle, INT32_MIN, INT32_MAX);
    gp.Float(n + "CellValue", graphic->CellValue);
    gp.Int(n + "CellErrFrom", graphic->CellErrFrom, INT32_MIN, INT32_MAX);
    gp.Int(n + "CellErrLen", graphic->CellErrLen, INT32_MIN, INT32_MAX);
    if (!gp.Ok()) return false;
    // The graphic's objects are made here, so the cell owns them.
    graphic->CellCreated = HasPictureCopy(graphic->CellType) || graphic->CellCreated;
    const TCellType type = graphic->CellType;
    // Reads the picture record of the given class and always makes a new bitmap, which is left
    // empty when the data is missing or empty.
    auto readPicture = [&](const char* cls, const char* prop) {
      if (!reader.Read(cls, rec, error)) return false;
      TProps pp(rec, error);
      std::string data;
      graphic->Bitmap = new TBitmap();
      if (pp.Binary(prop, data) && !data.empty())
        graphic->Bitmap->LoadFromMemory(reinterpret_cast<const unsigned char*>(data.data()), data.size());
      return true;
    };
    bool ok = true;
    std::vector<std::string> items;
    switch (type) {
      case ctBitmap:
      case ctBitButton:
        ok = readPicture("TGridBMPIO", "Bitmap.Data");
        break;
      case ctIcon:
        ok = readPicture("TGridIconIO", "Icon.Data");
        break;
      case ctPicture:
        ok = readPicture("TGridPicIO", "Picture.Data");
        break;
      case ctFilePicture: {
        if (!(ok = reader.Read("TGridFilePicIO", rec, error))) break;
        TProps pp(rec, error);
        std::string file;
        pp.Text("Picture.Filename", file);
        graphic->FilePicture = new TFilePicture();
        if (!file.empty()) graphic->FilePicture->SetFilename(file);
        ok = pp.Ok();
        break;
      }
      case ctRadio:
        if (!(ok = reader.Read("TGridSLIO", rec, error))) break;
        // A missing list leaves the items empty; the radio cell then points at its own items.
        TProps(rec, error).List("Strings.Strings", graphic->OwnItems);
        graphic->RadioItems = &graphic->OwnItems;
        break;
      case ctImages: {
        if (!(ok = reader.Read("TGridSLIO", rec, error))) break;
        TProps(rec, error).List("Strings.Strings", items);
        // The image list is made for this cell's coordinates, and entries that are not integers
        // are skipped.
        graphic->Images = new TIntList(c, r);
        for (const std::string& s : items) {
          int v = 0;
          if (TryDecimalStrToInt(s, v)) graphic->Images->Add(v);
        }
        break;
      }
      default:
        break;
    }
    if (!ok) return false;
    if (inside) {
      TCellGraphic* target = G.CreateCellGraphic(c, r);
      target->Assign(*graphic);
      // Assign copies the scalar fields. The object pointers are then moved out of the temporary,
      // so its destruction leaves them to the target, and RadioItems is pointed at the target's
      // own list because the temporary's pointer referred to the temporary's own list.
      target->Bitmap = std::exchange(graphic->Bitmap, nullptr);
      target->FilePicture = std::exchange(graphic->FilePicture, nullptr);
      target->Images = std::exchange(graphic->Images, nullptr);
      target->OwnItems = graphic->OwnItems;
      if (graphic->RadioItems) target->RadioItems = &target->OwnItems;
      target->CellCreated = graphic->CellCreated;
      target->CellCheckBoxState = graphic->CellCheckBoxState;
    }
  }
  return true;
}

bool TGridExchange::LoadFromBinStream(TGridStream& Stream, std::string& error) {
  const bool ok = LoadAtPointFromBinStream(TPoint{0, 0}, Stream, error);
  // Nodes are recounted after every load, failed ones too, since a partial load may already have
  // changed cells.
  G.RecountNodes();
  return ok;
}

bool TGridExchange::LoadFromBinFile(const path& FileName, std::string& error) {
  TGridStream s;
  // The file is read whole, under the table-size read limit, before parsing.
  if (!plat::ReadFileBytes(FileName, s.Data, error, plat::read_limit::Table)) return false;
  return LoadFromBinStream(s, error);
}
