#pragma once
// Forms: top-level windows with a caption, client size, colour, font, border
// kind and position, hooks for create, show, close and resize, a virtual
// Set_Lang, and ShowModal with its modal result.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter, poOwnerFormCenter };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
// The boxes of a window's title bar.
using TBorderIcons = unsigned;
constexpr TBorderIcons biSystemMenu = 1;
constexpr TBorderIcons biMinimize = 2;
constexpr TBorderIcons biMaximize = 4;

// The limits of a form's client size that every sizing keeps, the user's
// dragging of its border too (0: no limit). A window sets the least size that
// keeps each of its controls reachable.
struct TSizeConstraints {
  int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
};

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
// A key pressed while the form's window has the focus and no control took it;
// Key 0 marks it handled.
using TFormKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* AOwner = nullptr);
  ~TForm() override;

  // Runs OnCreate, once in the form's life (the application does it after
  // constructing a form; ShowModal and Show do it when nobody has).
  void DoCreate();

  // Controls made at first need. A window that is built at start but rarely
  // shown defers the making of its controls: the steps run once, in the order
  // given, before the form first shows or when code first reaches a control
  // they make (through TFormPart or the window's own accessors). A step given
  // after that runs at once.
  void DeferControls(std::function<void()> step);
  void EnsureControls();
  bool ControlsMade() const { return controlsMade_; }

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle b);
  // A sizeable window shows the minimise and maximise boxes it holds; a window
  // with only the system menu keeps its size whatever its border (the user can
  // neither drag nor maximise it; code still sets it).
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons icons);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition p);

  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetClientWidth(int v) override;
  void SetClientHeight(int v) override;
  void SetBounds(int l, int t, int w, int h) override;

  // Shows the form and returns at once; OnShow runs each time it appears.
  void SetVisible(bool v) override;
  void Show() { SetVisible(true); }
  // Shows the form modally and returns its modal result (mrOk 1, mrCancel 2,
  // ...). Forms nest. Setting a non-zero modal result asks to end it; the close
  // box gives mrCancel; Escape only reaches a Cancel button, Enter the Default
  // one.
  int ShowModal();
  bool Modal() const { return modal_; }
  TModalResult ModalResult() const { return modalResult_; }
  // On a modal showing the close hooks (OnCloseQuery, WatchCloseQuery, OnClose)
  // hear the request at once, also from inside a handler that waits in a loop
  // of its own: a refusal leaves the result mrNone and the form open.
  void SetModalResult(TModalResult r);
  // A modal form ends with mrCancel; another form runs OnCloseQuery and
  // OnClose and hides (the main form ends the program).
  void Close();

  // Re-texts the form from the text table; forms that have texts override it.
  virtual void Set_Lang() {}

  // The control that has the focus in this form, or null.
  TControl* ActiveControl() const;
  void SetActiveControl(TControl* c);

  // Applied to the window whenever it shows and by every SetBounds.
  TSizeConstraints Constraints;

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  // A watcher of the form beside the window's own hooks (a service that
  // keeps what the form showed when it opened): WatchShown runs after OnShow
  // at every showing, WatchCloseQuery after OnCloseQuery let a close that the
  // user asked for end a modal showing (CanClose false keeps it open).
  TNotifyEvent WatchShown;
  TCloseQueryEvent WatchCloseQuery;
  TNotifyEvent OnHide;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TMouseWheelEvent OnMouseWheel;
  TFormKeyEvent OnKeyDown;
  // OnKeyDown hears each key before the focused control does (Key 0 keeps
  // it from the control).
  bool KeyPreview = false;
  // The form's window became the active one, or stopped being it.
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  // True when the form's window or a window it owns is the active one.
  bool ActiveWindowInside() const;
  // Keeps the window above the normal windows (pop-ups).
  void SetStayOnTop(bool on);

  // Platform internal.
  void HandleCloseBox();
  void HandleShowEvent();
  void HandleHideEvent();
  bool HandleDialogKey(int key, TShiftState shift);
  // A key for a control of the form's window: OnKeyDown first with
  // KeyPreview; true when the handler took it.
  bool PreviewKey(uint16_t& key, TShiftState shift);
  bool previewing_ = false;  // the key going to the control was previewed
  bool HandleWheel(TShiftState shift, int delta, TPoint screenPos);
  void HandleActivation(bool active);

 private:
  // `asked`: the user or the window asked for the end, so the watcher hears
  // it too (a test's hook or the program's end ends it regardless).
  bool CloseModalStep(bool asked);
  void ApplyBorder();
  void ApplyConstraints();
  void PlaceOnScreen();
  bool KeepsSize() const;
  bool created_ = false;
  bool controlsMade_ = false;  // the deferred steps ran
  std::vector<std::function<void()>> controlSteps_;
  bool modal_ = false;
  bool closeAgreed_ = false;  // the close hooks let the requested result end the showing
  bool closeAsking_ = false;  // they are being asked
  bool stayOnTop_ = false;
  TModalResult modalResult_ = mrNone;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TPosition position_ = poDesigned;
  bool placed_ = false;  // shown before: a centred kind reopens at lastPlace_
  TPoint lastPlace_;     // its client area's top left when it last hid
  void* loop_ = nullptr;
};

// A form's control that a deferred step makes: reaching it makes the form's
// controls first. A copy (a list of a window's buttons) reads the original's
// place, so it sees the control once made.
template <class T>
class TFormPart {
 public:
  explicit TFormPart(TForm* form) : form_(form), slot_(&p_) {}
  TFormPart(const TFormPart& o) : form_(o.form_), slot_(o.slot_) {}
  TFormPart& operator=(const TFormPart&) = delete;
  TFormPart& operator=(T* p) {
    *slot_ = p;
    return *this;
  }
  T* get() const {
    form_->EnsureControls();
    return *slot_;
  }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }

 private:
  TForm* form_;
  T* p_ = nullptr;
  T** slot_;
};
