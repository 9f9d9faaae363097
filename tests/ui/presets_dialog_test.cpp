/*
 * Drives the preset dialogs from a real main window with synthetic clicks and keys, then checks
 * what they show, what the editor holds in memory and what the settings file holds. Each test
 * starts from a fresh folder whose settings file has the game path in record 0 and slot n in
 * record n, so slot n is row n - 1 of the list. A test opens the presets dialog for loading or
 * saving, chooses a row and presses a button; saving goes on through a second dialog that asks for
 * the name. The window is given one record that differs from the file, which lets a test tell
 * whether a value came from memory or from disk.
 */
#include "window_fixture.h"

#include "ui/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;
using marquell::testing::AnswerBox;
using marquell::testing::ClickRow;
using marquell::testing::Control;
using marquell::testing::Rows;
using marquell::testing::SelectedRows;
using marquell::testing::WindowFixture;
using marquell::testing::WindowsTakingInput;
using marquell::ui::MainWindow;

namespace {

// The entries stand out of alphabetical order, so a preset stored as b_map,a_map shows that the
// order of the rotation is kept.
const QByteArray kMapCycle = "b_map\r\na_map\r\n";
// Up to the first comma is the name of the slot, and each later field is one map: this is 競技 with
// two maps.
const QString kStored = u"競技,de_dust,cs_office"_s;
// The preview leaves the name out and ends each map with a line break, the last one too.
const QString kStoredPreview = u"de_dust\ncs_office\n"_s;
const QString kEmptyPreview = u"(無內容)\n"_s;

// Hidden windows are passed over, so a null result means closed to the user, even if the object
// still exists.
QWidget* FindWindow(const QString& name) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == name && window->isVisible()) return window;
  }
  return nullptr;
}

QWidget* PresetsDialog() { return FindWindow(u"presetsDialog"_s); }
QWidget* NameDialog() { return FindWindow(u"presetNameDialog"_s); }

// A button sought in a window that did not open ends the whole run at once, with the name of the
// button in the message.
QPushButton* Button(const QWidget* window, const QString& name) {
  if (!window) qFatal("no window for %s", qPrintable(name));
  return Control<QPushButton>(*window, name);
}

// The presets dialog must be open: the window found is dereferenced unchecked. The list is looked
// up anew at each call, so no reference outlives a dialog that was closed.
QAbstractItemView& SlotList() {
  return *Control<QAbstractItemView>(*PresetsDialog(), u"slotList"_s);
}
QString Preview() {
  return Control<QPlainTextEdit>(*PresetsDialog(), u"previewText"_s)->toPlainText();
}
QLineEdit& Name() { return *Control<QLineEdit>(*NameDialog(), u"nameEdit"_s); }

void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

}  // namespace

class PresetsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test and every data row, so no row sees what another one stored.
  void init() {
    fixture_ = std::make_unique<WindowFixture>();
    QStringList records{u"HLpath="_s + fixture_->MakeInstall(u"hl"_s, kMapCycle)};
    for (int slot = 1; slot <= 10; ++slot) {
      // Slot 2 alone holds maps; the others get the default record, such as 未定義7,(無內容) for slot 7.
      records.append(slot == 2 ? kStored : u"未定義%1,(無內容)"_s.arg(slot));
    }
    fixture_->WriteSettingsRecords(records);
    // The records must be on disk by now, as the window is given the path of the file.
    window_ = std::make_unique<MainWindow>(fixture_->SettingsPath().toStdString());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // A record that the window holds but the file does not: every opening reads the file.
    window_->Run([](marquell::EditorState& editor) {
      // Index 4 is slot 4, shown in row 3; the file has 未定義4 there.
      editor.settings.SettingsLines[4] = "舊的,old_map";
      return marquell::Problems{};
    });
  }

  // A test that failed midway may leave dialogs open. Each is looked up only when its turn comes,
  // and deleting null does nothing, so a dialog that is already gone is no trouble. The window
  // goes before the fixture that made its files.
  void cleanup() {
    delete NameDialog();
    delete PresetsDialog();
    window_.reset();
    fixture_.reset();
  }

  // Both buttons open the same dialog; the title, prompt and action text differ, and the button
  // that clears a slot is shown for saving only.
  void FreshOpeningListsTheFileWithNothingChosen_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("clearShown");
    QTest::addRow("Load") << u"loadPresetButton"_s << u"載入自訂設定"_s << u"請選擇要載入的位置："_s
                          << u"載入設定"_s << false;
    QTest::addRow("Save") << u"savePresetButton"_s << u"存為自訂設定"_s << u"請選擇要存入的位置："_s
                          << u"存入設定"_s << true;
  }

  void FreshOpeningListsTheFileWithNothingChosen() {
    QFETCH(QString, opener);
    QFETCH(QString, title);
    QFETCH(QString, prompt);
    QFETCH(QString, action);
    QFETCH(bool, clearShown);
    Click(Button(window_.get(), opener));
    QWidget* presets = PresetsDialog();
    QVERIFY(presets);
    // The dialog is the only window that takes input, so the main window is blocked behind it.
    QCOMPARE(WindowsTakingInput(), QList<QWidget*>{presets});
    QCOMPARE(presets->windowTitle(), title);
    QCOMPARE(presets->size(), QSize(312, 213));
    QCOMPARE(Control<QLabel>(*presets, u"slotPromptLabel"_s)->text(), prompt);
    QCOMPARE(Button(presets, u"slotButton"_s)->text(), action);
    QCOMPARE(Button(presets, u"clearSlotButton"_s)->isVisible(), clearShown);
    QVERIFY(!Button(presets, u"slotButton"_s)->isEnabled());
    QVERIFY(!Button(presets, u"clearSlotButton"_s)->isEnabled());
    QCOMPARE(Preview(), u"(無選擇)"_s);
    // Row 3 reads 未定義4 and not 舊的, the name held in memory: the list came from the file.
    QCOMPARE(Rows(SlotList()),
             (QStringList{u"未定義1"_s, u"競技"_s, u"未定義3"_s, u"未定義4"_s, u"未定義5"_s,
                          u"未定義6"_s, u"未定義7"_s, u"未定義8"_s, u"未定義9"_s, u"未定義10"_s}));
    QVERIFY(SelectedRows(SlotList()).isEmpty());
    QVERIFY(QTest::qWaitForWindowActive(presets));
    // With the focus on the list, the arrow keys work without a click first.
    QCOMPARE(presets->focusWidget(), &SlotList());
  }

  // The slot chosen in the first opening must not carry over: a leftover choice would enable the
  // save button for a slot that the user never picked this time.
  void SaveOpeningAfterLoadOpeningStartsAfresh() {
    Click(Button(window_.get(), u"loadPresetButton"_s));
    ClickRow(SlotList(), 1);
    Click(Button(PresetsDialog(), u"closeButton"_s));
    QVERIFY(!PresetsDialog());
    Click(Button(window_.get(), u"savePresetButton"_s));
    QVERIFY(Button(PresetsDialog(), u"clearSlotButton"_s)->isVisible());
    QCOMPARE(Button(PresetsDialog(), u"slotButton"_s)->text(), u"存入設定"_s);
    QVERIFY(!Button(PresetsDialog(), u"slotButton"_s)->isEnabled());
    QCOMPARE(Preview(), u"(無選擇)"_s);
    QVERIFY(SelectedRows(SlotList()).isEmpty());
  }

  // Loading needs a slot with maps, while saving takes any chosen slot; clearing needs maps in
  // both modes, although its button is hidden when loading. Row 1 is the slot with maps and row 0
  // an empty one. Row 3 holds old_map in memory but nothing in the file, so its empty preview
  // shows that the file decides.
  void ChoosingASlotFollowsTheEnablingRule_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<bool>("slotButtonEnabled");
    QTest::addColumn<bool>("clearSlotButtonEnabled");
    QTest::addRow("LoadMaps") << u"loadPresetButton"_s << 1 << kStoredPreview << true << true;
    QTest::addRow("LoadEmpty") << u"loadPresetButton"_s << 0 << kEmptyPreview << false << false;
    QTest::addRow("SaveMaps") << u"savePresetButton"_s << 1 << kStoredPreview << true << true;
    QTest::addRow("SaveEmpty") << u"savePresetButton"_s << 0 << kEmptyPreview << true << false;
    QTest::addRow("SaveEmptyInTheFile")
        << u"savePresetButton"_s << 3 << kEmptyPreview << true << false;
  }

  void ChoosingASlotFollowsTheEnablingRule() {
    QFETCH(QString, opener);
    QFETCH(int, row);
    QFETCH(QString, preview);
    QFETCH(bool, slotButtonEnabled);
    QFETCH(bool, clearSlotButtonEnabled);
    Click(Button(window_.get(), opener));
    // A slot of the other kind first, so that the states come from the last choice alone.
    ClickRow(SlotList(), row == 1 ? 0 : 1);
    ClickRow(SlotList(), row);
    QCOMPARE(Preview(), preview);
    QCOMPARE(Button(PresetsDialog(), u"slotButton"_s)->isEnabled(), slotButtonEnabled);
    QCOMPARE(Button(PresetsDialog(), u"clearSlotButton"_s)->isEnabled(), clearSlotButtonEnabled);
  }

  void SelectionMovesByKeyboardButIsNeverRemoved() {
    Click(Button(window_.get(), u"loadPresetButton"_s));
    ClickRow(SlotList(), 0);
    QTest::keyClick(&SlotList(), Qt::Key_Down);
    QCOMPARE(SelectedRows(SlotList()), QList<int>{1});
    QCOMPARE(Preview(), kStoredPreview);
    // Ctrl+click on the selected row takes the selection away in an ordinary single-selection
    // list; here the row must stay chosen, or the buttons would be enabled with no slot to act on.
    ClickRow(SlotList(), 1, Qt::ControlModifier);
    QCOMPARE(SelectedRows(SlotList()), QList<int>{1});
    QCOMPARE(Preview(), kStoredPreview);
    QVERIFY(Button(PresetsDialog(), u"slotButton"_s)->isEnabled());
  }

  // The list has the focus when the dialog opens; the first Down chooses the first slot.
  void FirstDownChoosesTheFirstSlot() {
    // A widget has the keyboard focus only while its window is the active one, so both windows are
    // waited for before the key is sent.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    Click(Button(window_.get(), u"loadPresetButton"_s));
    QVERIFY(QTest::qWaitForWindowActive(PresetsDialog()));
    QTRY_VERIFY(SlotList().hasFocus());
    QTest::keyClick(&SlotList(), Qt::Key_Down);
    QCOMPARE(SelectedRows(SlotList()), QList<int>{0});
  }

  // A keyboard user goes on from the button that opened the dialog.
  void ClosingGivesTheFocusBackToTheOpeningButton() {
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QPushButton* opener = Button(window_.get(), u"loadPresetButton"_s);
    opener->setFocus();
    // Space presses the focused button, so the dialog is opened here without the mouse.
    QTest::keyClick(opener, Qt::Key_Space);
    QVERIFY(PresetsDialog());
    Click(Button(PresetsDialog(), u"closeButton"_s));
    QVERIFY(!PresetsDialog());
    // Polled, since the focus may return only after further events are handled.
    QTRY_COMPARE(window_->focusWidget(), opener);
  }

  // The two maps of slot 2 replace b_map and a_map in the window, with no row selected and the
  // count following.
  void LoadReplacesTheRotationAndCloses() {
    Click(Button(window_.get(), u"loadPresetButton"_s));
    ClickRow(SlotList(), 1);
    Click(Button(PresetsDialog(), u"slotButton"_s));
    QVERIFY(!PresetsDialog());
    QCOMPARE(WindowsTakingInput(), QList<QWidget*>{window_.get()});
    auto& rotation = *Control<QAbstractItemView>(*window_, u"rotationList"_s);
    QTRY_COMPARE(Rows(rotation), (QStringList{u"de_dust"_s, u"cs_office"_s}));
    QVERIFY(SelectedRows(rotation).isEmpty());
    QCOMPARE(Control<QLabel>(*window_, u"rotationCountLabel"_s)->text(),
             u"目前的設定:  (共2個項目)"_s);
    // Loading changes the rotation in the window alone; the rotation file keeps its old bytes.
    QCOMPARE(fixture_->Read(u"hl/cstrike/mapcycle.txt"_s), kMapCycle);
  }

  void LoadOfAPresetPastTheBoundIsToldAndChangesNothing() {
    QStringList records = fixture_->SettingsRecords();
    // One map past the bound: 32768 copies of ",m" after the name make 32768 maps, where 32767 are
    // allowed. Record 3 is slot 3, clicked below as row 2.
    records[3] = u"大"_s + u",m"_s.repeated(32768);
    fixture_->WriteSettingsRecords(records);
    Click(Button(window_.get(), u"loadPresetButton"_s));
    ClickRow(SlotList(), 2);
    QString told;
    // Set up before the click that raises the message, so that the box is answered when it appears
    // and its text lands in told.
    AnswerBox(u"problemBox"_s, u"確定"_s, &told);
    Click(Button(PresetsDialog(), u"slotButton"_s));
    QVERIFY2(told.startsWith(u"這個自訂設定有32768個地圖，超過32767個，無法載入："_s),
             qPrintable(told));
    QCOMPARE(Rows(*Control<QAbstractItemView>(*window_, u"rotationList"_s)),
             (QStringList{u"b_map"_s, u"a_map"_s}));
    // Open still, for another slot, and taking the keys.
    QVERIFY(PresetsDialog());
    QTRY_COMPARE(QApplication::activeWindow(), PresetsDialog());
  }

  // The command line may store a preset while the dialog is open.
  void SaveKeepsWhatWasStoredElsewhereMeanwhile() {
    // The dialog reads the file here, before slot 5 is changed on disk; a save that wrote back the
    // records read at opening would undo that change.
    Click(Button(window_.get(), u"savePresetButton"_s));
    QStringList records = fixture_->SettingsRecords();
    records[5] = u"外面,de_nuke"_s;
    fixture_->WriteSettingsRecords(records);
    ClickRow(SlotList(), 0);
    Click(Button(PresetsDialog(), u"slotButton"_s));
    Click(Button(NameDialog(), u"okButton"_s));
    QCOMPARE(SettingsLine(5), u"外面,de_nuke"_s);
    // The name offered was accepted as it stood, so slot 1 keeps 未定義1 and gains the two maps of
    // the rotation.
    QCOMPARE(SettingsLine(1), u"未定義1,b_map,a_map"_s);
    // The list takes up the change made outside as well, not only the slot that was saved.
    QCOMPARE(Rows(SlotList())[4], u"外面"_s);
  }

  void SaveThroughTheNameDialogStoresTheRotation() {
    Click(Button(window_.get(), u"savePresetButton"_s));
    ClickRow(SlotList(), 2);
    Click(Button(PresetsDialog(), u"slotButton"_s));
    QWidget* nameDialog = NameDialog();
    QVERIFY(nameDialog);
    // The presets dialog stays open but is blocked in its turn while the name is asked for.
    QCOMPARE(WindowsTakingInput(), QList<QWidget*>{nameDialog});
    QCOMPARE(nameDialog->windowTitle(), u"存入設定"_s);
    QCOMPARE(Name().text(), u"未定義3"_s);
    // The offered name is selected whole, so the first key typed replaces it.
    QCOMPARE(Name().selectedText(), Name().text());

    QPushButton* ok = Button(nameDialog, u"okButton"_s);
    // A comma ends the name in a record, so a typed one turns into the full-width ，, which is
    // plain text there.
    QTest::keyClicks(&Name(), u"a,b"_s);
    QCOMPARE(Name().text(), u"a，b"_s);
    Name().selectAll();
    QTest::keyClick(&Name(), Qt::Key_Backspace);
    // An empty name cannot be confirmed; one letter is enough to enable the button again.
    QVERIFY(!ok->isEnabled());
    QTest::keyClicks(&Name(), u"x"_s);
    QVERIFY(ok->isEnabled());
    // Lines pasted into the one line: the field shows their breaks as spaces, and so they become.
    Name().setText(u"a\nb\r\nc,"_s);
    // Each break character becomes one space: \n gives one and \r\n gives two, hence the double
    // space before c.
    QCOMPARE(Name().text(), u"a b  c，"_s);
    Name().setText(u",,"_s);
    QCOMPARE(Name().text(), u"，，"_s);
    // The earlier commas must not be converted twice or the cursor displaced: the new letters go
    // to the end.
    QTest::keyClicks(&Name(), u"x,"_s);
    QCOMPARE(Name().text(), u"，，x，"_s);

    Click(ok);
    QVERIFY(!NameDialog());
    QCOMPARE(WindowsTakingInput(), QList<QWidget*>{PresetsDialog()});
    // Only the plain commas separate fields, so this record reads back as the name ，，x， and two
    // maps.
    QCOMPARE(SettingsLine(3), u"，，x，,b_map,a_map"_s);
    // The slot beside it is left as it was.
    QCOMPARE(SettingsLine(2), kStored);
    QCOMPARE(Rows(SlotList())[2], u"，，x，"_s);
    QCOMPARE(SelectedRows(SlotList()), QList<int>{2});
    QCOMPARE(Preview(), u"b_map\na_map\n"_s);
    QCOMPARE(Button(PresetsDialog(), u"slotButton"_s)->text(), u"存入設定"_s);
    // The slot was empty when it was chosen: clearing it waits for the next click on the list,
    // on the same slot too.
    QVERIFY(Button(PresetsDialog(), u"slotButton"_s)->isEnabled());
    QVERIFY(!Button(PresetsDialog(), u"clearSlotButton"_s)->isEnabled());
    ClickRow(SlotList(), 2);
    QVERIFY(Button(PresetsDialog(), u"clearSlotButton"_s)->isEnabled());
  }

  // An old settings file of another code page may hold a name that does not decode here; saved
  // under that name unchanged, the slot keeps its bytes rather than the marks that show them.
  void ANameThatDidNotDecodeIsSavedAsItWas() {
#ifdef _WIN32
    QSKIP("the test's byte is one that UTF-8 does not decode, and the file here is not UTF-8");
#endif
    // The file is edited as raw bytes, because a trip through QString would turn the undecodable
    // byte into a replacement mark before the test began.
    QFile file(fixture_->SettingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // 0x81 is a continuation byte with no lead byte before it, which UTF-8 does not allow; it
    // shows as the one U+FFFD expected in the name field.
    bytes.replace(u"未定義3,"_s.toUtf8(), QByteArray("a\x81z,"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    Click(Button(window_.get(), u"savePresetButton"_s));
    ClickRow(SlotList(), 2);
    Click(Button(PresetsDialog(), u"slotButton"_s));
    QCOMPARE(Name().text(), u"a\uFFFDz"_s);
    Click(Button(NameDialog(), u"okButton"_s));
    QVERIFY(!NameDialog());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The line breaks on both sides make this match a whole record, with the original byte and not
    // the three bytes that encode U+FFFD.
    QVERIFY(file.readAll().contains("\r\na\x81z,b_map,a_map\r\n"));
  }

  void NameDialogCancelAndCloseBoxSaveNothing_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::addRow("取消") << false;
    QTest::addRow("CloseBox") << true;
  }

  // Typing replaces the offered name, so there is a change to lose; both ways out must drop it and
  // return to the presets dialog with the slot still chosen.
  void NameDialogCancelAndCloseBoxSaveNothing() {
    QFETCH(bool, closeBox);
    Click(Button(window_.get(), u"savePresetButton"_s));
    ClickRow(SlotList(), 1);
    Click(Button(PresetsDialog(), u"slotButton"_s));
    QTest::keyClicks(&Name(), u"other"_s);
    if (closeBox) {
      NameDialog()->close();
    } else {
      Click(Button(NameDialog(), u"cancelButton"_s));
    }
    QVERIFY(!NameDialog());
    QCOMPARE(WindowsTakingInput(), QList<QWidget*>{PresetsDialog()});
    QCOMPARE(SettingsLine(2), kStored);
    QCOMPARE(Rows(SlotList())[1], u"競技"_s);
    QCOMPARE(Preview(), kStoredPreview);
  }

  // Clearing writes the default record to the file at once. Both buttons stay enabled although the
  // slot is now empty, since their state follows the last click on the list, as it does after a
  // save.
  void ClearRestoresTheDefaultAndKeepsTheButtons() {
    Click(Button(window_.get(), u"savePresetButton"_s));
    ClickRow(SlotList(), 1);
    Click(Button(PresetsDialog(), u"clearSlotButton"_s));
    QCOMPARE(Rows(SlotList())[1], u"未定義2"_s);
    QCOMPARE(SelectedRows(SlotList()), QList<int>{1});
    QCOMPARE(Preview(), kEmptyPreview);
    QVERIFY(Button(PresetsDialog(), u"slotButton"_s)->isEnabled());
    QVERIFY(Button(PresetsDialog(), u"clearSlotButton"_s)->isEnabled());
    QCOMPARE(SettingsLine(2), u"未定義2,(無內容)"_s);
    // The file still has its own slot 4: clearing slot 2 must not write out the differing record
    // that the window held before the dialog opened.
    QCOMPARE(SettingsLine(4), u"未定義4,(無內容)"_s);
    QVERIFY(SettingsLine(0).startsWith(u"HLpath="_s));
  }

  // An empty way stands for the close box, otherwise it names the button to press. The slot button
  // appears for loading only, because in saving it leads to the name dialog and does not close
  // this one.
  void EveryWayOutLeavesTheMainWindowTakingInput_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("way");
    const std::pair<const char*, QString> openers[] = {{"Load", u"loadPresetButton"_s},
                                                       {"Save", u"savePresetButton"_s}};
    for (const auto& [tag, opener] : openers) {
      QTest::addRow("%s關閉", tag) << opener << u"closeButton"_s;
      QTest::addRow("%sCloseBox", tag) << opener << QString();
    }
    QTest::addRow("載入設定") << u"loadPresetButton"_s << u"slotButton"_s;
  }

  void EveryWayOutLeavesTheMainWindowTakingInput() {
    QFETCH(QString, opener);
    QFETCH(QString, way);
    Click(Button(window_.get(), opener));
    ClickRow(SlotList(), 1);
    QVERIFY(!window_->isEnabled());
    if (way.isEmpty()) {
      PresetsDialog()->close();
    } else {
      Click(Button(PresetsDialog(), way));
    }
    QVERIFY(!PresetsDialog());
    QCOMPARE(WindowsTakingInput(), QList<QWidget*>{window_.get()});
  }

  // A plain QDialog closes on Escape and may press its default button on Return. Here neither key
  // may do so, whichever control receives it, so a stray key cannot save, load or lose a dialog.
  void EnterAndEscapePressNoButton() {
    Click(Button(window_.get(), u"savePresetButton"_s));
    ClickRow(SlotList(), 1);
    for (const QString& name :
         {u"slotList"_s, u"slotButton"_s, u"closeButton"_s, u"previewText"_s}) {
      QWidget* control = Control<QWidget>(*PresetsDialog(), name);
      QTest::keyClick(control, Qt::Key_Return);
      QTest::keyClick(control, Qt::Key_Escape);
    }
    QVERIFY(PresetsDialog());
    // Return on the slot button would have opened the name dialog, and on the close button would
    // have closed the presets dialog checked above.
    QVERIFY(!NameDialog());

    Click(Button(PresetsDialog(), u"slotButton"_s));
    for (const QString& name : {u"nameEdit"_s, u"okButton"_s, u"cancelButton"_s}) {
      QWidget* control = Control<QWidget>(*NameDialog(), name);
      QTest::keyClick(control, Qt::Key_Return);
      QTest::keyClick(control, Qt::Key_Escape);
    }
    QVERIFY(NameDialog());
    // Return on the OK button stored nothing either.
    QCOMPARE(SettingsLine(2), kStored);
    // While the name dialog is open, the presets dialog keeps its close box shut.
    PresetsDialog()->close();
    QVERIFY(PresetsDialog());
  }

  void WriteFailureIsToldAndTheSlotStaysAsInTheFile_data() {
    QTest::addColumn<bool>("save");
    QTest::addRow("清除") << false;
    QTest::addRow("確定") << true;
  }

  // The dialog is opened before the file is replaced, so that its reading succeeds and only the
  // writing fails.
  void WriteFailureIsToldAndTheSlotStaysAsInTheFile() {
    QFETCH(bool, save);
    Click(Button(window_.get(), u"savePresetButton"_s));
    ClickRow(SlotList(), 1);
    // A folder where the file must go cannot be replaced, even by root.
    MakeSettingsFileAFolder();
    QString told;
    AnswerBox(u"problemBox"_s, u"確定"_s, &told);
    if (save) {
      Click(Button(PresetsDialog(), u"slotButton"_s));
      Click(Button(NameDialog(), u"okButton"_s));
      // The name dialog stays, so that the name can be changed or the save given up.
      QVERIFY(NameDialog());
    } else {
      Click(Button(PresetsDialog(), u"clearSlotButton"_s));
    }
    QVERIFY2(told.startsWith(u"無法寫入設定檔"_s), qPrintable(told));
    // The editor's own copy must not run ahead of the file: after a failed write it still holds
    // the old record.
    QCOMPARE(window_->Editor().settings.SettingsLines[2], kStored.toStdString());
    QCOMPARE(Rows(SlotList())[1], u"競技"_s);
    QCOMPARE(Preview(), kStoredPreview);
  }

  void RefusedSaveNamesItsCauseAndChangesNothing_data() {
    QTest::addColumn<QByteArray>("mapCycle");
    QTest::addColumn<QString>("name");
    // The start of the message: the path of the file may follow.
    QTest::addColumn<QString>("told");
    // The entry is one line of the rotation file, but its comma would split it into de_dust and
    // cs_office when the preset is read back. The null name means that the offered one is kept.
    QTest::addRow("CommaInAnEntry")
        << QByteArray("de_aztec\r\nde_dust, cs_office\r\n") << QString()
        << u"這個地圖名稱含有「,」，存入自訂設定後會變成兩個地圖，所以沒有存入：\nde_dust, cs_office"_s;
  }

  void RefusedSaveNamesItsCauseAndChangesNothing() {
    QFETCH(QByteArray, mapCycle);
    QFETCH(QString, name);
    QFETCH(QString, told);
    fixture_->Write(u"hl/cstrike/mapcycle.txt"_s, mapCycle);
    // The window read the rotation when it was made, so the new file counts only after a reload.
    Click(Button(window_.get(), u"reloadRotationButton"_s));
    Click(Button(window_.get(), u"savePresetButton"_s));
    ClickRow(SlotList(), 1);
    Click(Button(PresetsDialog(), u"slotButton"_s));
    // Null and empty differ here: an empty name would be set in the field, a null one leaves it
    // alone.
    if (!name.isNull()) Name().setText(name);
    QString text;
    AnswerBox(u"problemBox"_s, u"確定"_s, &text);
    Click(Button(NameDialog(), u"okButton"_s));
    QVERIFY2(text.startsWith(told), qPrintable(text));
    QVERIFY(NameDialog());
    // A refusal must leave the file, the editor's copy and the list alike untouched.
    QCOMPARE(SettingsLine(2), kStored);
    QCOMPARE(window_->Editor().settings.SettingsLines[2], kStored.toStdString());
    QCOMPARE(Rows(SlotList())[1], u"競技"_s);
    QCOMPARE(Preview(), kStoredPreview);
  }

  // Breaking at a word boundary seeks the end of the word for every line, which for an entry of
  // 300,000 letters took seconds on end; the entry must still be shown whole, within the box.
  void PreviewBreaksALongEntryAnywhereWithinTheBox() {
    QByteArray entry;
    // 5000 letters without a space, running from a to z over and over, so there is no word
    // boundary at which the line could be broken.
    for (int i = 0; i < 5000; ++i) entry += static_cast<char>('a' + i % 26);
    fixture_->Write(u"hl/cstrike/mapcycle.txt"_s, entry + "\r\nde_dust\r\n");
    Click(Button(window_.get(), u"reloadRotationButton"_s));
    Click(Button(window_.get(), u"savePresetButton"_s));
    ClickRow(SlotList(), 0);
    Click(Button(PresetsDialog(), u"slotButton"_s));
    Click(Button(NameDialog(), u"okButton"_s));
    QVERIFY(!NameDialog());

    auto* preview = Control<QPlainTextEdit>(*PresetsDialog(), u"previewText"_s);
    QCOMPARE(preview->toPlainText(), QString::fromLatin1(entry) + u"\nde_dust\n"_s);
    QCOMPARE(preview->wordWrapMode(), QTextOption::WrapAnywhere);
    // Each map is one block of the preview, so the first block is the long entry. It must take
    // several lines, none wider than the visible area.
    const QTextLayout* layout = preview->document()->firstBlock().layout();
    QVERIFY(layout->lineCount() > 1);
    for (int line = 0; line < layout->lineCount(); ++line) {
      QVERIFY(layout->lineAt(line).naturalTextWidth() <= preview->viewport()->width());
    }
    // The short entry after it still fits on one line.
    QCOMPARE(preview->document()->findBlockByNumber(1).layout()->lineCount(), 1);
  }

  // With the file unreadable, the dialog falls back on the records in memory after the message:
  // row 3 shows 舊的, which was never in the file. It opens all the same and takes input.
  void ReadFailureIsToldAndTheRecordsHeldAreListed() {
    MakeSettingsFileAFolder();
    QString told;
    AnswerBox(u"problemBox"_s, u"確定"_s, &told);
    Click(Button(window_.get(), u"savePresetButton"_s));
    QVERIFY2(told.startsWith(u"無法讀取設定檔"_s), qPrintable(told));
    QCOMPARE(Rows(SlotList())[3], u"舊的"_s);
    QCOMPARE(WindowsTakingInput(), QList<QWidget*>{PresetsDialog()});
  }

 private:
  // An index past the end gives an empty string, so a record that is missing fails the comparison
  // instead of ending the run.
  QString SettingsLine(int index) const { return fixture_->SettingsRecords().value(index); }

  // The file has to go first, since a folder cannot be made under a name that is taken. A check
  // that fails in here returns to the calling test and does not stop it.
  void MakeSettingsFileAFolder() const {
    QDir program(fixture_->ProgramFolder());
    QVERIFY(program.remove(u"QORTEN.ini"_s));
    QVERIFY(program.mkdir(u"QORTEN.ini"_s));
  }

  // Declared before the window, so that it is also destroyed after it if cleanup did not run.
  std::unique_ptr<WindowFixture> fixture_;
  std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(PresetsDialogTest)
#include "presets_dialog_test.moc"
