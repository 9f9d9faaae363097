#include "core/platform/program_folder.h"
#include "core/platform/system_error_boxes.h"
#include "core/platform/terminal.h"
#include "core/settings_location.h"
#include "core/texts.h"

#include "ui/main_window.h"

#include <QApplication>

#include <cstdlib>

namespace {

// Qt's own message for a missing display is a page of plugin names; one line says it better.
bool HasDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
#else
  return true;
#endif
}

QtMessageHandler qtHandler = nullptr;

// Qt ends the program when no platform starts, a display that cannot be reached, say, with the
// same page of plugin names and an abort; one line in the tool's words and exit status 1 say it
// better. Only while the application starts: any other end is Qt's own.
void TellThatNoDisplayStarts(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
  if (type != QtFatalMsg) {
    qtHandler(type, context, message);
    return;
  }
  marquell::platform::WriteToTerminal(marquell::platform::TerminalStream::Error,
                                      marquell::texts::kDisplayUnreachable);
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!HasDisplay()) {
    marquell::platform::WriteToTerminal(marquell::platform::TerminalStream::Error,
                                        marquell::texts::kNoDisplay);
    return EXIT_FAILURE;
  }
  marquell::platform::TurnOffSystemErrorBoxes();
  qtHandler = qInstallMessageHandler(TellThatNoDisplayStarts);
  QApplication application(argc, argv);
  qInstallMessageHandler(qtHandler);
  // How a Wayland desktop finds the window's menu entry, and with it the name and icon to show.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.marquell.marquell"));
  marquell::ui::MainWindow window(
      marquell::ChooseSettingsFile(marquell::platform::ProgramFolder()));
  QApplication::setWindowIcon(window.windowIcon());
  window.show();
  return QApplication::exec();
}
