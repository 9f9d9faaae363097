/*
 * Turns one reading of the rotation into a vector of faults by row, which the colour and tooltip
 * lookups share. ReadRotation has to run again after the rotation or the installed maps change, as
 * until then the lookups answer from the last reading.
 */
#include "ui/server_marks.h"

#include "core/platform/code_page.h"
#include "core/texts.h"

#include "ui/utf8.h"

#include <QColor>

namespace marquell::ui {

namespace {

// A dark red, which reads as well as black on a light background.
constexpr QColor kMarkColour(160, 0, 0);

}  // namespace

ServerMarks::ServerMarks(const InstalledMaps& installed) : installed_(installed) {}

void ServerMarks::ReadRotation(const MapList& rotation) {
  faults_ = RotationFaultsAsServer(rotation.Entries(), platform::CodePage::System(), installed_);
}

QVariant ServerMarks::Foreground(int row) const {
  if (FaultAt(row) == ServerFault::None) return {};
  return kMarkColour;
}

QString ServerMarks::ToolTip(int row, const QString& quoted) const {
  const ServerFault fault = FaultAt(row);
  if (fault == ServerFault::None) return quoted;
  const QString reason = FromUtf8(texts::ServerFaultText(fault));
  return quoted.isEmpty() ? reason : quoted + u'\n' + reason;
}

ServerFault ServerMarks::FaultAt(int row) const {
  // Rows outside the last reading count as unmarked: with three faults, -1 and 3 both give None.
  if (row < 0 || static_cast<std::size_t>(row) >= faults_.size()) return ServerFault::None;
  return faults_[static_cast<std::size_t>(row)];
}

}  // namespace marquell::ui
