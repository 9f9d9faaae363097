// The least window of the same toolkit: one label in Traditional Chinese, so that it loads the
// fonts that the tool's window loads. It ends once it has been painted.
//
// Usage: marquell-bare-window [--peak]
// With --peak it prints the peak resident memory in KiB as it ends.

#include "window_probe.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
  const bool peak = argc > 1 && std::strcmp(argv[1], "--peak") == 0;
  QApplication application(argc, argv);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QString::fromUtf16(u"地圖順序編輯"), &window));
  marquell::bench::QuitAfterFirstPaint(window);
  window.show();
  const int status = QApplication::exec();
  if (peak) std::printf("%ld\n", marquell::bench::PeakResidentKib());
  return status;
}
