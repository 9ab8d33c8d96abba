#pragma once
// Grids with awkward texts and a folder for the files the formats write.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/exchange/grid_exchange.h"
#include "platform/core/files.h"
#include "tests/support/temp_dir.h"

namespace exchange_test {

// Commas, quotes, tabs, line breaks, letters beyond ASCII and empty cells.
inline const std::vector<std::string>& AwkwardTexts() {
  static const std::vector<std::string> texts = {
      "a,b", "he said \"hi\"",          "tab\there", "x\r\ny",  "Grüße €",
      "",    "say \"a\"\r\nnext, line", "plain",     "n°5; 3|4"};
  return texts;
}

// 3 columns by 4 rows (one fixed row and column), the awkward texts from (0, 1) on.
inline std::unique_ptr<TExStringGrid> AwkwardGrid() {
  auto g = std::make_unique<TExStringGrid>();
  g->SetColCount(3);
  g->SetRowCount(4);
  g->SetMultilinecells(true);
  const auto& t = AwkwardTexts();
  for (size_t i = 0; i < t.size(); ++i) g->SetCells(int(i % 3), 1 + int(i / 3), t[i]);
  g->SetCells(1, 0, "head");
  return g;
}

inline std::unique_ptr<TExStringGrid> EmptyGrid() {
  auto g = std::make_unique<TExStringGrid>();
  g->SetMultilinecells(true);
  return g;
}

inline std::string Bytes(const std::filesystem::path& p) {
  std::string data, error;
  EXPECT_TRUE(plat::ReadFileBytes(p, data, error, plat::read_limit::Table)) << error;
  return data;
}

// What stands at a path, to see that a refused save left a thing that is no
// file, or too large a one, as it was: the kind of entry and a plain file's size.
inline std::string Standing(const std::filesystem::path& p) {
  std::error_code ec;
  const std::filesystem::file_type type = std::filesystem::symlink_status(p, ec).type();
  if (type != std::filesystem::file_type::regular) return std::to_string(int(type));
  return std::to_string(int(type)) + " " + std::to_string(std::filesystem::file_size(p, ec));
}

inline void ExpectSameCells(TExStringGrid& a, TExStringGrid& b) {
  for (int r = 0; r < a.RowCount(); ++r)
    for (int c = 0; c < a.ColCount(); ++c)
      EXPECT_EQ(b.Cells(c, r), a.Cells(c, r)) << "cell " << c << "," << r;
}

}  // namespace exchange_test
