#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace marquell::platform {

// What a folder's own entry says of it: which folder it is (its volume and its number there)
// and when its entries last changed. A name added, removed or renamed in the folder moves its
// times, so a listing made after a stamp stays true while the folder's stamp is the same.
struct FolderStamp {
  std::uint64_t volume = 0;
  std::uint64_t id = 0;
  // Nanoseconds since 1970: the last change of the entries, and the last change of the
  // folder's own entry, which a time set back by hand moves too.
  std::int64_t modified = 0;
  std::int64_t changed = 0;

  friend bool operator==(const FolderStamp&, const FolderStamp&) = default;
};

// A file system keeps a folder's times in steps (two seconds on FAT) and from a clock that
// lags the system's by a tick, so a change made in the same step as the last one leaves the
// stamp as it was. A stamp whose times are older than this, when a listing begins, cannot be
// met again by a later change.
inline constexpr std::chrono::seconds kFolderStampSettling{3};

// Whether the stamp can vouch for a listing that begins at the moment given (nanoseconds since
// 1970): both its times at least kFolderStampSettling before it. A time after that moment, from
// a clock of another machine or set by hand, vouches for nothing either.
bool StampIsSettled(const FolderStamp& stamp, std::int64_t listingBegins);

// The folder's stamp as its file system tells it now. Nothing when the folder cannot be looked
// at, or where the file system does not move a folder's times at every change of its entries:
// on Windows, any but NTFS and ReFS.
std::optional<FolderStamp> StampOfFolder(std::string_view folder);

// The folder's stamp as a listing that begins now may keep, to read the folder again only when
// its stamp has changed: StampOfFolder, when it is settled (StampIsSettled by the system clock).
std::optional<FolderStamp> SettledFolderStamp(std::string_view folder);

}  // namespace marquell::platform
