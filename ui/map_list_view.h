#pragma once

#include <QListView>

namespace marquell::ui {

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

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
};

}  // namespace marquell::ui
