#include "editors/common/table_editor.h"

#include <gtest/gtest.h>

#include "controls/grid/column_grid.h"
#include "services/globals.h"
#include "services/text_table.h"

namespace {

// A two-column table: key in 1, a number in 2, enable in 3.
class EditorTable : public ::testing::Test {
 protected:
  void SetUp() override {
    Load_Default_Texts();
    for (const char* attr : {static_cast<const char*>(nullptr), "Key", "Value", "On"}) {
      TEditorColumn c;
      c.attr = attr;
      t.columns.push_back(c);
    }
    t.rows = 4;
    t.keyColumn = 1;
    t.enableColumn = 3;
    t.columns[3].showDefault = "Y";
    t.rules.push_back(Range_Rule(2, 0, 10, 1102));
    g.SetColCount(4);
    g.SetRowCount(5);
    Reset_Editor_Table(g, t);
  }
  void Row(int r, const char* key, const char* value, const char* on = "Y") {
    g.SetCells(1, r, key);
    g.SetCells(2, r, value);
    g.SetCells(3, r, on);
  }
  std::string Check() {
    std::string message;
    return Check_Editor_Table(g, t, 1100, message) ? "" : message;
  }

  TEditorTable t;
  TExColumnGrid g{nullptr};
};

}  // namespace

TEST_F(EditorTable, NumbersAreDecimalOrHexadecimalAndAnythingElseIsMinusOne) {
  const std::pair<const char*, int64_t> cases[] = {{"0x1F", 31}, {"$1f", 31}, {"X10", 16}, {"0X10", 16},
                                                   {" 7", 7},     {"-3", -3},  {"12 ", -1}, {"1.5", -1},
                                                   {"", -1},      {"abc", -1}, {"+4", 4}};
  for (const auto& [text, value] : cases) {
    g.SetCells(2, 1, text);
    EXPECT_EQ(TRowCells(g, 1).Number(2), value) << text;
  }
}

TEST_F(EditorTable, TheCheckStopsAtTheFirstEmptyKeyAndSkipsDisabledRows) {
  const std::string rowError = Lang_Text(1100);
  Row(1, "a", "1");
  Row(2, "b", "99", "n");  // disabled: never tested
  Row(3, "c", "11", " y ");
  EXPECT_EQ(Check(), rowError + "3" + Lang_Text(1102));
  Row(3, "  ", "11");
  EXPECT_EQ(Check(), "");
  t.trimKey = false;  // blanks do not end the table
  EXPECT_EQ(Check(), rowError + "3" + Lang_Text(1102));
  t.enableTest = TEnableTest::Exact;
  Row(3, "c", "11", " Y");
  EXPECT_EQ(Check(), "");
  Row(1, "", "99");  // an empty first key: nothing is tested
  EXPECT_EQ(Check(), "");
}

// Every row the file keeps, enabled or not, holds one line per value but in
// a column of several lines; the message names the row by the number the
// table shows and the column by its title.
TEST_F(EditorTable, AValueOfOneLineWithAControlCharacterIsRefusedNamingRowAndColumn) {
  t.columns[1].look.title = 1224;  // "Mnemonic"
  t.columns[2].look.title = 1219;  // "Num. Byte"
  const std::string tail = " must be one line, without tabs, line breaks or other control characters";
  const std::string row7 = Lang_Text(1100) + "7!! ";
  struct {
    const char *key, *value, *on;
    bool keyLines;
    std::string message;
  } cases[] = {
      {"a", "1\t2", "Y", false, row7 + "Num. Byte" + tail},
      {"a\r\nb", "1", "Y", false, row7 + "Mnemonic" + tail},
      {"a\x1B", "1", "N", false, row7 + "Mnemonic" + tail},  // a disabled row is kept all the same
      {"a\r\n\tb", "1", "Y", true, ""},
      {"a\xC2\xA0" "b", "1", "Y", false, ""},  // a no-break space is no control character
  };
  for (const auto& c : cases) {
    t.columns[1].lines = c.keyLines;
    Row(1, "first", "1");
    g.SetCells(0, 2, "7");  // the table labels its second row 7
    Row(2, c.key, c.value, c.on);
    EXPECT_EQ(Check(), c.message) << c.key << "|" << c.value;
  }
}

TEST_F(EditorTable, TheByteBudgetCountsRowsThatPassedAndCarriesNoRowNumber) {
  t.budget.bytes = [](const TRowCells& row) { return row.Number(2); };
  t.budget.limit = [] { return int64_t(10); };
  t.budget.text = 1101;
  Row(1, "a", "6");
  Row(2, "b", "4");
  EXPECT_EQ(Check(), "");
  Row(3, "c", "1");
  EXPECT_EQ(Check(), Lang_Text(1101) + "10");
}

TEST_F(EditorTable, ReadingTakesChildrenInOrderAndStopsAtAMissingRequiredAttribute) {
  plat::XmlDocument doc;
  std::string error;
  ASSERT_TRUE(doc.LoadString("<r><a Key=\"k1\" Value=\"1\"/><!--c--><b Key=\"k2\"/><c Value=\"3\"/>"
                             "<d Key=\"k4\"/><e Key=\"k5\"/></r>",
                             error));
  t.columns[2].missing = "0";
  EXPECT_TRUE(Read_Editor_Rows(doc.Root(), g, t, error));
  EXPECT_EQ(g.Cells(1, 2), "k2");
  EXPECT_EQ(g.Cells(2, 2), "0");
  EXPECT_EQ(g.Cells(3, 2), "Y");  // reset text kept
  EXPECT_EQ(g.Cells(1, 4), "k4");  // the fifth row has no room

  Reset_Editor_Table(g, t);
  t.columns[1].required = true;
  EXPECT_FALSE(Read_Editor_Rows(doc.Root(), g, t, error));
  EXPECT_NE(error.find("Key"), std::string::npos);
  EXPECT_EQ(g.Cells(1, 2), "k2");  // what was read stays
  EXPECT_EQ(g.Cells(2, 3), "");
}

TEST_F(EditorTable, WritingStopsAtTheFirstEmptyKeyAndKeepsTextsUntrimmed) {
  Row(1, "a", " 1 ", "N");
  Row(2, "", "2");
  Row(3, "c", "3");
  TEditorDef def;
  def.root = "Root";
  def.tables.push_back(t);
  def.tables[0].section = "Sec";
  plat::XmlDocument doc;
  Write_Editor_File(doc, def, {&g});
  EXPECT_EQ(doc.ToString(),
            "<Root>\n  <Sec>\n    <row Key=\"a\" Value=\" 1 \" On=\"N\" />\n  </Sec>\n</Root>\n"
            "<!--SW_VERSION = 1.000-->\n");
}

// A rule table's looks are placed by the section column they name; a column
// without a look, or with two, is a mistake of the table and is refused.
TEST(RuleColumnsOf, LooksArePlacedByTheirColumnAndEveryColumnHasOne) {
  const TRule_Section schema{"S", {TRule_Field{}, TRule_Field{"A"}, TRule_Field{"B"}}, 1};
  const std::vector<TRuleColumn> cols =
      Rule_Columns_Of(schema, {{2, Rule_Column(30)}, {0, Rule_Column(10)}, {1, Rule_Column(20)}});
  ASSERT_EQ(cols.size(), 3u);
  EXPECT_EQ(cols[0].width, 10);
  EXPECT_EQ(cols[1].width, 20);
  EXPECT_EQ(cols[2].width, 30);
  EXPECT_THROW(Rule_Columns_Of(schema, {{0, Rule_Column(10)}, {1, Rule_Column(20)}}), std::logic_error);
  EXPECT_THROW(Rule_Columns_Of(schema, {{0, {}}, {1, {}}, {1, {}}, {2, {}}}), std::logic_error);
  EXPECT_THROW(Rule_Columns_Of(schema, {{0, {}}, {1, {}}, {3, {}}}), std::logic_error);
}
