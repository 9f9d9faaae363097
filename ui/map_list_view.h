#pragma once

#include <QItemSelection>
#include <QListView>

namespace marquell::ui {

// Qt makes the first row current, unselected, when the focus comes to a list that has no current
// row, so the first arrow key selects the second row. As in a list box, no row is current until
// one is chosen, so that the first Down selects the first row: a list's focusInEvent calls this
// after its base class's, with whether it had a current row before.
void TakeBackTheFirstCurrentRow(QAbstractItemView& view, bool hadCurrentRow);

// A list box of the main window: extended selection (click, Shift-click, Ctrl-click) with the
// left button, which alone selects; MouseUp tells which button was released and where, and
// MenuKeyPressed where the menu key or Shift+F10 asks for the list's menu (under the current
// row).
class MapListView : public QListView {
  Q_OBJECT

 public:
  explicit MapListView(QWidget* parent);

 signals:
  void MouseUp(Qt::MouseButton button, const QPoint& globalPosition);
  void MenuKeyPressed(const QPoint& globalPosition);
  // A click on a row that left the selection as it was (the one selected row clicked again):
  // a list box tells such a click as it tells one that changes the selection.
  void RowClickedSelectionKept();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;

 private:
  bool pressedOnRow_ = false;
  QItemSelection selectionAtPress_;
};

}  // namespace marquell::ui
