#include "window_probe.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include <fstream>
#include <stdexcept>
#include <string>

namespace marquell::bench {

namespace {

class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // Queued, so that the paint of the window and its controls ends first.
      QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                Qt::QueuedConnection);
    }
    return false;
  }
};

}  // namespace

void QuitAfterFirstPaint(QWidget& window) { new FirstPaint(window); }

void WaitUntilIdle() {
  constexpr qint64 kLimitMs = 60000;
  QElapsedTimer elapsed;
  elapsed.start();
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  // Two quiet passes in a row: a pass can post what the next one handles.
  for (int quiet = 0; quiet < 2;) {
    QCoreApplication::sendPostedEvents();
    quiet = dispatcher->processEvents(QEventLoop::AllEvents) ? 0 : quiet + 1;
    if (elapsed.elapsed() > kLimitMs) throw std::runtime_error("the window never went idle");
  }
}

long PeakResidentKib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

}  // namespace marquell::bench
