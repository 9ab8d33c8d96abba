#include "platform/ui/test_hooks.h"

namespace plat {

namespace {
template <class H>
struct HookStack {
  std::vector<H> stack;
  H unhooked;
  const H* Active() const {
    if (!stack.empty()) return &stack.back();
    return unhooked ? &unhooked : nullptr;
  }
};
HookStack<MessageBoxHandler>& Boxes() {
  static HookStack<MessageBoxHandler> s;
  return s;
}
HookStack<ModalFormHandler>& Forms() {
  static HookStack<ModalFormHandler> s;
  return s;
}
HookStack<FileDialogHandler>& Files() {
  static HookStack<FileDialogHandler> s;
  return s;
}
HookStack<ShellOpenHandler>& Shell() {
  static HookStack<ShellOpenHandler> s;
  return s;
}
}  // namespace

MessageBoxHook::MessageBoxHook(MessageBoxHandler h) { Boxes().stack.push_back(std::move(h)); }
MessageBoxHook::~MessageBoxHook() { Boxes().stack.pop_back(); }
ModalFormHook::ModalFormHook(ModalFormHandler h) { Forms().stack.push_back(std::move(h)); }
ModalFormHook::~ModalFormHook() { Forms().stack.pop_back(); }
FileDialogHook::FileDialogHook(FileDialogHandler h) { Files().stack.push_back(std::move(h)); }
FileDialogHook::~FileDialogHook() { Files().stack.pop_back(); }
ShellOpenHook::ShellOpenHook(ShellOpenHandler h) { Shell().stack.push_back(std::move(h)); }
ShellOpenHook::~ShellOpenHook() { Shell().stack.pop_back(); }

MessageBoxRecorder::MessageBoxRecorder(std::deque<int> answers, int otherwise)
    : Answers(std::move(answers)), Otherwise(otherwise), hook_([this](const MessageBoxCall& c) {
        Calls.push_back(c);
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
  MessageBoxHandler old = std::move(Boxes().unhooked);
  Boxes().unhooked = std::move(h);
  return old;
}
void SetUnhookedFileDialogHandler(FileDialogHandler h) { Files().unhooked = std::move(h); }
void SetUnhookedShellOpenHandler(ShellOpenHandler h) { Shell().unhooked = std::move(h); }

const MessageBoxHandler* ActiveMessageBoxHandler() { return Boxes().Active(); }
const ModalFormHandler* ActiveModalFormHandler() { return Forms().Active(); }
const FileDialogHandler* ActiveFileDialogHandler() { return Files().Active(); }
const ShellOpenHandler* ActiveShellOpenHandler() { return Shell().Active(); }

}  // namespace plat
