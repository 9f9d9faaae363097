#include "ui/map_list_model.h"

#include "core/texts.h"

#include "ui/server_marks.h"
#include "ui/utf8.h"

#include <QMetaObject>

#include <algorithm>
#include <utility>

namespace marquell::ui {

MapListModel::MapListModel(MapList& list, QObject* parent)
    : QAbstractListModel(parent), list_(list), selection_(this), shownRows_(list.ListCount()) {
  list_.SetObserver([this](MapList::Change change) { OnListChanged(change); });
  connect(&selection_, &QItemSelectionModel::selectionChanged, this, [this] {
    if (!showing_) OnUserSelection();
  });
  flagsChanged_ = true;
  Flush();
}

MapListModel::~MapListModel() { list_.SetObserver({}); }

int MapListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shownRows_;
}

QVariant MapListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= shownRows_) return {};
  if (role == Qt::ForegroundRole) return marks_ ? marks_->Foreground(index.row()) : QVariant();
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  // Mid-command the core may hold fewer entries than the view was told of; those rows read
  // as empty until the command ends.
  const std::string_view item = list_.ItemAt(index.row());
  if (role == Qt::DisplayRole) return FromUtf8(texts::EntryAsShown(item));
  // A tooltip as long as an entry of thousands of letters would run off the screen.
  const QString quoted = FromUtf8(texts::QuotedName(item));
  return marks_ ? marks_->ToolTip(index.row(), quoted) : quoted;
}

void MapListModel::ShowServerMarks(ServerMarks& marks) {
  marks_ = &marks;
  ReadServerMarksAgain();
}

void MapListModel::ReadServerMarksAgain() {
  marksOutdated_ = true;
  if (holds_ == 0) QueueFlush();
}

QItemSelectionModel* MapListModel::Selection() { return &selection_; }

void MapListModel::SetClickHandler(std::function<void()> handler) {
  clickHandler_ = std::move(handler);
}

void MapListModel::Hold() { ++holds_; }

void MapListModel::Release() {
  if (--holds_ == 0) Flush();
}

void MapListModel::OnListChanged(MapList::Change change) {
  (change == MapList::Change::Entries ? entriesChanged_ : flagsChanged_) = true;
  if (holds_ == 0) QueueFlush();
}

void MapListModel::QueueFlush() {
  if (flushQueued_) return;
  flushQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        flushQueued_ = false;
        if (holds_ == 0) Flush();
      },
      Qt::QueuedConnection);
}

void MapListModel::Flush() {
  if (!entriesChanged_ && !flagsChanged_ && !marksOutdated_) return;
  // The view's own reaction to new rows (dropping the selection of removed ones, say) is no
  // choice of the user's.
  const bool wasShowing = std::exchange(showing_, true);
  const bool entriesChanged = std::exchange(entriesChanged_, false);
  const bool marksOutdated = std::exchange(marksOutdated_, false) || entriesChanged;
  if (marks_ && marksOutdated) marks_->ReadRotation(list_);
  if (entriesChanged) {
    // The selection is shown afresh below. Left in place, Qt would cut each of its ranges that
    // removed rows touch out of it one by one, each cut moving all the ranges after it.
    selection_.clearSelection();
    const int count = list_.ListCount();
    if (count > shownRows_) {
      beginInsertRows({}, shownRows_, count - 1);
      shownRows_ = count;
      endInsertRows();
    } else if (count < shownRows_) {
      beginRemoveRows({}, count, shownRows_ - 1);
      shownRows_ = count;
      endRemoveRows();
    }
    if (count > 0) {
      emit dataChanged(index(0), index(count - 1),
                       {Qt::DisplayRole, Qt::ForegroundRole, Qt::ToolTipRole});
    }
    flagsChanged_ = true;
  } else if (marks_ && marksOutdated && shownRows_ > 0) {
    emit dataChanged(index(0), index(shownRows_ - 1), {Qt::ForegroundRole, Qt::ToolTipRole});
  }
  if (std::exchange(flagsChanged_, false)) ShowCoreSelection();
  showing_ = wasShowing;
}

std::vector<bool> MapListModel::ShownSelection() const {
  std::vector<bool> shown(static_cast<std::size_t>(shownRows_), false);
  for (const QItemSelectionRange& range : selection_.selection()) {
    const int last = std::min(range.bottom(), shownRows_ - 1);
    for (int row = std::max(range.top(), 0); row <= last; ++row) {
      shown[static_cast<std::size_t>(row)] = true;
    }
  }
  return shown;
}

void MapListModel::ShowCoreSelection() {
  const std::vector<bool> shown = ShownSelection();
  const ListEntries& entries = list_.Entries();
  const int rows = std::min(shownRows_, static_cast<int>(entries.size()));
  bool same = true;
  for (int row = 0; row < shownRows_ && same; ++row) {
    const bool flag = row < rows && entries[static_cast<std::size_t>(row)].selected;
    same = shown[static_cast<std::size_t>(row)] == flag;
  }
  if (same) return;
  QItemSelection wanted;
  for (int row = 0; row < rows;) {
    if (!entries[static_cast<std::size_t>(row)].selected) {
      ++row;
      continue;
    }
    const int first = row;
    while (row < rows && entries[static_cast<std::size_t>(row)].selected) ++row;
    wanted.append(QItemSelectionRange(index(first), index(row - 1)));
  }
  // Told to replace one selection of many ranges by another, Qt compares them range by range,
  // in time that grows with the product of their counts; cleared first, then selected, each
  // step takes time in proportion to the ranges alone.
  selection_.clearSelection();
  if (!wanted.isEmpty()) selection_.select(wanted, QItemSelectionModel::Select);
}

void MapListModel::OnUserSelection() {
  Held held(*this);
  const std::vector<bool> shown = ShownSelection();
  const int rows = std::min(shownRows_, list_.ListCount());
  for (int row = 0; row < rows; ++row) {
    const bool flag = shown[static_cast<std::size_t>(row)];
    if (list_.Selected(row) != flag) list_.Selected(row, flag);
  }
  if (clickHandler_) clickHandler_();
}

}  // namespace marquell::ui
