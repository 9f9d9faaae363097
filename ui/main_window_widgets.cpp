/*
 * Builds the main window's controls from the control table and hands back pointers to those that
 * the window works with later. Parents and order of creation carry meaning: the list editor's
 * controls are children of one panel, so that they show and hide together, and that panel covers
 * the label that explains its absence. Other buttons and the menu actions are reached afterwards
 * by the object names of the table. The widgets belong to their Qt parents, not to the struct
 * returned.
 */
#include "ui/main_window_widgets.h"

#include "core/texts.h"

#include "ui/control_table.h"
#include "ui/map_list_view.h"
#include "ui/twips.h"
#include "ui/utf8.h"
#include "ui/window_frame.h"

#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <string_view>

namespace marquell::ui {

using namespace Qt::StringLiterals;

namespace {

// The buttons of the list editor, in the order in which they are made.
constexpr std::u16string_view kEditorButtons[] = {
    u"removeAllButton",
    u"addAllButton",
    u"removeSelectedButton",
    u"addSelectedButton",
    u"moveSelectedUpButton",
    u"moveSelectedDownButton",
    u"loadPresetButton",
    u"savePresetButton",
    u"showAllMapsButton",
    u"showOnlineOfficialMapsButton",
    u"showRetailOfficialMapsButton",
    u"sortAscendingButton",
    u"sortDescendingButton",
    u"sortRandomButton",
    u"reloadRotationButton",
    u"saveRotationButton",
};

// The parent decides more than the position: a label made in the editor panel disappears with it.
QLabel* MakeLabel(QWidget* parent, std::u16string_view name) {
  return Place(new QLabel(parent), MainWindowControls(), name);
}

// The fill must be switched on as well, since a child widget otherwise lets its parent's
// background through and the background colour would not appear.
void SetColours(QWidget* widget, const QColor& text, const QColor& background) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Window, background);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// Qt tries the families in the order given and takes the first that is installed. The size is a
// fraction because the sizes used fall between whole points: at 96 dots per inch, 9.75 points make
// 13 pixels and 21.75 make 29.
QFont FontOf(const QStringList& families, qreal points, bool bold = false) {
  QFont font;
  font.setFamilies(families);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// A pop-up menu of a list: select all, select none.
QMenu* MakeListMenu(QWidget* parent, std::u16string_view name, std::u16string_view selectAll,
                    std::u16string_view selectNone) {
  const auto table = MainWindowControls();
  auto* menu = new QMenu(parent);
  menu->setObjectName(FromUtf16(FindControlRow(table, name).objectName));
  for (const std::u16string_view action : {selectAll, selectNone}) {
    const ControlRow& row = FindControlRow(table, action);
    // The action belongs to the menu, and its object name is what WireCommands later looks up in
    // that menu; without the name the lookup would end the program.
    menu->addAction(FromUtf8(row.caption))->setObjectName(FromUtf16(row.objectName));
  }
  return menu;
}

}  // namespace

MainWindowWidgets BuildMainWindowWidgets(QWidget& window) {
  window.setObjectName(u"mainWindow"_s);
  window.setWindowTitle(FromUtf8(texts::kAppTitle));
  window.setWindowIcon(QIcon(u":/marquell/marquell.xpm"_s));
  SetFixedWindowFrame(window, Twips(7905), Twips(6390));

  const auto table = MainWindowControls();
  MainWindowWidgets widgets;
  auto* installPathFrame = Place(new QGroupBox(&window), table, u"installPathFrame");
  widgets.installPathLabel = MakeLabel(installPathFrame, u"installPathLabel");
  widgets.installPathLabel->setFrameStyle(QFrame::Box | QFrame::Plain);
  widgets.browseButton = Place(new QPushButton(installPathFrame), table, u"browseButton");

  auto* editorFrame = Place(new QGroupBox(&window), table, u"editorFrame");
  // The reason lies beneath the editor panel, which covers it while it is shown.
  QLabel* reason = MakeLabel(editorFrame, u"editorHiddenReasonLabel");
  reason->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // Windows without 新細明體 (a Western one) has Microsoft JhengHei, whose glyphs are the
  // traditional ones; Qt's own pick there may draw them in a Japanese or Simplified font.
  reason->setFont(FontOf({u"新細明體"_s, u"PMingLiU"_s, u"Microsoft JhengHei"_s,
                          u"AR PL UMing TW"_s, u"AR PL UMing TW MBE"_s},
                         9.75));
  widgets.editorHiddenReasonLabel = reason;
  widgets.editorPanel = Place(new QFrame(editorFrame), table, u"editorPanel");
  widgets.editorPanel->setFrameShape(QFrame::NoFrame);
  // Without a filled background the reason beneath would show through between the panel's
  // controls.
  widgets.editorPanel->setAutoFillBackground(true);
  // Keeps the panel above the reason label, its sibling, whatever order the two are made in.
  widgets.editorPanel->raise();

  // From here on the panel is the parent, so hiding it takes the counts, lists and buttons along.
  QFrame* panel = widgets.editorPanel;
  widgets.availableMapsCountLabel = MakeLabel(panel, u"availableMapsCountLabel");
  widgets.rotationCountLabel = MakeLabel(panel, u"rotationCountLabel");
  widgets.availableMapsList = Place(new MapListView(panel), table, u"availableMapsList");
  widgets.rotationList = Place(new MapListView(panel), table, u"rotationList");
  for (const std::u16string_view name : kEditorButtons) {
    auto* button = Place(new QPushButton(panel), table, name);
    // Only these two are kept, since the editor switches them on and off; the others need no more
    // than their click, which is wired by name.
    if (name == u"saveRotationButton") widgets.saveRotationButton = button;
    if (name == u"savePresetButton") widgets.savePresetButton = button;
  }

  // Made before the three labels that follow, because later siblings lie on top: where they
  // overlap, a band made last would cover their text.
  auto* creditsBand = MakeLabel(&window, u"creditsBand");
  creditsBand->setFrameStyle(QFrame::Box | QFrame::Plain);
  // A plain frame is drawn in the text colour, so black for both makes the border one with the
  // band.
  SetColours(creditsBand, Qt::black, Qt::black);
  auto* poweredBy = MakeLabel(&window, u"poweredByLabel");
  poweredBy->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  poweredBy->setFont(FontOf({u"Arial"_s, u"Liberation Sans"_s}, 12));
  SetColours(poweredBy, QColor(255, 0, 0), Qt::black);
  auto* maker = MakeLabel(&window, u"makerLabel");
  maker->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  maker->setFont(FontOf({u"Arial Black"_s, u"Liberation Sans"_s}, 21.75, true));
  SetColours(maker, Qt::white, Qt::black);
  auto* makerAddress = MakeLabel(&window, u"makerAddressLabel");
  makerAddress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetColours(makerAddress, QColor(224, 224, 224), Qt::black);

  // The menus are children of the window, not of their lists; WireCommands ties each to its list.
  widgets.availableMapsMenu =
      MakeListMenu(&window, u"availableMapsMenu", u"selectAllAvailableMapsAction",
                   u"selectNoAvailableMapsAction");
  widgets.rotationMenu =
      MakeListMenu(&window, u"rotationMenu", u"selectAllRotationAction", u"selectNoRotationAction");
  // Comes last, because a tab order can only be set between controls that exist.
  SetTabOrder(window, table);
  return widgets;
}

}  // namespace marquell::ui
