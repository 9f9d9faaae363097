#pragma once

#include "core/installed_maps.h"
#include "core/map_list.h"
#include "core/server_reading.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace marquell::ui {

// The rotation's entries that the game server will not play as written, as its view draws them:
// in a text colour of their own, with the reason under the text in the tooltip. The server's
// reading is worked out in one pass per change and only looked up while the view paints.
class ServerMarks {
 public:
  // The installed maps are read where they lie, at each reading of the rotation.
  explicit ServerMarks(const InstalledMaps& installed);

  void ReadRotation(const MapList& rotation);

  // The text colour of a marked row; nothing for a row that looks as any other.
  QVariant Foreground(int row) const;
  // The row's text as a message quotes it, and under it the reason where the row is marked.
  QString ToolTip(int row, const QString& quoted) const;

 private:
  ServerFault FaultAt(int row) const;

  const InstalledMaps& installed_;
  std::vector<ServerFault> faults_;
};

}  // namespace marquell::ui
