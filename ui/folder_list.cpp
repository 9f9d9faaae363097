/*
 * Shows a folder's place in the tree as one flat list, rebuilt whole each time a folder is opened.
 * Each row carries its full path and its depth as item data; the delegate turns the depth into an
 * indent, and a double-click or Enter hands the stored path back to OpenFolder through OpenRow.
 * OpenFolder reads the folder before it touches the path or the rows, so a failed read changes
 * nothing.
 */
#include "ui/folder_list.h"

#include "core/folder_path.h"
#include "core/map_order.h"
#include "core/platform/file_system.h"

#include "ui/utf8.h"

#include <QByteArray>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <vector>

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
    // The option is const, so a copy takes the shifted left edge; a row at level 3 starts 24
    // pixels further in.
    QStyleOptionViewItem indented(option);
    indented.rect.setLeft(indented.rect.left() + Indent(index));
    QStyledItemDelegate::paint(painter, indented, index);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The width grows by the same indent, so that deep rows count at their full width when the
    // list works out how far it scrolls sideways.
    return QStyledItemDelegate::sizeHint(option, index) + QSize(Indent(index), 0);
  }

 private:
  static int Indent(const QModelIndex& index) {
    return index.data(kLevelRole).toInt() * kIndentPerLevel;
  }
};

// The rows keep the folders' paths in the core's text, which a QString need not hold exactly.
QVariant PathData(const std::string& path) { return QByteArray::fromStdString(path); }
std::string PathOf(const QListWidgetItem& entry) {
  return entry.data(kPathRole).toByteArray().toStdString();
}

}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  // A view does not own its delegate; as a child of the list it is deleted with it.
  setItemDelegate(new IndentDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(this, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OpenRow(row(item)); });
}

const std::string& FolderList::Path() const { return path_; }

bool FolderList::OpenFolder(std::string_view path) {
  const std::string folder =
      CleanFolderPath(IsAbsoluteFolderPath(path) ? std::string(path)
                                                 : SubfolderPath(platform::CurrentFolder(), path));
  platform::FolderScan scan;
  if (platform::ScanFolder(folder, {}, scan) || !scan.exists) return false;
  std::vector<std::string>& subfolders = scan.folders;
  std::sort(subfolders.begin(), subfolders.end(),
            [](const std::string& a, const std::string& b) { return FileListLess(a, b); });
  path_ = folder;

  clear();
  const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
  const std::vector<std::string> chain = FoldersDownTo(path_);
  // The chain's rows take levels 0 to size - 1, so the subfolders come one level deeper: below a
  // chain of three folders they get level 3.
  const int subfolderLevel = static_cast<int>(chain.size());
  for (int level = 0; level < subfolderLevel; ++level) {
    const std::string& above = chain[static_cast<std::size_t>(level)];
    auto* entry = new QListWidgetItem(openIcon, FromUtf8(FolderName(above)), this);
    entry->setData(kPathRole, PathData(above));
    entry->setData(kLevelRole, level);
  }
  // Taken before the subfolders are added, while the last row is still the open folder, the end of
  // the chain.
  const int openRow = count() - 1;
  for (const std::string& name : subfolders) {
    auto* entry = new QListWidgetItem(closedIcon, FromUtf8(name), this);
    entry->setData(kPathRole, PathData(SubfolderPath(path_, name)));
    entry->setData(kLevelRole, subfolderLevel);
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
  // item gives null for a row out of range, such as the -1 of currentRow when no row is current.
  if (!entry) return;
  // Copied out first, because a successful OpenFolder clears the list and deletes this entry.
  const std::string folder = PathOf(*entry);
  if (!OpenFolder(folder)) emit OpenFailed(FromUtf8(folder));
}

}  // namespace marquell::ui
