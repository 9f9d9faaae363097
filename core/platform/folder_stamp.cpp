#include "core/platform/folder_stamp.h"

#include <algorithm>
#include <chrono>

namespace marquell::platform {

bool StampIsSettled(const FolderStamp& stamp, std::int64_t listingBegins) {
  constexpr std::int64_t kSettling =
      std::chrono::duration_cast<std::chrono::nanoseconds>(kFolderStampSettling).count();
  return std::max(stamp.modified, stamp.changed) <= listingBegins - kSettling;
}

std::optional<FolderStamp> SettledFolderStamp(std::string_view folder) {
  // Read first, so that the moment counted as the listing's beginning is never later than the
  // listing really begins.
  const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  std::optional<FolderStamp> stamp = StampOfFolder(folder);
  if (!stamp || !StampIsSettled(*stamp, now)) return std::nullopt;
  return stamp;
}

}  // namespace marquell::platform
