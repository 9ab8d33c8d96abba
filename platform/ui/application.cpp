#include "platform/ui/application.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <deque>
#include <map>
#include <mutex>

#include "platform/core/program_folder.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_application.h"

namespace {
TApplication gApplication;
}
TApplication* Application = &gApplication;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() = default;

void TApplication::Initialize(int& argc, char** argv) {
  if (!QApplication::instance()) {
    new plat::QtApplication(argc, argv);
    ownsQtApp_ = true;
  }
  QApplication::setQuitOnLastWindowClosed(false);
}

void TApplication::AddForm(TForm* f) {
  forms_.push_back(f);
  if (!mainForm_) mainForm_ = f;
  f->DoCreate();
}

void TApplication::DestroyForms() {
  while (!forms_.empty()) {
    TForm* f = forms_.back();
    forms_.pop_back();
    delete f;
  }
  mainForm_ = nullptr;
}

void TApplication::Run() {
  terminated_ = false;
  if (mainForm_) mainForm_->Show();
  if (!terminated_) QApplication::exec();
}

void TApplication::Terminate() {
  terminated_ = true;
  QApplication::exit(0);
}

void TApplication::ProcessMessages() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::string TApplication::ExeName() const {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

std::filesystem::path TApplication::ProgramFolder() const { return plat::ProgramFolder(); }

void TApplication::ShowException(const std::string& message) {
  MessageDlg(message.empty() ? std::string("Unknown error") : message, mtError, mbOK);
}

void TApplication::HandleException() {
  std::string msg;
  try {
    throw;
  } catch (const std::exception& e) {
    msg = e.what();
  } catch (...) {
    msg = "Unknown error";
  }
  ShowException(msg);
}

namespace plat {

namespace {

// The calls wait here, in order, under a lock of our own: Qt's event queue
// hands a call over under its own lock, which a thread checker cannot see in
// a Qt not built for it. So the wake-up goes by name: each call raises, once,
// the signal of a timer of the main thread that is never started, and Qt makes
// and frees what its queue carries, so nothing a worker made reaches the main
// thread but through this queue.
std::mutex gQueuedLock;
std::deque<std::function<void()>> gQueued;
QTimer* gWake = nullptr;  // the application's, under gQueuedLock

void RunNextQueued() {
  std::function<void()> fn;
  {
    std::lock_guard<std::mutex> lock(gQueuedLock);
    if (gQueued.empty()) return;
    fn = std::move(gQueued.front());
    gQueued.pop_front();
  }
  try {
    fn();
  } catch (...) {
    Application->HandleException();
  }
}

}  // namespace

void StartQueuedCalls(QObject* app) {
  auto* wake = new QTimer(app);
  QObject::connect(wake, &QTimer::timeout, wake, &RunNextQueued);
  std::lock_guard<std::mutex> lock(gQueuedLock);
  gWake = wake;
}

void EndQueuedCalls() {
  std::lock_guard<std::mutex> lock(gQueuedLock);
  gWake = nullptr;
}

void QueueCall(std::function<void()> fn) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  std::lock_guard<std::mutex> lock(gQueuedLock);
  gQueued.push_back(std::move(fn));
  if (gWake) QMetaObject::invokeMethod(gWake, "timeout", Qt::QueuedConnection);
  else QMetaObject::invokeMethod(app, &RunNextQueued, Qt::QueuedConnection);  // an application not of ours
}

bool IsMainThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

void SynchronizeCall(const std::function<void()>& fn) {
  if (IsMainThread() || !QCoreApplication::instance()) {
    fn();
    return;
  }
  std::exception_ptr error;
  QMetaObject::invokeMethod(QCoreApplication::instance(), [&] {
    try {
      fn();
    } catch (...) {
      error = std::current_exception();
    }
  }, Qt::BlockingQueuedConnection);
  if (error) std::rethrow_exception(error);
}

}  // namespace plat

namespace plat {
bool ApplicationActive() { return QApplication::activeWindow() != nullptr; }

namespace {
class WindowMoveFilter : public QObject {
 public:
  std::map<int, std::function<void()>> hooks;
  int next = 1;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Move && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
      // A hook may remove itself or others while running.
      const auto run = hooks;
      for (const auto& [token, fn] : run)
        if (hooks.count(token)) fn();
    }
    return false;
  }
};
WindowMoveFilter* gMoveFilter = nullptr;
}  // namespace

int AddWindowMoveHook(std::function<void()> fn) {
  if (!gMoveFilter) {
    gMoveFilter = new WindowMoveFilter;
    if (QCoreApplication::instance()) {
      gMoveFilter->setParent(QCoreApplication::instance());
      QObject::connect(gMoveFilter, &QObject::destroyed, [] { gMoveFilter = nullptr; });
      QCoreApplication::instance()->installEventFilter(gMoveFilter);
    }
  }
  const int token = gMoveFilter->next++;
  gMoveFilter->hooks[token] = std::move(fn);
  return token;
}

void RemoveWindowMoveHook(int token) {
  if (gMoveFilter) gMoveFilter->hooks.erase(token);
}
}  // namespace plat
