#include <gtest/gtest.h>

#include "controls/grid/exchange/grid_exchange.h"
#include "platform/core/files.h"
#include "tests/controls/grid/exchange/mdb_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Ten meters: the third has no note (null), the fourth an empty one; names in
// the database's code page.
std::filesystem::path MetersDatabase(const TempDir& dir) {
  using namespace mdb_fixture;
  Table meters{"Meters", {{"Id", kLong}, {"Name", kText}, {"Note", kText}}, {}};
  for (int i = 1; i <= 10; ++i) {
    Value note = "n" + std::to_string(i);
    if (i == 3) note = std::nullopt;
    if (i == 4) note = "";
    meters.Rows.push_back({std::to_string(i * 100), i == 2 ? "Z\xE4hler" : "M" + std::to_string(i), note});
  }
  const std::filesystem::path file = dir / "meters.mdb";
  std::string error;
  EXPECT_TRUE(plat::WriteFileAtomic(file, Database({meters}), error)) << error;
  return file;
}

}  // namespace

TEST(GridDatabase, TableReadBelowItsFieldNames) {
  TempDir dir;
  const auto file = MetersDatabase(dir);
  TExStringGrid g;
  std::string error;
  ASSERT_TRUE(TGridExchange(g).LoadFromMDBTable(file, "Meters", error)) << error;
  EXPECT_EQ(g.ColCount(), 4);
  EXPECT_EQ(g.RowCount(), 11);
  EXPECT_EQ(g.Cells(1, 0) + "|" + g.Cells(2, 0) + "|" + g.Cells(3, 0), "Id|Name|Note");
  EXPECT_EQ(g.Cells(1, 1) + "|" + g.Cells(2, 1) + "|" + g.Cells(3, 1), "100|M1|n1");
  EXPECT_EQ(g.Cells(2, 2), "Z\u00e4hler");
  // A null and an empty value both give an empty cell.
  EXPECT_EQ(g.Cells(3, 3) + "|" + g.Cells(3, 4), "|");
  EXPECT_EQ(g.Cells(1, 10) + "|" + g.Cells(3, 10), "1000|n10");
}

TEST(GridDatabase, QueryResultAndAGridWithoutFixedCells) {
  TempDir dir;
  const auto file = MetersDatabase(dir);
  TExStringGrid g;
  g.SetFixedCols(0);
  g.SetFixedRows(0);
  std::string error;
  ASSERT_TRUE(TGridExchange(g).LoadFromMDBSQL(file, "SELECT Name, Id FROM Meters WHERE Id > 800", error))
      << error;
  EXPECT_EQ(g.ColCount(), 2);
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_EQ(g.Cells(0, 0) + "|" + g.Cells(1, 0) + "|" + g.Cells(0, 1), "M9|900|M10");
  EXPECT_FALSE(TGridExchange(g).LoadFromMDBTable(file, "Nothing", error));
  EXPECT_FALSE(error.empty());
}

// Damaged databases (cut short, pages overwritten) go to the reader's child
// process: whatever the reader does with them, the load ends with a result or
// an error and the program goes on with a grid it can use.
TEST(GridDatabase, DamagedDatabasesEndWithAResultOrAnError) {
  TempDir dir;
  std::string whole, error;
  ASSERT_TRUE(plat::ReadFileBytes(MetersDatabase(dir), whole, error, plat::read_limit::Table)) << error;
  std::vector<std::string> damaged;
  for (size_t cut : {size_t(2048), size_t(4096 + 100), whole.size() - 1000}) damaged.push_back(whole.substr(0, cut));
  for (size_t page = 0; page * mdb_fixture::kPage < whole.size(); ++page) {
    std::string d = whole;
    for (size_t i = 8; i < mdb_fixture::kPage; i += 7) d[page * mdb_fixture::kPage + i] = char(0xFF - i % 251);
    damaged.push_back(d);
  }
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(plat::WriteFileAtomic(dir / "damaged.mdb", damaged[i], error)) << error;
    TExStringGrid g;
    error.clear();
    if (!TGridExchange(g).LoadFromMDBTable(dir / "damaged.mdb", "Meters", error)) {
      EXPECT_FALSE(error.empty());
    }
    g.SetCells(1, 1, "still here");
    EXPECT_EQ(g.Cells(1, 1), "still here");
  }
}
