#pragma once
// The application: creates the program's forms once and in order, runs the
// event loop, and turns an exception that leaves any event handler into an
// error box, after which the loop goes on.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"

class TForm;

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  // Creates the Qt application when none exists yet.
  void Initialize(int& argc, char** argv);
  bool MainFormOnTaskBar = true;
  std::string Title;

  // Creates a form of type T, keeps it (the application frees it at the end)
  // and runs its create hook. The first form created is the main form.
  template <class T>
  void CreateForm(T*& ref) {
    ref = new T();
    AddForm(ref);
  }
  TForm* MainForm() const { return mainForm_; }

  // Shows the main form and runs the event loop until the main form closes
  // or Terminate is called.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Handles the events that are waiting, then returns.
  void ProcessMessages();

  // Path of the running program and its folder (a test can set the folder
  // through plat::SetProgramFolder).
  std::string ExeName() const;
  std::filesystem::path ProgramFolder() const;

  // Shows the message of an exception in an error box.
  void ShowException(const std::string& message);
  // For handlers: the exception that is being caught, shown as above.
  void HandleException();

  // The forms in creation order (platform internal).
  const std::vector<TForm*>& Forms() const { return forms_; }
  // Releases every form created through CreateForm, last first.
  void DestroyForms();

 private:
  void AddForm(TForm* f);
  TForm* mainForm_ = nullptr;
  std::vector<TForm*> forms_;
  bool terminated_ = false;
  bool ownsQtApp_ = false;
};

extern TApplication* Application;

namespace plat {

// Runs `fn` on the main thread later (from any thread); an exception it
// throws is shown like one from any handler.
void QueueCall(std::function<void()> fn);
// Runs `fn` on the main thread and waits for it (directly when already there).
void SynchronizeCall(const std::function<void()>& fn);
bool IsMainThread();

}  // namespace plat

namespace plat {
// Whether one of the program's windows is the active one.
bool ApplicationActive();
// Calls `fn` on the main thread whenever one of the program's windows moves
// (the process-wide hook on window position changes); the token ends it.
int AddWindowMoveHook(std::function<void()> fn);
void RemoveWindowMoveHook(int token);
}  // namespace plat
