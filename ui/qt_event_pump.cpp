/*
 * Keeps a Qt callback in the core's event pump from construction until destruction empties it.
 */
#include "ui/qt_event_pump.h"

#include "core/event_pump.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace marquell::ui {

QtEventPump::QtEventPump() {
  SetEventPump([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
}

QtEventPump::~QtEventPump() { SetEventPump({}); }

}  // namespace marquell::ui
