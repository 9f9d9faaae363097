#pragma once

#include <QAbstractItemView>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace marquell::ui {
class MainWindow;
}

namespace marquell::testing {

// A fresh temporary folder for one test: the program folder, where the settings file lies,
// and install folders beside it.
class WindowFixture {
 public:
  // Answers the tool's message boxes with the answers that wait for them (AnswerBox).
  WindowFixture();
  ~WindowFixture();
  WindowFixture(const WindowFixture&) = delete;
  WindowFixture& operator=(const WindowFixture&) = delete;

  QString Root() const;
  // The program folder; it exists and starts empty.
  QString ProgramFolder() const;
  // The settings file in the program folder, which the window under test is given.
  QString SettingsPath() const;
  // Writes a file below the root, making the folders on the way, and gives its path.
  QString Write(const QString& relative, const QByteArray& bytes) const;
  QByteArray Read(const QString& relative) const;
  // An install folder named name below the root, holding cstrike/mapcycle.txt with the given
  // bytes and a file in cstrike/maps for each map. Gives its path ending with the separator.
  QString MakeInstall(const QString& name, const QByteArray& mapCycle,
                      const QStringList& maps = {}) const;
  // A settings file in the program folder holding the records, written as the tool writes it:
  // in the system's code page, or in UTF-8 where that cannot hold them.
  void WriteSettingsRecords(const QStringList& records) const;
  // One whose install path record holds the path, the slots empty.
  void WriteSettings(const QString& installPath) const;
  // The records of the settings file in the program folder, as the tool reads them.
  QStringList SettingsRecords() const;

  // The main window on the settings file, shown; it lives until the fixture goes.
  ui::MainWindow& StartWindow();
  // The same on an install folder "hl" holding the rotation file and a file for each map,
  // stored as the install path.
  ui::MainWindow& StartEditing(const QByteArray& mapCycle, const QStringList& maps);

 private:
  QTemporaryDir folder_;
  std::unique_ptr<ui::MainWindow> window_;
};

// The control of that object name below the window; fails the test when there is none.
template <typename Widget>
Widget* Control(const QWidget& window, const QString& name) {
  auto* widget = window.findChild<Widget*>(name);
  if (!widget) qFatal("no control %s", qPrintable(name));
  return widget;
}

// What a list view shows: its rows, and the rows that it shows selected.
QStringList Rows(const QAbstractItemView& view);
QList<int> SelectedRows(const QAbstractItemView& view);

// Clicks, double-clicks or releases a mouse button on a row of a list view as a user does.
void ClickRow(QAbstractItemView& view, int row, Qt::KeyboardModifiers modifiers = {});
void DoubleClickRow(QAbstractItemView& view, int row);

// Answers the next message box of that object name ("saveQuestion", "problemBox") that the tool
// shows: presses its button of that caption, a key, or its close box. The box's text goes into
// text. Answers wait in the order given, each for a box of its name; a box that the tool shows
// while no answer waits for it fails the test.
void AnswerBox(const QString& box, const QString& button, QString* text = nullptr);
void PressKeyOnBox(const QString& box, Qt::Key key);
void CloseBox(const QString& box);

// The visible windows that take input.
QList<QWidget*> WindowsTakingInput();

}  // namespace marquell::testing
