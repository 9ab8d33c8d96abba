/*
 * Keeps a process-wide list of hook factories, at most one per tree class, and gives a tree the
 * hook of the nearest class in its chain of parents that has one. The tree passes each message to
 * HandleMessage, which clears Handled and runs WndProc; a subclass sets Handled to keep the
 * message from the tree, or runs the tree's own processing through CallDefaultProc.
 */
#include "controls/tree/style_hook.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "controls/tree/lazy_tree.h"

namespace {

using TRegistration = std::pair<const TTreeClassInfo*, TStyleHookFactory>;

// Never destroyed: trees torn down late at exit still look here.
std::vector<TRegistration>& Registrations() {
  static auto* list = new std::vector<TRegistration>;
  return *list;
}

}  // namespace

bool TStyleHook::HandleMessage(TMessage& Message) {
  Handled = false;
  WndProc(Message);
  return Handled;
}

void TStyleHook::WndProc(TMessage& /*Message*/) {}

void TStyleHook::CallDefaultProc(TMessage& Message) { FControl->DispatchWindowMessage(Message); }

void TMouseTrackControlStyleHook::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      // Only the first move after entering calls MouseEnter; Handled stays false, so the tree
      // still gets the message.
      if (!FMouseInControl) {
        FMouseInControl = true;
        MouseEnter();
      }
      break;
    case CM_MOUSELEAVE:
      if (FMouseInControl) {
        FMouseInControl = false;
        MouseLeave();
      }
      break;
    default:
      break;
  }
}

void RegisterStyleHook(const TTreeClassInfo& ControlClass, TStyleHookFactory Factory) {
  // Removing first keeps one entry per class, so the later factory replaces the earlier one.
  UnregisterStyleHook(ControlClass);
  Registrations().emplace_back(&ControlClass, Factory);
}

void UnregisterStyleHook(const TTreeClassInfo& ControlClass) {
  auto& list = Registrations();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const TRegistration& r) { return r.first == &ControlClass; }),
             list.end());
}

// e.g. a TLazyStringTree with only TBaseLazyTree registered is checked as itself, then
// TCustomLazyStringTree, then TBaseLazyTree, whose factory makes the hook.
std::unique_ptr<TStyleHook> CreateStyleHook(TBaseLazyTree* Control) {
  for (const TTreeClassInfo* c = &Control->TreeClass(); c; c = c->Parent)
    for (const TRegistration& r : Registrations())
      if (r.first == c) return r.second(Control);
  return nullptr;
}
