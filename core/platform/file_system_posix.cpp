#include "core/platform/code_page.h"
#include "core/platform/file_system.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace marquell::platform {

namespace {

// The path in the bytes that the system expects, or nothing when it names no file.
std::optional<std::string> NativePath(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) return std::nullopt;
  return CodePage::System().Encode(path);
}

bool IsRegularFile(const std::string& native) {
  struct stat info {};
  return ::stat(native.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool IsHiddenName(std::string_view name) { return !name.empty() && name.front() == '.'; }

bool EndsWithIgnoringCase(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  const std::string_view tail = name.substr(name.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(tail[i]) != lower(suffix[i])) return false;
  }
  return true;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and tells whether the close itself went well.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool FileExists(std::string_view path) {
  const auto native = NativePath(path);
  return native && IsRegularFile(*native);
}

bool VisibleFileExists(std::string_view path) {
  return !IsHiddenName(BaseName(path)) && FileExists(path);
}

std::optional<IoError> ScanFolder(std::string_view folder, std::string_view suffix,
                                  FolderScan& scan) {
  scan = FolderScan{};
  const auto native = NativePath(folder);
  if (!native) return std::nullopt;
  std::unique_ptr<DIR, DirCloser> dir(::opendir(native->c_str()));
  if (!dir) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    return IoError{IoStep::List, errno};
  }
  const int dirFd = ::dirfd(dir.get());
  errno = 0;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (IsHiddenName(name)) continue;
    bool regular = entry->d_type == DT_REG;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      struct stat info {};
      regular = ::fstatat(dirFd, entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
    }
    if (!regular) continue;
    scan.holdsFiles = true;
    if (EndsWithIgnoringCase(name, suffix)) scan.matches.push_back(CodePage::System().Decode(name));
    errno = 0;
  }
  if (errno != 0) return IoError{IoStep::List, errno};
  return std::nullopt;
}

std::optional<IoError> ReadWholeFile(std::string_view path, std::string& bytes) {
  bytes.clear();
  const auto native = NativePath(path);
  if (!native) return IoError{IoStep::Open, ENOENT};
  FileDescriptor file(::open(native->c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return IoError{IoStep::Open, errno};
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return IoError{IoStep::Read, errno};
  if (S_ISDIR(info.st_mode)) return IoError{IoStep::Read, EISDIR};
  if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return IoError{IoStep::Read, errno};
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return std::nullopt;
}

std::optional<IoError> ReplaceFile(std::string_view path, std::string_view bytes) {
  const auto native = NativePath(path);
  if (!native) return IoError{IoStep::Create, ENOENT};
  // A linked file is replaced where it really lies, so the link stays.
  std::string target = *native;
  if (char* resolved = ::realpath(native->c_str(), nullptr)) {
    target = resolved;
    std::free(resolved);
  }
  struct stat old {};
  const bool hadOld = ::stat(target.c_str(), &old) == 0;

  std::string temporary = target + ".XXXXXX";
  FileDescriptor file(::mkstemp(temporary.data()));
  if (file.get() < 0) return IoError{IoStep::Create, errno};
  auto fail = [&](IoStep step) {
    const int code = errno;
    ::unlink(temporary.c_str());
    return IoError{step, code};
  };
  if (::fchmod(file.get(), hadOld ? (old.st_mode & 07777) : 0644) != 0) return fail(IoStep::Create);
  if (!WriteAll(file.get(), bytes)) return fail(IoStep::Write);
  if (::fsync(file.get()) != 0) return fail(IoStep::Flush);
  if (!file.Close()) return fail(IoStep::Flush);
  if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(IoStep::Replace);
  return std::nullopt;
}

}  // namespace marquell::platform
