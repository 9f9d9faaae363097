// Runs in the Big5 locale of a Traditional Chinese system, whose settings files are in Big5.

#include "window_fixture.h"

#include "ui/main_window.h"

#include <QFrame>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using marquell::testing::Control;
using marquell::testing::WindowFixture;

class MainWindowBig5Test : public QObject {
  Q_OBJECT

 private slots:
  // Start-up reads the settings file before anything else of the tool has used the code page:
  // it must be the locale's, as the window toolkit has set it up. 伺服器 is A6 F8 AA 41 BE B9.
  void StartUpReadsTheSettingsFileInTheLocalesCodePage() {
    WindowFixture fixture;
    const QString root = fixture.Root();
    fixture.Write(u"program/QORTEN.ini"_s,
                  "HLpath=" + root.toUtf8() + "/\xA6\xF8\xAA\x41\xBE\xB9/\r\n");
    marquell::ui::MainWindow& window = fixture.StartWindow();
    QCOMPARE(Control<QLabel>(window, u"installPathLabel"_s)->text(), root + u"/伺服器/"_s);
    QCOMPARE(Control<QLabel>(window, u"editorHiddenReasonLabel"_s)->text(),
             u"路徑錯誤,找不到地圖順序檔 MapCycle.txt"_s);
    QVERIFY(!Control<QFrame>(window, u"editorPanel"_s)->isVisible());
  }
};

QTEST_MAIN(MainWindowBig5Test)
#include "main_window_big5_test.moc"
