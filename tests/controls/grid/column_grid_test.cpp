/*
 * Tests the number-text helpers, the typed cell access of the string grid and the column grid,
 * whose column items decide editors, check boxes, headers, formats and saved layouts.
 * Locale-dependent tests pin the separators with a guard object, and most column grid tests start
 * from the table built by shapeUplink. Several checks show how hidden rows and columns map
 * displayed indices to real ones. Each test builds its own grid; the locale override is the
 * process-wide state, and the guard clears it on destruction.
 */
#include <gtest/gtest.h>

#include "controls/grid/column_grid.h"
#include "controls/grid/model/number_text.h"
#include "platform/core/locale.h"
#include "tests/support/temp_dir.h"

namespace {

// Fixes the locale for one test: "," thousands, "." decimals, d/m/y dates.
struct EnglishLocale {
  // The override takes the decimal separator before the thousands one, so the parameters go in
  // swapped; CommaDecimalLocale calls it as (".", ",").
  explicit EnglishLocale(std::string ts = ",", std::string ds = ".") {
    plat::SetLocaleOverride({ds, ts, "/", ":", "dd/MM/yyyy"});
  }
  // Clearing here keeps the override from leaking into later tests, so the guard must outlive
  // every locale-dependent call.
  ~EnglishLocale() { plat::ClearLocaleOverride(); }
};

}  // namespace

TEST(NumberText, NormalizeAndClassify) {
  EnglishLocale loc;
  struct {
    const char* in;
    const char* out;
  } norm[] = {{"$1,234.50", "1234.50"}, {"(1,234.50)", "-1234.50"}, {"12.5 kg", "12.5"}, {"", ""}, {"-", "-"}};
  for (auto& c : norm) EXPECT_EQ(NormalizeNumberText(c.in), c.out) << c.in;
  struct {
    const char* in;
    int kind;
  } kinds[] = {{"123", ntInteger}, {"-123", ntInteger}, {"1.5", ntFloat},     {"1.5.5", ntOther},
               {"1,234,567", ntFloat}, {"1,23,4", ntOther}, {"-1.5e-3", ntScientific}, {"1e", ntOther},
               {"", ntOther}};
  // Well-grouped digits classify as ntFloat rather than ntInteger, misplaced groups as ntOther,
  // and an exponent with no digits after it is ntOther.
  for (auto& c : kinds) EXPECT_EQ(ClassifyNumberText(c.in), c.kind) << c.in;
}

TEST(NumberText, ShortDatesWithCenturyOnlyForShortYears) {
  // The US parser reads month first and the EU parser day first, both accepting "/" or ".";
  // "1.2.20" is 2 January versus 1 February 2020.
  EXPECT_EQ(ParseShortDateUS("12/31/99"), EncodeDate(1999, 12, 31));
  EXPECT_EQ(ParseShortDateUS("1.2.20"), EncodeDate(2020, 1, 2));
  EXPECT_EQ(ParseShortDateEU("1.2.20"), EncodeDate(2020, 2, 1));
  EXPECT_EQ(ParseShortDateEU("3/4/2015"), EncodeDate(2015, 4, 3));
  EXPECT_EQ(ParseShortDateEU("3/4/15"), EncodeDate(2015, 4, 3));
  // Digits with no separators are not split into parts and read as 0.
  EXPECT_EQ(ParseShortDateUS("20150101"), 0);
  // An impossible date reads as no date instead of raising.
  EXPECT_EQ(ParseShortDateEU("30/2/20"), 0);
  // Month 13 is impossible in month-first order, so the result is 0.
  EXPECT_EQ(ParseShortDateUS("13/1/20"), 0);
}

TEST(NumberText, DateTimeTextAndSteps) {
  EnglishLocale loc;
  double v = 0;
  // 13:45 adds (13*60+45)/1440 = 825/1440 of a day to the date, which is read day first under the
  // override's pattern.
  ASSERT_TRUE(ParseDateTimeText("5/6/2021 13:45", v));
  EXPECT_DOUBLE_EQ(v, EncodeDate(2021, 6, 5) + (13 * 60 + 45) / 1440.0);
  EXPECT_FALSE(ParseDateTimeText("5/6/2021 24:00", v));
  // A date needs three parts; a leading separator or only two parts fails.
  EXPECT_FALSE(IsDateText("/5/6"));
  EXPECT_FALSE(IsDateText("5/6"));
  EXPECT_TRUE(IsDateText("5/6/7"));
  EXPECT_EQ(IncDatePart(0, 1, 0, 0, EncodeDate(2020, 12, 15)), EncodeDate(2021, 1, 15));
  // One year after 29 Feb 2020 does not exist, so it throws instead of clamping to the 28th.
  EXPECT_THROW(IncDatePart(1, 0, 0, 0, EncodeDate(2020, 2, 29)), EConvertError);
}

TEST(TypedAccess, IntsAndFloats) {
  EnglishLocale loc;
  TExStringGrid g;
  struct {
    const char* text;
    double value;
  } floats[] = {{"1,234.50", 1234.5}, {"(1,234.50)", -1234.5}, {" (12) ", -12}, {"USD 12.5", 12.5},
                {"12.5 kg", 12.5},    {"--5", -5},             {"(-5)", -5},    {"1e3", 1000},
                {"abc", 0}};
  // "--5" and "(-5)" both give -5, so stacked signs do not cancel; text without digits reads as 0
  // instead of throwing.
  for (auto& c : floats) {
    g.SetCells(1, 1, c.text);
    EXPECT_DOUBLE_EQ(g.Floats(1, 1), c.value) << c.text;
  }
  g.SetCells(1, 1, "1.2.3");
  // Two decimal points make the text unreadable, so this throws, unlike "abc".
  try {
    g.Floats(1, 1);
    FAIL();
  } catch (const EGridError& e) {
    EXPECT_STREQ(e.what(), "Cell does not contain a float value");
  }
  struct {
    const char* text;
    int value;
  } ints[] = {{"", 0}, {"   ", 0}, {"-", 0}, {" 42 ", 42}, {"<B>42</B>", 42}, {"0x1F", 31}, {"+7", 7}};
  // Empty, blank or lone "-" read as 0, tags are stripped and 0x1F reads as 31.
  for (auto& c : ints) {
    g.SetCells(2, 1, c.text);
    EXPECT_EQ(g.Ints(2, 1), c.value) << c.text;
  }
  // A fraction or a blank-grouped number throws with a message different from the float one.
  for (const char* bad : {"12.5", "1 000"}) {
    g.SetCells(2, 1, bad);
    try {
      g.Ints(2, 1);
      FAIL() << bad;
    } catch (const EGridError& e) {
      EXPECT_STREQ(e.what(), "Cell does not contain integer value");
    }
  }
  g.SetCells(2, 1, "<B>42</B>");
  // AllInts rejects the tagged text that Ints accepted above.
  EXPECT_THROW(g.AllInts(2, 1), EGridError);
  g.SetFloats(3, 1, 3.14159);
  // The default format rounds to two decimals, so the value read back is 3.14, not the one
  // written.
  EXPECT_EQ(g.Cells(3, 1), "3.14");
  EXPECT_DOUBLE_EQ(g.Floats(3, 1), 3.14);
  g.SetFloatFormat("%s");  // a format that takes no number is not used as one
  g.SetFloats(3, 1, 2.5);
  EXPECT_EQ(g.Cells(3, 1), "2.5");
}

TEST(TypedAccess, CommaDecimalLocale) {
  EnglishLocale loc(".", ",");
  TExStringGrid g;
  g.SetCells(1, 1, "1.234,5");
  EXPECT_DOUBLE_EQ(g.Floats(1, 1), 1234.5);
  g.SetCells(1, 1, "12.5");
  // With "." as thousands separator the dot is dropped as grouping, so "12.5" reads 125.
  EXPECT_DOUBLE_EQ(g.Floats(1, 1), 125);
  g.SetFloats(1, 1, 3.14159);
  EXPECT_EQ(g.Cells(1, 1), "3,14");
}

TEST(TypedAccess, DatesAndHiddenRows) {
  EnglishLocale loc;
  TExStringGrid g;
  g.SetDates(1, 1, 0);
  // Day 0 is 30 December 1899, printed with the override's dd/MM/yyyy.
  EXPECT_EQ(g.Cells(1, 1), "30/12/1899");
  g.SetShowNullDates(false);
  g.SetDates(1, 1, 0);
  EXPECT_EQ(g.Cells(1, 1), "");
  // The empty cell left by a hidden null date throws when read as a date instead of giving 0.
  EXPECT_THROW(g.Dates(1, 1), EConvertError);
  g.SetCells(1, 3, "x");
  g.HideRow(3);
  // AllCells addresses real rows, so the hidden row stays readable.
  EXPECT_EQ(g.AllCells(1, 3), "x");
  g.SetAllCells(5, 3, "far");
  EXPECT_EQ(g.AllCells(5, 3), "far");
  // A negative column reads as empty, while SetAllGridCells rejects column 9 with EGridError.
  EXPECT_EQ(g.AllCells(-1, 3), "");
  EXPECT_THROW(g.SetAllGridCells(9, 3, "no"), EGridError);
  g.UnHideRow(3);
  EXPECT_EQ(g.Cells(1, 3), "x");
  EXPECT_EQ(g.Colors(2, 2), clNone);
  EXPECT_FALSE(g.HasCellProperties(2, 2));
  // Only reading WordWraps creates the cell's property record; Colors above did not.
  g.WordWraps(2, 2);
  EXPECT_TRUE(g.HasCellProperties(2, 2));
  EXPECT_EQ(g.LinesInCell(1, 4), 1);
}

namespace {

// A table shaped like the LoRaWAN uplink rules: numbering column, an enable
// data check box, plain text, combo columns and one read-only column.
void shapeUplink(TExColumnGrid& g) {
  // goEditing stays off, so editability has to come from the column items.
  g.SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goColSizing});
  g.SetColCount(10);
  g.SetRowCount(257);
  const char* titles[] = {"N.", "Enable", "Dev EUI", "Port", "Type", "Offset", "NumByte", "Format", "Topic", "Info"};
  const TEditorType kinds[] = {edNormal,   edDataCheckBox, edNormal,   edComboList, edComboList,
                               edNormal,   edNormal,       edComboEdit, edNormal,   edNormal};
  for (int i = 0; i < 10; ++i) {
    TGridColumnItem* it = g.Columns()[i];
    it->SetHeader(titles[i]);
    it->SetEditor(kinds[i]);
  }
  g.Columns()[3]->ComboItems = {"1", "2", "3"};
  g.Columns()[4]->ComboItems = {"UINT8", "INT16"};
  g.Columns()[7]->ComboItems = {"HEX", "DEC"};
  g.Columns()[9]->ReadOnly = true;
  g.Columns()[6]->EditLength = 15;
}

}  // namespace

TEST(ColumnGrid, ItemsFollowTheColumns) {
  TExColumnGrid g;
  EXPECT_EQ(g.Columns().Count(), 5);
  g.Columns()[4]->SetEditor(edComboList);
  g.SetColCount(8);
  EXPECT_EQ(g.Columns().Count(), 8);
  // A column added by SetColCount copies the settings of the last existing item.
  EXPECT_EQ(g.Columns()[7]->Editor(), edComboList);  // looks like the last one
  g.HideColumn(3);
  EXPECT_EQ(g.Columns().Count(), 8);
  g.UnHideColumn(3);
  g.Columns().Add();
  EXPECT_EQ(g.ColCount(), 9);
  while (g.Columns().Count() > 0) g.Columns().Delete(g.Columns().Count() - 1);
  // Deleting every item still leaves at least one column after the fixed ones.
  EXPECT_GE(g.ColCount(), g.FixedCols() + 1);
}

TEST(ColumnGrid, UplinkTableAnswersPerCell) {
  TExColumnGrid g;
  shapeUplink(g);
  EXPECT_EQ(g.EditorKind(1, 5), edDataCheckBox);
  EXPECT_EQ(g.EditorKind(3, 5), edComboList);
  // Asking EditorKind for a combo cell stores that column's items here, read right after the call.
  EXPECT_EQ(g.ComboItemsOfLastCell, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(g.EditorKind(7, 5), edComboEdit);
  EXPECT_EQ(g.EditorKind(2, 5), edNormal);
  EXPECT_TRUE(g.DoHasComboBox(4, 2));
  EXPECT_FALSE(g.DoHasComboBox(2, 2));
  // Editable by the items although goEditing is off.
  EXPECT_FALSE(g.Options().Contains(goEditing));
  EXPECT_TRUE(g.CanEdit(2, 5));
  EXPECT_FALSE(g.CanEdit(9, 5));  // read-only column
  EXPECT_FALSE(g.CanEdit(0, 5));  // numbering column
  EXPECT_FALSE(g.CanEdit(2, 0));  // title row
  g.SetReadOnly(2, 6, true);
  EXPECT_FALSE(g.CanEdit(2, 6));
  // Making column 6 current lets EditLimit report that column's EditLength.
  g.PlaceCurrentCell(6, 7);
  EXPECT_EQ(g.EditLimit(), 15);
  // Data check boxes: "Y" checked, anything else not; a toggle writes Y/N.
  EXPECT_EQ(g.GetCellType(1, 5), ctDataCheckBox);
  // The cell type is the data check box, but the graphic is drawn as a virtual check box.
  EXPECT_EQ(g.GetCellGraphic(1, 5)->CellType, ctVirtCheckBox);
  EXPECT_EQ(g.GetCellType(1, 0), ctEmpty);
  g.SetCells(1, 5, "y");
  // The comparison is case-sensitive: "y" is not checked.
  EXPECT_FALSE(g.IsChecked(1, 5));
  EXPECT_TRUE(g.DoToggleCheckBox(1, 5, true));
  EXPECT_EQ(g.Cells(1, 5), "Y");
  EXPECT_TRUE(g.IsChecked(1, 5));
  g.RemoveCheckBox(1, 5);
  // A data check box follows the column editor, so RemoveCheckBox leaves it.
  EXPECT_TRUE(g.HasCheckBox(1, 5));
  g.Columns()[1]->ReadOnly = true;
  // In a read-only column the toggle reports false and the cell keeps its text.
  EXPECT_FALSE(g.DoToggleCheckBox(1, 5, true));
  EXPECT_EQ(g.Cells(1, 5), "Y");
}

TEST(ColumnGrid, TitlesStayInRowZeroWhenColumnsHideAndShow) {
  TExColumnGrid g;
  shapeUplink(g);
  EXPECT_EQ(g.Cells(3, 0), "Port");
  EXPECT_EQ(g.ColumnHeaders()[3], "Port");
  g.HideColumn(3);
  EXPECT_EQ(g.Cells(3, 0), "Port");
  // Cells takes the real column, so "Port" stays at 3 while RealColIndex maps displayed 3 to real
  // 4, "Type".
  EXPECT_EQ(g.Cells(g.RealColIndex(3), 0), "Type");
  g.UnHideColumn(3);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(g.Cells(i, 0), g.Columns()[i]->Header());
  std::vector<std::string> ten;
  for (int i = 0; i < 10; ++i) ten.push_back("T" + std::to_string(i));
  g.SetColumnHeaders(ten);
  EXPECT_EQ(g.Columns()[9]->Header(), "T9");
  EXPECT_EQ(g.Cells(9, 0), "T9");
}

TEST(ColumnGrid, CheckTextsPropertiesAndFormats) {
  EnglishLocale loc;
  TExColumnGrid g;
  g.Columns()[2]->SetEditor(edDataCheckBox);
  g.Columns()[2]->CheckTrue = "On";
  g.OnGetCheckTrue = [](TObject*, int, int, std::string& v) { v = "Yes"; };
  g.SetCells(2, 1, "On");
  // The cell holds the column's CheckTrue, not the handler's "Yes", and still reads as checked.
  EXPECT_TRUE(g.IsChecked(2, 1));
  g.Columns()[3]->SetColor(clAqua);
  g.Columns()[3]->SetAlignment(taRightJustify);
  TCellProperties* p = g.CellProperties(3, 2);
  EXPECT_EQ(p->BrushColor(), clAqua);
  EXPECT_EQ(p->Alignment, taRightJustify);
  g.Columns()[3]->SetColor(clRed);
  // The property record copied the column color when created, so later column changes do not reach
  // it.
  EXPECT_EQ(p->BrushColor(), clAqua);
  g.Columns()[4]->SetFloatFormat("%.4f");
  g.SetFloats(4, 1, 3.14159);
  EXPECT_EQ(g.Cells(4, 1), "3.1416");
  g.SetAllFloats(4, 1, 3.14159);
  // SetAllFloats ignores the column format and writes with the grid's two decimals.
  EXPECT_EQ(g.Cells(4, 1), "3.14");
  g.EditorKind(4, 3);
  // Asking EditorKind for a column 4 cell sets the grid's FloatFormat to that column's format.
  EXPECT_EQ(g.FloatFormat(), "%.4f");
}

TEST(ColumnGrid, StreamsAndPositions) {
  TExColumnGrid a;
  shapeUplink(a);
  std::string saved = a.SaveColumnsToStream();
  TExColumnGrid b;
  b.LoadColumnsFromStream(saved);
  EXPECT_EQ(b.ColCount(), 10);
  EXPECT_EQ(b.Columns()[3]->ComboItems, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(b.Columns()[1]->Editor(), edDataCheckBox);
  EXPECT_TRUE(b.Columns()[9]->ReadOnly);
  EXPECT_EQ(b.Cells(4, 0), "Type");
  // Text that is not a saved stream leaves the loaded layout untouched.
  b.LoadColumnsFromStream("not a stream");
  EXPECT_EQ(b.ColCount(), 10);

  TempDir dir;
  const std::string ini = (dir / "grid.ini").string();
  a.Columns().SetOrganization();
  a.MoveColumn(2, 5);
  EXPECT_EQ(a.Columns()[5]->Header(), "Dev EUI");
  ASSERT_TRUE(a.SaveColumnPositions(ini, "Uplink"));
  TExColumnGrid c;
  shapeUplink(c);
  c.Columns().SetOrganization();
  // A grid of the same shape reorders its items and row 0 titles from the "Uplink" section.
  c.LoadColumnPositions(ini, "Uplink");
  EXPECT_EQ(c.Columns()[5]->Header(), "Dev EUI");
  EXPECT_EQ(c.Cells(5, 0), "Dev EUI");
  // An incomplete set of keys leaves the layout alone.
  TExColumnGrid d;
  shapeUplink(d);
  d.LoadColumnPositions((dir / "missing.ini").string(), "Uplink");
  EXPECT_EQ(d.Columns()[2]->Header(), "Dev EUI");
}

TEST(ColumnGrid, ColumnSizesInIniFile) {
  TempDir dir;
  const std::string ini = (dir / "sizes.ini").string();
  TExColumnGrid a;
  a.ColumnSize().SetKey(ini);
  a.ColumnSize().SetSection("Rules");
  a.ColumnSize().SetLocation(clIniFile);
  a.SetColWidths(2, 123);
  ASSERT_TRUE(a.SaveColSizes());
  TExColumnGrid b;
  // Assign copies the file, section and location, so b reads the widths a saved; the width reaches
  // both ColWidths and the item.
  b.ColumnSize().Assign(&a.ColumnSize());
  b.LoadColSizes();
  EXPECT_EQ(b.ColWidths(2), 123);
  EXPECT_EQ(b.Columns()[2]->Width(), 123);
}

TEST(ColumnGrid, DataCheckBoxesOfHiddenRowsByRealRow) {
  TExColumnGrid g;
  g.Columns()[2]->SetEditor(edDataCheckBox);
  g.SetCells(2, 4, "N");
  g.HideRow(4);
  bool state = true;
  // The check box state calls address real rows, so the hidden row 4 can be read and written;
  // AllCells then shows the stored "Y".
  ASSERT_TRUE(g.GetCheckBoxState(2, 4, state));
  EXPECT_FALSE(state);
  ASSERT_TRUE(g.SetCheckBoxState(2, 4, true));
  EXPECT_EQ(g.AllCells(2, 4), "Y");
  ASSERT_TRUE(g.GetCheckBoxState(2, 4, state));
  EXPECT_TRUE(state);
  g.UnHideRow(4);
  EXPECT_EQ(g.Cells(2, 4), "Y");
  // Plain columns of a hidden row have no box.
  EXPECT_FALSE(g.GetCheckBoxState(3, 4, state));
}
