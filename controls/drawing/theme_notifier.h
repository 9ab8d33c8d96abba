#pragma once
// The theme notifier: one for the whole program, made by the first control
// that follows the desktop's colour theme (a grid with AutoThemeAdapt). Its
// monitor watches the desktop's settings through the platform and, on a
// change of the kinds its Filter names, tells its own hidden window and then
// every registered window, as the platform tells a window of a theme change
// (TCustomControl::ThemeChanged).
#include <vector>

#include "platform/ui/custom_control.h"

class TControl;
class TWinControl;

// Window handles: here the windows' controls.
class THandleList {
 public:
  int Count() const { return int(FItems.size()); }
  void Add(TControl* Value) { FItems.push_back(Value); }
  void Insert(int Index, TControl* Value);
  void Delete(int Index);
  // The first equal entry; nothing when absent.
  void DeleteValue(TControl* Value);
  bool HasValue(TControl* Value) const;
  TControl* GetInteger(int Index) const { return FItems.at(size_t(Index)); }
  void SetInteger(int Index, TControl* Value) { FItems.at(size_t(Index)) = Value; }

 private:
  std::vector<TControl*> FItems;
};

// The monitor. On this platform it watches the desktop's theme, fonts,
// colour scheme and style (plat::WatchDesktopChanges) on the main thread, so
// the window list needs no lock.
class TRegMonitorThread {
 public:
  TRegMonitorThread() = default;
  ~TRegMonitorThread();
  TRegMonitorThread(const TRegMonitorThread&) = delete;
  TRegMonitorThread& operator=(const TRegMonitorThread&) = delete;

  // The change kinds watched (plat::dcTheme, dcFonts, dcColors, dcStyle);
  // 0 reads as every kind.
  unsigned Filter() const { return FFilter == 0 ? 15u : FFilter; }
  void SetFilter(unsigned v) { FFilter = v; }
  bool WatchSub = true;
  // Told first, before the listed windows.
  TControl* Wnd = nullptr;
  THandleList& WinList() { return FWinList; }
  // Starts and ends the watching.
  void Start();
  void Stop();
  bool Running() const { return FRunning; }

 private:
  void Changed(unsigned Kinds);
  // Hears of every object freed while watching, to forget freed windows.
  TFreeNotifier FFreed;
  unsigned FFilter = 0;
  THandleList FWinList;
  bool FRunning = false;
};

// The notifier's hidden window: the monitor's message raises OnOfficeThemeChange.
class TThemeNotifierWindow : public TCustomControl {
 public:
  explicit TThemeNotifierWindow(TWinControl* AParent);
  void ThemeChanged() override;
  TNotifyEvent OnOfficeThemeChange;
};

class TThemeNotifier : public TComponent {
 public:
  explicit TThemeNotifier(TComponent* AOwner);
  ~TThemeNotifier() override;
  // Adds the window unless listed; nothing without a monitor.
  void RegisterWindow(TControl* Hwnd);
  void UnRegisterWindow(TControl* Hwnd);
  TRegMonitorThread* RegMonitorThread() const { return FRegMonitorThread.get(); }
  TNotifyEvent OnOfficeThemeChange;

 private:
  std::unique_ptr<TRegMonitorThread> FRegMonitorThread;
  TThemeNotifierWindow* FNotifier = nullptr;
};

// The program's notifier, made on the first call: owned by the main form
// when that has a window, otherwise by the application (AOwner without one).
TThemeNotifier* GetThemeNotifier(TComponent* AOwner);
