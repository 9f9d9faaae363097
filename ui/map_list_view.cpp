#include "ui/map_list_view.h"

#include <QMouseEvent>

namespace marquell::ui {

MapListView::MapListView(QWidget* parent) : QListView(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);
  // Every row is one line of the same height, which keeps lists of thousands of rows quick.
  setUniformItemSizes(true);
  setContextMenuPolicy(Qt::NoContextMenu);
}

void MapListView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    QListView::mousePressEvent(event);
  } else {
    event->accept();
  }
}

void MapListView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) QListView::mouseReleaseEvent(event);
  emit MouseUp(event->button(), event->globalPosition().toPoint());
}

void MapListView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    QListView::mouseDoubleClickEvent(event);
  } else {
    event->accept();
  }
}

QItemSelectionModel::SelectionFlags MapListView::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const {
  // A Shift-click selects the range from the last clicked row and nothing else, as list boxes
  // do; Qt would keep the rows picked before with Ctrl.
  if (event && event->type() == QEvent::MouseButtonPress) {
    const Qt::KeyboardModifiers modifiers = static_cast<const QMouseEvent*>(event)->modifiers();
    if ((modifiers & Qt::ShiftModifier) && !(modifiers & Qt::ControlModifier)) {
      return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Current |
             QItemSelectionModel::Rows;
    }
  }
  return QListView::selectionCommand(index, event);
}

}  // namespace marquell::ui
