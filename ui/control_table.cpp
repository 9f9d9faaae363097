#include "ui/control_table.h"

#include "core/texts.h"

#include "ui/twips.h"

#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace marquell::ui {

namespace {

namespace t = texts;

// Every control of the four windows in one place, each row {object name, original name,
// caption, place, tab position}. Places are given in twips from the top-left corner of the
// parent: the window, or the frame that holds the control.

// The main window, originally Form1. The editor panel lies inside the editor frame and covers the
// reason why it is hidden; the lists, their counts and the editor's buttons lie inside the panel.
constexpr ControlRow kMainWindow[] = {
    {u"installPathFrame", "Frame1", t::kInstallPathFrame, TwipsRect(120, 120, 7695, 615), 0},
    {u"installPathLabel", "Label1", "", TwipsRect(120, 240, 6735, 255), 0},
    {u"browseButton", "Command1", t::kBrowse, TwipsRect(6840, 240, 735, 255), 1},
    {u"editorFrame", "Frame3", t::kEditorFrame, TwipsRect(120, 840, 7695, 4575), 0},
    {u"editorHiddenReasonLabel", "Label8", "", TwipsRect(120, 1920, 7335, 255), 0},
    {u"editorPanel", "Frame2", "", TwipsRect(120, 240, 7455, 4215), 0},
    {u"availableMapsCountLabel", "Label2", "", TwipsRect(0, 120, 2775, 255), 0},
    {u"rotationCountLabel", "Label3", "", TwipsRect(4560, 120, 2775, 255), 0},
    {u"availableMapsList", "List1", "", TwipsRect(0, 360, 2895, 3120), 17},
    {u"rotationList", "List2", "", TwipsRect(4560, 360, 2895, 3120), 13},
    {u"removeAllButton", "Command13", t::kRemoveAll, TwipsRect(3000, 360, 1455, 255), 4},
    {u"addAllButton", "Command3", t::kAddAll, TwipsRect(3000, 600, 1455, 255), 15},
    {u"removeSelectedButton", "Command12", t::kRemoveSelected, TwipsRect(3000, 1080, 1455, 255), 5},
    {u"addSelectedButton", "Command2", t::kAddSelected, TwipsRect(3000, 1320, 1455, 255), 16},
    {u"moveSelectedUpButton", "Command16", t::kMoveSelectedUp, TwipsRect(3000, 2040, 1455, 255),
     19},
    {u"moveSelectedDownButton", "Command17", t::kMoveSelectedDown, TwipsRect(3000, 2280, 1455, 255),
     18},
    {u"loadPresetButton", "Command14", t::kLoadPreset, TwipsRect(3000, 3000, 1455, 255), 3},
    {u"savePresetButton", "Command15", t::kSavePreset, TwipsRect(3000, 3240, 1455, 255), 2},
    {u"showAllMapsButton", "Command4", t::kShowAllMaps, TwipsRect(0, 3480, 2895, 255), 14},
    {u"showOnlineOfficialMapsButton", "Command5", t::kShowOnlineOfficialMaps,
     TwipsRect(0, 3720, 2895, 255), 12},
    {u"showRetailOfficialMapsButton", "Command6", t::kShowRetailOfficialMaps,
     TwipsRect(0, 3960, 2895, 255), 11},
    {u"sortAscendingButton", "Command7", t::kSortAscending, TwipsRect(4560, 3480, 975, 255), 10},
    {u"sortDescendingButton", "Command8", t::kSortDescending, TwipsRect(5520, 3480, 975, 255), 9},
    {u"sortRandomButton", "Command9", t::kSortRandom, TwipsRect(6480, 3480, 975, 255), 8},
    {u"reloadRotationButton", "Command10", t::kReloadRotation, TwipsRect(4560, 3720, 1335, 495), 7},
    {u"saveRotationButton", "Command11", t::kSaveRotation, TwipsRect(5880, 3720, 1575, 495), 6},
    {u"creditsBand", "Label5", "", TwipsRect(120, 5520, 7695, 735), 0},
    {u"poweredByLabel", "Label4", t::kPoweredBy, TwipsRect(1440, 5660, 1335, 360), 0},
    {u"makerLabel", "Label7", t::kMaker, TwipsRect(2880, 5540, 2415, 480), 0},
    {u"makerAddressLabel", "Label6", t::kMakerAddress, TwipsRect(5520, 5880, 1815, 255), 0},
    // The pop-up menus of the two lists, opened where the right button is released.
    {u"availableMapsMenu", "L1Pop", "", {}, 0},
    {u"selectAllAvailableMapsAction", "L1SelAll", t::kSelectAll, {}, 0},
    {u"selectNoAvailableMapsAction", "L1SelNone", t::kSelectNone, {}, 0},
    {u"rotationMenu", "L2Pop", "", {}, 0},
    {u"selectAllRotationAction", "L2SelAll", t::kSelectAll, {}, 0},
    {u"selectNoRotationAction", "L2SelNone", t::kSelectNone, {}, 0},
};

// The install folder dialog, originally Form2: a drive list above a folder list.
constexpr ControlRow kInstallFolderDialog[] = {
    {u"driveList", "Drive1", "", TwipsRect(120, 120, 3975, 300), 1},
    {u"folderList", "Dir1", "", TwipsRect(120, 480, 3975, 1980), 2},
    {u"okButton", "Command1", t::kOk, TwipsRect(3120, 2520, 975, 375), 3},
    {u"cancelButton", "Command2", t::kCancel, TwipsRect(2040, 2520, 975, 375), 4},
};

// The presets dialog, originally Form3; the slot button's caption carries the mode and is set on
// opening.
constexpr ControlRow kPresetsDialog[] = {
    {u"slotButton", "Command1", "", TwipsRect(2520, 2760, 975, 375), 1},
    {u"slotList", "List1", "", TwipsRect(120, 360, 2055, 2220), 2},
    // As wide as the slot list below it (the original's 1695 twips cut the prompt's last "："),
    // short of the preview's caption.
    {u"slotPromptLabel", "Label1", "", TwipsRect(120, 120, 2055, 255), 0},
    {u"previewCaptionLabel", "Label2", t::kPreviewCaption, TwipsRect(2280, 120, 1935, 255), 0},
    {u"closeButton", "Command2", t::kClose, TwipsRect(3600, 2760, 975, 375), 3},
    {u"previewText", "Text1", "", TwipsRect(2280, 360, 2295, 2250), 4},
    {u"clearSlotButton", "Command3", t::kClearSlot, TwipsRect(1200, 2760, 975, 375), 5},
};

// The preset name dialog of the presets dialog in save mode, originally Form4.
constexpr ControlRow kPresetNameDialog[] = {
    {u"nameEdit", "Text1", "", TwipsRect(1200, 240, 3255, 270), 1},
    {u"nameCaptionLabel", "Label1", t::kPresetNameCaption, TwipsRect(240, 280, 975, 255), 0},
    {u"okButton", "Command1", t::kOk, TwipsRect(3480, 720, 975, 375), 2},
    {u"cancelButton", "Command2", t::kCancel, TwipsRect(2400, 720, 975, 375), 3},
};

}  // namespace

std::span<const ControlRow> MainWindowControls() { return kMainWindow; }
std::span<const ControlRow> InstallFolderDialogControls() { return kInstallFolderDialog; }
std::span<const ControlRow> PresetsDialogControls() { return kPresetsDialog; }
std::span<const ControlRow> PresetNameDialogControls() { return kPresetNameDialog; }

const ControlRow& FindControlRow(std::span<const ControlRow> table,
                                 std::u16string_view objectName) {
  const auto found = std::find_if(table.begin(), table.end(), [objectName](const ControlRow& c) {
    return c.objectName == objectName;
  });
  if (found == table.end()) qFatal("no control %s in the table", qPrintable(FromUtf16(objectName)));
  return *found;
}

void SetTabOrder(QWidget& window, std::span<const ControlRow> table) {
  std::vector<const ControlRow*> order;
  for (const ControlRow& row : table) {
    if (row.tabPosition > 0) order.push_back(&row);
  }
  std::sort(order.begin(), order.end(), [](const ControlRow* a, const ControlRow* b) {
    return a->tabPosition < b->tabPosition;
  });
  QWidget* previous = nullptr;
  for (const ControlRow* row : order) {
    auto* widget = window.findChild<QWidget*>(FromUtf16(row->objectName));
    if (!widget) qFatal("no control %s for the tab order", qPrintable(FromUtf16(row->objectName)));
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

}  // namespace marquell::ui
