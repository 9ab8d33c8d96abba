// Start-up time: every window created and the main window shown, beside a
// bare Qt program that shows one empty window. The figure is the whole
// process (BM_ProcessStartRatio): this same executable started as a child
// that does one or the other and ends, so both pay the same loading and Qt
// set-up. Goal: at most 1.5 times the bare program.
// The in-process times (BM_BareQtWindow, BM_ProgramStartup) show what the
// windows themselves cost in a running application; they are no ratio, as a
// bare window shown in a running application costs next to nothing.
// Run by hand: build/bench/bench_startup
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/main_window.h"
#include "platform/core/program_folder.h"
#include "platform/ui/application.h"
#include "program/program_windows.h"
#include "services/globals.h"

namespace {

using Clock = std::chrono::steady_clock;

double BareWindow() {
  auto t0 = Clock::now();
  {
    QWidget w;
    w.resize(694, 440);
    w.show();
    QApplication::processEvents();
  }
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

double ProgramStart() {
  auto t0 = Clock::now();
  Reset_Globals();
  Create_All_Windows();
  Application->MainForm()->Show();
  QApplication::processEvents();
  Release_All_Windows();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_BareQtWindow(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(BareWindow());
}
BENCHMARK(BM_BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ProgramStartup(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(ProgramStart());
}
BENCHMARK(BM_ProgramStartup)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr double kProcessGoal = 1.5;

// Both in turn, so that the ratio compares like with like. A run that gives
// a negative time failed.
template <class Bare, class Program>
void RunRatio(benchmark::State& state, Bare bareRun, Program programRun) {
  double bare = 0, program = 0;
  for (auto _ : state) {
    const double b = bareRun();
    const double p = programRun();
    if (b < 0 || p < 0) {
      state.SkipWithError("the child run failed");
      return;
    }
    bare += b;
    program += p;
    state.SetIterationTime(b + p);
  }
  const double n = double(state.iterations());
  state.counters["bare_ms"] = 1000 * bare / n;
  state.counters["startup_ms"] = 1000 * program / n;
  state.counters["ratio"] = program / bare;
  std::printf("whole process to the shown main window: %.0f ms, bare Qt program %.0f ms: %.2fx (goal at most %.1fx)\n",
              1000 * program / n, 1000 * bare / n, program / bare, kProcessGoal);
}

std::string gSelf;  // this executable

double RunChild(const char* what) {
  const std::string cmd = "\"" + gSelf + "\" --startup-child=" + what;
  auto t0 = Clock::now();
  if (std::system(cmd.c_str()) != 0) return -1;
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_ProcessStartRatio(benchmark::State& state) {
  RunRatio(state, [] { return RunChild("bare"); }, [] { return RunChild("program"); });
}
BENCHMARK(BM_ProcessStartRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

int Child(const std::string& what, int argc, char** argv) {
  if (what == "bare") {
    QApplication app(argc, argv);
    QWidget w;
    w.resize(694, 440);
    w.show();
    QApplication::processEvents();
    return 0;
  }
  Application->Initialize(argc, argv);
  Install_Program_Windows();
  Create_All_Windows();
  Application->MainForm()->Show();
  QApplication::processEvents();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The program folder is a scratch folder, so the bench leaves nothing behind.
  const char* scratch = std::getenv("KT_BENCH_FOLDER");
  std::random_device rd;
  const std::filesystem::path folder =
      scratch ? std::filesystem::path(scratch)
              : std::filesystem::temp_directory_path() / ("kt52m18-bench-" + std::to_string(rd()));
  std::filesystem::create_directories(folder);
  plat::SetProgramFolder(folder);
  const std::string childFlag = "--startup-child=";
  if (argc > 1 && std::string(argv[1]).rfind(childFlag, 0) == 0) {
    int n = 1;
    return Child(std::string(argv[1]).substr(childFlag.size()), n, argv);
  }
  setenv("KT_BENCH_FOLDER", folder.c_str(), 1);
  gSelf = std::filesystem::absolute(argv[0]).string();
  Application->Initialize(argc, argv);
  Install_Program_Windows();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
