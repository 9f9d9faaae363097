#include "ui/qt_event_pump.h"

#include "core/event_pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace marquell::ui {

namespace {

// The core pumps once per line that it reads. Handing Qt its events costs far more than a line
// does, so Qt gets its turn once this much time has passed since the last one: often enough to
// repaint at a screen's pace, rarely enough that a long read costs about what it would without.
// Even the clock costs more than a line, so it is read once every few calls.
constexpr qint64 kTurnMs = 15;
constexpr int kCallsPerLook = 64;

}  // namespace

QtEventPump::QtEventPump() {
  SetEventPump([lastTurn = QElapsedTimer(), calls = 0]() mutable {
    if (lastTurn.isValid() && (++calls % kCallsPerLook != 0 || lastTurn.elapsed() < kTurnMs)) {
      return;
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    lastTurn.start();
  });
}

QtEventPump::~QtEventPump() { SetEventPump({}); }

}  // namespace marquell::ui
