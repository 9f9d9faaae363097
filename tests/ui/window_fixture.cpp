/*
 * Drives the real main window from tests, on a temporary folder with its own settings file.
 * Message boxes are answered from one process-wide queue: a test queues its answers first, then
 * does what makes the box appear, and the installed answerer takes the matching entry out. The
 * fixture empties that queue when it is built and when it goes, so answers never carry over
 * between tests. The free functions below turn list rows into mouse events and read back what the
 * views hold.
 */
#include "window_fixture.h"

#include "core/settings_file.h"

#include "ui/main_window.h"
#include "ui/message_boxes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <deque>
#include <functional>

namespace marquell::testing {

using namespace Qt::StringLiterals;

namespace {

struct Answer {
  QString box;
  std::function<void(QMessageBox&)> act;
};

std::deque<Answer>& WaitingAnswers() {
  static std::deque<Answer> answers;
  return answers;
}

void OnBox(const QString& name, std::function<void(QMessageBox&)> act) {
  WaitingAnswers().push_back(Answer{name, std::move(act)});
}

// Takes the oldest answer whose name matches, so order counts only among boxes of one name: with
// "saveQuestion" and "problemBox" waiting, a "problemBox" takes the second entry and leaves the
// first.
void AnswerAsked(QMessageBox& box) {
  std::deque<Answer>& answers = WaitingAnswers();
  const auto answer = std::find_if(answers.begin(), answers.end(),
                                   [&box](const Answer& a) { return a.box == box.objectName(); });
  if (answer == answers.end()) {
    qFatal("no answer waits for the message box %s: %s", qPrintable(box.objectName()),
           qPrintable(box.text()));
  }
  // The entry leaves the queue before it runs, since pressing a button can bring up another box,
  // which would re-enter this function and change the deque under the iterator.
  const std::function<void(QMessageBox&)> act = std::move(answer->act);
  answers.erase(answer);
  act(box);
}

}  // namespace

WindowFixture::WindowFixture() {
  QDir(folder_.path()).mkpath(u"program"_s);
  WaitingAnswers().clear();
  ui::SetMessageBoxAnswerer(AnswerAsked);
}

WindowFixture::~WindowFixture() {
  // The window goes first, while the answerer is still installed and the folder still exists.
  window_.reset();
  ui::SetMessageBoxAnswerer({});
  WaitingAnswers().clear();
}

QString WindowFixture::Root() const { return folder_.path(); }

QString WindowFixture::ProgramFolder() const { return folder_.filePath(u"program"_s); }

QString WindowFixture::SettingsPath() const {
  return QString::fromStdString(BuildSettingsPath(ProgramFolder().toStdString()));
}

QString WindowFixture::Write(const QString& relative, const QByteArray& bytes) const {
  const QString path = folder_.filePath(relative);
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    qFatal("cannot write %s", qPrintable(path));
  }
  return path;
}

QByteArray WindowFixture::Read(const QString& relative) const {
  QFile file(folder_.filePath(relative));
  // A missing file and an empty one both give an empty array.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString WindowFixture::MakeInstall(const QString& name, const QByteArray& mapCycle,
                                   const QStringList& maps) const {
  Write(name + u"/cstrike/mapcycle.txt"_s, mapCycle);
  // Made explicitly so that the maps folder exists even when maps is empty.
  QDir(folder_.path()).mkpath(name + u"/cstrike/maps"_s);
  for (const QString& map : maps) Write(name + u"/cstrike/maps/"_s + map + u".bsp"_s, "BSP");
  return QDir::toNativeSeparators(folder_.filePath(name) + u"/"_s);
}

// Records replace the default lines from the first on, and the rest keep their defaults. There
// must not be more records than default lines, as the index is not checked.
void WindowFixture::WriteSettingsRecords(const QStringList& records) const {
  Settings settings{BuildSettingsPath(ProgramFolder().toStdString()), DefaultSettingsLines()};
  for (qsizetype i = 0; i < records.size(); ++i) {
    settings.SettingsLines[static_cast<std::size_t>(i)] = records[i].toStdString();
  }
  // Qualified because the member of the same name hides the free function; a true result means
  // failure.
  if (marquell::WriteSettings(settings)) qFatal("cannot write the settings file");
}

void WindowFixture::WriteSettings(const QString& installPath) const {
  WriteSettingsRecords({u"HLpath="_s + installPath});
}

QStringList WindowFixture::SettingsRecords() const {
  Settings settings{BuildSettingsPath(ProgramFolder().toStdString()), {}};
  if (ReadSettings(settings)) return {};
  QStringList records;
  for (const std::string& record : settings.SettingsLines) {
    records.append(QString::fromStdString(record));
  }
  return records;
}

ui::MainWindow& WindowFixture::StartWindow() {
  // A second call destroys the earlier window, so references to it dangle.
  window_ = std::make_unique<ui::MainWindow>(SettingsPath().toStdString());
  window_->show();
  return *window_;
}

ui::MainWindow& WindowFixture::StartEditing(const QByteArray& mapCycle, const QStringList& maps) {
  WriteSettings(MakeInstall(u"hl"_s, mapCycle, maps));
  return StartWindow();
}

QStringList Rows(const QAbstractItemView& view) {
  QStringList rows;
  const QAbstractItemModel* model = view.model();
  for (int row = 0; row < model->rowCount(); ++row) {
    rows.append(model->index(row, 0).data().toString());
  }
  return rows;
}

QList<int> SelectedRows(const QAbstractItemView& view) {
  QList<int> rows;
  for (const QModelIndex& index : view.selectionModel()->selectedIndexes()) {
    rows.append(index.row());
  }
  // The selection model gives no row order: rows picked as 4, then 1, come back as 1, 4.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void ClickRow(QAbstractItemView& view, int row, Qt::KeyboardModifiers modifiers) {
  const QModelIndex index = view.model()->index(row, 0);
  // Scrolling comes first, as the rectangle of a row out of view lies outside the viewport and the
  // click would miss it.
  view.scrollTo(index);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, view.visualRect(index).center());
}

void DoubleClickRow(QAbstractItemView& view, int row) {
  const QModelIndex index = view.model()->index(row, 0);
  view.scrollTo(index);
  const QPoint at = view.visualRect(index).center();
  // A user's double-click: a click, then the second press that the system reports as double.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at);
}

void AnswerBox(const QString& box, const QString& button, QString* text) {
  // The pointer is kept until the box appears, so the caller's string must live that long.
  OnBox(box, [button, text](QMessageBox& found) {
    if (text) *text = found.text();
    for (QAbstractButton* candidate : found.buttons()) {
      if (candidate->text() == button) {
        candidate->click();
        return;
      }
    }
    qFatal("no button %s", qPrintable(button));
  });
}

void PressKeyOnBox(const QString& box, Qt::Key key) {
  OnBox(box, [key](QMessageBox& found) { QTest::keyClick(&found, key); });
}

void CloseBox(const QString& box) {
  OnBox(box, [](QMessageBox& found) { found.close(); });
}

QList<QWidget*> WindowsTakingInput() {
  QList<QWidget*> windows;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // An opener disabled by its dialog is left out, as are pop-up menus, which are top-level
    // widgets too.
    if (window->isVisible() && window->isEnabled() && !qobject_cast<QMenu*>(window)) {
      windows.append(window);
    }
  }
  return windows;
}

}  // namespace marquell::testing
