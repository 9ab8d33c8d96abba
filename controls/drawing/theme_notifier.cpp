/*
 * Keeps one theme notifier for the whole program: a monitor hears desktop changes from the
 * platform and calls ThemeChanged on its hidden window first, then on each registered window.
 * GetThemeNotifier creates the notifier once and keeps it in gNotifier until it is destroyed.
 * Controls register and unregister themselves in the monitor's window list, and the monitor drops
 * any window freed in the meantime.
 */
#include "controls/drawing/theme_notifier.h"

#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/desktop_changes.h"
#include "platform/ui/form.h"

namespace {
TThemeNotifier* gNotifier = nullptr;
}

void THandleList::Insert(int Index, TControl* Value) {
  // An out-of-range index is clamped: -3 inserts at the front, and 99 in a list of two appends.
  Index = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + Index, Value);
}

void THandleList::Delete(int Index) {
  if (Index >= 0 && Index < Count()) FItems.erase(FItems.begin() + Index);
}

void THandleList::DeleteValue(TControl* Value) {
  auto it = std::find(FItems.begin(), FItems.end(), Value);
  if (it != FItems.end()) FItems.erase(it);
}

bool THandleList::HasValue(TControl* Value) const {
  return std::find(FItems.begin(), FItems.end(), Value) != FItems.end();
}

TRegMonitorThread::~TRegMonitorThread() { Stop(); }

void TRegMonitorThread::Start() {
  if (FRunning) return;
  FRunning = true;
  plat::WatchDesktopChanges(this, [this](unsigned Kinds) { Changed(Kinds); });
  // A window that ends is told no more.
  FreeNotificationOfAll(&FFreed, [this](const TFreeNotifier* Freed) {
    // Walking backwards keeps the remaining indexes valid after a deletion.
    for (int i = FWinList.Count() - 1; i >= 0; --i)
      if (FWinList.GetInteger(i) == Freed) FWinList.Delete(i);
    if (Wnd && Wnd == Freed) Wnd = nullptr;
  });
}

void TRegMonitorThread::Stop() {
  if (!FRunning) return;
  FRunning = false;
  plat::StopWatchingDesktopChanges(this);
  FreeNotificationOfAll(&FFreed, nullptr);
}

void TRegMonitorThread::Changed(unsigned Kinds) {
  // Changes whose kinds share no bit with Filter() are ignored, and a filter of 0 lets every kind
  // through.
  if (!(Kinds & Filter())) return;
  // A window told may register or unregister others: the list as it was.
  std::vector<TControl*> told;
  if (Wnd) told.push_back(Wnd);
  for (int i = 0; i < FWinList.Count(); ++i) told.push_back(FWinList.GetInteger(i));
  for (TControl* w : told) {
    // A window unregistered by an earlier one in this round is skipped. Windows that are not
    // TCustomControls are never told.
    if (w != Wnd && !FWinList.HasValue(w)) continue;
    if (auto* c = dynamic_cast<TCustomControl*>(w)) c->Guarded([c] { c->ThemeChanged(); });
  }
}

TThemeNotifierWindow::TThemeNotifierWindow(TWinControl* AParent) : TCustomControl(AParent) {
  SetVisible(false);
}

void TThemeNotifierWindow::ThemeChanged() {
  if (OnOfficeThemeChange) OnOfficeThemeChange(this);
}

TThemeNotifier::TThemeNotifier(TComponent* AOwner) : TComponent(AOwner) {
  // Hidden and the notifier's own, so it goes with the notifier.
  FNotifier = new TThemeNotifierWindow(nullptr);
  FNotifier->OnOfficeThemeChange = [this](TObject*) {
    if (OnOfficeThemeChange) OnOfficeThemeChange(this);
  };
  FRegMonitorThread = std::make_unique<TRegMonitorThread>();
  FRegMonitorThread->Wnd = FNotifier;
  // Colour changes only, as the office theme's value was watched.
  FRegMonitorThread->SetFilter(plat::dcColors);
  FRegMonitorThread->Start();
}

TThemeNotifier::~TThemeNotifier() {
  // The monitor goes first: its destructor stops the watching before the window it tells is
  // deleted.
  FRegMonitorThread.reset();
  delete FNotifier;
  if (gNotifier == this) gNotifier = nullptr;
}

void TThemeNotifier::RegisterWindow(TControl* Hwnd) {
  if (!FRegMonitorThread || !Hwnd) return;
  // The HasValue check keeps each window listed once, so the single removal in UnRegisterWindow is
  // enough.
  if (!FRegMonitorThread->WinList().HasValue(Hwnd)) FRegMonitorThread->WinList().Add(Hwnd);
}

void TThemeNotifier::UnRegisterWindow(TControl* Hwnd) {
  if (FRegMonitorThread) FRegMonitorThread->WinList().DeleteValue(Hwnd);
}

// Later calls return the same notifier whatever AOwner they pass. AOwner is used only when there
// is no Application.
TThemeNotifier* GetThemeNotifier(TComponent* AOwner) {
  if (!gNotifier) {
    // The main form, else the application: a control that asked first may
    // end long before the others it serves.
    TComponent* owner = Application ? static_cast<TComponent*>(Application) : AOwner;
    if (Application && Application->MainForm() && Application->MainForm()->Handle())
      owner = Application->MainForm();
    gNotifier = new TThemeNotifier(owner);
  }
  return gNotifier;
}
