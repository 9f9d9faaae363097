#pragma once

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;

namespace marquell::ui {

class MapListView;

// The controls of the main window that its code reaches after building them; Qt's parent
// ownership holds them all.
struct MainWindowWidgets {
  QLabel* installPathLabel = nullptr;
  QPushButton* browseButton = nullptr;
  QLabel* editorHiddenReasonLabel = nullptr;
  QFrame* editorPanel = nullptr;
  QLabel* availableMapsCountLabel = nullptr;
  QLabel* rotationCountLabel = nullptr;
  MapListView* availableMapsList = nullptr;
  MapListView* rotationList = nullptr;
  QPushButton* saveRotationButton = nullptr;
  QPushButton* savePresetButton = nullptr;
  QMenu* availableMapsMenu = nullptr;
  QMenu* rotationMenu = nullptr;
};

// Dresses the window as the main window: its title, icon and fixed frame, and every control of
// the main window's table with its caption, place, font and colours, in the table's tab order.
// The lists have no model and nothing is bound to any control yet.
MainWindowWidgets BuildMainWindowWidgets(QWidget& window);

}  // namespace marquell::ui
