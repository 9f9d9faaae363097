#include "ui/main_window_widgets.h"

#include "window_fixture.h"

#include "ui/main_window.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;
using marquell::testing::Control;
using marquell::testing::WindowFixture;

namespace {

// The controls whose look follows the editor's state: the path, the counts, the lists and the
// two buttons that the rotation enables.
const QString kStateControls[] = {
    u"installPathLabel"_s,   u"availableMapsCountLabel"_s,
    u"rotationCountLabel"_s, u"availableMapsList"_s,
    u"rotationList"_s,       u"saveRotationButton"_s,
    u"savePresetButton"_s,
};

void WaitUntilPainted() {
  for (int pass = 0; pass < 5; ++pass) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// The window as painted, with the controls that show the editor's state blotted out.
QImage WithoutState(QWidget& window) {
  QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  QPainter painter(&image);
  for (const QString& name : kStateControls) {
    const QWidget* control = Control<QWidget>(window, name);
    painter.fillRect(QRect(control->mapTo(&window, QPoint(0, 0)), control->size()), Qt::magenta);
  }
  return image;
}

}  // namespace

class MainWindowWidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  // The bare window of the start-up benchmark is these controls alone; it measures the tool
  // only while the tool's window draws nothing beside them.
  void ToolWindowDrawsTheBareControlsAndItsStateAlone() {
    WindowFixture fixture;
    marquell::ui::MainWindow& tool = fixture.StartEditing({}, {});
    WaitUntilPainted();
    const QImage toolImage = WithoutState(tool);
    tool.hide();

    QWidget bare(nullptr, Qt::Window);
    const marquell::ui::MainWindowWidgets widgets = marquell::ui::BuildMainWindowWidgets(bare);
    bare.show();
    widgets.browseButton->setFocus();
    WaitUntilPainted();
    const QImage bareImage = WithoutState(bare);

    QCOMPARE(bare.windowTitle(), tool.windowTitle());
    QCOMPARE(bare.size(), tool.size());
    QCOMPARE(bareImage.size(), toolImage.size());
    QVERIFY(bareImage == toolImage);
  }
};

QTEST_MAIN(MainWindowWidgetsTest)
#include "main_window_widgets_test.moc"
