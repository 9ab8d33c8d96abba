// A long line in the open cell editor of a table set up as the table windows
// set theirs up (the grid clipboard's keys on): Ctrl+V of one line of 1 MiB,
// 16 MiB and 100 MiB from the clipboard (and of one of the editors' bound,
// the longest that goes in), from the key press until the window has handled
// every event it made (the paint too); and the opening of a cell that holds
// 1 000 000 characters (a second click on it) until the same point. Each
// prints its time and the growth of the process's peak memory over what it
// held before (the clipboard's copy of the text included in neither). Goal:
// every paste ends within 0.5 s, whatever its outcome, and the opening well
// under 1 s.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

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

struct Table {
  std::unique_ptr<TExColumnGrid> grid = std::make_unique<TExColumnGrid>();
  TExColumnGrid& g = *grid;
  TGridClipboard clip{g};
  std::string refused;
  Table() {
    g.SetColCount(3);
    g.SetRowCount(4);
    g.SetDefaultColWidth(120);
    g.SetBounds(0, 0, 400, 120);
    clip.HandleShortCuts(true);
    g.Navigation().SetAllowClipboardShortCuts(true);
    clip.AllOrNothing = true;
    clip.OnClipboardMisfit = [this](TObject*, const TPasteMisfitInfo& m) {
      refused = "refused (" + std::to_string(m.Count) + " characters, bound " + std::to_string(m.Room) + ")";
    };
    g.SetBorderStyle(bsNone);
    g.SetVisible(true);
    SimActivate(&g);
    g.SetFocus();
    WaitExposed(&g);
  }
  // A click on the cell (1, row) and a second one there open its editor.
  void Open(int row) {
    const TRect r = g.CellRect(1, row);
    const TPoint o = g.ClientOrigin();
    for (int i = 0; i < 2 && !(g.EditorMode() && g.InplaceEditor() && g.InplaceEditor()->Visible()); ++i) {
      SimClick(&g, o.X + (r.Left + r.Right) / 2, o.Y + (r.Top + r.Bottom) / 2);
      ProcessEvents();
    }
    if (!g.InplaceEditor() || !g.InplaceEditor()->Visible()) std::abort();
  }
};

template <class F>
double Seconds(F f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// range(0): the line's MiB; 0 for a line of the editors' bound, the longest
// that goes in.
void BM_PasteLongLine(benchmark::State& state) {
  const size_t mib = size_t(state.range(0));
  const size_t bytes = mib ? mib << 20 : size_t(TExStringGrid::kEditorPasteBound);
  for (auto _ : state) {
    Table t;
    t.Open(1);
    plat::SetClipboardText(std::string(bytes - 1, 'p') + "q");
    ProcessEvents();
    ResetPeak();
    const double before = StatusMiB("VmRSS:");
    const double s = Seconds([&] {
      SimKey(&t.g, 'V', ssCtrl);
      ProcessEvents();
    });
    const double peak = StatusMiB("VmHWM:") - before;
    const size_t held = t.g.InplaceEditor()->Text().size();
    std::printf("paste of %zu characters into the open editor: %.3f s, peak memory +%.0f MiB; %s\n", bytes, s, peak,
                t.refused.empty() ? ("the editor holds " + std::to_string(held) + " bytes").c_str()
                                  : t.refused.c_str());
    state.counters["seconds"] = s;
    state.counters["peak_MiB"] = peak;
    SimKey(&t.g, VK_ESCAPE, 0, U'\x1b');
    ProcessEvents();
    plat::SetClipboardText("");
  }
}
BENCHMARK(BM_PasteLongLine)->Arg(0)->Arg(1)->Arg(16)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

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

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application->Initialize(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
