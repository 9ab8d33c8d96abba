// A long line in the open cell editor of a table set up as the table windows
// set theirs up (the grid clipboard's keys on): Ctrl+V of one line of 1 MiB,
// 16 MiB and 100 MiB from the clipboard (and of one of the editors' bound,
// the longest that goes in) into the text editor, the typing combo and the
// typing combo of a cell of several lines, and of a block with such a line in
// its second line (which goes to the cells), from the key press until the
// window has handled every event it made (the paint too); and the opening of
// a cell that holds 1 000 000 characters (a second click on it) until the
// same point. Each prints its time and the growth of the process's peak
// memory over what it held before (the clipboard's copy of the text included
// in neither). Goal: every paste ends within 0.5 s, whatever its outcome, and
// the opening well under 1 s. The same pastes onto a selected closed cell,
// also of blocks and of characters of two to four bytes, and the repaint
// after them; and one repaint of a table showing values of 1 000 000
// characters (goal: well under 50 ms).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "controls/grid/cell_editing/grid_combo.h"
#include "controls/grid/column_grid.h"
#include "controls/grid/exchange/grid_clipboard.h"
#include "platform/gfx/keys.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input_sim.h"

namespace {

// The process's resident memory now and at its peak, in MiB (/proc/self/status).
double StatusMiB(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::string(field).size()) / 1024.0;
  return 0;
}

// The peak starts again from what the process holds now, the heap's free
// memory given back first.
void ResetPeak() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

template <class F>
double Seconds(F f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

struct Table {
  std::unique_ptr<TExColumnGrid> grid = std::make_unique<TExColumnGrid>();
  TExColumnGrid& g = *grid;
  TGridClipboard clip{g};
  std::string refused;
  // With combos: column 2 a typing combo, 3 a typing combo whose cells hold
  // several lines, as the topic tables' templates do.
  explicit Table(bool combos = false) {
    g.SetColCount(combos ? 4 : 3);
    g.SetRowCount(4);
    g.SetDefaultColWidth(120);
    g.SetBounds(0, 0, combos ? 500 : 400, 120);
    if (combos) {
      g.Columns()[2]->SetEditor(edComboEdit);
      g.Columns()[2]->ComboItems = {"public"};
      g.Columns()[3]->SetEditor(edComboEdit);
      g.Columns()[3]->ComboItems = {"$VALUE$"};
      clip.OnClipboardEditorLines = [](TObject*, int ACol, int, bool& Keep) { Keep = Keep || ACol == 3; };
    }
    clip.HandleShortCuts(true);
    g.Navigation().SetAllowClipboardShortCuts(true);
    clip.AllOrNothing = true;
    clip.OnClipboardMisfit = [this](TObject*, const TPasteMisfitInfo& m) {
      refused =
          m.Kind == pmTooLong
              ? "refused (" + std::to_string(m.Count) + " lines, room " + std::to_string(m.Room) + ")"
              : "refused (" + std::to_string(m.Count) + " characters, bound " + std::to_string(m.Room) + ")";
    };
    g.SetBorderStyle(bsNone);
    g.SetVisible(true);
    SimActivate(&g);
    g.SetFocus();
    WaitExposed(&g);
  }
  // Whether the editor of the current cell shows: the text editor or the typing combo.
  bool EditorShown() {
    return g.EditorMode() &&
           ((g.InplaceEditor() && g.InplaceEditor()->Visible()) || (g.Combobox() && g.Combobox()->Visible()));
  }
  // What the open editor holds.
  std::string EditorText() {
    return g.Combobox() && g.Combobox()->Visible() ? g.Combobox()->Text() : g.InplaceEditor()->Text();
  }
  // A click on the cell (col, row) and a second one there open its editor.
  void Open(int row, int col = 1) {
    const TRect r = g.CellRect(col, row);
    const TPoint o = g.ClientOrigin();
    for (int i = 0; i < 2 && !EditorShown(); ++i) {
      SimClick(&g, o.X + (r.Left + r.Right) / 2, o.Y + (r.Top + r.Bottom) / 2);
      ProcessEvents();
    }
    if (!EditorShown()) std::abort();
  }
  // Ctrl+V of `text`, from the key press until the window has handled every
  // event it made: its time and the growth of peak memory (the clipboard's
  // copy of the text not in it) go into the counters, seconds and peak_MiB.
  void CtrlV(const std::string& text, benchmark::State& state) {
    plat::SetClipboardText(text);
    ProcessEvents();
    ResetPeak();
    const double before = StatusMiB("VmRSS:");
    state.counters["seconds"] = Seconds([&] {
      SimKey(&g, 'V', ssCtrl);
      ProcessEvents();
    });
    state.counters["peak_MiB"] = StatusMiB("VmHWM:") - before;
  }
};

// range(0): the line's MiB; 0 for a line of the editors' bound, the longest
// that goes in. range(1): 0 into the text editor, 1 into the typing combo, 2
// into the typing combo of a cell of several lines, 3 a block with the line in
// its second line into the text editor (the block goes to the cells).
void BM_PasteLongLine(benchmark::State& state) {
  const size_t mib = size_t(state.range(0));
  const size_t bytes = mib ? mib << 20 : size_t(TExStringGrid::kEditorPasteBound);
  const int form = int(state.range(1));
  const std::string line = std::string(bytes - 1, 'p') + "q";
  const char* forms[] = {"the open editor", "the open typing combo", "the open combo of several lines",
                         "the open editor, as a block's second line"};
  for (auto _ : state) {
    Table t(form == 1 || form == 2);
    t.Open(1, form == 1 || form == 2 ? form + 1 : 1);
    t.CtrlV(form == 3 ? "a\tb\n" + line + "\tc\n" : line, state);
    const std::string held = form == 3 ? t.g.Cells(1, 2) : t.EditorText();
    std::printf("paste of %zu characters into %s: %.3f s, peak memory +%.0f MiB; %s\n", bytes, forms[form],
                double(state.counters["seconds"]), double(state.counters["peak_MiB"]),
                t.refused.empty() ? ((form == 3 ? "the cell holds " : "the editor holds ") +
                                     std::to_string(held.size()) + " bytes")
                                        .c_str()
                                  : t.refused.c_str());
    if (t.g.EditorMode()) {
      SimKey(&t.g, VK_ESCAPE, 0, U'\x1b');
      ProcessEvents();
    }
    plat::SetClipboardText("");
  }
}
BENCHMARK(BM_PasteLongLine)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({16, 0})
    ->Args({100, 0})
    ->Args({16, 1})
    ->Args({100, 1})
    ->Args({16, 2})
    ->Args({100, 2})
    ->Args({16, 3})
    ->Args({100, 3})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_OpenLongCell(benchmark::State& state) {
  const std::string value = std::string(999999, 'o') + "p";
  for (auto _ : state) {
    Table t;
    t.g.SetCells(1, 2, value);
    const TRect r = t.g.CellRect(1, 2);
    const TPoint o = t.g.ClientOrigin();
    SimClick(&t.g, o.X + (r.Left + r.Right) / 2, o.Y + (r.Top + r.Bottom) / 2);
    ProcessEvents();
    ResetPeak();
    const double before = StatusMiB("VmRSS:");
    const double s = Seconds([&] { t.Open(2); });
    const double peak = StatusMiB("VmHWM:") - before;
    if (t.g.InplaceEditor()->Text() != value) std::abort();
    std::printf("opening a cell of 1000000 characters: %.3f s, peak memory +%.0f MiB\n", s, peak);
    state.counters["seconds"] = s;
    state.counters["peak_MiB"] = peak;
  }
}
BENCHMARK(BM_OpenLongCell)->Iterations(1)->Unit(benchmark::kMillisecond);

// Ctrl+V onto a selected closed cell of a column without a limit, in a table
// that does not grow (as the table windows' do). range(0): MiB of the text;
// range(1): 0 one line, 1 a block of two lines of two quoted long values each
// (CR LF, doubled quotes), 2 a block of many short lines, 3 one line of
// characters of two, three and four bytes (é € 𝄞). Then the time of one
// repaint of the whole table, the cell holding what the paste left there.
void BM_PasteIntoClosedCell(benchmark::State& state) {
  const size_t bytes = size_t(state.range(0)) << 20;
  const int form = int(state.range(1));
  std::string text;
  if (form == 0) {
    text = std::string(bytes - 1, 'p') + "q";
  } else if (form == 1) {
    const std::string value = "\"" + std::string(bytes / 4 - 16, 'v') + "\"\"q\"\"\"";
    text = value + "\t" + value + "\r\n" + value + "\t" + value + "\r\n";
  } else if (form == 2) {
    const std::string line = "short\tline\n";
    text.reserve(bytes);
    while (text.size() + line.size() <= bytes) text += line;
  } else {
    const std::string wide = "\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e";
    text.reserve(bytes);
    while (text.size() + wide.size() <= bytes) text += wide;
  }
  const char* forms[] = {"one line", "block of long quoted cells", "block of short lines",
                         "one line of wide characters"};
  for (auto _ : state) {
    Table t;
    t.g.Navigation().SetAllowClipboardRowGrow(false);
    t.g.Navigation().SetAllowClipboardColGrow(false);
    t.g.SetCells(1, 1, "held");
    const TRect r = t.g.CellRect(1, 1);
    const TPoint o = t.g.ClientOrigin();
    SimClick(&t.g, o.X + (r.Left + r.Right) / 2, o.Y + (r.Top + r.Bottom) / 2);
    ProcessEvents();
    if (t.g.EditorMode()) std::abort();
    t.CtrlV(text, state);
    const double paint = Seconds([&] { t.g.Repaint(); });
    std::printf(
        "paste of %zu MiB (%s) into a closed cell: %.3f s, peak memory +%.0f MiB, a repaint %.3f s; %s\n",
        bytes >> 20, forms[form], double(state.counters["seconds"]), double(state.counters["peak_MiB"]),
        paint,
        t.refused.empty() ? ("the cell holds " + std::to_string(t.g.Cells(1, 1).size()) + " bytes").c_str()
                          : t.refused.c_str());
    state.counters["repaint_s"] = paint;
    plat::SetClipboardText("");
  }
}
BENCHMARK(BM_PasteIntoClosedCell)
    ->Args({1, 0})
    ->Args({16, 0})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({100, 2})
    ->Args({16, 3})
    ->Args({100, 3})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One repaint of the whole table while a cell shows a value of 1 000 000
// characters (as loaded from a file), against one of a table of short values.
void BM_PaintLongCell(benchmark::State& state) {
  const std::string value = state.range(0) ? std::string(999999, 'o') + "p" : "short";
  for (auto _ : state) {
    Table t;
    t.g.SetCells(1, 1, value);
    t.g.SetCells(2, 2, value);
    ProcessEvents();
    constexpr int kPaints = 5;
    const double s = Seconds([&] {
                       for (int i = 0; i < kPaints; ++i) t.g.Repaint();
                     }) /
                     kPaints;
    std::printf("a repaint of the table, two cells of %zu characters: %.4f s\n", value.size(), s);
    state.counters["repaint_s"] = s;
  }
}
BENCHMARK(BM_PaintLongCell)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application->Initialize(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
