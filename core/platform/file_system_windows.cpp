#include "core/platform/ascii_case.h"
#include "core/platform/fault_seam.h"
#include "core/platform/file_system.h"
#include "core/platform/folder_stamp.h"
#include "core/platform/long_path_windows.h"
#include "core/platform/wide_text_windows.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <windows.h>

namespace marquell::platform {

namespace {

constexpr DWORD kNotVisible = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// The path as the wide text of the Windows API, or nothing when it names no file: a NUL
// character, or bytes that are not UTF-8 (an undecodable byte kept from a file).
std::optional<std::wstring> NativePath(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) return std::nullopt;
  std::optional<std::wstring> wide = WideFromUtf8(path);
  if (!wide) return std::nullopt;
  return LongPathForm(std::move(*wide));
}

IoError LastError(IoStep step) { return IoError{step, static_cast<int>(GetLastError())}; }

std::optional<DWORD> Attributes(std::string_view path) {
  const auto native = NativePath(path);
  if (!native) return std::nullopt;
  const DWORD attributes = GetFileAttributesW(native->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return attributes;
}

// Runs the step unless the fault seam fails it; false leaves the error number as the last error.
template <typename Step>
bool Run(FaultPoint point, Step step) {
  if (const int injected = InjectedFault(point)) {
    SetLastError(static_cast<DWORD>(injected));
    return false;
  }
  return step();
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (Valid()) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Closes now and tells whether the close itself went well.
  bool Close() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return CloseHandle(handle) != 0;
  }

 private:
  HANDLE handle_;
};

class FindHandle {
 public:
  explicit FindHandle(HANDLE handle) : handle_(handle) {}
  ~FindHandle() {
    if (Valid()) FindClose(handle_);
  }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// The errors of a listing that mean there is no such folder.
bool NamesNoFolder(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME || error == ERROR_DIRECTORY;
}

// A time of the file system (100 ns steps since 1601) in nanoseconds since 1970.
std::int64_t NanosecondsSince1970(LARGE_INTEGER time) {
  constexpr std::int64_t kStepsFrom1601To1970 = 116444736000000000;
  return (time.QuadPart - kStepsFrom1601To1970) * 100;
}

// NTFS and ReFS move a folder's last-write time at every name added, removed or renamed in it;
// FAT and exFAT leave it as it was, and others promise nothing.
bool MovesFolderTimes(HANDLE folder) {
  wchar_t name[MAX_PATH + 1] = {};
  if (!GetVolumeInformationByHandleW(folder, nullptr, 0, nullptr, nullptr, nullptr, name,
                                     MAX_PATH + 1)) {
    return false;
  }
  const std::wstring_view system = name;
  return system == L"NTFS" || system == L"ReFS";
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  constexpr std::size_t kLargestWrite = std::size_t{1} << 30;
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto size = static_cast<DWORD>(std::min(bytes.size(), kLargestWrite));
    if (!WriteFile(file, bytes.data(), size, &written, nullptr)) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// Writes the source's pieces one after another; false, with the error in GetLastError, when the
// source or a write failed.
bool WriteSource(HANDLE file, const ByteSource& source) {
  bool writeFailed = false;
  const bool given = source([&](std::string_view piece) {
    writeFailed = !WriteAll(file, piece);
    return !writeFailed;
  });
  if (!given && !writeFailed) SetLastError(ERROR_NO_UNICODE_TRANSLATION);
  return given;
}

// A new file beside the target, opened for writing, under a name that no file has yet.
HANDLE CreateTemporary(const std::wstring& target, std::wstring& temporary) {
  const ULONGLONG seed = GetTickCount64() ^ (ULONGLONG{GetCurrentProcessId()} << 16);
  for (ULONGLONG attempt = 0; attempt < 100; ++attempt) {
    temporary = target + L'.' + std::to_wstring((seed + attempt) % 1000000);
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

std::optional<IoError> MakeFolder(const std::wstring& folder) {
  // A drive ("C:") or a path without a folder needs nothing made.
  if (folder.empty() || folder.back() == L':') return std::nullopt;
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return std::nullopt;
    return IoError{IoStep::Create, ERROR_DIRECTORY};
  }
  if (auto error = MakeFolder(FolderOf(folder))) return error;
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return LastError(IoStep::Create);
  }
  return std::nullopt;
}

}  // namespace

bool FileExists(std::string_view path) {
  const std::optional<DWORD> attributes = Attributes(path);
  return attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool KnownMissing(std::string_view path) {
  const auto native = NativePath(path);
  if (!native) return true;
  if (GetFileAttributesW(native->c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

std::optional<IoError> ScanFolder(std::string_view folder, std::string_view suffix,
                                  FolderScan& scan) {
  scan = FolderScan{};
  auto pattern = NativePath(folder);
  if (!pattern || pattern->empty()) return std::nullopt;
  if (pattern->back() != L'\\' && pattern->back() != L'/') *pattern += L'\\';
  *pattern += L'*';
  if (const int injected = InjectedFault(FaultPoint::List)) return IoError{IoStep::List, injected};
  // Every name is listed and matched here, on its long name: a pattern given to Windows would
  // also match the 8.3 short names, where "x.bspx" has the short name "X~1.BSP".
  WIN32_FIND_DATAW found;
  FindHandle find(FindFirstFileExW(pattern->c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                   nullptr, FIND_FIRST_EX_LARGE_FETCH));
  if (!find.Valid()) {
    const DWORD error = GetLastError();
    // A drive's root holds no "." or "..", so an empty one lists nothing at all.
    const std::optional<DWORD> attributes = Attributes(folder);
    if (error == ERROR_FILE_NOT_FOUND && attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      scan.exists = true;
      return std::nullopt;
    }
    if (NamesNoFolder(error)) return std::nullopt;
    return IoError{IoStep::List, static_cast<int>(error)};
  }
  scan.exists = true;
  do {
    if ((found.dwFileAttributes & kNotVisible) != 0) continue;
    // A name with a lone surrogate has no UTF-8 form and could not be written to a file.
    std::optional<std::string> name = Utf8FromWide(found.cFileName);
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      if (name && *name != "." && *name != "..") scan.folders.push_back(std::move(*name));
      continue;
    }
    scan.holdsFiles = true;
    if (name && EndsWithIgnoringCase(*name, suffix)) scan.matches.push_back(std::move(*name));
  } while (FindNextFileW(find.get(), &found));
  if (GetLastError() != ERROR_NO_MORE_FILES) return LastError(IoStep::List);
  return std::nullopt;
}

std::optional<FolderStamp> StampOfFolder(std::string_view folder) {
  const auto native = NativePath(folder);
  if (!native) return std::nullopt;
  // For its attributes alone and shared every way, so that nobody is kept from changing the
  // folder meanwhile; a folder opens only with backup semantics.
  Handle handle(CreateFileW(native->c_str(), FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION identity{};
  FILE_BASIC_INFO times{};
  if (!handle.Valid() || !GetFileInformationByHandle(handle.get(), &identity) ||
      (identity.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
      !GetFileInformationByHandleEx(handle.get(), FileBasicInfo, &times, sizeof times) ||
      !MovesFolderTimes(handle.get())) {
    return std::nullopt;
  }
  return FolderStamp{identity.dwVolumeSerialNumber,
                     (std::uint64_t{identity.nFileIndexHigh} << 32) | identity.nFileIndexLow,
                     NanosecondsSince1970(times.LastWriteTime),
                     NanosecondsSince1970(times.ChangeTime)};
}

std::optional<FileStamp> StampOfFile(std::string_view path) {
  const auto native = NativePath(path);
  if (!native) return std::nullopt;
  Handle handle(CreateFileW(native->c_str(), FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr));
  BY_HANDLE_FILE_INFORMATION information{};
  if (!handle.Valid() || !GetFileInformationByHandle(handle.get(), &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  LARGE_INTEGER modified{};
  modified.LowPart = information.ftLastWriteTime.dwLowDateTime;
  modified.HighPart = static_cast<LONG>(information.ftLastWriteTime.dwHighDateTime);
  return FileStamp{information.dwVolumeSerialNumber,
                   (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow,
                   (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow,
                   NanosecondsSince1970(modified)};
}

std::string CurrentFolder() {
  std::wstring native(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(native.size()), native.data());
    if (length == 0) return {};
    if (length < native.size()) {
      native.resize(length);
      break;
    }
    native.resize(length);
  }
  return Utf8FromWide(native).value_or(std::string());
}

std::optional<IoError> ReadWholeFile(std::string_view path, std::string& bytes) {
  bytes.clear();
  const auto native = NativePath(path);
  if (!native) return IoError{IoStep::Open, ERROR_INVALID_NAME};
  if (const int injected = InjectedFault(FaultPoint::Read)) return IoError{IoStep::Open, injected};
  Handle file(CreateFileW(native->c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.Valid()) return LastError(IoStep::Open);
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file.get(), &size) &&
      static_cast<std::uint64_t>(size.QuadPart) > kMostBytesRead) {
    return IoError{IoStep::Read, ERROR_FILE_TOO_LARGE};
  }
  try {
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[65536];
    for (;;) {
      DWORD got = 0;
      if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr))
        return LastError(IoStep::Read);
      if (got == 0) break;
      // A file that grows while it is read.
      if (bytes.size() + got > kMostBytesRead) return IoError{IoStep::Read, ERROR_FILE_TOO_LARGE};
      bytes.append(buffer, got);
    }
  } catch (const std::bad_alloc&) {
    bytes = {};
    return IoError{IoStep::Read, ERROR_NOT_ENOUGH_MEMORY};
  }
  return std::nullopt;
}

std::optional<IoError> ReplaceWholeFile(std::string_view path, const ByteSource& source) {
  const auto target = NativePath(path);
  if (!target) return IoError{IoStep::Create, ERROR_INVALID_NAME};
  // A folder is never replaced by a file (Wine's ReplaceFileW would do it), and a read-only
  // file stays as it is.
  const DWORD oldAttributes = GetFileAttributesW(target->c_str());
  const bool oldExists = oldAttributes != INVALID_FILE_ATTRIBUTES;
  if (oldExists && (oldAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    return IoError{IoStep::Create, ERROR_ACCESS_DENIED};
  }
  std::wstring temporary;
  HANDLE created = INVALID_HANDLE_VALUE;
  if (!Run(FaultPoint::Create, [&] {
        created = CreateTemporary(*target, temporary);
        return created != INVALID_HANDLE_VALUE;
      })) {
    return LastError(IoStep::Create);
  }
  Handle file(created);
  auto fail = [&](IoStep step) {
    const IoError error = LastError(step);
    if (file.Valid()) file.Close();
    DeleteFileW(temporary.c_str());
    return error;
  };
  if (!Run(FaultPoint::Write, [&] { return WriteSource(file.get(), source); })) {
    return fail(IoStep::Write);
  }
  if (!Run(FaultPoint::Flush, [&] { return FlushFileBuffers(file.get()) && file.Close(); })) {
    return fail(IoStep::Flush);
  }

  // ReplaceFileW gives the new content the old file's identity (creation time, access rights),
  // and leaves the old file as it was when it fails. A hidden or system file stays so: not every
  // ReplaceFileW carries those marks over.
  if (oldExists) {
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    if ((oldAttributes & kKept) != 0) {
      SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_ARCHIVE | (oldAttributes & kKept));
    }
    if (Run(FaultPoint::Replace, [&] {
          return ReplaceFileW(target->c_str(), temporary.c_str(), nullptr,
                              REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
        })) {
      return std::nullopt;
    }
    const IoError error = LastError(IoStep::Replace);
    // Wine's ReplaceFileW refuses a path in the extended-length form past MAX_PATH; the rename
    // below replaces the file in one step as well.
    const bool longPathRefused = error.code == ERROR_INVALID_NAME && IsLongPathForm(*target);
    if (!longPathRefused && GetFileAttributesW(target->c_str()) != INVALID_FILE_ATTRIBUTES) {
      DeleteFileW(temporary.c_str());
      return error;
    }
    // The old file is gone (removed meanwhile), or Wine refused its long path: the new one takes
    // its name as below.
  }
  if (!Run(FaultPoint::Replace, [&] {
        return MoveFileExW(temporary.c_str(), target->c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
      })) {
    return fail(IoStep::Replace);
  }
  return std::nullopt;
}

bool FolderTakesNewFiles(std::string_view folder) {
  const auto native = NativePath(folder);
  if (!native) return false;
  std::wstring base = *native;
  if (base.empty() || (base.back() != L'\\' && base.back() != L'/')) base += L'\\';
  base += L"marquell";
  std::wstring probe;
  HANDLE created = INVALID_HANDLE_VALUE;
  if (!Run(FaultPoint::Create, [&] {
        created = CreateTemporary(base, probe);
        return created != INVALID_HANDLE_VALUE;
      })) {
    return false;
  }
  CloseHandle(created);
  DeleteFileW(probe.c_str());
  return true;
}

FileChangeLock::FileChangeLock(std::string_view) {}

FileChangeLock::~FileChangeLock() = default;

std::optional<IoError> MakeFoldersFor(std::string_view path) {
  const auto native = NativePath(path);
  if (!native) return IoError{IoStep::Create, ERROR_INVALID_NAME};
  return MakeFolder(FolderOf(*native));
}

}  // namespace marquell::platform
