#include "ui/folder_list.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace marquell::ui {

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kLevelRole = Qt::UserRole + 1;
constexpr int kIndentPerLevel = 8;

// Shifts each row to the right by its depth below the root.
class IndentDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem indented(option);
    indented.rect.setLeft(indented.rect.left() + Indent(index));
    QStyledItemDelegate::paint(painter, indented, index);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QStyledItemDelegate::sizeHint(option, index) + QSize(Indent(index), 0);
  }

 private:
  static int Indent(const QModelIndex& index) {
    return index.data(kLevelRole).toInt() * kIndentPerLevel;
  }
};

bool Readable(const QString& path) {
  const QFileInfo info(path);
  return info.isDir() && info.isReadable() && info.isExecutable();
}

// The folder itself and every folder above it, from the root down.
QStringList FoldersDownTo(const QString& path) {
  QStringList chain;
  QDir folder(path);
  chain.prepend(folder.absolutePath());
  while (folder.cdUp()) chain.prepend(folder.absolutePath());
  return chain;
}

QString RowText(const QString& folder) {
  const QFileInfo info(folder);
  return info.isRoot() ? QDir::toNativeSeparators(folder) : info.fileName();
}

}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new IndentDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(this, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OpenRow(row(item)); });
}

QString FolderList::Path() const { return QDir::toNativeSeparators(path_); }

bool FolderList::SetPath(const QString& path) {
  const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(path));
  if (!Readable(folder)) return false;
  const QFileInfoList subfolders =
      QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  path_ = QDir(folder).absolutePath();

  clear();
  const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
  const QStringList chain = FoldersDownTo(path_);
  for (int level = 0; level < chain.size(); ++level) {
    auto* entry = new QListWidgetItem(openIcon, RowText(chain[level]), this);
    entry->setData(kPathRole, chain[level]);
    entry->setData(kLevelRole, level);
  }
  const int openRow = count() - 1;
  for (const QFileInfo& subfolder : subfolders) {
    auto* entry = new QListWidgetItem(closedIcon, subfolder.fileName(), this);
    entry->setData(kPathRole, subfolder.absoluteFilePath());
    entry->setData(kLevelRole, chain.size());
  }
  setCurrentRow(openRow);
  // The open folder near the top, below the two folders above it, with its subfolders after.
  scrollToItem(item(std::max(0, openRow - 2)), QAbstractItemView::PositionAtTop);
  return true;
}

void FolderList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    OpenRow(currentRow());
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

void FolderList::OpenRow(int row) {
  const QListWidgetItem* entry = item(row);
  if (!entry) return;
  const QString folder = entry->data(kPathRole).toString();
  if (!SetPath(folder)) emit OpenFailed(QDir::toNativeSeparators(folder));
}

}  // namespace marquell::ui
