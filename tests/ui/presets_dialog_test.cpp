#include "ui/presets_dialog.h"

#include "core/event_pump.h"
#include "core/form1_state.h"
#include "core/settings_file.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace marquell;
using marquell::ui::Form3;

namespace {

const std::string kStoredName = "競技";

std::vector<std::string> Entries(const MapList& list) {
  std::vector<std::string> texts;
  for (const MapList::Entry& entry : list.Entries()) texts.push_back(entry.text);
  return texts;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Closes the next message box that opens, keeping its text.
class MessageBoxCatcher {
 public:
  MessageBoxCatcher() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        text_ = box->text();
        box->done(QMessageBox::Ok);
        timer_.stop();
      }
    });
    timer_.start(10);
  }
  const QString& Text() const { return text_; }

 private:
  QTimer timer_;
  QString text_;
};

}  // namespace

class PresetsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void freshOpening_listsTheFileInSlotOrderWithNothingChosen_data();
  void freshOpening_listsTheFileInSlotOrderWithNothingChosen();
  void saveOpeningAfterLoadOpening_showsClearAgain();
  void choosingASlot_followsTheEnablingRule_data();
  void choosingASlot_followsTheEnablingRule();
  void selection_movesByKeyboardButIsNeverRemoved();
  void load_replacesTheRotationAndCloses();
  void save_throughTheNameDialog_storesTheRotation();
  void nameDialog_cancelAndCloseBoxSaveNothing_data();
  void nameDialog_cancelAndCloseBoxSaveNothing();
  void clear_restoresTheDefaultAndKeepsTheButtons();
  void everyWayOut_enablesTheMainWindow_data();
  void everyWayOut_enablesTheMainWindow();
  void enterAndEscape_pressNoButton();
  void writeFailure_isToldAndNothingChanges_data();
  void writeFailure_isToldAndNothingChanges();
  void readFailure_isToldAndTheRecordsHeldAreListed();

 private:
  void OpenToLoad();
  void OpenToSave();
  QWidget* Form3() const;
  QWidget* Form4() const;
  void ChooseRow(int row) const;
  Settings FileSettings() const;

  template <typename T = QPushButton>
  static T* Control(QWidget* window, const char* name) {
    T* control = window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!control) qFatal("no control %s", name);
    return control;
  }

  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<Form1State> form1_;
  std::unique_ptr<QWidget> opener_;
};

void PresetsDialogTest::initTestCase() {
  // As in the tool, reading the settings file lets the window handle its pending events.
  SetEventPump([] { QCoreApplication::processEvents(); });
}

void PresetsDialogTest::init() {
  folder_ = std::make_unique<QTemporaryDir>();
  form1_ = std::make_unique<Form1State>();
  Settings& settings = form1_->settings;
  settings.SettingsPath = folder_->filePath(QStringLiteral("QORTEN.ini")).toStdString();
  settings.SettingsLines = DefaultSettingsLines();
  settings.SettingsLines[2] = kStoredName + ",de_dust,cs_office";
  QVERIFY(!WriteSettings(settings));
  // What the window held before the file was read again.
  settings.SettingsLines[4] = "舊的,old_map";
  for (const char* map : {"b_map", "a_map"}) form1_->List2.SetAt(form1_->List2.ListCount(), map);
  opener_ = std::make_unique<QWidget>();
  opener_->show();
}

void PresetsDialogTest::cleanup() {
  opener_.reset();
  form1_.reset();
  folder_.reset();
}

void PresetsDialogTest::OpenToLoad() {
  Form3::OpenToLoad(*form1_, opener_.get());
  QVERIFY(QTest::qWaitForWindowExposed(Form3()));
}

void PresetsDialogTest::OpenToSave() {
  Form3::OpenToSave(*form1_, opener_.get());
  QVERIFY(QTest::qWaitForWindowExposed(Form3()));
}

QWidget* PresetsDialogTest::Form3() const {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return opener_->findChild<QWidget*>(QStringLiteral("Form3"));
}

QWidget* PresetsDialogTest::Form4() const {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return opener_->findChild<QWidget*>(QStringLiteral("Form4"));
}

void PresetsDialogTest::ChooseRow(int row) const {
  auto* list = Control<QAbstractItemView>(Form3(), "List1");
  const QRect rect = list->visualRect(list->model()->index(row, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

Settings PresetsDialogTest::FileSettings() const {
  Settings settings{form1_->settings.SettingsPath, {}};
  if (ReadSettings(settings)) qFatal("settings file unreadable");
  return settings;
}

void PresetsDialogTest::freshOpening_listsTheFileInSlotOrderWithNothingChosen_data() {
  QTest::addColumn<bool>("load");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("prompt");
  QTest::addColumn<QString>("action");
  QTest::addRow("load") << true << QStringLiteral("載入自訂設定")
                        << QStringLiteral("請選擇要載入的位置：") << QStringLiteral("載入設定");
  QTest::addRow("save") << false << QStringLiteral("存為自訂設定")
                        << QStringLiteral("請選擇要存入的位置：") << QStringLiteral("存入設定");
}

void PresetsDialogTest::freshOpening_listsTheFileInSlotOrderWithNothingChosen() {
  QFETCH(bool, load);
  load ? OpenToLoad() : OpenToSave();
  QWidget* form3 = Form3();
  QVERIFY(form3 && form3->isVisible());
  QVERIFY(form3->isEnabled());
  QVERIFY(!opener_->isEnabled());
  QFETCH(QString, title);
  QFETCH(QString, prompt);
  QFETCH(QString, action);
  QCOMPARE(form3->windowTitle(), title);
  QCOMPARE(Control<QLabel>(form3, "Label1")->text(), prompt);
  QCOMPARE(Control(form3, "Command1")->text(), action);
  QCOMPARE(Control(form3, "Command3")->isVisible(), !load);
  QCOMPARE(Control<QPlainTextEdit>(form3, "Text1")->toPlainText(), QStringLiteral("(無選擇)"));
  QVERIFY(!Control(form3, "Command1")->isEnabled());
  QVERIFY(!Control(form3, "Command3")->isEnabled());

  auto* list = Control<QAbstractItemView>(form3, "List1");
  QStringList names;
  for (int row = 0; row < list->model()->rowCount(); ++row) {
    names << list->model()->index(row, 0).data().toString();
  }
  QStringList expected;
  for (int slot = 1; slot <= 10; ++slot) {
    expected << (slot == 2 ? Q(kStoredName) : QStringLiteral("未定義%1").arg(slot));
  }
  QCOMPARE(names, expected);
  QVERIFY(list->selectionModel()->selectedRows().isEmpty());
}

void PresetsDialogTest::saveOpeningAfterLoadOpening_showsClearAgain() {
  OpenToLoad();
  ChooseRow(1);
  QVERIFY(!Control(Form3(), "Command3")->isVisible());
  Control(Form3(), "Command2")->click();
  QVERIFY(!Form3());
  QVERIFY(opener_->isEnabled());

  OpenToSave();
  QWidget* form3 = Form3();
  QVERIFY(Control(form3, "Command3")->isVisible());
  QCOMPARE(Control(form3, "Command1")->text(), QStringLiteral("存入設定"));
  QCOMPARE(Control<QPlainTextEdit>(form3, "Text1")->toPlainText(), QStringLiteral("(無選擇)"));
  QVERIFY(!Control(form3, "Command1")->isEnabled());
  QVERIFY(Control<QAbstractItemView>(form3, "List1")->selectionModel()->selectedRows().isEmpty());
}

void PresetsDialogTest::choosingASlot_followsTheEnablingRule_data() {
  QTest::addColumn<bool>("load");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("preview");
  QTest::addColumn<bool>("command1");
  QTest::addColumn<bool>("command3");
  const QString stored = QStringLiteral("de_dust\ncs_office\n");
  const QString empty = QStringLiteral("(無內容)\n");
  QTest::addRow("load, slot with maps") << true << 1 << stored << true << true;
  QTest::addRow("load, empty slot") << true << 0 << empty << false << false;
  QTest::addRow("save, slot with maps") << false << 1 << stored << true << true;
  QTest::addRow("save, empty slot") << false << 0 << empty << true << false;
  // The slot whose record the window held before the file was read again is empty in the file.
  QTest::addRow("save, slot read again") << false << 3 << empty << true << false;
}

void PresetsDialogTest::choosingASlot_followsTheEnablingRule() {
  QFETCH(bool, load);
  QFETCH(int, row);
  load ? OpenToLoad() : OpenToSave();
  // The other kind of slot first, so that the states come from the last choice alone.
  ChooseRow(row == 1 ? 0 : 1);
  ChooseRow(row);
  QFETCH(QString, preview);
  QFETCH(bool, command1);
  QFETCH(bool, command3);
  QWidget* form3 = Form3();
  QCOMPARE(Control<QPlainTextEdit>(form3, "Text1")->toPlainText(), preview);
  QCOMPARE(Control(form3, "Command1")->isEnabled(), command1);
  QCOMPARE(Control(form3, "Command3")->isEnabled(), command3);
}

void PresetsDialogTest::selection_movesByKeyboardButIsNeverRemoved() {
  OpenToLoad();
  ChooseRow(0);
  QWidget* form3 = Form3();
  auto* list = Control<QAbstractItemView>(form3, "List1");
  QTest::keyClick(list, Qt::Key_Down);
  QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), 1);
  QCOMPARE(Control<QPlainTextEdit>(form3, "Text1")->toPlainText(),
           QStringLiteral("de_dust\ncs_office\n"));
  QVERIFY(Control(form3, "Command1")->isEnabled());

  const QRect rect = list->visualRect(list->model()->index(1, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
  QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), 1);
  QVERIFY(Control(form3, "Command1")->isEnabled());
}

void PresetsDialogTest::load_replacesTheRotationAndCloses() {
  OpenToLoad();
  ChooseRow(1);
  Control(Form3(), "Command1")->click();
  QVERIFY(!Form3());
  QVERIFY(opener_->isEnabled());
  QCOMPARE(Entries(form1_->List2), (std::vector<std::string>{"de_dust", "cs_office"}));
  QCOMPARE(form1_->List2.SelCount(), 0);
  QCOMPARE(Q(form1_->Label3()), QStringLiteral("目前的設定:  (共2個項目)"));
}

void PresetsDialogTest::save_throughTheNameDialog_storesTheRotation() {
  OpenToSave();
  ChooseRow(2);
  QWidget* form3 = Form3();
  Control(form3, "Command1")->click();
  QWidget* form4 = Form4();
  QVERIFY(form4 && form4->isVisible());
  QVERIFY(!form3->isEnabled());
  QVERIFY(form4->isEnabled());
  QCOMPARE(form4->windowTitle(), QStringLiteral("存入設定"));

  auto* name = Control<QLineEdit>(form4, "Text1");
  auto* ok = Control(form4, "Command1");
  QCOMPARE(name->text(), QStringLiteral("未定義3"));
  QCOMPARE(name->selectedText(), name->text());
  QTest::keyClicks(name, QStringLiteral("a,b"));
  QCOMPARE(name->text(), QStringLiteral("a，b"));
  name->selectAll();
  QTest::keyClick(name, Qt::Key_Backspace);
  QVERIFY(!ok->isEnabled());
  name->setText(QStringLiteral(",,"));
  QCOMPARE(name->text(), QStringLiteral("，，"));
  QVERIFY(ok->isEnabled());
  QTest::keyClicks(name, QStringLiteral("x,"));
  QCOMPARE(name->text(), QStringLiteral("，，x，"));

  ok->click();
  QVERIFY(!Form4());
  QVERIFY(form3->isEnabled());
  QCOMPARE(FileSettings().SettingsLines[3], "，，x，,b_map,a_map");
  QCOMPARE(FileSettings().SettingsLines[0], "HLpath=(尚未指定)");
  auto* list = Control<QAbstractItemView>(form3, "List1");
  QCOMPARE(list->model()->index(2, 0).data().toString(), QStringLiteral("，，x，"));
  QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), 2);
  QCOMPARE(Control<QPlainTextEdit>(form3, "Text1")->toPlainText(),
           QStringLiteral("b_map\na_map\n"));
  QCOMPARE(Control(form3, "Command1")->text(), QStringLiteral("存入設定"));
  QVERIFY(Control(form3, "Command1")->isEnabled());
  // The slot was empty when chosen; clearing waits for the next choice.
  QVERIFY(!Control(form3, "Command3")->isEnabled());
  ChooseRow(1);
  ChooseRow(2);
  QVERIFY(Control(form3, "Command3")->isEnabled());
}

void PresetsDialogTest::nameDialog_cancelAndCloseBoxSaveNothing_data() {
  QTest::addColumn<bool>("closeBox");
  QTest::addRow("cancel") << false;
  QTest::addRow("close box") << true;
}

void PresetsDialogTest::nameDialog_cancelAndCloseBoxSaveNothing() {
  OpenToSave();
  ChooseRow(1);
  QWidget* form3 = Form3();
  Control(form3, "Command1")->click();
  QWidget* form4 = Form4();
  QTest::keyClicks(Control<QLineEdit>(form4, "Text1"), QStringLiteral("other"));
  QFETCH(bool, closeBox);
  closeBox ? void(form4->close()) : Control(form4, "Command2")->click();
  QVERIFY(!Form4());
  QVERIFY(form3->isEnabled());
  QVERIFY(!opener_->isEnabled());
  QCOMPARE(FileSettings().SettingsLines[2], kStoredName + ",de_dust,cs_office");
  auto* list = Control<QAbstractItemView>(form3, "List1");
  QCOMPARE(list->model()->index(1, 0).data().toString(), Q(kStoredName));
  QCOMPARE(Control<QPlainTextEdit>(form3, "Text1")->toPlainText(),
           QStringLiteral("de_dust\ncs_office\n"));
}

void PresetsDialogTest::clear_restoresTheDefaultAndKeepsTheButtons() {
  OpenToSave();
  ChooseRow(1);
  QWidget* form3 = Form3();
  Control(form3, "Command3")->click();
  auto* list = Control<QAbstractItemView>(form3, "List1");
  QCOMPARE(list->model()->index(1, 0).data().toString(), QStringLiteral("未定義2"));
  QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), 1);
  QCOMPARE(Control<QPlainTextEdit>(form3, "Text1")->toPlainText(), QStringLiteral("(無內容)\n"));
  QVERIFY(Control(form3, "Command1")->isEnabled());
  QVERIFY(Control(form3, "Command3")->isEnabled());
  const Settings file = FileSettings();
  QCOMPARE(file.SettingsLines, DefaultSettingsLines());
}

void PresetsDialogTest::everyWayOut_enablesTheMainWindow_data() {
  QTest::addColumn<bool>("load");
  QTest::addColumn<QString>("way");
  for (bool load : {true, false}) {
    const char* mode = load ? "load" : "save";
    QTest::addRow("%s, close", mode) << load << QStringLiteral("Command2");
    QTest::addRow("%s, close box", mode) << load << QString();
  }
  QTest::addRow("load, loading") << true << QStringLiteral("Command1");
}

void PresetsDialogTest::everyWayOut_enablesTheMainWindow() {
  QFETCH(bool, load);
  QFETCH(QString, way);
  load ? OpenToLoad() : OpenToSave();
  ChooseRow(1);
  QVERIFY(!opener_->isEnabled());
  if (way.isEmpty()) {
    Form3()->close();
  } else {
    Control(Form3(), way.toLatin1().constData())->click();
  }
  QVERIFY(!Form3());
  QVERIFY(opener_->isEnabled());
}

void PresetsDialogTest::enterAndEscape_pressNoButton() {
  OpenToSave();
  ChooseRow(1);
  QWidget* form3 = Form3();
  for (const char* name : {"List1", "Command1", "Command2"}) {
    auto* control = Control<QWidget>(form3, name);
    QTest::keyClick(control, Qt::Key_Return);
    QTest::keyClick(control, Qt::Key_Escape);
  }
  QVERIFY(Form3() && !Form4());

  Control(form3, "Command1")->click();
  QWidget* form4 = Form4();
  for (const char* name : {"Text1", "Command1", "Command2"}) {
    auto* control = Control<QWidget>(form4, name);
    QTest::keyClick(control, Qt::Key_Return);
    QTest::keyClick(control, Qt::Key_Escape);
  }
  QVERIFY(Form4());
  QCOMPARE(FileSettings().SettingsLines[2], kStoredName + ",de_dust,cs_office");
}

void PresetsDialogTest::writeFailure_isToldAndNothingChanges_data() {
  QTest::addColumn<bool>("save");
  QTest::addRow("clear") << false;
  QTest::addRow("save") << true;
}

void PresetsDialogTest::writeFailure_isToldAndNothingChanges() {
  QFETCH(bool, save);
  OpenToSave();
  ChooseRow(1);
  QWidget* form3 = Form3();
  // A folder where the file must go cannot be replaced, even by root.
  const std::filesystem::path file = form1_->settings.SettingsPath;
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);

  MessageBoxCatcher catcher;
  if (save) {
    Control(form3, "Command1")->click();
    Control(Form4(), "Command1")->click();
    // The name dialog stays open, so that the name can be changed or the save given up.
    QVERIFY(Form4());
  } else {
    Control(form3, "Command3")->click();
  }
  QVERIFY(catcher.Text().contains(QStringLiteral("設定檔")));
  QCOMPARE(form1_->settings.SettingsLines[2], kStoredName + ",de_dust,cs_office");
  auto* list = Control<QAbstractItemView>(form3, "List1");
  QCOMPARE(list->model()->index(1, 0).data().toString(), Q(kStoredName));
  QCOMPARE(Control<QPlainTextEdit>(form3, "Text1")->toPlainText(),
           QStringLiteral("de_dust\ncs_office\n"));
}

void PresetsDialogTest::readFailure_isToldAndTheRecordsHeldAreListed() {
  const std::filesystem::path file = form1_->settings.SettingsPath;
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  MessageBoxCatcher catcher;
  Form3::OpenToSave(*form1_, opener_.get());
  QVERIFY(catcher.Text().contains(QStringLiteral("設定檔")));
  auto* list = Control<QAbstractItemView>(Form3(), "List1");
  QCOMPARE(list->model()->rowCount(), 10);
  QCOMPARE(list->model()->index(3, 0).data().toString(), QStringLiteral("舊的"));
}

QTEST_MAIN(PresetsDialogTest)
#include "presets_dialog_test.moc"
