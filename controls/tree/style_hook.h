#pragma once
// Style hooks: an object attached to a tree that sees each of its window
// messages before the tree does, so that a visual style can paint and drive
// parts of the window (its scroll bars) the tree itself knows nothing of.
// Hooks are registered per tree class; a tree takes the hook of its nearest
// registered class when its window is made.
#include <memory>

#include "controls/tree/tree_class.h"
#include "controls/tree/tree_messages.h"

class TBaseLazyTree;

class TStyleHook {
 public:
  explicit TStyleHook(TBaseLazyTree* AControl) : FControl(AControl) {}
  virtual ~TStyleHook() = default;
  TStyleHook(const TStyleHook&) = delete;
  TStyleHook& operator=(const TStyleHook&) = delete;
  // True when the hook handled the message and the tree must not see it again.
  bool HandleMessage(TMessage& Message);
  TBaseLazyTree* Control() const { return FControl; }

 protected:
  virtual void WndProc(TMessage& Message);
  // The tree's own processing of the message (the default processing).
  void CallDefaultProc(TMessage& Message);
  bool Handled = false;

 private:
  TBaseLazyTree* FControl;
};

// Follows whether the mouse is over the control (its client area or its
// frame) and tells the subclass when it left.
class TMouseTrackControlStyleHook : public TStyleHook {
 public:
  using TStyleHook::TStyleHook;
  bool MouseInControl() const { return FMouseInControl; }

 protected:
  void WndProc(TMessage& Message) override;
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}

 private:
  bool FMouseInControl = false;
};

using TStyleHookFactory = std::unique_ptr<TStyleHook> (*)(TBaseLazyTree* AControl);
// A later registration for the same class replaces the earlier one.
void RegisterStyleHook(const TTreeClassInfo& ControlClass, TStyleHookFactory Factory);
void UnregisterStyleHook(const TTreeClassInfo& ControlClass);
// The hook of the nearest registered class of the tree; null when none is.
std::unique_ptr<TStyleHook> CreateStyleHook(TBaseLazyTree* Control);
