// The framework string grid and the extended column grid against Qt's
// QTableWidget: fill 100000 rows of 20 columns with the same texts and paint
// one screen, in the same run. The column grid paints with its looks on: a
// fixed title row with the hot title gradient, coloured columns, centred data
// check boxes, a progress column, HTML cells, a sorted header, bands and a
// selection with its rectangle. BM_PaintRatio paints one screen of each in
// turns and prints the ratios; goal for the column grid: at most 0.75x
// QTableWidget. BM_LongCellsRatio paints a screen of one-line cells of 6000
// characters cut to an ellipsis against one of short cells, each paint at new
// column widths so that every text is laid out afresh; goal: at most 2x.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTableWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/in_turns.h"
#include "controls/grid/column_grid.h"
#include "platform/gfx/graphics.h"
#include "platform/grid/grid.h"

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 20;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Each API gets the texts in its own string type, made once.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    t.reserve(size_t(kRows) * kCols);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) t.push_back("Row " + std::to_string(r) + " col " + std::to_string(c));
    return t;
  }();
  return texts;
}

const std::vector<QString>& QTexts() {
  static const std::vector<QString> texts = [] {
    std::vector<QString> t;
    t.reserve(Texts().size());
    for (const std::string& s : Texts()) t.push_back(QString::fromStdString(s));
    return t;
  }();
  return texts;
}

std::unique_ptr<TStringGrid> FilledGrid() {
  auto g = std::make_unique<TStringGrid>();
  g->SetBounds(0, 0, kWidth, kHeight);
  g->SetColCount(kCols);
  g->SetRowCount(kRows);
  const auto& texts = Texts();
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) g->SetCells(c, r, texts[size_t(r) * kCols + size_t(c)]);
  return g;
}

std::unique_ptr<QTableWidget> FilledTable() {
  auto t = std::make_unique<QTableWidget>(kRows, kCols);
  t->resize(kWidth, kHeight);
  const auto& texts = QTexts();
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) t->setItem(r, c, new QTableWidgetItem(texts[size_t(r) * kCols + size_t(c)]));
  return t;
}

std::unique_ptr<TExColumnGrid> FilledColumnGrid() {
  auto g = std::make_unique<TExColumnGrid>();
  g->SetBounds(0, 0, kWidth, kHeight);
  g->SetColCount(kCols);
  g->SetRowCount(kRows + 1);
  g->SetFixedRows(1);
  g->SetFixedCols(1);
  const auto& texts = Texts();
  g->BeginUpdate();
  for (int c = 0; c < kCols; ++c) {
    g->Columns()[c]->SetHeader("Column " + std::to_string(c));
    if (c > 0) g->Columns()[c]->SetColor(c % 2 ? TColor(0xF0FFF0) : TColor(0xFFF0F0));
  }
  g->Columns()[1]->SetEditor(edDataCheckBox);
  g->Columns()[1]->SetAlignment(taCenter);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) g->SetCells(c, r + 1, texts[size_t(r) * kCols + size_t(c)]);
  for (int r = 0; r < kRows; ++r) {
    g->SetCells(1, r + 1, r % 2 ? "Y" : "N");
    g->SetCells(4, r + 1, "<b>Row</b> <font color=\"clRed\">" + std::to_string(r) + "</font>");
  }
  g->EndUpdate();
  g->ControlLook.SetControlStyle(csWinXP);
  g->SortSettings.Show = true;
  g->SortSettings.Column = 2;
  g->SortSettings.SortRow = 0;
  g->SetHoverFixedCells(TExStringGrid::hfFixedRows);
  g->Bands().SetActive(true);
  g->SetSelectionRectangle(true);
  return g;
}

// The progress bars of the painted screen (they are per-cell graphics).
void AddProgressBars(TExColumnGrid& g) {
  const int top = g.TopRow();
  for (int r = top; r < std::min(g.RowCount(), top + kHeight / 20 + 2); ++r) {
    g.AddProgressEx(3, r, clBlue, clWhite, clWhite, clBlue);
    g.SetCells(3, r, std::to_string(r % 100));
  }
}

void PaintGrid(TStringGrid& g) {
  TBitmap bmp;
  g.PaintTo(bmp);
  benchmark::DoNotOptimize(bmp.Canvas().Pixel(5, 5));
}

void PaintTable(QTableWidget& t) {
  QImage img(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  t.render(&img);
  benchmark::DoNotOptimize(img.pixel(5, 5));
}

void BM_StringGrid_FillAndPaint(benchmark::State& state) {
  Texts();
  for (auto _ : state) {
    auto g = FilledGrid();
    PaintGrid(*g);
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
}

void BM_QTableWidget_FillAndPaint(benchmark::State& state) {
  QTexts();
  for (auto _ : state) {
    auto t = FilledTable();
    PaintTable(*t);
    state.PauseTiming();
    t.reset();
    state.ResumeTiming();
  }
}

void BM_StringGrid_PaintScreen(benchmark::State& state) {
  auto g = FilledGrid();
  g->SetTopRow(kRows / 2);
  for (auto _ : state) PaintGrid(*g);
}

void BM_QTableWidget_PaintScreen(benchmark::State& state) {
  auto t = FilledTable();
  t->scrollToItem(t->item(kRows / 2, 0), QAbstractItemView::PositionAtTop);
  for (auto _ : state) PaintTable(*t);
}

void BM_ColumnGrid_PaintScreen(benchmark::State& state) {
  auto g = FilledColumnGrid();
  g->SetTopRow(kRows / 2);
  g->SelectRange(3, 6, kRows / 2 + 2, kRows / 2 + 8);
  AddProgressBars(*g);
  g->SetHoverFixedCell(5, 0, false);
  for (auto _ : state) PaintGrid(*g);
}

constexpr double kColumnGridGoal = 0.75;

void BM_PaintRatio(benchmark::State& state) {
  auto t = FilledTable();
  t->scrollToItem(t->item(kRows / 2, 0), QAbstractItemView::PositionAtTop);
  auto g = FilledGrid();
  g->SetTopRow(kRows / 2);
  auto cg = FilledColumnGrid();
  cg->SetTopRow(kRows / 2);
  cg->SelectRange(3, 6, kRows / 2 + 2, kRows / 2 + 8);
  AddProgressBars(*cg);
  cg->SetHoverFixedCell(5, 0, false);
  for (auto _ : state) {
    const auto [plain, qt1] = BestInTurns([&] { PaintGrid(*g); }, [&] { PaintTable(*t); });
    const auto [column, qt2] = BestInTurns([&] { PaintGrid(*cg); }, [&] { PaintTable(*t); });
    state.counters["string_grid_ratio"] = plain / qt1;
    state.counters["column_grid_ratio"] = column / qt2;
    std::printf("one screen: string grid %.2f ms, QTableWidget %.2f ms: %.2fx\n", 1000 * plain, 1000 * qt1,
                plain / qt1);
    std::printf("one screen: column grid %.2f ms, QTableWidget %.2f ms: %.2fx (goal at most %.2fx)\n",
                1000 * column, 1000 * qt2, column / qt2, kColumnGridGoal);
  }
}

// A rule table's screen: its cells cut to an ellipsis, each Length
// characters long (and different, so no two share a layout).
std::unique_ptr<TExColumnGrid> EllipsisGrid(size_t Length) {
  constexpr int kCellCols = 8, kCellRows = 60;
  auto g = std::make_unique<TExColumnGrid>();
  g->SetBounds(0, 0, kWidth, kHeight);
  g->SetColCount(kCellCols);
  g->SetRowCount(kCellRows);
  g->SetFixedRows(1);
  g->SetFixedCols(0);
  g->SetWordWrap(false);
  g->SetEnhTextSize(true);
  g->BeginUpdate();
  for (int c = 0; c < kCellCols; ++c) {
    g->Columns()[c]->SetHeader("Column " + std::to_string(c));
    for (int r = 1; r < kCellRows; ++r) {
      std::string text = "Row " + std::to_string(r) + " col " + std::to_string(c) + ":";
      while (text.size() < Length) text += " payload " + std::to_string(text.size());
      g->SetCells(c, r, text.substr(0, Length));
    }
  }
  g->EndUpdate();
  return g;
}

// One screen at column widths it was not painted at before.
void PaintAtNewWidths(TExColumnGrid& g, int& turn) {
  ++turn;
  for (int c = 0; c < g.ColCount(); ++c) g.SetColWidths(c, 100 + turn % 400);
  PaintGrid(g);
}

constexpr double kLongCellsGoal = 2.0;

void BM_LongCellsRatio(benchmark::State& state) {
  auto longCells = EllipsisGrid(6000);
  auto shortCells = EllipsisGrid(24);
  int longTurn = 0, shortTurn = 0;
  for (auto _ : state) {
    const auto [slow, fast] = BestInTurns([&] { PaintAtNewWidths(*longCells, longTurn); },
                                          [&] { PaintAtNewWidths(*shortCells, shortTurn); });
    state.counters["long_cells_ratio"] = slow / fast;
    std::printf("one screen: long cells %.2f ms, short cells %.2f ms: %.2fx (goal at most %.2fx)\n",
                1000 * slow, 1000 * fast, slow / fast, kLongCellsGoal);
  }
}

BENCHMARK(BM_StringGrid_FillAndPaint)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QTableWidget_FillAndPaint)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StringGrid_PaintScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTableWidget_PaintScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnGrid_PaintScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintRatio)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongCellsRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
