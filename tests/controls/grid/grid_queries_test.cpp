/*
 * Tests the grid's content queries and calculations, one grid per test or per case. The cases
 * cover cell graphic sizes and rectangles, selected text, scroll bars, clamped properties,
 * notifier and listener registration, the combo list, floating footer figures, column and row
 * statistics, highlighting and marking, the cell checker, fill routines, headers, column order and
 * merged columns. Expected values are either worked from the cell contents, as sums and
 * deviations, or from the grid's fixed graphic sizes, as 16 or 90 pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/grid/column_grid.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/graphic_size.h"
#include "controls/grid/model/grid_error.h"

// CellAngle carries the stretch mode and CellIndex the padding here: 110 x 60 less 10 leaves 100 x
// 50. With the aspect ratio kept, 200 x 100 halves to 100 x 50, while 100 x 100 is held to the
// height, 50 x 50. Shrink leaves a picture that already fits, such as 40 x 20, unchanged.
TEST(GridContentQueries, PictureSizeByStretchMode) {
  struct Case {
    int w, h;
    TStretchMode mode;
    TPoint expected;
  };
  // The area is 110 x 60 less a padding of 10: 100 x 50.
  const Case cases[] = {
      {200, 100, StretchWithAspectRatio, {100, 50}},
      {200, 100, ShrinkWithAspectRatio, {100, 50}},
      {200, 100, Shrink, {100, 50}},
      {200, 100, noStretch, {200, 100}},
      {40, 20, ShrinkWithAspectRatio, {40, 20}},
      {40, 20, StretchWithAspectRatio, {100, 50}},
      {40, 20, Stretch, {100, 50}},
      {40, 20, Shrink, {40, 20}},
      {100, 100, StretchWithAspectRatio, {50, 50}},
  };
  for (const Case& c : cases) {
    TBitmap bmp;
    bmp.SetSize(c.w, c.h);
    TCellGraphic g;
    g.CellType = ctPicture;
    g.Bitmap = &bmp;
    g.CellAngle = c.mode;
    g.CellIndex = 10;
    EXPECT_EQ(g.GetPictureSize(110, 60, true), c.expected) << c.w << "x" << c.h << " mode " << int(c.mode);
  }
  // A graphic that is not a picture has no picture size.
  TCellGraphic other;
  other.CellType = ctRating;
  EXPECT_EQ(other.GetPictureSize(110, 60, false), Point(0, 0));
}

TEST(GridContentQueries, GraphicSizeOnScreenAndOnPaper) {
  TExStringGrid g;
  g.AddRating(1, 1, 5, clYellow, clGray);
  // Five rating symbols measure 90 x 16 on screen, but a rating has no print size.
  EXPECT_EQ(g.GetCellGraphicSize(1, 1), Point(90, 16));  // also with its full alignment
  EXPECT_EQ(g.CalcCellGraphicPrintSize(1, 1, 100, 20, 1.0), Point(0, 0));

  TBitmap bmp;
  bmp.SetSize(16, 16);
  g.AddBitmap(2, 1, &bmp, false, haLeft, vaTop);
  // A left-aligned bitmap counts only while the cell is empty; once the cell holds text it adds
  // nothing.
  EXPECT_EQ(g.GetCellGraphicSize(2, 1), Point(16, 16));  // empty cell
  g.SetCells(2, 1, "text");
  EXPECT_EQ(g.GetCellGraphicSize(2, 1), Point(0, 0));
  g.AddBitmap(2, 1, &bmp, false, haBeforeText, vaTop);
  // Before the text, a bitmap adds its width but not its height, while its print size is the whole
  // bitmap.
  EXPECT_EQ(g.GetCellGraphicSize(2, 1), Point(16, 0));
  EXPECT_EQ(g.CalcCellGraphicPrintSize(2, 1, 100, 20, 1.0), Point(16, 16));

  g.SetCells(3, 1, "text");
  g.AddButton(3, 1, 60, 20, "Go", haLeft, vaUnderText);
  // Under the text, a button adds only its height; at the top beside text, only its width.
  EXPECT_EQ(g.GetCellGraphicSize(3, 1), Point(0, 20));
  g.AddButton(3, 1, 60, 20, "Go", haLeft, vaTop);
  EXPECT_EQ(g.GetCellGraphicSize(3, 1), Point(60, 0));

  g.AddCheckBox(4, 2, true, false);
  EXPECT_EQ(g.GetCellGraphicSize(4, 2), Point(g.ControlLook.CheckSize(), g.ControlLook.CheckSize()));

  TCanvas cv;
  cv.Font.Assign(g.Font);
  std::vector<std::string> items{"a", "b", "c"};
  g.AddRadio(1, 3, 0, 0, &items);
  // Radio items stack one line each, a line being at least 16 pixels or the font's text height.
  EXPECT_EQ(g.GetCellGraphicSize(1, 3).Y, 3 * std::max(16, cv.TextHeight("gh")));
}

TEST(GridContentQueries, ImageReferenceSortIndicatorAndExpandButton) {
  TExStringGrid g;
  TBitmap pic;
  g.AddPicture(1, 1, &pic, false, noStretch, 0, haLeft, vaTop);
  // A picture gives -1 as its reference, and a bitmap gives its own address.
  EXPECT_EQ(g.GetCellImageRef(1, 1), -1);
  g.AddBitmap(2, 1, &pic, false, haLeft, vaTop);
  EXPECT_EQ(g.GetCellImageRef(2, 1), reinterpret_cast<intptr_t>(&pic));

  g.SortSettings.Show = true;
  g.SortSettings.SortRow = 0;
  EXPECT_TRUE(g.IsSortIndicatorCell(1, 0));
  g.SetRowCount(2);  // only one row below the title
  // With a single row below the title row, no sort indicator shows.
  EXPECT_FALSE(g.IsSortIndicatorCell(1, 0));

  g.SetRowCount(5);
  g.SetVisible(true);
  g.AddExpand(2, 2, 60);
  const TRect cell = g.TBaseGrid::CellRect(2, 2);
  // The expand button is an 11 x 11 square inset 2 pixels from the cell's top-right corner; a cell
  // without one gives an empty rectangle.
  EXPECT_EQ(g.GetExpandButtonRect(2, 2), Rect(cell.Right - 13, cell.Top + 2, cell.Right - 2, cell.Top + 13));
  EXPECT_EQ(g.GetExpandButtonRect(3, 2), TRect{});

  // The graphic lies where painting recorded it, as large as its kind says.
  g.AddButton(3, 3, 30, 12, "Go", haLeft, vaTop);
  // The low 16 bits hold the x offset (5) and the high bits the y offset (3), so the 30 x 12
  // button lies at +5..+35 and +3..+15 in the cell.
  g.GetCellGraphic(3, 3)->CellValue = (3 << 16) | 5;
  const TRect b = g.TBaseGrid::CellRect(3, 3);
  EXPECT_EQ(g.GetCellGraphicRect(3, 3), Rect(b.Left + 5, b.Top + 3, b.Left + 35, b.Top + 15));
  g.GetCellGraphic(3, 3)->CellVAlign = vaFull;
  // With vaFull the graphic spans the cell's whole height and keeps its offset and width.
  EXPECT_EQ(g.GetCellGraphicRect(3, 3), Rect(b.Left + 5, b.Top, b.Left + 35, b.Bottom));
  EXPECT_EQ(g.GetCellGraphicRect(4, 3), TRect{});
}

TEST(GridContentQueries, LinksInTextBecomeAnchorsOnlyForTheFirstPrefixThatMatches) {
  TExStringGrid g;
  g.SetCells(1, 1, "see www.a.org or http://b.org");
  EXPECT_EQ(g.Cells(1, 1), "see www.a.org or http://b.org");
  g.SetURLShowInText(true);
  const std::string shown = g.Cells(1, 1);
  EXPECT_NE(shown.find("href=\"http://b.org\""), std::string::npos) << shown;
  EXPECT_EQ(shown.find("href=\"www.a.org\""), std::string::npos) << shown;
}

TEST(GridSelectionText, SelectedTextAndTheSelectionTest) {
  TExStringGrid g;
  g.SetCells(1, 1, "a");
  g.SetCells(2, 1, "b");
  g.SetCells(1, 2, "c");
  g.SetCells(2, 2, "d");
  g.SelectCells(1, 1, 2, 2);
  // Cells are joined by tabs and each row ends with CR LF.
  EXPECT_EQ(g.SelectedText(), "a\tb\r\nc\td\r\n");
  EXPECT_TRUE(g.IsSelected(2, 2));
  EXPECT_FALSE(g.IsSelected(3, 2));
  // A fixed cell is never selected, even inside the range.
  EXPECT_FALSE(g.IsSelected(0, 1));  // fixed

  g.SelectCells(1, 1, 2, 1);
  g.MouseActions().SetDisjunctRowSelect(true);
  g.SetCells(1, 5, "e");
  g.SetRowSelect(2, true);
  g.SetRowSelect(5, true);
  // Only the disjunct rows 2 and 5 count, and the empty cell in row 5 still gives its tab.
  EXPECT_EQ(g.SelectedText(), "c\td\r\ne\t\r\n");
  EXPECT_TRUE(g.IsSelected(1, 5));
  EXPECT_FALSE(g.IsSelected(1, 1));

  g.MouseActions().SetDisjunctRowSelect(false);
  g.ExcelClipboardFormat = true;
  g.SetMultilinecells(true);
  g.SetCells(1, 1, "x\r\ny");
  // In Excel format a multiline cell is quoted and its line break becomes a vertical tab.
  EXPECT_EQ(g.SelectedText(), "\"x\vy\"\tb\r\n");
  // Rich text gives the text it shows; a line break is quoted as the
  // clipboard's text is, so that a drop keeps the cell whole.
  g.ExcelClipboardFormat = false;
  g.SetCells(2, 1, "{\\rtf1\\ansi {\\b bold} plain}");
  EXPECT_EQ(g.SelectedText(), "\"x\r\ny\"\tbold plain\r\n");
}

// Five lines per row in a 200-pixel grid need a vertical bar, which autosizing brings.
TEST(GridSizing, AutoSizedRowsBringTheBarTheyNeed) {
  TExStringGrid g;
  g.SetBounds(0, 0, 200, 200);
  g.SetRowCount(5);
  g.SetMultilinecells(true);
  g.SetWordWrap(false);
  EXPECT_FALSE(g.ScrollBarShown(true));
  for (int r = 1; r < 5; ++r) g.SetCells(1, r, "1\r\n2\r\n3\r\n4\r\n5");
  g.AutoSizeRows(false);
  EXPECT_GT(g.RowHeights(1), 60);
  EXPECT_TRUE(g.ScrollBarShown(true));
  // A bar asked for always stays when the rows fit again.
  g.SetScrollBarAlways(saVert);
  for (int r = 1; r < 5; ++r) g.SetCells(1, r, "1");
  g.AutoSizeRows(false);
  EXPECT_TRUE(g.ScrollBarShown(true));
  // When asked for always, the bar stays shown but is disabled once the rows fit.
  EXPECT_FALSE(g.ScrollBarEnabled(true));
}

TEST(GridProperties, ClampedFactorVersionAndPrintWidths) {
  TExStringGrid g;
  g.SetSelectionColorMixerFactor(150);
  // The mixer factor is clamped into 0..100.
  EXPECT_EQ(g.SelectionColorMixerFactor(), 100);
  g.SetSelectionColorMixerFactor(-5);
  EXPECT_EQ(g.SelectionColorMixerFactor(), 0);
  EXPECT_EQ(g.GetVersionString(), "6.2.1.3 Sep, 2012");
  EXPECT_EQ(g.Version(), "6.2.1.3");
  g.MaxWidths[511] = 77;
  // Print widths are indexed 0..511; either end outside that throws EGridError.
  EXPECT_EQ(g.PrintColWidth(511), 77);
  EXPECT_THROW(g.PrintColWidth(512), EGridError);
  EXPECT_THROW(g.PrintColOffset(-1), EGridError);
  g.SetOptions(g.Options() - goRangeSelect);
  g.SetSpreadSheet(false);
  // Turning spreadsheet mode off brings back range selection and editing.
  EXPECT_TRUE(g.Options().Contains(goRangeSelect));
  EXPECT_TRUE(g.Options().Contains(goEditing));
  EXPECT_TRUE(g.MouseActions().RangeSelectAndEdit());
}

TEST(GridProperties, ListenersAndNotifiers) {
  struct Notifier : TGridChangeNotifier {
    int calls = 0;
    void NotifyCellsChanged(const TGridRect&) override { ++calls; }
  } n;
  struct Listener : ITExStringGridSelect {
    int col = -1, row = -1;
    void SelectionChanged(int c, int r) override { col = c, row = r; }
  } l;
  TExStringGrid g;
  g.RegisterNotifier(&n);
  g.RegisterNotifier(&n);
  g.InsertRows(2, 1);
  // Registering the same notifier twice still gives one call per change.
  EXPECT_EQ(n.calls, 1);
  g.UnRegisterNotifier(&n);
  g.InsertRows(2, 1);
  EXPECT_EQ(n.calls, 1);
  g.RegisterSelListener(&l);
  g.SetCol(3);
  g.SetRow(4);
  EXPECT_EQ(l.col, 3);
  EXPECT_EQ(l.row, 4);
  g.UnRegisterSelListener(nullptr);
  g.SetRow(2);
  // Unregistering a null listener leaves the registered one in place, so it keeps its last
  // position.
  EXPECT_EQ(l.row, 4);
}

TEST(GridProperties, ComboStringList) {
  TExStringGrid g;
  g.AddComboString("One");
  g.AddComboStringObject("Two", nullptr);
  EXPECT_EQ(g.GetComboCount(), 2);
  EXPECT_FALSE(g.RemoveComboString("three"));
  EXPECT_TRUE(g.RemoveComboString("one"));  // letter case does not matter
  EXPECT_EQ(g.GetComboCount(), 1);
  g.SetCells(1, 1, "TWO");
  // Cell text matches combo entries regardless of letter case, and text that matches none gives
  // -1.
  EXPECT_EQ(g.ComboIndex(1, 1), 0);
  g.SetCells(1, 1, "x");
  EXPECT_EQ(g.ComboIndex(1, 1), -1);
  g.SetComboIndex(1, 2, 0);
  EXPECT_EQ(g.Cells(1, 2), "Two");
  // An index past the single entry throws.
  EXPECT_THROW(g.SetComboIndex(1, 2, 3), std::out_of_range);
}

TEST(GridProperties, FooterFiguresFollowTheCells) {
  struct Case {
    TColumnCalcType type;
    int hidden;
    bool countHidden;
    std::string expected;
  };
  const Case cases[] = {
      {acCOUNT, 0, false, "8"},  {acCOUNT, 3, true, "11"},       {acSUM, 0, false, "36.00"},
      {acMAX, 0, false, "8.00"}, {acDISTINCT, 0, false, "8.00"},
  };
  for (const Case& c : cases) {
    TExStringGrid g;
    // Sized once before the footer is enabled and again for the hidden rows; the footer is always
    // the last row.
    g.SetRowCount(10);  // 1 fixed row, 8 normal rows, the footer
    g.FloatingFooter.Visible = true;
    g.FloatingFooter.EnableCalculation = true;
    g.FloatingFooter.CalculateHiddenRows = c.countHidden;
    g.SetRowCount(10 + c.hidden);
    for (int r = 1; r < 9 + c.hidden; ++r) g.SetCells(1, r, std::to_string(r));
    if (c.hidden) g.HideRows(1, c.hidden);
    g.GetCellProperties(1, g.RowCount() - 1)->CalcType = c.type;
    g.CalcFooter(-1);
    EXPECT_EQ(g.Cells(1, g.RowCount() - 1), c.expected) << int(c.type) << " hidden " << c.hidden;
  }
}

TEST(GridProperties, FooterOfTextsLeavesItsFigureAndTheChangeStands) {
  TExStringGrid g;
  g.FloatingFooter.Visible = true;
  g.FloatingFooter.EnableCalculation = true;
  const int footer = g.RowCount() - 1;
  g.GetCellProperties(1, footer)->CalcType = acMIN;
  g.SetCells(1, 1, "-5");
  g.CalcFooter(-1);
  EXPECT_EQ(g.Cells(1, footer), "-5.00");
  // The first row no longer reads as a number: the minimum fails, the edit does not.
  g.SetCells(1, 1, "1.2.3");
  // The insert recalculates the footer; the minimum cannot read "1.2.3", so the old figure stays
  // and no exception reaches the caller.
  EXPECT_NO_THROW(g.InsertRows(2, 1));
  EXPECT_EQ(g.Cells(1, g.RowCount() - 1), "-5.00");
}

TEST(GridCalculations, ColumnStatisticsByTheirRules) {
  struct Case {
    std::vector<std::string> cells;  // rows 1..n
    double sum, avg, stddev, distinct;
  };
  const Case cases[] = {
      {{"1", "2", "x", ""}, 3, 0.75, 0.82915619758884995, 4},
      {{"1", "2", "1.2.3", ""}, 3, 0.75, -1, 4},  // not a number
      {{"2", "4", "4", "4", "5", "5", "7", "9"}, 40, 5, 2, 5},
      {{"a", "A", "b", ""}, 0, 0, 0, 3},
  };
  for (const Case& c : cases) {
    TExStringGrid g;
    g.SetRowCount(int(c.cells.size()) + 1);
    for (size_t i = 0; i < c.cells.size(); ++i) g.SetCells(1, int(i) + 1, c.cells[i]);
    const int last = int(c.cells.size());
    EXPECT_DOUBLE_EQ(g.ColumnSum(1, 1, last), c.sum);
    EXPECT_DOUBLE_EQ(g.ColumnAvg(1, 1, last), c.avg);
    // A range of -1 to 0 selects the same rows as 1 to the last.
    EXPECT_DOUBLE_EQ(g.ColumnAvg(1, -1, 0), c.avg);  // the default range
    if (c.stddev >= 0) EXPECT_DOUBLE_EQ(g.ColumnStdDev(1, 1, last), c.stddev);
    else EXPECT_THROW(g.ColumnStdDev(1, 1, last), EGridError);
    EXPECT_DOUBLE_EQ(g.ColumnDistinct(1, 1, last), c.distinct);
  }
}

TEST(GridCalculations, MinimumMaximumMergedCellsAndRows) {
  TExStringGrid g;
  g.SetRowCount(5);
  g.SetCells(1, 1, "5");
  g.SetCells(1, 2, "3");
  g.SetCells(1, 3, "8");
  EXPECT_EQ(g.ColumnMin(1, 1, 3), 3);
  EXPECT_EQ(g.ColumnMax(1, 1, 3), 8);
  g.SetCells(1, 1, "1.2.3");
  // Text that does not read as a number makes min and max throw, unlike sum.
  EXPECT_THROW(g.ColumnMin(1, 1, 3), EGridError);
  EXPECT_THROW(g.ColumnMax(1, 1, 3), EGridError);
  g.SetCells(1, 1, "5");
  g.MergeCells(1, 2, 1, 2);  // row 3 is covered
  // Merging rows 2..3 hides row 3's 8: the sum becomes 5 + 3 and the maximum 5.
  EXPECT_EQ(g.ColumnSum(1, 1, 3), 8);
  EXPECT_EQ(g.ColumnMax(1, 1, 3), 5);
  // A reversed range gives 0.
  EXPECT_EQ(g.ColumnSum(1, 3, 2), 0);

  g.SetCells(2, 4, "2");
  g.SetCells(3, 4, "4");
  EXPECT_EQ(g.RowAvg(4, 2, 3), 3);
  EXPECT_EQ(g.RowSum(4, 3, 2), 0);
  EXPECT_EQ(g.RowMin(4, 2, 3), 2);
  EXPECT_EQ(g.RowMax(4, 2, 3), 4);
  g.OnColumnCalc = [](TObject*, int, int f, int t, double& res) { res = f * 100 + t; };
  // The handler gets the range as passed: -1 * 100 + 7.
  EXPECT_EQ(g.ColumnCustomCalc(1, -1, 7), -93);
}

TEST(GridCalculations, HiddenRowsCountWhenTheRangeReachesThem) {
  TExStringGrid g;
  g.SetRowCount(6);
  for (int r = 1; r < 6; ++r) g.SetCells(1, r, std::to_string(r));
  g.HideRow(2);
  // Row 2 is hidden: up to RowCount() - 1 the sum skips it (1 + 3 + 4 + 5 = 13); up to RowCount()
  // all five real rows count, 15.
  EXPECT_EQ(g.ColumnSum(1, 1, g.RowCount() - 1), 13);  // 1 3 4 5
  EXPECT_EQ(g.ColumnSum(1, 1, g.RowCount()), 15);      // the real rows, hidden one included
}

TEST(GridHighlight, HighlightAndMarkWithEscapedText) {
  TExStringGrid g;
  g.SetCells(1, 1, "xABxab");
  g.HilightInCell(false, 1, 1, "ab");
  EXPECT_EQ(g.Cells(1, 1), "x<hi>AB</hi>x<hi>ab</hi>");
  g.UnHilightInCell(1, 1);
  EXPECT_EQ(g.Cells(1, 1), "xABxab");
  // False matches regardless of case and true matches case exactly, so only the lowercase "ab" is
  // highlighted.
  g.HilightInCell(true, 1, 1, "ab");
  EXPECT_EQ(g.Cells(1, 1), "xABx<hi>ab</hi>");
  g.SetCells(2, 1, "a < b");
  g.MarkInCell(false, 2, 1, "b");
  // Marking escapes the cell's other markup characters, and unmarking restores the plain text.
  EXPECT_EQ(g.Cells(2, 1), "a &lt; <e>b</e>");
  g.UnMarkInCell(2, 1);
  EXPECT_EQ(g.Cells(2, 1), "a < b");

  g.SetCells(4, 2, "ab");
  g.SetCells(3, 2, "ab");
  g.HideColumn(4);
  g.MarkInGrid(false, false, "ab");
  // Marking across the grid skips the hidden column, but unmarking clears it too.
  EXPECT_EQ(g.AllCells(4, 2), "ab");  // hidden columns stay
  EXPECT_EQ(g.Cells(3, 2), "<e>ab</e>");
  g.SetAllCells(4, 2, "<e>ab</e>");
  g.UnMarkInGrid(false);
  EXPECT_EQ(g.AllCells(4, 2), "ab");
  EXPECT_EQ(g.Cells(3, 2), "ab");
}

TEST(GridHighlight, CheckerCorrectsAndReturnsToTheCell) {
  struct Upper : TExStringGridCheck {
    int starts = 0, stops = 0;
    std::string Correct(int, int, const std::string& s) override { return s == "bad" ? "good" : s; }
    void StartCheck() override { ++starts; }
    void StopCheck() override { ++stops; }
  } checker;
  checker.UseCorrect = true;
  checker.GotoCell = true;
  TExStringGrid g;
  EXPECT_TRUE(g.CheckCells(1, 1, 3, 3));  // no checker
  g.CellChecker = &checker;
  g.SetCells(2, 2, "bad");
  g.SetCells(1, 1, "fine");
  g.SetCol(4);
  g.SetRow(5);
  // A corrected cell makes the check fail; the cursor returns to 4, 5 and the checker is started
  // and stopped once.
  EXPECT_FALSE(g.CheckCells(1, 1, 3, 3));
  EXPECT_EQ(g.Cells(2, 2), "good");
  EXPECT_EQ(g.Col(), 4);
  EXPECT_EQ(g.Row(), 5);
  EXPECT_EQ(checker.starts, 1);
  EXPECT_EQ(checker.stops, 1);
  // Nothing is left to correct, so the whole grid passes.
  EXPECT_TRUE(g.CheckGrid(false));
}

TEST(GridHighlight, FillRoutines) {
  TExStringGrid g;
  g.LinearFill(false);
  // A linear fill without fixed cells writes "col:row" into the normal cells only.
  EXPECT_EQ(g.Cells(1, 1), "1:1");
  EXPECT_EQ(g.Cells(4, 9), "4:9");
  EXPECT_EQ(g.Cells(0, 0), "");
  g.FormatFill(true, "%d-%02d");
  EXPECT_EQ(g.Cells(0, 0), "0-00");
  EXPECT_EQ(g.Cells(3, 7), "3-07");
  // The format must take exactly two integers, column then row; any other format throws.
  EXPECT_THROW(g.FormatFill(true, "%s"), EConvertError);
  EXPECT_THROW(g.FormatFill(true, "%d%d%d"), EConvertError);
  EXPECT_THROW(g.FormatFill(true, "100%"), EConvertError);
  g.FormatFill(false, "%d%%");
  EXPECT_EQ(g.Cells(2, 2), "2%");
  // Filling without fixed cells leaves their previous text.
  EXPECT_EQ(g.Cells(0, 7), "0-07");
  g.RandomFill(false, 3);
  for (int r = 1; r < g.RowCount(); ++r) EXPECT_LT(g.Ints(2, r), 3);
  g.TextFill(false, "t");
  EXPECT_EQ(g.Cells(2, 2), "t");
}

TEST(GridHighlight, HeadersFromLists) {
  TExStringGrid g;
  g.SetCells(4, 0, "old");
  g.SetColumnHeaders({"", "Name", "Two\\nlines"});
  EXPECT_EQ(g.Cells(1, 0), "Name");
  // A literal backslash-n in a header becomes a CR, and columns past the list are cleared.
  EXPECT_EQ(g.Cells(2, 0), "Two\rlines");
  EXPECT_EQ(g.Cells(4, 0), "");
  g.SetRowHeaders({"", "first"});
  EXPECT_EQ(g.Cells(0, 1), "first");
  EXPECT_EQ(g.ColumnByHeader("Name"), 1);
  // Header lookup is case-sensitive.
  EXPECT_EQ(g.ColumnByHeader("name"), -1);
}

TEST(GridHighlight, ColumnOrderRecordedAtLoadedAndRestored) {
  TExStringGrid g;
  for (int c = 0; c < g.ColCount(); ++c) g.SetCells(c, 0, "c" + std::to_string(c));
  // Loaded records the current column order, which ResetColumnOrder later restores.
  g.Loaded();
  g.MoveColumn(1, 4);
  g.MoveColumn(3, 2);
  for (int c = 0; c < g.ColCount(); ++c) {
    // ColumnPosition maps a column to where it now stands and ColumnAtPosition maps back.
    EXPECT_EQ(g.ColumnAtPosition(g.ColumnPosition(c)), c);
    EXPECT_EQ(g.Cells(g.ColumnPosition(c), 0), "c" + std::to_string(c));
  }
  g.ResetColumnOrder();
  for (int c = 0; c < g.ColCount(); ++c) EXPECT_EQ(g.Cells(c, 0), "c" + std::to_string(c));
  EXPECT_THROW(g.ColumnAtPosition(99), std::out_of_range);
}

TEST(GridProperties, MergedColumnsListMergesEqualNeighbours) {
  TExStringGrid g;
  for (int r = 1; r < g.RowCount(); ++r) g.SetCells(1, r, r < 4 ? "same" : std::to_string(r));
  g.FMergedColumns.Add(1);
  // Listing a column merges equal neighbouring cells at the moment it is added.
  EXPECT_TRUE(g.IsYMergedCell(1, 2));
  g.SetCells(1, 4, "same");
  // A later change is not merged until the list is added to again.
  EXPECT_FALSE(g.IsYMergedCell(1, 4));
  g.FMergedColumns.Add(3);  // every listed column is merged anew
  EXPECT_TRUE(g.IsYMergedCell(1, 4));
}
