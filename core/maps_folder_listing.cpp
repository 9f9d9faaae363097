/*
 * Keeps the last reading of a maps folder and scans again only when the path or the folder's stamp
 * differs, or no stamp was kept.
 */
#include "core/maps_folder_listing.h"

#include "core/map_sources.h"
#include "core/platform/code_page.h"
#include "core/platform/file_system.h"

#include <utility>

namespace marquell {

bool MapsFolderListing::ReadUnlessUnchanged(const std::string& folder) {
  // Taken before the scan, so that a change during the scan is not hidden behind a newer stamp.
  std::optional<platform::FolderStamp> stamp = platform::SettledFolderStamp(folder);
  if (stamp && stamp_ && *stamp == *stamp_ && folder == folder_) return false;
  folder_ = folder;
  stamp_ = stamp;
  platform::FolderScan scan;
  readError_ = platform::ScanFolder(folder, kMapFileSuffix, scan);
  // A folder that could not be read is read again at the next look, and its error told again.
  if (readError_) stamp_.reset();
  mapFiles_ = readError_ ? std::vector<std::string>{} : std::move(scan.matches);
  InstalledMaps installed = InstalledMapsOf(mapFiles_, platform::CodePage::System());
  // False speaks of the installed maps alone; the file names and the error have been replaced by
  // now.
  if (installed == installed_) return false;
  installed_ = std::move(installed);
  return true;
}

const std::vector<std::string>& MapsFolderListing::MapFiles() const { return mapFiles_; }
const InstalledMaps& MapsFolderListing::Installed() const { return installed_; }
const std::optional<platform::IoError>& MapsFolderListing::ReadError() const { return readError_; }

}  // namespace marquell
