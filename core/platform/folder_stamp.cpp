#include "core/platform/folder_stamp.h"

#include <algorithm>

namespace marquell::platform {

bool StampIsSettled(const FolderStamp& stamp, std::int64_t listingBegins) {
  constexpr std::int64_t kSettling =
      std::chrono::duration_cast<std::chrono::nanoseconds>(kFolderStampSettling).count();
  return std::max(stamp.modified, stamp.changed) <= listingBegins - kSettling;
}

}  // namespace marquell::platform
