#include <gtest/gtest.h>

#include "controls/grid/exchange/grid_clipboard.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/grid_undo_redo.h"
#include "controls/grid/model/number_text.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input_sim.h"

namespace {

// cols x rows normal cells (one fixed row and column), editable, cell (c, r) = texts[r-1][c-1].
std::unique_ptr<TExStringGrid> Grid(int cols, int rows, const std::vector<std::vector<std::string>>& texts = {}) {
  auto g = std::make_unique<TExStringGrid>();
  g->SetColCount(cols + 1);
  g->SetRowCount(rows + 1);
  g->SetOptions(g->Options() + goEditing);
  for (size_t r = 0; r < texts.size(); ++r)
    for (size_t c = 0; c < texts[r].size(); ++c) g->SetCells(int(c) + 1, int(r) + 1, texts[r][c]);
  return g;
}

std::string Column(TExStringGrid& g, int c) {
  std::string out;
  for (int r = 1; r < g.RowCount(); ++r) out += (r > 1 ? "|" : "") + g.Cells(c, r);
  return out;
}

}  // namespace

TEST(GridClipboardCopy, SelectionTextByTheCellRules) {
  struct Case {
    std::vector<std::vector<std::string>> cells;
    TGridRect sel;
    bool htmlTags, excel;
    std::string text;
  } cases[] = {
      {{{"a", "b"}, {"c", "d"}}, {1, 1, 2, 2}, false, false, "a\tb\r\nc\td\r\n"},
      // every row ends with a line end, as spreadsheets copy: one row, one cell, an empty one
      {{{"a", "b"}}, {1, 1, 2, 1}, false, false, "a\tb\r\n"},
      {{{"a", ""}}, {1, 1, 2, 1}, false, false, "a\t\r\n"},
      {{{""}}, {1, 1, 1, 1}, false, false, "\r\n"},
      // a line break, TAB or quote puts the text in quotes, its quotes doubled
      {{{"x\r\ny"}}, {1, 1, 1, 1}, false, false, "\"x\r\ny\"\r\n"},
      {{{"say \"hi\"", "a\tb"}}, {1, 1, 2, 1}, false, false, "\"say \"\"hi\"\"\"\t\"a\tb\"\r\n"},
      {{{"<b>x</b>"}}, {1, 1, 1, 1}, false, false, "x\r\n"},
      {{{"<b>x</b>"}}, {1, 1, 1, 1}, true, false, "<b>x</b>\r\n"},
      // packed wide text shows its characters; a text that only begins like it is plain
      {{{EncodeWideText(u"w\u20ac")}}, {1, 1, 1, 1}, false, false, "w€\r\n"},
      {{{"|\\abc", "|\\"}}, {1, 1, 2, 1}, false, false, "|\\abc\t|\\\r\n"},
      {{{"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 rich\\par two\\par}"}},
       {1, 1, 1, 1},
       false,
       false,
       "\"rich\r\ntwo\"\r\n"},
      // rich text is a text that begins as one, not any that holds its mark further on
      {{{"a {\\b} c", "x{\\rtf1 y}"}}, {1, 1, 2, 1}, false, false, "a {\\b} c\tx{\\rtf1 y}\r\n"},
      // a rich text of two lines in the spreadsheet form: vertical tab in quotes
      {{{"{\\rtf1 one\\par two\\par}"}}, {1, 1, 1, 1}, false, true, "\"one\vtwo\"\r\n"},
  };
  for (const Case& k : cases) {
    auto g = Grid(2, 2, k.cells);
    g->SetMultilinecells(true);
    g->ExcelClipboardFormat = k.excel;
    g->Navigation().SetCopyHTMLTagsToClipboard(k.htmlTags);
    g->SetSelection(k.sel);
    TGridClipboard cb(*g);
    cb.CopySelectionToClipboard();
    EXPECT_EQ(plat::ClipboardText(), k.text) << k.cells[0][0];
    EXPECT_EQ(cb.GetSelectionAsText(), k.text);
    EXPECT_EQ(cb.ClipTopLeft.X, k.sel.Left);
    EXPECT_EQ(cb.ClipLastOp, coCopy);
  }
}

TEST(GridClipboardCopy, DisjunctRowsOnlyTheSelectedOnes) {
  auto g = Grid(2, 4, {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
  g->MouseActions().SetDisjunctRowSelect(true);
  g->SetRowSelect(2, true);
  g->SetRowSelect(4, true);
  TGridClipboard(*g).CopySelectionToClipboard();
  EXPECT_EQ(plat::ClipboardText(), "b\t2\r\nd\t4\r\n");
}

TEST(GridClipboardCopy, FormatsBesideTheText) {
  auto g = Grid(2, 1, {{"{\\rtf1 r}", "b"}});
  g->SetSelection({1, 1, 2, 1});
  TGridClipboard cb(*g);
  cb.CopySelectionToClipboard();
  EXPECT_FALSE(plat::ClipboardHasFormat(plat::kMimeRTF));
  EXPECT_FALSE(plat::ClipboardHasFormat(plat::kMimeGridCells));
  // the rich text as text for other programs, as it stands in the grid's own format
  EXPECT_EQ(plat::ClipboardText(), "r\tb\r\n");
  EXPECT_EQ(plat::ClipboardFormat(plat::kMimeGridText), "{\\rtf1 r}\tb\r\n");
  g->Navigation().SetAllowRTFClipboard(true);
  g->Navigation().SetAllowFmtClipboard(true);
  cb.CopySelectionToClipboard();
  EXPECT_EQ(plat::ClipboardText(), "r\tb\r\n");
  EXPECT_EQ(plat::ClipboardFormat(plat::kMimeRTF), "{\\rtf1 r}");
  EXPECT_TRUE(plat::ClipboardHasFormat(plat::kMimeGridCells));

  // the HTML form: the header's offsets around the grid's HTML
  std::string error;
  ASSERT_TRUE(cb.CopyToClipBoardAsHTML(error)) << error;
  const std::string html = plat::ClipboardFormat(plat::kMimeHTML);
  EXPECT_EQ(plat::ClipboardText(), html);
  EXPECT_EQ(html.substr(0, 13), "Version:1.0\r\n");
  EXPECT_EQ(html.substr(274 - 33, 33), "</head><body><!--StartFragment-->");
  const std::string h100 = MakeClipboardHTML(std::string(100, 'x'));
  for (const char* part : {"StartHTML:00000097", "EndHTML:00000406", "StartFragment:00000274", "EndFragment:00000374"})
    EXPECT_NE(h100.find(part), std::string::npos) << part;
}

TEST(GridClipboardCut, EmptiesEditableCellsOnlyAndUndoesInOneStep) {
  auto g = Grid(2, 2, {{"a", "b"}, {"c", "d"}});
  g->OnCanEditCell = [](TObject*, int ARow, int ACol, bool& Can) { Can = !(ACol == 2 && ARow == 1); };
  TExGridUndoRedo undo;
  g->SetUndoRedo(&undo);
  g->SetSelection({1, 1, 2, 2});
  TGridRect changed{};
  g->OnCellsChanged = [&](TObject*, const TGridRect& R) { changed = R; };
  TGridClipboard cb(*g);
  cb.CutSelectionToClipboard();
  EXPECT_EQ(plat::ClipboardText(), "a\tb\r\nc\td\r\n");
  EXPECT_EQ(Column(*g, 1), "|");
  EXPECT_EQ(Column(*g, 2), "b|");
  EXPECT_EQ(cb.ClipLastOp, coCut);
  EXPECT_EQ(changed, (TGridRect{1, 1, 2, 2}));
  undo.Undo();
  EXPECT_EQ(Column(*g, 1), "a|c");
  EXPECT_EQ(Column(*g, 2), "b|d");

  g->Navigation().SetAllowClipboardAlways(true);
  g->SetSelection({1, 1, 2, 2});
  cb.CutSelectionToClipboard();
  EXPECT_EQ(Column(*g, 2), "|");

  // the save range, at the cells' own columns and rows
  auto s = Grid(2, 2, {{"a", "b"}, {"c", "d"}});
  s->SaveFixedCells = false;
  s->OnCanEditCell = [](TObject*, int ARow, int, bool& Can) { Can = ARow != 2; };
  TGridClipboard(*s).CutToClipboard();
  EXPECT_EQ(plat::ClipboardText(), "a\tb\r\nc\td\r\n");
  EXPECT_EQ(Column(*s, 1), "|c");
  EXPECT_EQ(Column(*s, 2), "|d");
}

TEST(GridClipboardPaste, CountsAndDimensionsOfPastedText) {
  struct Case {
    std::string text;
    int count, cols, rows, dimCols, dimRows;
  } cases[] = {
      // the count: every field, one more for a final line end; the block: widest line, lines
      {"x", 1, 1, 1, 1, 0},
      {"a\tb", 2, 2, 1, 2, 0},
      {"a\tb\r\nc\td\r\n", 5, 2, 2, 2, 1},
      {"1\r\n2\r\n3\r\n", 4, 1, 3, 1, 2},
      // an empty field after the last TAB is a cell; a line end alone one empty cell
      {"a\tb\t", 3, 3, 1, 3, 0},
      {"\r\n", 2, 1, 1, 1, 0},
      {"a\r\n\r\nb\r\n", 4, 1, 3, 1, 2},
      // an LF or a CR alone ends a line too, as other programs here end them
      {"a\nb\tc", 3, 2, 2, 2, 1},
      {"1\n2\n3\n", 4, 1, 3, 1, 2},
      {"a\rb", 2, 1, 2, 1, 1},
      // not inside a quoted field
      {"\"a\nb\"\tc\n", 3, 2, 1, 2, 0},
  };
  for (const Case& k : cases) {
    auto g = Grid(3, 4);
    TGridClipboard cb(*g);
    int cols = -1, rows = -1;
    EXPECT_EQ(cb.PasteTextAtCell(1, 1, k.text, cols, rows), k.count) << k.text;
    EXPECT_EQ(cols, k.cols) << k.text;
    EXPECT_EQ(rows, k.rows) << k.text;
    TGridClipboard::GetTextDimensions(k.text, cols, rows);
    EXPECT_EQ(cols, k.dimCols) << k.text;
    EXPECT_EQ(rows, k.dimRows) << k.text;
  }
  // no editing: nothing pasted
  auto g = Grid(2, 2);
  g->SetOptions(g->Options() - goEditing);
  int cols = 0, rows = 0;
  EXPECT_EQ(TGridClipboard(*g).PasteTextAtCell(1, 1, "a", cols, rows), 0);
  EXPECT_EQ(g->Cells(1, 1), "");
}

TEST(GridClipboardPaste, FieldsGrowsInsertsAndEvents) {
  int cols = 0, rows = 0;
  // x TAB y at the last column: y goes to a new column, or to the store past the last one
  for (bool grow : {true, false}) {
    auto g = Grid(2, 1);
    g->Navigation().SetAllowClipboardColGrow(grow);
    EXPECT_EQ(TGridClipboard(*g).PasteTextAtCell(2, 1, "x\ty", cols, rows), 2);
    EXPECT_EQ(g->ColCount(), grow ? 4 : 3);
    EXPECT_EQ(g->Cells(2, 1), "x");
    g->SetColCount(4);
    EXPECT_EQ(g->Cells(3, 1), "y") << grow;
  }
  // a quoted two-line field loses its quotes; its vertical tab is a line
  // break only where the grid writes its line breaks so (ExcelClipboardFormat)
  auto g = Grid(2, 3, {{"", ""}, {"keep", ""}, {"", ""}});
  TGridClipboard cb(*g);
  cb.PasteTextAtCell(1, 1, "\"one\vtwo\n\"\tz", cols, rows);
  EXPECT_EQ(g->Cells(1, 1), "one\vtwo\n");
  g->ExcelClipboardFormat = true;
  cb.PasteTextAtCell(1, 1, "\"one\vtwo\n\"\tz", cols, rows);
  EXPECT_EQ(g->Cells(1, 1), "one\r\ntwo\n");
  // three lines with paInsert: three rows inserted before they are written
  g->Navigation().SetClipboardPasteAction(paInsert);
  cb.PasteTextAtCell(1, 2, "p\r\nq\r\nr", cols, rows);
  EXPECT_EQ(g->RowCount(), 7);
  EXPECT_EQ(Column(*g, 1), "one\r\ntwo\n|p|q|r|keep|");
  // rows grow for more lines; the Before event changes or refuses a cell
  auto h = Grid(1, 1);
  h->Navigation().SetAllowClipboardRowGrow(true);
  TGridClipboard hc(*h);
  std::vector<std::string> after;
  hc.OnClipboardBeforePasteCell = [](TObject*, int, int ARow, std::string& v, bool& allow) {
    allow = ARow != 2;
    v += "!";
  };
  hc.OnClipboardAfterPasteCell = [&](TObject*, int, int, const std::string& v) { after.push_back(v); };
  hc.PasteTextAtCell(1, 1, "a\r\nb\r\nc", cols, rows);
  EXPECT_EQ(Column(*h, 1), "a!||c!");
  EXPECT_EQ(after, (std::vector<std::string>{"a!", "c!"}));
}

TEST(GridClipboardPaste, FieldsInQuotesAndLineEnds) {
  struct Case {
    std::string text, cells;  // cells: row 1 then row 2, "|" between cells
  } cases[] = {
      {"a\tb\nc\td\n", "a|b|c|d"},
      {"a\tb\r\nc\td", "a|b|c|d"},
      {"a\rc", "a||c|"},
      // a quoted field keeps TABs and line ends, its doubled quotes single
      {"\"x\r\ny\"\t\"t\tu\"\nz", "x\r\ny|t\tu|z|"},
      {"\"l1\nl2\"\t\"say \"\"hi\"\"\"", "l1\nl2|say \"hi\"||"},
      // a quote that closes nothing is text
      {"\"open\tno close\nz", "\"open|no close|z|"},
      {"\"a\"b\tc", "\"a\"b|c||"},
      {"a\"b\"\t\"\"", "a\"b\"|||"},
  };
  for (const Case& k : cases) {
    auto g = Grid(2, 2);
    int cols = 0, rows = 0;
    TGridClipboard(*g).PasteTextAtCell(1, 1, k.text, cols, rows);
    EXPECT_EQ(g->Cells(1, 1) + "|" + g->Cells(2, 1) + "|" + g->Cells(1, 2) + "|" + g->Cells(2, 2), k.cells)
        << k.text;
  }
}

// What the program copies it pastes back exactly, whatever the cells hold
// and whatever the block's shape: through the clipboard as the copy leaves
// it, and through its text alone (as a spreadsheet hands it back), where a
// packed wide or rich text comes as what it shows.
TEST(GridClipboardPaste, CopyAndPasteGiveBackEveryText) {
  const std::string rich = "{\\rtf1 r\\par}", wide = EncodeWideText(u"w\u20ac");
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> cells;
    bool excel;
    // the cells read back from the text alone, where they differ
    std::vector<std::vector<std::string>> fromText;
  } cases[] = {
      {"one empty cell", {{""}}, false, {}},
      {"one cell", {{"v"}}, false, {}},
      {"a rule with empty last cells", {{"Y", "10", "4", "", "", ""}}, false, {}},
      {"a column with empty cells", {{"a"}, {""}, {"b"}, {""}}, false, {}},
      {"a row of empty cells", {{"", "", ""}}, false, {}},
      {"quotes", {{"say \"hi\"", "\"", "\"\"", "a\"b"}}, false, {}},
      {"tab, CR, LF, CR LF, blanks",
       {{"a\tb", "cr\ronly", "lf\nonly\n", "x\r\ny"}, {" blanks ", "\"\"\r\n\"\t", "\r\n", ""}},
       false,
       {}},
      {"a template",
       {{"{\"t\":$VALUE$,\r\n\"u\":\"\xC2\xB0"
         "C\"}"}},
       false,
       {}},
      {"vertical tabs", {{"one\vtwo", "\"q\"\v", "\v"}}, false, {}},
      {"line breaks as vertical tabs", {{"x\r\ny", "cr\ronly", "a\tb\r\n"}, {"", "\"", "z"}}, true, {}},
      {"the wide-text mark",
       {{"|\\abc", "|\\", "|\\ab", wide}},
       false,
       {{"|\\abc", "|\\", "\xE6\x85\xA2", "w€"}}},
      {"rich and HTML text", {{rich, "<b>x</b>", "a {\\b} c"}}, false, {{"r", "<b>x</b>", "a {\\b} c"}}},
  };
  for (const Case& k : cases) {
    const int cols = int(k.cells[0].size()), rows = int(k.cells.size());
    auto src = Grid(cols, rows, k.cells);
    src->SetMultilinecells(true);
    src->ExcelClipboardFormat = k.excel;
    src->SetSelection({1, 1, cols, rows});
    TGridClipboard(*src).CopySelectionToClipboard();
    const std::string text = plat::ClipboardText();
    for (bool textAlone : {false, true}) {
      if (textAlone) plat::SetClipboardText(text);
      // pasted over other cells: every cell of the block, and only those, takes the copy
      std::vector<std::vector<std::string>> old(size_t(rows + 1),
                                                std::vector<std::string>(size_t(cols + 1), "old"));
      auto dst = Grid(cols + 1, rows + 1, old);
      dst->SetMultilinecells(true);
      dst->ExcelClipboardFormat = k.excel;
      dst->SetSelection({1, 1, 1, 1});
      TGridClipboard(*dst).PasteSelectionFromClipboard();
      const auto& want = textAlone && !k.fromText.empty() ? k.fromText : k.cells;
      for (int r = 1; r <= rows + 1; ++r)
        for (int c = 1; c <= cols + 1; ++c)
          EXPECT_EQ(dst->Cells(c, r), c > cols || r > rows ? "old" : want[size_t(r - 1)][size_t(c - 1)])
              << k.what << (textAlone ? ", text alone" : "") << " at " << c << "," << r;
    }
  }
}

// All or nothing: a text that does not fit, a value that a check box does
// not take, or one past its column's limit, writes no cell and says why.
TEST(GridClipboardPaste, AllOrNothingRefusesWhatDoesNotFit) {
  struct Case {
    const char* what;
    std::string text;
    int col, row;
    TPasteMisfit kind;
    int count, room;
    std::string value;
    int cell;  // column * 10 + row of the cell named, 0 for none
  } cases[] = {
      {"three fields from column 2", "a\tb\tc", 2, 1, pmTooWide, 3, 2, "", 0},
      {"three lines from row 2", "a\nb\nc\n", 1, 2, pmTooLong, 3, 2, "", 0},
      {"a check box takes Y or N", "Y\nyes", 3, 1, pmNoCheckText, 0, 0, "yes", 32},
      // Characters count, not bytes: the first line fits.
      {"past the limit of 4", "\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f\nabcde\nabcdef", 1, 1, pmOverLimit, 5, 4, "",
       12},
  };
  for (const Case& k : cases) {
    auto g = Grid(3, 3, {{"k", "k", "N"}, {"k", "k", "N"}, {"k", "k", "N"}});
    g->MaxEditLength = 4;
    for (int r = 1; r <= 3; ++r) g->AddCheckBox(3, r, false, true);
    g->Navigation().SetAllowClipboardColGrow(false);
    g->Navigation().SetAllowClipboardRowGrow(false);
    TGridClipboard cb(*g);
    cb.AllOrNothing = true;
    std::vector<TPasteMisfitInfo> told;
    cb.OnClipboardMisfit = [&](TObject*, const TPasteMisfitInfo& m) { told.push_back(m); };
    int cols = 0, rows = 0;
    EXPECT_EQ(cb.PasteTextAtCell(k.col, k.row, k.text, cols, rows), 0) << k.what;
    EXPECT_EQ(Column(*g, 1) + "/" + Column(*g, 2) + "/" + Column(*g, 3), "k|k|k/k|k|k/N|N|N") << k.what;
    ASSERT_EQ(told.size(), 1u) << k.what;
    EXPECT_EQ(told[0].Kind, k.kind) << k.what;
    EXPECT_EQ(told[0].Count, k.count) << k.what;
    EXPECT_EQ(told[0].Room, k.room) << k.what;
    EXPECT_EQ(told[0].Value, k.value) << k.what;
    if (k.cell) {
      EXPECT_EQ(told[0].Col * 10 + told[0].Row, k.cell) << k.what;
    }
    // What fits is pasted whole: the last row and column exactly, a check box its texts.
    EXPECT_GT(cb.PasteTextAtCell(2, 2, "p\tY\nq\t\n", cols, rows), 0);
    EXPECT_EQ(Column(*g, 2) + "/" + Column(*g, 3), "k|p|q/N|Y|N") << k.what;
    EXPECT_EQ(told.size(), 1u) << k.what;
  }
  // Without the option a value that is neither text leaves the box as it
  // was, one past the limit its cell; the others are pasted.
  auto g = Grid(2, 1, {{"Y", "k"}});
  g->AddCheckBox(1, 1, true, true);
  g->MaxEditLength = 4;
  int cols = 0, rows = 0;
  TGridClipboard(*g).PasteTextAtCell(1, 1, "yes\tabcde", cols, rows);
  EXPECT_EQ(g->Cells(1, 1) + g->Cells(2, 1), "Yk");
  TGridClipboard(*g).PasteTextAtCell(1, 1, "N\tabcd", cols, rows);
  EXPECT_EQ(g->Cells(1, 1) + g->Cells(2, 1), "Nabcd");
}

TEST(GridClipboardPaste, PreferenceCellsThenRichTextThenText) {
  auto src = Grid(2, 1, {{"cell", "{\\rtf1 r}"}});
  src->Navigation().SetAllowFmtClipboard(true);
  src->Navigation().SetAllowRTFClipboard(true);
  src->SetSelection({1, 1, 2, 1});
  TGridClipboard(*src).CopySelectionToClipboard();
  struct Case {
    bool fmt, rtf;
    std::string c1, c2;
  } cases[] = {
      {true, true, "cell", "{\\rtf1 r}"},
      {false, true, "{\\rtf1 r}", ""},  // rich text goes to the one cell, text not looked at
      {false, false, "cell", "r"},
  };
  // the copy above put the rich text of the top-left cell only when it holds one
  plat::SetClipboardFormats(plat::ClipboardText(), {{plat::kMimeRTF, "{\\rtf1 r}"},
                                                    {plat::kMimeGridCells, plat::ClipboardFormat(plat::kMimeGridCells)}});
  for (const Case& k : cases) {
    auto g = Grid(2, 1);
    g->Navigation().SetAllowFmtClipboard(k.fmt);
    g->Navigation().SetAllowRTFClipboard(k.rtf);
    g->SetSelection({1, 1, 1, 1});
    TGridClipboard(*g).PasteSelectionFromClipboard();
    EXPECT_EQ(g->Cells(1, 1), k.c1) << k.fmt << k.rtf;
    EXPECT_EQ(g->Cells(2, 1), k.c2) << k.fmt << k.rtf;
  }
}

TEST(GridClipboardPaste, SmartFillOfASelection) {
  const std::string jan = FormatShortDate(EncodeDate(2025, 1, 31)), mar = FormatShortDate(EncodeDate(2025, 3, 31));
  const std::string may = FormatShortDate(EncodeDate(2025, 5, 31)), jul = FormatShortDate(EncodeDate(2025, 7, 31));
  auto day = [](int d) { return FormatShortDate(EncodeDate(2025, 6, d)); };
  const std::string dec(1, GridDecimalSeparator());
  struct Case {
    const char* what;
    std::string clip;
    int rows;  // a single-column selection from row 1
    std::string before, after;
  } cases[] = {
      {"integers", "1\r\n2\r\n", 6, "|||||", "1|2|3|4|5|6"},
      {"numbers", "1" + dec + "5\r\n2" + dec + "0\r\n", 4, "|||",
       "1" + dec + "50|2" + dec + "00|2" + dec + "50|3" + dec + "00"},
      {"days back", day(10) + "\r\n" + day(9) + "\r\n", 4, "|||",
       day(10) + "|" + day(9) + "|" + day(8) + "|" + day(7)},
      {"months stop at a missing day", jan + "\r\n" + mar + "\r\n", 6, "||||o|p",
       jan + "|" + mar + "|" + may + "|" + jul + "|o|p"},
      {"texts repeated", "a\r\nb\r\n", 5, "||||", "a|b|a|b|a"},
      {"texts repeated, no final line end", "a\r\nb", 5, "||||", "a|b|a|b|a"},
      {"single value", "v", 3, "||", "v|v|v"},
      {"single value, as a spreadsheet copies it", "v\r\n", 3, "||", "v|v|v"},
      {"exact block stops", "a\r\nb\r\n", 2, "|", "a|b"},
      // a selection the pasted block covers keeps what was pasted
      {"covered selection", "1" + dec + "5\t2" + dec + "5\r\n", 1, "", "1" + dec + "5"},
  };
  for (const Case& k : cases) {
    auto g = Grid(1, k.rows);
    for (int r = 1, p = 0; r <= k.rows; ++r) {
      const size_t bar = k.before.find('|', size_t(p));
      g->SetCells(1, r, k.before.substr(size_t(p), bar == std::string::npos ? std::string::npos : bar - size_t(p)));
      p = int(bar) + 1;
    }
    g->Navigation().SetAllowSmartClipboard(true);
    g->SetSelection({1, 1, 1, k.rows});
    plat::SetClipboardText(k.clip);
    TGridClipboard(*g).PasteSelectionFromClipboard();
    EXPECT_EQ(Column(*g, 1), k.after) << k.what;
  }
}

TEST(GridClipboardPaste, SingleValueAndRowRepeatedOverAnArea) {
  auto g = Grid(3, 3);
  g->Navigation().SetAllowSmartClipboard(true);
  TGridClipboard cb(*g);
  int before = 0;
  cb.OnClipboardBeforePasteCell = [&](TObject*, int, int, std::string&, bool&) { ++before; };
  g->SetSelection({1, 1, 3, 2});
  plat::SetClipboardText("v");
  cb.PasteSelectionFromClipboard();
  EXPECT_EQ(Column(*g, 1) + "/" + Column(*g, 3), "v|v|/v|v|");
  EXPECT_GE(before, 5);  // every cell but the first through the event
  // a copied row pasted again at every further row
  auto h = Grid(2, 3);
  h->Navigation().SetAllowSmartClipboard(true);
  h->SetSelection({1, 1, 2, 3});
  plat::SetClipboardText("x\ty");
  TGridClipboard(*h).PasteSelectionFromClipboard();
  EXPECT_EQ(Column(*h, 1) + "/" + Column(*h, 2), "x|x|x/y|y|y");
  EXPECT_EQ(h->Selection(), (TGridRect{1, 1, 2, 3}));
}

TEST(GridClipboardPaste, SelectionAsTextWritesRawAndGrows) {
  auto g = Grid(1, 1);
  g->SetSelection({1, 1, 1, 1});
  TGridClipboard(*g).SetSelectionAsText("a\tb\r\nc\td");
  EXPECT_EQ(g->ColCount(), 3);
  EXPECT_EQ(g->RowCount(), 3);
  EXPECT_EQ(Column(*g, 1) + "/" + Column(*g, 2), "a|c/b|d");
}

TEST(GridClipboardKeys, ShortCutsCopyCutAndPasteWhenAllowed) {
  auto g = Grid(2, 2, {{"a", "b"}, {"c", "d"}});
  g->SetBounds(0, 0, 300, 120);
  g->SetVisible(true);
  WaitExposed(g.get());
  SimActivate(g.get());
  g->SetFocus();
  ProcessEvents();
  TGridClipboard cb(*g);
  cb.HandleShortCuts(true);
  bool allowCut = false;
  cb.OnClipboardCut = [&](TObject*, bool& allow) { allow = allowCut; };
  plat::SetClipboardText("before");
  g->SetSelection({1, 1, 2, 1});
  SimKey(g.get(), 'C', ssCtrl);
  EXPECT_EQ(plat::ClipboardText(), "before");  // the shortcuts are off by default
  g->Navigation().SetAllowClipboardShortCuts(true);
  SimKey(g.get(), VK_INSERT, ssCtrl);
  EXPECT_EQ(plat::ClipboardText(), "a\tb\r\n");
  SimKey(g.get(), 'X', ssCtrl);  // refused by the event
  EXPECT_EQ(g->Cells(1, 1), "a");
  allowCut = true;
  SimKey(g.get(), VK_DELETE, ssShift);
  EXPECT_EQ(g->Cells(1, 1) + g->Cells(2, 1), "");
  g->SetSelection({1, 2, 1, 2});
  SimKey(g.get(), 'V', ssCtrl);
  EXPECT_EQ(g->Cells(1, 2) + "|" + g->Cells(2, 2), "a|b");
}
