#pragma once
// The Qt application the program and the tests run on: no exception ever
// crosses Qt's event loop; one that leaves an event handler is shown in an
// error box and the loop goes on. A key acts only in the window that had the
// focus when it went down: its repeats and its release are dropped elsewhere.
// A control hidden while it holds the focus of a window that is not the
// active one hands that focus to the control around it that takes the focus.
#include <QApplication>
#include <QPointer>
#include <map>

namespace plat {

// The wake-up of the calls queued by QueueCall: made on the main thread with
// the application, ended before it goes.
void StartQueuedCalls(QObject* app);
void EndQueuedCalls();

class QtApplication : public QApplication {
 public:
  QtApplication(int& argc, char** argv);
  ~QtApplication() override;
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  bool KeyBelongsHere(QObject* receiver, QEvent* event);
  static void HandOnFocusOfHidden(QWidget* hidden);
  std::map<int, QPointer<QWidget>> keyWindows_;  // each key held down, and its window
};

}  // namespace plat
