/*
 * Keeps, for each handler type, a process-wide stack of scoped handlers plus one fallback handler
 * used while no hook is active. ScopedHook pushes on construction and pops on destruction, so the
 * innermost live hook answers, and hooks have to end in reverse order of creation. Active gives
 * the top of the stack, else the fallback when it is set, else null. MessageBoxRecorder owns a
 * hook that logs each call and answers from its queue.
 */
#include "platform/ui/test_hooks.h"

namespace plat {

namespace {
template <class H>
struct HookStack {
  std::vector<H> stack;
  H unhooked;
  const H* Active() const {
    if (!stack.empty()) return &stack.back();
    // An empty std::function counts as unset, so null is returned rather than a handler that has
    // nothing to call.
    return unhooked ? &unhooked : nullptr;
  }
};
template <class H>
HookStack<H>& Stack() {
  // never destroyed: controls torn down late at exit still find it
  static auto& s = *new HookStack<H>;
  return s;
}
}  // namespace

template <class Handler>
ScopedHook<Handler>::ScopedHook(Handler handler) {
  Stack<Handler>().stack.push_back(std::move(handler));
}
template <class Handler>
ScopedHook<Handler>::~ScopedHook() {
  // Pops the top entry, which is this hook's own handler only while hooks end in reverse order, as
  // scoped objects do.
  Stack<Handler>().stack.pop_back();
}
// The template bodies live only in this file, so each handler type used elsewhere is instantiated
// here.
template class ScopedHook<MessageBoxHandler>;
template class ScopedHook<ModalFormHandler>;
template class ScopedHook<FileDialogHandler>;
template class ScopedHook<ShellOpenHandler>;
template class ScopedHook<BalloonTipHandler>;

const BalloonTipHandler* ActiveBalloonTipHandler() { return Stack<BalloonTipHandler>().Active(); }

MessageBoxRecorder::MessageBoxRecorder(std::deque<int> answers, int otherwise)
    : Answers(std::move(answers)), Otherwise(otherwise), hook_([this](const MessageBoxCall& c) {
        Calls.push_back(c);
        // With answers {mrYes} and otherwise mrOk, the first box gets mrYes and every later one
        // gets mrOk.
        if (Answers.empty()) return Otherwise;
        int a = Answers.front();
        Answers.pop_front();
        return a;
      }) {}

std::vector<std::string> MessageBoxRecorder::Texts() const {
  std::vector<std::string> out;
  for (const auto& c : Calls) out.push_back(c.Text);
  return out;
}

MessageBoxHandler SetUnhookedMessageBoxHandler(MessageBoxHandler h) {
  // The previous handler is moved out and returned, so the caller can put it back later.
  MessageBoxHandler old = std::move(Stack<MessageBoxHandler>().unhooked);
  Stack<MessageBoxHandler>().unhooked = std::move(h);
  return old;
}
void SetUnhookedFileDialogHandler(FileDialogHandler h) { Stack<FileDialogHandler>().unhooked = std::move(h); }
void SetUnhookedShellOpenHandler(ShellOpenHandler h) { Stack<ShellOpenHandler>().unhooked = std::move(h); }

const MessageBoxHandler* ActiveMessageBoxHandler() { return Stack<MessageBoxHandler>().Active(); }
const ModalFormHandler* ActiveModalFormHandler() { return Stack<ModalFormHandler>().Active(); }
const FileDialogHandler* ActiveFileDialogHandler() { return Stack<FileDialogHandler>().Active(); }
const ShellOpenHandler* ActiveShellOpenHandler() { return Stack<ShellOpenHandler>().Active(); }

}  // namespace plat
