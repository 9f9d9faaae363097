#pragma once

#include "core/installed_maps.h"
#include "core/platform/folder_stamp.h"
#include "core/platform/io_error.h"

#include <optional>
#include <string>
#include <vector>

namespace marquell {

// The map files of a maps folder as its last reading found them, and the installed maps made
// from them, kept with the folder's stamp from just before that reading so that the folder is
// read again only when it may have changed. Every source of the available maps and the marks
// of the rotation take the same reading, so they agree.
class MapsFolderListing {
 public:
  // Reads the folder unless this listing is of the same path, its stamp was settled (see
  // platform::SettledFolderStamp) and the folder's stamp is still that one: a missing folder, one
  // that cannot be read or whose stamp cannot be had is read every time. Gives whether the
  // installed maps differ from those before.
  bool ReadUnlessUnchanged(const std::string& folder);

  // The names of the folder's visible "*.bsp" files, in no particular order; none when the
  // folder cannot be read.
  const std::vector<std::string>& MapFiles() const;
  const InstalledMaps& Installed() const;
  // Why the last reading found nothing, when the folder is there but cannot be read.
  const std::optional<platform::IoError>& ReadError() const;

 private:
  std::string folder_;
  std::optional<platform::FolderStamp> stamp_;
  std::vector<std::string> mapFiles_;
  InstalledMaps installed_;
  std::optional<platform::IoError> readError_;
};

}  // namespace marquell
