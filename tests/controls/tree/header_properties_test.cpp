// The columns as a form description keeps them: the tree's "Columns" with
// each column's properties, "WideText" and "WideHint". A round trip keeps
// everything, also while the tree is loading, and a damaged value is refused
// without touching the columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/tree/lazy_string_tree.h"
#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"

namespace {

// Bundles a tree with references to its header and column collection; the references are bound in
// declaration order after the tree is built, so the tree must stay the first member.
struct HeaderTree {
  TBaseLazyTree tree{nullptr};
  TLTHeader& header = tree.Header();
  TLazyTreeColumns& cols = header.Columns();
  HeaderTree() { tree.SetBounds(0, 0, 400, 200); }
};

// Writes every stored property of Tree against Ancestor and returns only the "Columns" value, or
// "(none)" when the writer left it out, as it does when Ancestor's columns equal Tree's.
std::string StoredColumns(const TBaseLazyTree& Tree, const TBaseLazyTree* Ancestor = nullptr) {
  TStoredProperties props;
  Tree.WriteStoredProperties(props, Ancestor);
  for (const auto& [name, value] : props)
    if (name == "Columns") return value;
  return "(none)";
}

}  // namespace

TEST(LazyTreeStoredColumns, RoundTripKeepsEveryColumnAndTheOrder) {
  HeaderTree a;
  for (int w : {60, 80, 100}) a.cols.Add()->SetWidth(w);
  a.cols[0]->SetText("it's \"Zähler\"\r\nline two");
  a.cols[0]->SetHint("the meter");
  a.cols[0]->SetCheckBox(true);
  a.cols[0]->SetCheckState(csCheckedNormal);
  a.cols[1]->SetText("温度");
  a.cols[1]->SetCaptionAlignment(taRightJustify);
  a.cols[1]->SetAlignment(taCenter);
  // Limits below the defaults and above them: neither may clamp the other.
  a.cols[1]->SetMinWidth(2);
  // Column 1 was set to width 80, so a maximum of 5 clamps its width to 5, which the read-back
  // expects.
  a.cols[1]->SetMaxWidth(5);
  // Column 2 raises its maximum before its minimum, and both are expected to read back unchanged
  // after the round trip.
  a.cols[2]->SetMaxWidth(30000);
  a.cols[2]->SetMinWidth(20000);
  a.cols[2]->SetColor(clYellow);
  a.cols[2]->SetTag(-42);
  a.cols[2]->SetBiDiMode(bdRightToLeft);
  a.cols[2]->SetLayout(TLTHeaderColumnLayout::blGlyphTop);
  a.cols[2]->SetDefaultSortDirection(sdDescending);
  // Moving column 2 to position 0 gives the display order 2 0 1, checked after reading through
  // PositionToIndex and column 0's Left.
  a.cols[2]->SetPosition(0);
  a.cols[2]->SetOptions(a.cols[2]->Options() + TLTColumnOptions{coFixed, coWrapCaption} -
                        TLTColumnOptions{coDraggable});
  // One stored string feeds both read modes and is compared with each copy's own output, so
  // writing the same columns must give the same text.
  const std::string stored = StoredColumns(a.tree);

  // Read outside loading, and as a form is read: raw until Loaded.
  for (bool loading : {false, true}) {
    SCOPED_TRACE(loading ? "while loading" : "outside loading");
    HeaderTree b;
    // The copy starts with a column of its own, so a count of 3 afterwards shows that reading
    // replaces the columns instead of appending.
    b.cols.Add()->SetText("old");
    std::string error;
    if (loading) b.tree.BeginLoading();
    ASSERT_TRUE(b.tree.ReadStoredProperty("Columns", stored, error)) << error;
    if (loading) b.tree.Loaded();
    EXPECT_TRUE(b.cols.Equals(a.cols));
    ASSERT_EQ(b.cols.Count(), 3);
    EXPECT_EQ(b.cols[0]->Text(), "it's \"Zähler\"\r\nline two");
    EXPECT_EQ(b.cols[0]->Hint(), "the meter");
    EXPECT_EQ(b.cols[0]->CheckState(), csCheckedNormal);
    EXPECT_EQ(b.cols[1]->CaptionAlignment(), taRightJustify);
    EXPECT_EQ(b.cols[1]->MinWidth(), 2);
    EXPECT_EQ(b.cols[1]->MaxWidth(), 5);
    EXPECT_EQ(b.cols[1]->Width(), 5);
    EXPECT_EQ(b.cols[2]->MinWidth(), 20000);
    EXPECT_EQ(b.cols[2]->MaxWidth(), 30000);
    EXPECT_EQ(b.cols[2]->Tag(), -42);
    EXPECT_EQ(b.cols[2]->BiDiMode(), bdRightToLeft);
    EXPECT_EQ(b.cols[2]->DefaultSortDirection(), sdDescending);
    EXPECT_EQ(b.cols.PositionToIndex(), (std::vector<TColumnIndex>{2, 0, 1}));
    // Column 0 is second in display order, so it begins where column 2, the first, ends: at column
    // 2's width.
    EXPECT_EQ(b.cols[0]->Left(), b.cols[2]->Width());
    EXPECT_EQ(StoredColumns(b.tree), stored);
  }
}

TEST(LazyTreeStoredColumns, ADefaultColumnKeepsOnlyItsPositionAndTextsAreQuoted) {
  HeaderTree t;
  t.cols.Add();
  // A column with all defaults still writes its Position, inside an item block between "<" and
  // "end>".
  EXPECT_EQ(StoredColumns(t.tree), "<\n  item\n    Position = 0\n  end>");
  TStoredProperties props;
  t.cols[0]->SetText("a 'b'\r\n");
  t.cols[0]->SetHint("h");
  t.cols[0]->WriteStoredProperties(props);
  EXPECT_EQ(props, (TStoredProperties{{"Position", "0"}, {"WideText", "a 'b'\r\n"}, {"WideHint", "h"}}));
  EXPECT_EQ(StoredColumns(t.tree),
            "<\n  item\n    Position = 0\n    WideText = 'a ''b'''#13#10\n    WideHint = h\n  end>");

  // Colour, reading direction and caption alignment only where they are the column's own.
  t.cols[0]->SetColor(clRed);
  t.cols[0]->SetCaptionAlignment(taCenter);
  props.clear();
  t.cols[0]->WriteStoredProperties(props);
  // Setting the colour clears coParentColor and setting the caption alignment includes
  // coUseCaptionAlignment, so both values are written as the column's own.
  EXPECT_EQ(props[0], (std::pair<std::string, std::string>{"CaptionAlignment", "taCenter"}));
  EXPECT_EQ(props[1], (std::pair<std::string, std::string>{"Color", "255"}));
  EXPECT_EQ(props[2].first, "Options");
  EXPECT_EQ(props[2].second.find("coParentColor"), std::string::npos);
  EXPECT_NE(props[2].second.find("coUseCaptionAlignment"), std::string::npos);

  // Single column properties through their setters; unknown or unreadable ones are passed over.
  TLazyTreeColumn* c = t.cols[0];
  c->ReadStoredProperty("WideText", "x");
  c->ReadStoredProperty("Width", "77");
  // An unreadable number is skipped and leaves the 77 from the line before.
  c->ReadStoredProperty("Width", "wide");
  // An unknown layout name leaves the default blGlyphLeft.
  c->ReadStoredProperty("Layout", "blSideways");
  c->ReadStoredProperty("Foreign", "1");
  EXPECT_EQ(c->Text(), "x");
  EXPECT_EQ(c->Width(), 77);
  EXPECT_EQ(c->Layout(), TLTHeaderColumnLayout::blGlyphLeft);
}

TEST(LazyTreeStoredColumns, LeftOutWhenTheAncestorsColumnsAreTheSame) {
  HeaderTree t, ancestor;
  // With no ancestor even an empty collection is written, as "<>".
  EXPECT_EQ(StoredColumns(t.tree), "<>");
  EXPECT_EQ(StoredColumns(t.tree, &ancestor.tree), "(none)");
  t.cols.Add()->SetText("A");
  ancestor.cols.Add()->SetText("A");
  EXPECT_EQ(StoredColumns(t.tree, &ancestor.tree), "(none)");
  // Only the ancestor changes here, so any difference between the two collections puts "Columns"
  // back into the output.
  ancestor.cols[0]->SetWidth(90);
  EXPECT_NE(StoredColumns(t.tree, &ancestor.tree), "(none)");

  // The string tree adds its own beside them.
  TLazyStringTree s(nullptr), plain(nullptr);
  s.SetDefaultText("Item");
  TStoredProperties props;
  // Against a plain string tree only the default text differs; the empty columns are equal and
  // left out.
  s.WriteStoredProperties(props, &plain);
  EXPECT_EQ(props, (TStoredProperties{{"WideDefaultText", "Item"}}));
  std::string error;
  // The whole value may stand on one line; items are split by words, not by line breaks.
  EXPECT_TRUE(plain.ReadStoredProperty("Columns", "<item WideText = 'N' end>", error)) << error;
  EXPECT_EQ(plain.Header().Columns()[0]->Text(), "N");
}

TEST(LazyTreeStoredColumns, ADamagedValueIsRefusedAndChangesNothing) {
  const char* damaged[] = {
      "",
      "<",
      "item end",
      "<item Width = 5",
      "<item Width = 5 end",
      "<item WideText = 'open end>",
      "<item Width end>",
      "<item = 5 end>",
      "<thing end>",
      "<item WideText = #99999999 end>",
      "<item end> more",
      "<item Options = [coVisible end>",
      // Positions that are no proper order.
      "<item Position = 1 end>",
      "<item Position = 0 end item Position = 0 end>",
      "<item Position = 5 end item end>",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    HeaderTree t;
    t.cols.Add()->SetText("kept");
    // The second column is moved to the front so that the stored text before each read also holds
    // a display order; each refused read must reproduce it exactly.
    t.cols.Add()->SetPosition(0);
    const std::string before = StoredColumns(t.tree);
    std::string error;
    EXPECT_FALSE(t.tree.ReadStoredProperty("Columns", text, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(StoredColumns(t.tree), before);
  }

  // Foreign properties and values that cannot be read keep the defaults.
  HeaderTree t;
  std::string error;
  // Reading here still succeeds: the unknown property is passed over, unreadable Width and
  // Alignment keep 50 and taLeftJustify, and Text is taken as the column text.
  ASSERT_TRUE(t.tree.ReadStoredProperty("Columns",
                                        "<item Foreign = 1 Width = abc Alignment = taNowhere Text = 'T' "
                                        "Position = 1 end item Position = 0 end>",
                                        error))
      << error;
  ASSERT_EQ(t.cols.Count(), 2);
  EXPECT_EQ(t.cols[0]->Text(), "T");
  EXPECT_EQ(t.cols[0]->Width(), 50);
  EXPECT_EQ(t.cols[0]->Alignment(), taLeftJustify);
  EXPECT_EQ(t.cols.PositionToIndex(), (std::vector<TColumnIndex>{1, 0}));
}

TEST(LazyTreeStoredColumns, TheOldOptionsSetIsRead) {
  HeaderTree t;
  std::string error;
  // The old tree Options set maps voMultiSelect to toMultiSelect in the selection options and
  // passes over names it does not know.
  EXPECT_TRUE(t.tree.ReadStoredProperty("Options", "[voMultiSelect, voUnknown]", error));
  EXPECT_TRUE(t.tree.TreeOptions().SelectionOptions().Contains(toMultiSelect));
  // An unknown top-level property is accepted, not refused.
  EXPECT_TRUE(t.tree.ReadStoredProperty("Nothing", "1", error));
}
