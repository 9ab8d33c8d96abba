// Writing and reading the header and its columns. A stream is walked once
// before anything is applied, so a damaged one leaves the header as it was.
#include "controls/tree/header_stream.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"
#include "platform/core/text_file.h"

namespace {

constexpr int kHeaderStreamVersion = 6;
// A stored font height past this is damage: drawing the header in a font of
// thousands of pixels takes the toolkit many seconds.
constexpr int32_t kMaxFontHeight = 1000;
// Likewise a column's margin or spacing: the header's height and the caption's
// layout add them to other sizes.
constexpr int32_t kMaxColumnGap = 1000;
// The greatest width a new column takes; new columns start at the default
// width, which stays within it too.
constexpr int32_t kMaxNewColumnWidth = 10000;
// Text, hint and ten numbers: the least a column record holds.
constexpr size_t kMinColumnRecord = 12 * 4;

// Only the low byte of a stored enumeration counts; an unknown value keeps the default.
template <typename E>
E StoredEnum(int32_t Value, E Last, E Default) {
  const int v = Value & 0xFF;
  return v <= int(Last) ? E(v) : Default;
}

TAlignment StoredAlignment(int32_t Value) { return StoredEnum(Value, taCenter, taLeftJustify); }

}  // namespace

// ---- writer and reader

void TLTStreamWriter::Int32(int32_t Value) {
  const uint32_t u = uint32_t(Value);
  for (int i = 0; i < 4; ++i) FOut.push_back(char((u >> (8 * i)) & 0xFF));
}

void TLTStreamWriter::Text(const std::string& Utf8) {
  const std::string units = plat::Utf8ToUtf16LE(Utf8);
  Int32(int32_t(units.size() / 2));
  FOut += units;
}

void TLTStreamWriter::Utf8(const std::string& Value) {
  Int32(int32_t(Value.size()));
  FOut += Value;
}

bool TLTStreamReader::Int32(int32_t& Value) {
  if (FFailed || Remaining() < 4) return Fail();
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= uint32_t(uint8_t(FData[FPos + size_t(i)])) << (8 * i);
  FPos += 4;
  Value = int32_t(u);
  return true;
}

bool TLTStreamReader::SkipCounted(size_t UnitSize) {
  int32_t count = 0;
  if (!Int32(count)) return false;
  if (count < 0 || size_t(count) > Remaining() / UnitSize) return Fail();
  FPos += size_t(count) * UnitSize;
  return true;
}

bool TLTStreamReader::Text(std::string& Utf8) {
  const size_t start = FPos + 4;
  if (!SkipCounted(2)) return false;
  Utf8 = plat::Utf16ToUtf8(FData.substr(start, FPos - start), false);
  return true;
}

bool TLTStreamReader::Utf8(std::string& Value) {
  const size_t start = FPos + 4;
  if (!SkipCounted(1)) return false;
  Value = std::string(FData.substr(start, FPos - start));
  return true;
}

uint16_t ConvertStreamColumnOptions(int32_t Stored, int Version) {
  const uint32_t bits = uint32_t(Stored);
  if (Version >= 3) return uint16_t(bits & 0xFFFF);
  if (Version == 2) return uint16_t(bits & 0xFF);
  // Before coParentColor existed: bits 4 to 6 move up by one.
  return uint16_t((bits & 0x0F) | ((bits & 0x70) << 1));
}

namespace {

// The version, after the marker; -1 for the oldest form (the marker is then the column count).
int ReadVersion(TLTStreamReader& Reader) {
  const int32_t first = Reader.Int32();
  if (first < 0) return Reader.Int32();
  Reader.Back(4);
  return -1;
}

}  // namespace

bool CheckHeaderStream(std::string_view Stream, std::string& Error) {
  TLTStreamReader r(Stream);
  const int version = ReadVersion(r);
  int32_t count = 0;
  bool ok = !r.Failed() && r.Int32(count);
  if (ok && (count < 0 || size_t(count) > r.Remaining() / kMinColumnRecord)) {
    Error = "The header stream holds an impossible column count.";
    return false;
  }
  for (int32_t i = 0; ok && i < count; ++i) {
    ok = r.SkipCounted(2) && r.SkipCounted(2);
    int32_t options = 0;
    for (int k = 0; ok && k < 9; ++k) ok = r.Int32(options);
    ok = ok && r.Int32(options);
    int extra = (version > 0 ? 2 : 0) + (version > 1 ? 1 : 0);
    if (version > 5 && (ConvertStreamColumnOptions(options, version) & (1u << coUseCaptionAlignment)))
      ++extra;
    int32_t dummy = 0;
    for (int k = 0; ok && k < extra; ++k) ok = r.Int32(dummy);
  }
  if (ok && count > 0) {
    std::vector<bool> seen(size_t(count), false);
    for (int32_t i = 0; ok && i < count; ++i) {
      int32_t index = -1;
      ok = r.Int32(index);
      if (ok && (index < 0 || index >= count || seen[size_t(index)])) {
        Error = "The header stream holds a damaged column order.";
        return false;
      }
      if (ok) seen[size_t(index)] = true;
    }
  }
  int32_t value = 0;
  // Older versions end the columns block without the default width.
  if (ok && version > 4) ok = r.Int32(value);
  for (int k = 0; ok && k < 7; ++k) ok = r.Int32(value);
  ok = ok && r.SkipCounted(1);
  for (int k = 0; ok && k < 2; ++k) ok = r.Int32(value);
  for (int k = 0; ok && version > 0 && k < 3; ++k) ok = r.Int32(value);
  for (int k = 0; ok && version > 4 && k < 8; ++k) ok = r.Int32(value);
  if (!ok) {
    Error = "The header stream ends early.";
    return false;
  }
  return true;
}

// ---- columns

void TLazyTreeColumn::SaveToStream(std::string& Stream) const {
  TLTStreamWriter w(Stream);
  w.Text(FText);
  w.Text(FHint);
  for (int32_t v :
       {FWidth, FMinWidth, FMaxWidth, int32_t(FStyle), FImageIndex, int32_t(FLayout), FMargin, FSpacing,
        int32_t(FBiDiMode), int32_t(FOptions.ToBits()), int32_t(FTag), int32_t(FAlignment), FColor})
    w.Int32(v);
  if (FOptions.Contains(coUseCaptionAlignment)) w.Int32(int32_t(FCaptionAlignment));
}

void TLazyTreeColumn::LoadFromStream(TLTStreamReader& Reader, int Version) {
  std::string text;
  Reader.Text(text);
  SetText(text);
  Reader.Text(FHint);
  // The limits first and the width within them: a width below a new column's
  // least width that the stored limits allow (an auto-sized column in a
  // narrow tree) stays as it was saved. A new column's greatest width still
  // bounds it, as it would if the width came first.
  const int32_t width = Reader.Int32();
  SetMinWidth(Reader.Int32());
  SetMaxWidth(Reader.Int32());
  SetWidth(std::min(width, kMaxNewColumnWidth));
  SetStyle(StoredEnum(Reader.Int32(), vsOwnerDraw, vsText));
  SetImageIndex(Reader.Int32());
  SetLayout(
      StoredEnum(Reader.Int32(), TLTHeaderColumnLayout::blGlyphBottom, TLTHeaderColumnLayout::blGlyphLeft));
  SetMargin(std::min(Reader.Int32(), kMaxColumnGap));
  SetSpacing(std::clamp(Reader.Int32(), -kMaxColumnGap, kMaxColumnGap));
  SetBiDiMode(StoredEnum(Reader.Int32(), bdRightToLeftReadingOnly, bdLeftToRight));
  SetOptions(TLTColumnOptions::FromBits(ConvertStreamColumnOptions(Reader.Int32(), Version)));
  if (Version > 0) {
    FTag = Reader.Int32();
    SetAlignment(StoredAlignment(Reader.Int32()));
  }
  if (Version > 1) SetColor(Reader.Int32());
  if (Version > 5 && FOptions.Contains(coUseCaptionAlignment))
    SetCaptionAlignment(StoredAlignment(Reader.Int32()));
}

void TLazyTreeColumns::SaveToStream(std::string& Stream) const {
  TLTStreamWriter w(Stream);
  w.Int32(Count());
  for (const auto& c : FItems) c->SaveToStream(Stream);
  if (Count() > 0)
    for (TColumnIndex index : FPositionToIndex) w.Int32(index);
  w.Int32(FDefaultWidth);
}

void TLazyTreeColumns::LoadFromStream(TLTStreamReader& Reader, int Version) {
  Clear();
  const int32_t count = Reader.Int32();
  if (count > 0) {
    BeginUpdate();
    for (int32_t i = 0; i < count; ++i) Add()->LoadFromStream(Reader, Version);
    FPositionToIndex.assign(size_t(count), 0);
    for (TColumnIndex& index : FPositionToIndex) index = Reader.Int32();
    UpdatePositions(true);
    EndUpdate();
  }
  if (Version > 4) FDefaultWidth = std::clamp(Reader.Int32(), 0, kMaxNewColumnWidth);
}

// ---- header

void TLTHeader::SaveToStream(std::string& Stream) const {
  TLTStreamWriter w(Stream);
  w.Int32(-1);
  w.Int32(kHeaderStreamVersion);
  FColumns->SaveToStream(Stream);
  for (int32_t v : {FAutoSizeIndex, FBackgroundColor, FHeight, int32_t(FOptions.ToBits()), int32_t(FStyle),
                    FFont.Color(), FFont.Height()})
    w.Int32(v);
  w.Utf8(FFont.Name());
  w.Int32(0);  // the platform's fonts have no pitch of their own
  w.Int32(int32_t(FFont.Style()));
  for (int32_t v :
       {FMainColumn, FSortColumn, int32_t(FSortDirection), int32_t(FParentFont ? 1 : 0), FMaxHeight,
        FMinHeight, FDefaultHeight, int32_t(FFixedAreaConstraints.MaxHeightPercent()),
        int32_t(FFixedAreaConstraints.MaxWidthPercent()), int32_t(FFixedAreaConstraints.MinHeightPercent()),
        int32_t(FFixedAreaConstraints.MinWidthPercent())})
    w.Int32(v);
}

bool TLTHeader::LoadFromStream(std::string_view Stream, std::string& Error) {
  if (!CheckHeaderStream(Stream, Error)) return false;
  TLTStreamReader r(Stream);
  FStates.Include(hsLoading);
  const TLTHeaderOptions kept = FOptions;
  FOptions = {};
  const int version = ReadVersion(r);
  FColumns->LoadFromStream(r, version);
  SetAutoSizeIndex(r.Int32());
  SetBackground(r.Int32());
  // The height is taken once its limits are read (below).
  const int32_t height = r.Int32();
  FOptions = kept;
  SetOptions(TLTHeaderOptions::FromBits(uint32_t(r.Int32())));
  SetStyle(StoredEnum(r.Int32(), hsPlates, hsThickButtons));
  TFont font(FFont);
  font.OnChange = nullptr;
  font.SetColor(r.Int32());
  font.SetHeight(std::clamp(r.Int32(), -kMaxFontHeight, kMaxFontHeight));
  std::string name;
  r.Utf8(name);
  font.SetName(name);
  r.Int32();  // pitch
  font.SetStyle(TFontStyles(r.Int32()) & (fsBold | fsItalic | fsUnderline | fsStrikeOut));
  FFont.Assign(font);
  if (version > 0) {
    SetMainColumn(r.Int32());
    SetSortColumn(r.Int32());
    SetSortDirection(StoredEnum(r.Int32(), sdDescending, sdAscending));
  } else {
    // The oldest form holds neither: the header's own stay as far as the
    // columns read allow, as they would when set.
    SetMainColumn(FMainColumn);
    SetSortColumn(FSortColumn);
  }
  if (version > 4) {
    SetParentFont(r.Int32() != 0);
    // The limits as their setters would leave them, set one after the other
    // from the stream alone (nothing the header held before counts, no change
    // is reported), so a stream gives the same header wherever it is loaded.
    const int32_t maxHeight = r.Int32(), minHeight = r.Int32(), defaultHeight = r.Int32();
    FMinHeight = std::max(minHeight, 0);
    FMaxHeight = std::max(maxHeight, FMinHeight);
    FDefaultHeight = std::clamp(defaultHeight, FMinHeight, FMaxHeight);
    using K = TLTFixedAreaConstraints;
    uint8_t* pct = FFixedAreaConstraints.FValues;
    for (auto index : {K::MaxHeightPercentIndex, K::MaxWidthPercentIndex, K::MinHeightPercentIndex,
                       K::MinWidthPercentIndex})
      pct[index] = uint8_t(std::min(r.Int32() & 0xFF, 100));
    // A minimum set after its maximum raises it.
    for (auto [max, min] : {std::pair{K::MaxHeightPercentIndex, K::MinHeightPercentIndex},
                            std::pair{K::MaxWidthPercentIndex, K::MinWidthPercentIndex}})
      if (pct[max] > 0 && pct[max] < pct[min]) pct[max] = pct[min];
  }
  // Within the limits only: the fixed-area shares depend on the window's size
  // when they are applied (a rescale does so), and the height given by a
  // share would change the share of the next load.
  FHeight = std::min({std::max(height, FMinHeight), FMaxHeight, kMaxHeaderHeight});
  if (!HasWindow()) FStates.Include(hsNeedScaling);
  FStates.Exclude(hsLoading);
  RecalculateHeader();
  if (FOwner) FOwner->DoColumnResize(NoColumn);
  return true;
}
