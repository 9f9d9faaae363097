#include "core/platform/code_page.h"
#include "core/platform/program_folder.h"
#include "core/platform/system_error_boxes.h"
#include "core/platform/terminal.h"
#include "core/settings_location.h"
#include "core/texts.h"

#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/utf8.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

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

// Qt ends the program when no platform starts, a display that cannot be reached, say, with a
// few warnings, a page of plugin names and an abort; one line in the tool's words and exit
// status 1 say it better. Where the display is there and the platform fails all the same (a
// broken plugin), Qt's own account follows that line, as it is what can mend it. Only while the
// application starts: any other end is Qt's own, and the warnings held back meanwhile go to Qt
// once it has started.
class StartMessages {
 public:
  static void Hold() {
    // A developer who asks for warnings to be fatal gets Qt's own handling.
    if (qEnvironmentVariableIsSet("QT_FATAL_WARNINGS")) return;
    qtHandler_ = qInstallMessageHandler(Take);
  }
  static void LetGo() {
    if (!qtHandler_) return;
    qInstallMessageHandler(qtHandler_);
    const std::lock_guard lock(mutex_);
    for (const Held& held : held_) Pass(held);
    held_.clear();
  }

 private:
  struct Held {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString message;
  };

  static void Pass(const Held& held) {
    const QMessageLogContext context(held.file, held.line, held.function, held.category);
    qtHandler_(held.type, context, held.message);
  }

  // Qt may log from any thread.
  static void Take(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const std::lock_guard lock(mutex_);
    if (type != QtFatalMsg) {
      held_.push_back(
          {type, context.file, context.line, context.function, context.category, message});
      return;
    }
    // The platforms' own words for a display that is not there.
    const bool noDisplay = std::ranges::any_of(held_, [](const Held& held) {
      return held.message.contains(QLatin1String("could not connect to display")) ||
             held.message.contains(QLatin1String("Failed to create wl_display"));
    });
    marquell::platform::WriteToTerminal(
        marquell::platform::TerminalStream::Error,
        noDisplay ? marquell::texts::kDisplayUnreachable : marquell::texts::kPlatformNotStarted);
    if (!noDisplay) {
      for (const Held& held : held_) Pass(held);
      std::fputs(qPrintable(message + u'\n'), stderr);
    }
    std::_Exit(EXIT_FAILURE);
  }

  static inline QtMessageHandler qtHandler_ = nullptr;
  static inline std::mutex mutex_;
  static inline std::vector<Held> held_;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (!HasDisplay()) {
    marquell::platform::WriteToTerminal(marquell::platform::TerminalStream::Error,
                                        marquell::texts::kNoDisplay);
    return EXIT_FAILURE;
  }
  marquell::platform::TurnOffSystemErrorBoxes();
  StartMessages::Hold();
  QApplication application(argc, argv);
  StartMessages::LetGo();
  // How a Wayland desktop finds the window's menu entry, and with it the name and icon to show.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.marquell.marquell"));
  // Files of that code set would be read and written as UTF-8.
  if (const std::optional<std::string> missing = marquell::platform::CodePage::MissingLocale()) {
    const std::string told = marquell::texts::LocaleMissing(*missing);
    marquell::platform::WriteToTerminal(marquell::platform::TerminalStream::Error,
                                        "marquell: " + told + "\n");
    marquell::ui::ShowWarning(nullptr, marquell::ui::FromUtf8(told));
    return EXIT_FAILURE;
  }
  marquell::ui::MainWindow window(
      marquell::ChooseSettingsFile(marquell::platform::ProgramFolder()));
  QApplication::setWindowIcon(window.windowIcon());
  window.show();
  return QApplication::exec();
}
