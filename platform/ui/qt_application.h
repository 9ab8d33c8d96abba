#pragma once
// The Qt application the program and the tests run on: no exception ever
// crosses Qt's event loop; one that leaves an event handler is shown in an
// error box and the loop goes on.
#include <QApplication>

namespace plat {

class QtApplication : public QApplication {
 public:
  QtApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace plat
