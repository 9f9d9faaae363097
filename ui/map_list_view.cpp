#include "ui/map_list_view.h"

#include "ui/row_of_every_script.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <limits>
#include <utility>

namespace marquell::ui {

namespace {

// A key that moves the current row, as against Space, which picks it.
bool MovesTheCursor(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  switch (static_cast<const QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return true;
    default:
      return false;
  }
}

}  // namespace

MapListView::MapListView(QWidget* parent) : QListView(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);
  // Every row is one line of the same height, which keeps lists of thousands of rows quick.
  setUniformItemSizes(true);
  setItemDelegate(new RowOfEveryScript(this));
  setContextMenuPolicy(Qt::NoContextMenu);
}

void MapListView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  // Told at the release: a press on a selected row leaves the selection to it, and a count run at
  // the press (which deselects a warning row) would keep the release from selecting that row
  // alone.
  pressedOnRow_ = indexAt(event->position().toPoint()).isValid();
  selectionAtPress_ = selectionModel()->selection();
  QListView::mousePressEvent(event);
}

void MapListView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    QListView::mouseReleaseEvent(event);
    if (std::exchange(pressedOnRow_, false) && selectionModel()->selection() == selectionAtPress_) {
      emit RowClickedSelectionKept();
    }
    selectionAtPress_.clear();
  }
  emit MouseUp(event->button(), event->globalPosition().toPoint());
}

void MapListView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    QListView::mouseDoubleClickEvent(event);
  } else {
    event->accept();
  }
}

void TakeBackTheFirstCurrentRow(QAbstractItemView& view, bool hadCurrentRow) {
  if (!hadCurrentRow && !view.selectionModel()->hasSelection()) {
    view.selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
}

void MapListView::focusInEvent(QFocusEvent* event) {
  const bool hadCurrentRow = currentIndex().isValid();
  QListView::focusInEvent(event);
  TakeBackTheFirstCurrentRow(*this, hadCurrentRow);
}

void MapListView::keyPressEvent(QKeyEvent* event) {
  const bool menuKey = event->key() == Qt::Key_Menu ||
                       (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
  if (!menuKey) {
    // Without a current row Qt takes any key to the first row; End and Page Down go from there.
    const bool downward = event->key() == Qt::Key_End || event->key() == Qt::Key_PageDown;
    if (downward && !currentIndex().isValid() && model()->rowCount() > 0) {
      selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    }
    QListView::keyPressEvent(event);
    return;
  }
  event->accept();
  // Under the current row, brought into view, since the menu opens where the row is drawn.
  scrollTo(currentIndex());
  const QRect row = visualRect(currentIndex());
  emit MenuKeyPressed(viewport()->mapToGlobal(row.isValid() ? row.bottomLeft() : QPoint(0, 0)));
}

QItemSelectionModel::SelectionFlags MapListView::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const {
  // A Shift-click or a Shift-arrow selects the range from the last clicked row and nothing else,
  // as list boxes do; Qt would keep the rows picked before with Ctrl.
  if (event && (event->type() == QEvent::MouseButtonPress || MovesTheCursor(event))) {
    const Qt::KeyboardModifiers modifiers = static_cast<const QInputEvent*>(event)->modifiers();
    if ((modifiers & Qt::ShiftModifier) && !(modifiers & Qt::ControlModifier)) {
      return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Current |
             QItemSelectionModel::Rows;
    }
  }
  return QListView::selectionCommand(index, event);
}

QRegion MapListView::visualRegionForSelection(const QItemSelection& selection) const {
  // Qt lays out every range to find the rectangles that meet the viewport, and every other row
  // of a long list selected makes thousands of ranges; those wholly above or below the rows in
  // view cannot meet it. Where no row is at an edge, every range beyond that edge is kept.
  const QRect area = viewport()->rect();
  const QModelIndex first = indexAt(area.topLeft());
  const QModelIndex last = indexAt(area.bottomLeft());
  const int top = first.isValid() ? first.row() : 0;
  const int bottom = last.isValid() ? last.row() : std::numeric_limits<int>::max();
  QItemSelection inView;
  for (const QItemSelectionRange& range : selection) {
    if (range.bottom() >= top && range.top() <= bottom) inView.append(range);
  }
  return QListView::visualRegionForSelection(inView);
}

}  // namespace marquell::ui
