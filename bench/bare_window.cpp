// The tool's own window with nothing of the tool behind it: every control that the main window
// shows, built by the code that builds the main window, with the same captions, fonts, colours
// and places, but with empty lists, no file read or written and no state of the core. What the
// tool's start-up costs beyond it is what the tool adds to showing its window. It ends once it
// has been painted.
//
// Usage: marquell-bare-window [--peak]
// With --peak it prints the peak resident memory in KiB as it ends.

#include "window_probe.h"

#include "core/texts.h"

#include "ui/main_window_widgets.h"
#include "ui/utf8.h"
#include "ui/window_frame.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
  namespace ui = marquell::ui;
  namespace texts = marquell::texts;
  const bool peak = argc > 1 && std::strcmp(argv[1], "--peak") == 0;
  QApplication application(argc, argv);
  QWidget window(nullptr, Qt::Window);
  const ui::MainWindowWidgets widgets = ui::BuildMainWindowWidgets(window);
  // As the tool's window shows them over an empty rotation, before any count.
  widgets.availableMapsCountLabel->setText(ui::FromUtf8(texts::kAvailableMapsCaption));
  widgets.rotationCountLabel->setText(ui::FromUtf8(texts::kRotationCaption));
  widgets.saveRotationButton->setEnabled(false);
  widgets.savePresetButton->setEnabled(false);
  ui::CentreOnScreen(window);
  widgets.browseButton->setFocus();
  QApplication::setWindowIcon(window.windowIcon());
  marquell::bench::QuitAfterFirstPaint(window);
  window.show();
  const int status = QApplication::exec();
  if (peak) std::printf("%ld\n", marquell::bench::PeakResidentKib());
  return status;
}
