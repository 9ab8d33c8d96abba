// What bounds each reader of the tables' files: the file's size, the rows a
// file of lines makes, and the room the cells a file places take. Each
// refusal names the file and the bound and leaves the grid as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/controls/grid/exchange/exchange_fixture.h"

namespace {

using namespace exchange_test;
using Reader = std::function<bool(TGridExchange&, const std::filesystem::path&, std::string&)>;

bool ReadCsv(TGridExchange& x, const std::filesystem::path& f, std::string& e) { return x.LoadFromCSV(f, 0, e); }
bool ReadFixed(TGridExchange& x, const std::filesystem::path& f, std::string& e) {
  TIntList pos;
  pos.Add(1);
  pos.Add(2);
  return x.LoadFromFixed(f, pos, false, -1, e);
}
bool ReadText(TGridExchange& x, const std::filesystem::path& f, std::string& e) { return x.LoadFromFile(f, e); }

// Reads `content` from `name` into a grid holding one cell; the refusal must
// name the file and hold `bound`, and the cell must stay.
void ExpectRefused(const std::string& name, const std::string& content, const Reader& read,
                   const std::string& bound) {
  SCOPED_TRACE(name);
  TempDir dir;
  std::string error;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / name, content, error)) << error;
  auto g = EmptyGrid();
  g->SetCells(1, 1, "kept");
  TGridExchange x(*g);
  EXPECT_FALSE(read(x, dir / name, error));
  EXPECT_NE(error.find(name), std::string::npos) << error;
  EXPECT_NE(error.find(bound), std::string::npos) << error;
  EXPECT_EQ(g->Cells(1, 1), "kept");
}

TEST(GridReadLimits, AFileJustOverTheLimitIsRefusedWithItsNameAndTheLimit) {
  const std::vector<std::pair<std::string, Reader>> readers = {
      {"g.txt", ReadText},
      {"g.csv", ReadCsv},
      {"g.fix", ReadFixed},
      {"g.bin", [](TGridExchange& x, const std::filesystem::path& f, std::string& e) { return x.LoadFromBinFile(f, e); }},
      {"g.xml", [](TGridExchange& x, const std::filesystem::path& f, std::string& e) { return x.LoadFromXML(f, false, false, e); }},
      {"g.xlsx", [](TGridExchange& x, const std::filesystem::path& f, std::string& e) { return x.LoadFromXLS(f, e); }},
  };
  for (const auto& [name, read] : readers) {
    SCOPED_TRACE(name);
    TempDir dir;
    // Rows of one cell, then a hole to one byte past the limit (sparse: the
    // test writes the head only).
    std::string error;
    ASSERT_TRUE(plat::WriteFileAtomic(dir / name, "1,1,a\r\n", error)) << error;
    std::filesystem::resize_file(dir / name, plat::read_limit::Table + 1);
    auto g = EmptyGrid();
    TGridExchange x(*g);
    EXPECT_FALSE(read(x, dir / name, error));
    EXPECT_NE(error.find(name), std::string::npos) << error;
    EXPECT_NE(error.find("(more than 16 MiB)"), std::string::npos) << error;
  }
}

TEST(GridReadLimits, MoreRowsThanAWorksheetHoldsAreRefused) {
  const std::string lines((size_t(1) << 20) + 2, '\n');
  ExpectRefused("rows.csv", "a,b\n" + lines, ReadCsv, "more than 1048576 rows");
  ExpectRefused("rows.fix", "ab\n" + lines, ReadFixed, "more than 1048576 rows");
}

TEST(GridReadLimits, CellsSpanningMoreThanTheStoreHoldsAreRefused) {
  // 300 rows whose one cell lies in the last of 16384 columns: a few
  // kilobytes of cells that would take the room of five million.
  std::string text = "16384,300\r\n", csv;
  for (int r = 0; r < 300; ++r) {
    text += "16383," + std::to_string(r) + ",a\r\n";
    csv += std::string(16383, ',') + "a\n";
  }
  ExpectRefused("far.txt", text, ReadText, "more than 4194304 cells");
  ExpectRefused("far.csv", csv, ReadCsv, "more than 4194304 cells");
  // The text format's stream form (UTF-16, as the clipboard carries it).
  TGridStream wide;
  for (char ch : text) wide.Data += {ch, '\0'};
  auto s = EmptyGrid();
  std::string why;
  EXPECT_FALSE(TGridExchange(*s).LoadFromStream(wide, why));
  EXPECT_NE(why.find("more than 4194304 cells"), std::string::npos) << why;
  // As wide, each row ending in an empty field: no cell takes that room.
  std::string empty;
  for (int r = 0; r < 300; ++r) empty += "a" + std::string(16383, ',') + "\n";
  TempDir dir;
  std::string error;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "near.csv", empty, error)) << error;
  auto g = EmptyGrid();
  EXPECT_TRUE(TGridExchange(*g).LoadFromCSV(dir / "near.csv", 0, error)) << error;
  EXPECT_EQ(g->Cells(0, 299), "a");
}

}  // namespace
