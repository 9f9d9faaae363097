// The tool as it starts for a user, ending once its window has been painted: what compare.sh
// times as a whole process against a bare window of the same toolkit.
//
// Usage: marquell-startup PROGRAM_FOLDER [--peak]
// The settings file is read from PROGRAM_FOLDER. With --peak it prints the peak resident memory
// in KiB as it ends.

#include "window_probe.h"

#include "core/settings_file.h"

#include "ui/main_window.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fputs("usage: marquell-startup PROGRAM_FOLDER [--peak]\n", stderr);
    return 1;
  }
  const bool peak = argc > 2 && std::strcmp(argv[2], "--peak") == 0;
  QApplication application(argc, argv);
  marquell::ui::MainWindow window(marquell::BuildSettingsPath(argv[1]));
  QApplication::setWindowIcon(window.windowIcon());
  marquell::bench::QuitAfterFirstPaint(window);
  window.show();
  const int status = QApplication::exec();
  if (peak) std::printf("%ld\n", marquell::bench::PeakResidentKib());
  return status;
}
