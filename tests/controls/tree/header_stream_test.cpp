// The header's binary form: a round trip keeps everything, old versions are
// read with their own fields and option bits, and a truncated or damaged
// stream is refused without touching the header.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "controls/tree/header_stream.h"
#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"
#include "tests/controls/tree/header_window.h"

namespace {

int32_t IntAt(const std::string& s, size_t pos) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= uint32_t(uint8_t(s[pos + size_t(i)])) << (8 * i);
  return int32_t(u);
}

// A column record of the given version with the given stored options.
void WriteColumn(TLTStreamWriter& w, const std::string& text, int32_t options, int version,
                 bool captionAlignment) {
  w.Text(text);
  w.Text("");
  for (int32_t v : {70, 10, 10000, 0, -1, 0, 4, 3, 0}) w.Int32(v);
  w.Int32(options);
  if (version > 0) {
    w.Int32(7);  // tag
    w.Int32(int32_t(taRightJustify));
  }
  if (version > 1) w.Int32(int32_t(clRed));
  if (captionAlignment) w.Int32(int32_t(taCenter));
}

// The header fields after the columns block, as a version writes them.
void WriteHeaderFields(TLTStreamWriter& w, int version) {
  for (int32_t v : {0, int32_t(clBtnFace), 25, 522, 0, int32_t(clBlack), -11}) w.Int32(v);
  w.Utf8("Arial");
  w.Int32(0);
  w.Int32(0);
  if (version > 0)
    for (int32_t v : {0, 0, 1}) w.Int32(v);
  if (version > 4)
    for (int32_t v : {0, 10000, 10, 19, 0, 0, 0, 0}) w.Int32(v);
}

struct HeaderTree {
  TBaseLazyTree tree{nullptr};
  TLTHeader& header = tree.Header();
  HeaderTree() { tree.SetBounds(0, 0, 400, 200); }
};

}  // namespace

TEST(LazyTreeHeaderStream, RoundTripKeepsColumnsOrderAndHeaderFields) {
  HeaderTree a;
  TLazyTreeColumns& cols = a.header.Columns();
  for (int w : {60, 80, 100}) cols.Add()->SetWidth(w);
  cols[0]->SetText("Zähler");
  cols[0]->SetHint("the meter");
  cols[1]->SetText("温度");
  cols[1]->SetCaptionAlignment(taRightJustify);
  cols[1]->SetMinWidth(30);
  cols[2]->SetColor(clYellow);
  cols[2]->SetTag(42);
  cols[2]->SetPosition(0);
  cols[2]->SetOptions(cols[2]->Options() + TLTColumnOptions{coFixed});
  a.header.SetMainColumn(1);
  a.header.SetSortColumn(2);
  a.header.SetSortDirection(sdDescending);
  a.header.SetHeight(24);
  a.header.SetOptions(a.header.Options() + TLTHeaderOptions{hoVisible, hoHotTrack});
  TFont font;
  font.SetName("Čeština Sans");
  font.SetStyle(fsBold | fsItalic);
  font.SetColor(clNavy);
  a.header.SetFont(font);
  a.header.FixedAreaConstraints().SetConstraints(TLTFixedAreaConstraints::MaxWidthPercentIndex, 60);
  std::string bytes;
  a.header.SaveToStream(bytes);
  EXPECT_EQ(IntAt(bytes, 0), -1);
  EXPECT_EQ(IntAt(bytes, 4), 6);

  HeaderTree b;
  std::string error;
  ASSERT_TRUE(b.header.LoadFromStream(bytes, error)) << error;
  EXPECT_TRUE(b.header.Columns().Equals(cols));
  EXPECT_EQ(b.header.Columns()[0]->Text(), "Zähler");
  EXPECT_EQ(b.header.Columns()[0]->Hint(), "the meter");
  EXPECT_EQ(b.header.Columns()[1]->CaptionAlignment(), taRightJustify);
  EXPECT_EQ(b.header.Columns().PositionToIndex(), (std::vector<TColumnIndex>{2, 0, 1}));
  EXPECT_EQ(b.tree.MainColumn(), 1);
  EXPECT_EQ(b.header.SortColumn(), 2);
  EXPECT_EQ(b.header.SortDirection(), sdDescending);
  EXPECT_EQ(b.header.Height(), 24);
  EXPECT_EQ(b.header.Options(), a.header.Options());
  EXPECT_EQ(b.header.Font().Name(), "Čeština Sans");
  EXPECT_EQ(b.header.Font().Style(), unsigned(fsBold | fsItalic));
  EXPECT_EQ(b.header.Font().Color(), clNavy);
  EXPECT_EQ(b.header.FixedAreaConstraints().MaxWidthPercent(), 60);
  std::string again;
  b.header.SaveToStream(again);
  EXPECT_EQ(again, bytes);
}

TEST(LazyTreeHeaderStream, LayoutOfTheColumnsBlockAndTheFontName) {
  HeaderTree t;
  std::string empty;
  t.header.SaveToStream(empty);
  // No columns: the count, then the default width at once.
  EXPECT_EQ(IntAt(empty, 8), 0);
  EXPECT_EQ(IntAt(empty, 12), 50);

  TLazyTreeColumn* c = t.header.Columns().Add();
  c->SetText("ab");
  std::string one;
  t.header.SaveToStream(one);
  // Count, then the text (2 units), the empty hint and 13 numbers: 15 fields.
  const size_t record = 4 + 2 * 2 + 4 + 13 * 4;
  EXPECT_EQ(one.size(), empty.size() + record + 4);  // and one position entry
  c->SetCaptionAlignment(taCenter);
  std::string withCaption;
  t.header.SaveToStream(withCaption);
  EXPECT_EQ(withCaption.size(), one.size() + 4);

  // The font name is counted in UTF-8 bytes.
  TFont font;
  font.SetName("Ärial");
  t.header.SetFont(font);
  std::string named;
  t.header.SaveToStream(named);
  // The count, six bytes, pitch, style and eleven numbers end the stream.
  const size_t nameAt = named.size() - 4 * 11 - 4 - 4 - 6 - 4;
  EXPECT_EQ(IntAt(named, nameAt), 6);
  EXPECT_EQ(named.substr(nameAt + 4, 6), "Ärial");
}

TEST(LazyTreeHeaderStream, OlderVersionsReadTheirOwnFields) {
  // Version 5: no caption alignment is read even when the options have it.
  {
    std::string s;
    TLTStreamWriter w(s);
    w.Int32(-1);
    w.Int32(5);
    w.Int32(1);
    WriteColumn(w, "v5", int32_t(0x88FF | (1 << coUseCaptionAlignment)), 5, false);
    w.Int32(0);
    w.Int32(60);
    WriteHeaderFields(w, 5);
    HeaderTree t;
    std::string error;
    ASSERT_TRUE(t.header.LoadFromStream(s, error)) << error;
    TLazyTreeColumn* c = t.header.Columns()[0];
    EXPECT_EQ(c->Text(), "v5");
    EXPECT_EQ(c->Tag(), 7);
    EXPECT_EQ(c->Color(), clRed);
    EXPECT_EQ(t.header.Columns().DefaultWidth(), 60);
    EXPECT_EQ(t.header.Height(), 25);
  }
  // Version 1: options converted (0x7F becomes 0xEF), no colour.
  {
    std::string s;
    TLTStreamWriter w(s);
    w.Int32(-1);
    w.Int32(1);
    w.Int32(1);
    WriteColumn(w, "v1", 0x7F, 1, false);
    w.Int32(0);  // no default width before version 5
    WriteHeaderFields(w, 1);
    HeaderTree t;
    std::string error;
    ASSERT_TRUE(t.header.LoadFromStream(s, error)) << error;
    TLazyTreeColumn* c = t.header.Columns()[0];
    EXPECT_EQ(c->Options().ToBits(), 0xEF);
    EXPECT_EQ(c->Tag(), 7);
    EXPECT_EQ(c->Alignment(), taRightJustify);
    EXPECT_EQ(t.header.Columns().DefaultWidth(), 50);
  }
  // The oldest form starts with the column count: no tag, alignment, colour or main column.
  {
    std::string s;
    TLTStreamWriter w(s);
    w.Int32(2);
    WriteColumn(w, "old0", 0x115, -1, false);
    WriteColumn(w, "old1", 0x7F, -1, false);
    w.Int32(1);
    w.Int32(0);
    WriteHeaderFields(w, -1);
    HeaderTree t;
    std::string error;
    ASSERT_TRUE(t.header.LoadFromStream(s, error)) << error;
    ASSERT_EQ(t.header.Columns().Count(), 2);
    EXPECT_EQ(t.header.Columns()[1]->Text(), "old1");
    EXPECT_EQ(t.header.Columns()[1]->Options().ToBits(), 0xEF);
    EXPECT_EQ(t.header.Columns()[0]->Options().ToBits(), 0x25);  // bit 4 moves up, bit 8 goes
    EXPECT_EQ(t.header.Columns()[0]->Tag(), 0);
    EXPECT_EQ(t.header.Columns().PositionToIndex(), (std::vector<TColumnIndex>{1, 0}));
    EXPECT_EQ(t.tree.MainColumn(), 0);
  }
}

// The oldest form holds no main or sort column: those the header had stay
// only as far as the columns read allow, so its save loads back the same.
TEST(LazyTreeHeaderStream, TheOldestFormKeepsTheMainAndSortColumnWithinItsColumns) {
  std::string s;
  TLTStreamWriter w(s);
  w.Int32(1);
  WriteColumn(w, "only", 0x7F, -1, false);
  w.Int32(0);
  WriteHeaderFields(w, -1);
  HeaderTree t;
  for (int i = 0; i < 3; ++i) t.header.Columns().Add();
  t.header.SetMainColumn(2);
  t.header.SetSortColumn(2);
  std::string error;
  ASSERT_TRUE(t.header.LoadFromStream(s, error)) << error;
  EXPECT_EQ(t.header.MainColumn(), 0);
  EXPECT_EQ(t.header.SortColumn(), 0);
  std::string saved;
  t.header.SaveToStream(saved);
  ASSERT_TRUE(t.header.LoadFromStream(saved, error)) << error;
  std::string again;
  t.header.SaveToStream(again);
  EXPECT_EQ(again, saved);
}

TEST(LazyTreeHeaderStream, TruncatedOrDamagedStreamsAreRefusedAndChangeNothing) {
  HeaderTree a;
  for (int w : {60, 80}) a.header.Columns().Add()->SetWidth(w);
  a.header.Columns()[0]->SetText("Name");
  std::string bytes;
  a.header.SaveToStream(bytes);

  HeaderTree b;
  b.header.Columns().Add()->SetText("kept");
  std::string error;
  for (size_t n = 0; n < bytes.size(); ++n) {
    error.clear();
    EXPECT_FALSE(b.header.LoadFromStream(std::string_view(bytes).substr(0, n), error)) << n;
    EXPECT_FALSE(error.empty());
  }
  ASSERT_EQ(b.header.Columns().Count(), 1);
  EXPECT_EQ(b.header.Columns()[0]->Text(), "kept");
  EXPECT_FALSE(b.header.States().Contains(hsLoading));

  // A column count far beyond the data, a text count beyond it, a broken display order.
  std::string huge = bytes;
  huge.replace(8, 4, std::string("\xFF\xFF\xFF\x7F", 4));
  EXPECT_FALSE(b.header.LoadFromStream(huge, error));
  std::string longText = bytes;
  longText.replace(12, 4, std::string("\x00\x00\x00\x40", 4));
  EXPECT_FALSE(b.header.LoadFromStream(longText, error));
  std::string order = bytes;
  // Marker, version, count, then "Name" (68 bytes) and an empty column (60).
  const size_t positions = 12 + 68 + 60;
  ASSERT_EQ(IntAt(bytes, positions), 0);
  ASSERT_EQ(IntAt(bytes, positions + 4), 1);
  order.replace(positions + 4, 4, std::string("\x00\x00\x00\x00", 4));
  EXPECT_FALSE(b.header.LoadFromStream(order, error));
  EXPECT_EQ(error, "The header stream holds a damaged column order.");
  EXPECT_EQ(b.header.Columns()[0]->Text(), "kept");
}

// A stream may set the height and its limit to the largest number: a later
// height of the shown header is still taken within the fixed area's share.
TEST(LazyTreeHeaderStream, HeightsAtTheIntegersEndStayWithinTheirLimits) {
  HeaderWindow w;
  std::string bytes;
  w.header->SaveToStream(bytes);
  // From the end: eleven numbers, pitch and style, the font name, then seven
  // numbers of which the height is the third.
  const size_t maxHeight = bytes.size() - 11 * 4 + 4 * 4;
  const size_t height = bytes.size() - 11 * 4 - 2 * 4 - (4 + w.header->Font().Name().size()) - 7 * 4 + 2 * 4;
  ASSERT_EQ(IntAt(bytes, maxHeight), w.header->MaxHeight());
  ASSERT_EQ(IntAt(bytes, height), w.header->Height());
  for (size_t at : {height, maxHeight}) bytes.replace(at, 4, std::string("\xFF\xFF\xFF\x7F", 4));
  std::string error;
  ASSERT_TRUE(w.header->LoadFromStream(bytes, error)) << error;
  ASSERT_TRUE(w.header->LoadFromStream(bytes, error)) << error;
  w.header->FixedAreaConstraints().SetConstraints(TLTFixedAreaConstraints::MaxHeightPercentIndex, 50);
  w.header->SetHeight(30);
  EXPECT_EQ(w.header->Height(), 30);
}

// A stream may hold a height outside the limits or the fixed-area share it
// carries (another writer, damage). Loaded, saved, loaded again and saved, it
// gives the same bytes in the header that loaded it as in a new one: what the
// header held before a load does not shape the loaded height.
TEST(LazyTreeHeaderStream, ALoadedStreamSavesTheSameBytesInItsOwnHeaderAsInANewOne) {
  struct Case {
    size_t fromEnd;  // the field's place among the eleven numbers that end the stream
    int32_t value;
  };
  const Case cases[] = {{5, 256}, {7, 5}};  // the least height; the largest share in percent
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromEnd);
    HeaderTree a;
    a.header.Columns().Add();
    std::string bytes;
    a.header.SaveToStream(bytes);
    const size_t at = bytes.size() - 11 * 4 + c.fromEnd * 4;
    TLTStreamWriter(bytes).Int32(c.value);
    bytes.replace(at, 4, bytes.substr(bytes.size() - 4));
    bytes.resize(bytes.size() - 4);
    std::string error;
    ASSERT_TRUE(a.header.LoadFromStream(bytes, error)) << error;
    std::string saved;
    a.header.SaveToStream(saved);
    ASSERT_EQ(IntAt(saved, at), c.value);
    HeaderTree b;
    for (TLTHeader* header : {&a.header, &b.header}) {
      ASSERT_TRUE(header->LoadFromStream(saved, error)) << error;
      std::string again;
      header->SaveToStream(again);
      EXPECT_EQ(again, saved) << (header == &a.header ? "the same header" : "a new header");
    }
  }
}

// An auto-sized column in a tree too narrow for its neighbours shrinks below
// the least width of a new column, as its own least width allows: loaded,
// it keeps that width, so the stream saves the same bytes again.
TEST(LazyTreeHeaderStream, AnAutoSizedColumnNarrowerThanANewOneLoadsAsSaved) {
  HeaderTree a;
  TLazyTreeColumns& cols = a.header.Columns();
  cols.Add()->SetMinWidth(0);
  cols.Add()->SetWidth(600);
  a.header.SetOptions(a.header.Options() + TLTHeaderOptions{hoAutoResize});
  ASSERT_EQ(cols[0]->Width(), 0);
  std::string saved;
  a.header.SaveToStream(saved);
  HeaderTree b;
  std::string error;
  for (TLTHeader* header : {&a.header, &b.header}) {
    ASSERT_TRUE(header->LoadFromStream(saved, error)) << error;
    EXPECT_EQ(header->Columns()[0]->Width(), 0);
    std::string again;
    header->SaveToStream(again);
    EXPECT_EQ(again, saved) << (header == &a.header ? "the same header" : "a new header");
  }
}

// Numbers no setter lets through, in the stream of a shown header: every one
// is loaded within the bounds its setter keeps (nothing overflows where the
// band and the columns are laid out), and the loaded header saves the same
// bytes again after a load of its own save, into itself as into a new header.
TEST(LazyTreeHeaderStream, HostileNumbersLoadWithinTheSettersBounds) {
  // The shown header's stream, its columns without texts: each column record is
  // two empty texts and thirteen numbers.
  auto stream = [](HeaderWindow& w) {
    for (int i = 0; i < w.columns->Count(); ++i) w.columns->Items(i)->SetText("");
    std::string bytes;
    w.header->SaveToStream(bytes);
    return bytes;
  };
  HeaderWindow probe;
  const std::string base = stream(probe);
  const size_t record = 4 + 4 + 13 * 4;
  auto column = [&](int i, size_t field) { return 12 + record * size_t(i) + 8 + 4 * field; };
  const size_t fromEnd = base.size() - 11 * 4;  // the eleven numbers that end the stream
  const size_t autoSize = fromEnd - 2 * 4 - (4 + probe.header->Font().Name().size()) - 7 * 4;
  const size_t height = autoSize + 2 * 4, defaultWidth = autoSize - 4;
  const size_t maxHeight = fromEnd + 4 * 4, minHeight = maxHeight + 4, defaultHeight = minHeight + 4;
  const size_t maxHeightPct = defaultHeight + 4, minHeightPct = maxHeightPct + 8;
  const size_t width = 0, minWidth = 1, maxWidth = 2, margin = 6, spacing = 7;
  ASSERT_EQ(IntAt(base, height), probe.header->Height());
  ASSERT_EQ(IntAt(base, defaultWidth), probe.columns->DefaultWidth());
  ASSERT_EQ(IntAt(base, column(1, width)), 100);

  struct Case {
    const char* name;
    std::vector<std::pair<size_t, int32_t>> fields;
    int height;  // the header's height once loaded
  };
  const Case cases[] = {
      {"a huge height", {{height, INT_MAX}, {maxHeight, 5000}}, 5000},
      {"a huge height within a huge limit", {{height, INT_MAX}, {maxHeight, INT_MAX}}, kMaxHeaderHeight},
      {"a negative height", {{height, INT_MIN}, {minHeight, -5}}, 0},
      {"a minimum height above the maximum",
       {{minHeight, 400}, {maxHeight, 300}, {defaultHeight, INT_MIN}},
       400},
      {"a minimum height beyond any header", {{minHeight, INT_MAX}, {maxHeight, INT_MAX}}, kMaxHeaderHeight},
      {"a height share below its minimum", {{maxHeightPct, 20}, {minHeightPct, 255}}, 20},
      {"huge and negative widths",
       {{column(0, width), INT_MAX}, {column(1, width), INT_MIN}, {column(2, width), -1}},
       20},
      {"huge width limits", {{column(0, minWidth), INT_MAX}, {column(0, maxWidth), INT_MAX}}, 20},
      {"negative width limits", {{column(1, minWidth), INT_MIN}, {column(1, maxWidth), -7}}, 20},
      {"a minimum width above the maximum", {{column(2, minWidth), 500}, {column(2, maxWidth), 20}}, 20},
      {"a huge default width", {{defaultWidth, INT_MAX}}, 20},
      {"huge gaps", {{column(0, margin), INT_MAX}, {column(0, spacing), INT_MIN}}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = base;
    for (const auto& [at, value] : c.fields) {
      std::string number;
      TLTStreamWriter(number).Int32(value);
      bytes.replace(at, 4, number);
    }
    HeaderWindow w;
    TLTHeader& h = *w.header;
    std::string error;
    ASSERT_TRUE(h.LoadFromStream(bytes, error)) << error;
    EXPECT_GE(h.MinHeight(), 0);
    EXPECT_LE(h.MinHeight(), h.MaxHeight());
    EXPECT_GE(h.DefaultHeight(), h.MinHeight());
    EXPECT_LE(h.DefaultHeight(), h.MaxHeight());
    EXPECT_EQ(h.Height(), c.height);
    EXPECT_EQ(w.tree->HeaderRect().Height(), h.Height());
    EXPECT_LE(h.FixedAreaConstraints().MinHeightPercent(), h.FixedAreaConstraints().MaxHeightPercent());
    EXPECT_LE(h.FixedAreaConstraints().MaxHeightPercent(), 100);
    EXPECT_GE(w.columns->DefaultWidth(), 0);
    EXPECT_LE(w.columns->DefaultWidth(), 10000);
    for (int i = 0; i < w.columns->Count(); ++i) {
      const TLazyTreeColumn& col = *w.columns->Items(i);
      EXPECT_GE(col.MinWidth(), 0) << i;
      EXPECT_LE(col.MinWidth(), col.MaxWidth()) << i;
      EXPECT_GE(col.Width(), col.MinWidth()) << i;
      EXPECT_LE(col.Width(), col.MaxWidth()) << i;
      EXPECT_LE(col.Width(), 10000) << i;
      EXPECT_LE(std::abs(col.Spacing()), 1000) << i;
      EXPECT_LE(col.Margin(), 1000) << i;
    }
    // The columns end where their widths add up to.
    TLazyTreeColumn* last = w.columns->Items(w.columns->ColumnFromPosition(2));
    EXPECT_EQ(last->Left() + last->Width(),
              w.columns->Items(0)->Width() + w.columns->Items(1)->Width() + w.columns->Items(2)->Width());

    std::string saved;
    h.SaveToStream(saved);
    HeaderWindow other;
    for (TLTHeader* header : {&h, other.header}) {
      ASSERT_TRUE(header->LoadFromStream(saved, error)) << error;
      std::string again;
      header->SaveToStream(again);
      EXPECT_EQ(again, saved) << (header == &h ? "the same header" : "a new header");
    }
  }
}
