#include "core/platform/ascii_case.h"
#include "core/platform/code_page.h"
#include "core/platform/fault_seam.h"
#include "core/platform/file_system.h"
#include "core/platform/folder_stamp.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <new>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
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

// Reads straight into the string's room, which grows only once the file outgrows it: a file
// read into a string reserved one byte past its size is copied once and takes no more memory.
bool PreadAll(int fd, std::string& bytes) {
  constexpr std::size_t kLeastRoom = 65536;
  std::size_t size = bytes.size();
  for (;;) {
    // A file that grows while it is read.
    if (size > kMostBytesRead) {
      errno = EFBIG;
      return false;
    }
    if (size == bytes.size()) {
      bytes.resize(size < bytes.capacity() ? bytes.capacity() : std::max(2 * size, kLeastRoom));
    }
    const ssize_t got =
        ::pread(fd, bytes.data() + size, bytes.size() - size, static_cast<off_t>(size));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      bytes.resize(size);
      return got == 0;
    }
    size += static_cast<std::size_t>(got);
  }
}

bool PwriteAll(int fd, std::string_view bytes, off_t offset = 0) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}

// Writes the source's pieces one after another from the start of the file and gives how many
// bytes it wrote; nothing, with the error number in errno, when the source or a write failed.
std::optional<std::size_t> PwriteSource(int fd, const ByteSource& source) {
  off_t offset = 0;
  int error = 0;
  const bool given = source([&](std::string_view piece) {
    if (!PwriteAll(fd, piece, offset)) {
      error = errno;
      return false;
    }
    offset += static_cast<off_t>(piece.size());
    return true;
  });
  if (!given) {
    errno = error != 0 ? error : EILSEQ;
    return std::nullopt;
  }
  return static_cast<std::size_t>(offset);
}

// Runs the step unless the fault seam fails it; false leaves the error number in errno.
template <typename Step>
bool Run(FaultPoint point, Step step) {
  if (const int injected = InjectedFault(point)) {
    errno = injected;
    return false;
  }
  return step();
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string JoinPath(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.back() != '/') path += '/';
  path += name;
  return path;
}

// Follows symbolic links from path to the file that they finally name, so that a linked file
// is replaced where it lies and the links stay. A relative link counts from its own folder. A
// dangling link names the file that writing through it creates. Gives 0 or an error number.
int FollowLinks(std::string& path) {
  constexpr int kMostLinks = 40;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(info.st_mode)) return 0;
    std::string link(256, '\0');
    for (;;) {
      const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
      if (length < 0) return errno;
      if (static_cast<std::size_t>(length) < link.size()) {
        link.resize(static_cast<std::size_t>(length));
        break;
      }
      link.resize(link.size() * 2);
    }
    if (link.empty()) return ENOENT;
    path = link.front() == '/' ? link : JoinPath(FolderOf(path), link);
  }
  return ELOOP;
}

// A hidden name that no reader of the tool takes for its own files: ".QORTEN.ini.k3x9aq.tmp".
std::string TemporaryName(std::string_view base) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::uint64_t value = (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                        static_cast<std::uint64_t>(::getpid());
  std::string name = ".";
  name += base;
  name += '.';
  for (int i = 0; i < 6; ++i) {
    name += kLetters[value % kLetters.size()];
    value /= kLetters.size();
  }
  name += ".tmp";
  return name;
}

// The temporary file of one replacement; removed again unless it has taken the target's place.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  ~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Creates a file of a fresh name in the folder, with the permissions that the umask leaves.
  bool Create(const std::string& folder, std::string_view base) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string path = JoinPath(folder, TemporaryName(base));
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        file_.Reset(fd);
        path_ = std::move(path);
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }
  int Descriptor() const { return file_.get(); }
  bool Close() { return file_.Close(); }
  const std::string& Path() const { return path_; }
  // The file is the target now and must stay.
  void Keep() { path_.clear(); }

 private:
  FileDescriptor file_{-1};
  std::string path_;
};

// Gives the new file the old one's owner and group, and tells whether it has them now: only
// root may give a file away, and anyone else only to a group of their own.
bool TakeOwner(int fd, const struct stat& old) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
  return ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

// The names of the extended attributes of the file at path (fd < 0) or of the open file fd, each
// ended by a NUL; none where the file system keeps none, nothing where they cannot be listed.
std::optional<std::string> AttributeNames(const std::string& path, int fd) {
  std::string names;
  for (;;) {
    const ssize_t size =
        fd < 0 ? ::listxattr(path.c_str(), nullptr, 0) : ::flistxattr(fd, nullptr, 0);
    if (size < 0)
      return errno == ENOTSUP ? std::optional<std::string>(std::string()) : std::nullopt;
    if (size == 0) return std::string();
    names.resize(static_cast<std::size_t>(size));
    const ssize_t got = fd < 0 ? ::listxattr(path.c_str(), names.data(), names.size())
                               : ::flistxattr(fd, names.data(), names.size());
    if (got >= 0) {
      names.resize(static_cast<std::size_t>(got));
      return names;
    }
    // Grown between the two calls.
    if (errno != ERANGE) return std::nullopt;
  }
}

// The value of an extended attribute of the file at path (fd < 0) or of the open file fd.
std::optional<std::string> AttributeValue(const std::string& path, int fd, const char* name) {
  std::string value;
  for (;;) {
    const ssize_t size =
        fd < 0 ? ::getxattr(path.c_str(), name, nullptr, 0) : ::fgetxattr(fd, name, nullptr, 0);
    if (size < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = fd < 0 ? ::getxattr(path.c_str(), name, value.data(), value.size())
                               : ::fgetxattr(fd, name, value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return value;
    }
    if (errno != ERANGE) return std::nullopt;
  }
}

// Calls each with every name of a list of AttributeNames.
template <typename Each>
void ForEachName(const std::string& names, Each each) {
  for (std::size_t at = 0; at < names.size(); at += std::strlen(names.c_str() + at) + 1) {
    each(names.c_str() + at);
  }
}

// Gives the new file the extended attributes of the old one, and no other: its access list,
// which also decides the group's permission bits (and not the folder's default list, which a
// new file takes), and any attribute that a program or the admin put on it. False where that
// cannot be done; a value that the new file already has (the security label that the folder
// gives every file in it) is left as it is.
bool TakeExtendedAttributes(int fd, const std::string& old) {
  const std::optional<std::string> oldNames = AttributeNames(old, -1);
  if (!oldNames) return false;
  bool taken = true;
  ForEachName(*oldNames, [&](const char* name) {
    const std::optional<std::string> value = AttributeValue(old, -1, name);
    if (!value) {
      taken = false;
    } else if (AttributeValue({}, fd, name) != value) {
      taken = taken && ::fsetxattr(fd, name, value->data(), value->size(), 0) == 0;
    }
  });
  const std::optional<std::string> newNames = AttributeNames({}, fd);
  if (!taken || !newNames) return false;
  ForEachName(*newNames, [&](const char* name) {
    bool held = false;
    ForEachName(*oldNames,
                [&](const char* oldName) { held = held || std::strcmp(name, oldName) == 0; });
    taken = taken && (held || ::fremovexattr(fd, name) == 0);
  });
  return taken;
}

// Best effort: once the rename is done the new content is in place, and a folder that cannot
// be flushed only means that a crash in the next moments may bring back the old file whole.
void FlushFolder(const std::string& folder) {
  if (InjectedFault(FaultPoint::FlushFolder) != 0) return;
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

bool MayWriteInPlace(int createError) { return createError == EACCES || createError == EPERM; }

// A write in place holds the file's lock alone (F_WRLCK) and a reading shares it (F_RDLCK), so
// another copy of the tool neither mixes its bytes with a write in place nor reads one half
// done. The locks are the open file's own byte-range locks, which flock(1) around a command, a
// lock of another kind, leaves alone, and whose lock alone needs the file open for writing, so
// a user who may only read it cannot hold back the tool's reading. Each waits a few seconds at
// most, since a write takes milliseconds and one that is stuck must not hold the window.
// Advisory: a program that takes no lock is not held back, and a file system that keeps no
// locks is read and written unlocked.
//
// takeLock gives whether it took the lock; where it did not, errno tells whether another copy
// holds it (EAGAIN, EACCES, EWOULDBLOCK) or the file system keeps no locks (anything else), which
// counts as taken.
template <typename TakeLock>
bool WaitForLockTaken(TakeLock takeLock) {
  constexpr int kTries = 500;
  for (int tried = 0; tried < kTries; ++tried) {
    if (takeLock()) return true;
    if (errno != EAGAIN && errno != EACCES && errno != EWOULDBLOCK && errno != EINTR) return true;
    ::usleep(10'000);
  }
  return false;
}

bool WaitForLock(int fd, short kind) {
  struct flock lock {};
  lock.l_type = kind;
  lock.l_whence = SEEK_SET;
  return WaitForLockTaken([&] { return ::fcntl(fd, F_OFD_SETLK, &lock) == 0; });
}

// The folder takes no new file but the file itself may be written. One step is impossible
// here, so the write is guarded instead: the old bytes are kept in memory, the new bytes are
// written from the start, the file is cut to the new length only after every byte is written,
// then flushed. On any failure on the way the old bytes are written back and the old length
// restored, so a failing disk (full, gone read-only) leaves the old content. A crash in the
// middle of this path can leave a mix; only the temporary file of the usual path avoids that.
std::optional<IoError> ReplaceInPlace(const std::string& target, const ByteSource& source) {
  FileDescriptor file(-1);
  if (!Run(FaultPoint::InPlaceOpen, [&] {
        file.Reset(::open(target.c_str(), O_RDWR | O_CLOEXEC));
        return file.get() >= 0;
      })) {
    return IoError{IoStep::Create, errno};
  }
  if (!WaitForLock(file.get(), F_WRLCK)) return IoError{IoStep::Create, EBUSY};
  std::string old;
  if (!PreadAll(file.get(), old)) return IoError{IoStep::Read, errno};
  auto restore = [&](IoStep step) {
    const int code = errno;
    if (!Run(FaultPoint::InPlaceRestore, [&] {
          return PwriteAll(file.get(), old) &&
                 ::ftruncate(file.get(), static_cast<off_t>(old.size())) == 0 &&
                 ::fsync(file.get()) == 0;
        })) {
      return IoError{IoStep::Restore, code};
    }
    return IoError{step, code};
  };
  std::optional<std::size_t> written;
  if (!Run(FaultPoint::InPlaceWrite, [&] {
        written = PwriteSource(file.get(), source);
        return written.has_value();
      })) {
    return restore(IoStep::Write);
  }
  if (*written < old.size() && !Run(FaultPoint::InPlaceTruncate, [&] {
        return ::ftruncate(file.get(), static_cast<off_t>(*written)) == 0;
      })) {
    return restore(IoStep::Write);
  }
  if (!Run(FaultPoint::InPlaceFlush, [&] { return ::fsync(file.get()) == 0; })) {
    return restore(IoStep::Flush);
  }
  return std::nullopt;
}

std::optional<IoError> MakeFolder(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return std::nullopt;
    return IoError{IoStep::Create, ENOTDIR};
  }
  if (errno != ENOENT) return IoError{IoStep::Create, errno};
  if (auto error = MakeFolder(FolderOf(folder))) return error;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return IoError{IoStep::Create, errno};
  return std::nullopt;
}

}  // namespace

bool FileExists(std::string_view path) {
  const auto native = NativePath(path);
  return native && IsRegularFile(*native);
}

bool KnownMissing(std::string_view path) {
  const auto native = NativePath(path);
  if (!native) return true;
  struct stat info {};
  return ::stat(native->c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

std::optional<IoError> ScanFolder(std::string_view folder, std::string_view suffix,
                                  FolderScan& scan) {
  scan = FolderScan{};
  const auto native = NativePath(folder);
  if (!native) return std::nullopt;
  if (const int injected = InjectedFault(FaultPoint::List)) return IoError{IoStep::List, injected};
  std::unique_ptr<DIR, DirCloser> dir(::opendir(native->c_str()));
  if (!dir) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    return IoError{IoStep::List, errno};
  }
  scan.exists = true;
  const int dirFd = ::dirfd(dir.get());
  errno = 0;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    mode_t type = entry->d_type == DT_REG ? S_IFREG : entry->d_type == DT_DIR ? S_IFDIR : 0;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      struct stat info {};
      if (::fstatat(dirFd, entry->d_name, &info, 0) == 0) type = info.st_mode & S_IFMT;
    }
    if (type == S_IFREG && !IsHiddenName(name)) {
      scan.holdsFiles = true;
      if (EndsWithIgnoringCase(name, suffix)) {
        scan.matches.push_back(CodePage::System().Decode(name));
      }
    } else if (type == S_IFDIR) {
      scan.folders.push_back(CodePage::System().Decode(name));
    }
    errno = 0;
  }
  if (errno != 0) return IoError{IoStep::List, errno};
  return std::nullopt;
}

namespace {

// What stat says of the path, links followed, where it names something of the type given.
std::optional<struct stat> StatOfType(std::string_view path, mode_t type) {
  const auto native = NativePath(path);
  struct stat info {};
  if (!native || ::stat(native->c_str(), &info) != 0 || (info.st_mode & S_IFMT) != type) {
    return std::nullopt;
  }
  return info;
}

std::int64_t NanosecondsSince1970(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

std::optional<FolderStamp> StampOfFolder(std::string_view folder) {
  const std::optional<struct stat> info = StatOfType(folder, S_IFDIR);
  if (!info) return std::nullopt;
  return FolderStamp{static_cast<std::uint64_t>(info->st_dev),
                     static_cast<std::uint64_t>(info->st_ino), NanosecondsSince1970(info->st_mtim),
                     NanosecondsSince1970(info->st_ctim)};
}

std::optional<FileStamp> StampOfFile(std::string_view path) {
  const std::optional<struct stat> info = StatOfType(path, S_IFREG);
  if (!info) return std::nullopt;
  return FileStamp{static_cast<std::uint64_t>(info->st_dev),
                   static_cast<std::uint64_t>(info->st_ino),
                   static_cast<std::uint64_t>(info->st_size), NanosecondsSince1970(info->st_mtim)};
}

std::string CurrentFolder() {
  std::string native(256, '\0');
  while (::getcwd(native.data(), native.size()) == nullptr) {
    if (errno != ERANGE) return "/";
    native.resize(native.size() * 2);
  }
  native.resize(std::char_traits<char>::length(native.c_str()));
  return CodePage::System().Decode(native);
}

std::optional<IoError> ReadWholeFile(std::string_view path, std::string& bytes) {
  bytes.clear();
  const auto native = NativePath(path);
  if (!native) return IoError{IoStep::Open, ENOENT};
  if (const int injected = InjectedFault(FaultPoint::Read)) return IoError{IoStep::Open, injected};
  // Not blocking: a pipe put where a file belongs must not hang the tool.
  FileDescriptor file(::open(native->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return IoError{IoStep::Open, errno};
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return IoError{IoStep::Read, errno};
  if (S_ISDIR(info.st_mode)) return IoError{IoStep::Read, EISDIR};
  if (!S_ISREG(info.st_mode)) return IoError{IoStep::Read, EINVAL};
  if (!WaitForLock(file.get(), F_RDLCK)) return IoError{IoStep::Read, EBUSY};
  if (static_cast<std::uint64_t>(info.st_size) > kMostBytesRead) {
    return IoError{IoStep::Read, EFBIG};
  }
  try {
    bytes.reserve(static_cast<std::size_t>(info.st_size) + 1);
    if (!PreadAll(file.get(), bytes)) return IoError{IoStep::Read, errno};
  } catch (const std::bad_alloc&) {
    bytes = {};
    return IoError{IoStep::Read, ENOMEM};
  }
  return std::nullopt;
}

std::optional<IoError> ReplaceWholeFile(std::string_view path, const ByteSource& source) {
  const auto native = NativePath(path);
  if (!native) return IoError{IoStep::Create, ENOENT};
  std::string target = *native;
  if (const int code = FollowLinks(target)) return IoError{IoStep::Create, code};
  struct stat old {};
  const bool hadOld = ::stat(target.c_str(), &old) == 0;
  if (!hadOld && errno != ENOENT) return IoError{IoStep::Create, errno};
  // A folder, a pipe or a device where the file belongs is left alone.
  if (hadOld && S_ISDIR(old.st_mode)) return IoError{IoStep::Create, EISDIR};
  if (hadOld && !S_ISREG(old.st_mode)) return IoError{IoStep::Create, EINVAL};
  // A file that we may not write stays as it is, though the folder would let the rename by.
  if (hadOld && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    return IoError{IoStep::Create, errno};
  }

  // A new file in the old one's place would leave the old content under its other names.
  if (hadOld && old.st_nlink > 1) return ReplaceInPlace(target, source);
  const std::string folder = FolderOf(target);
  TemporaryFile temporary;
  if (!Run(FaultPoint::Create, [&] { return temporary.Create(folder, BaseName(target)); })) {
    const int code = errno;
    if (hadOld && MayWriteInPlace(code)) return ReplaceInPlace(target, source);
    return IoError{IoStep::Create, code};
  }
  // A new file owned by someone else might lock out the server that reads the old one.
  if (hadOld && !TakeOwner(temporary.Descriptor(), old)) return ReplaceInPlace(target, source);
  if (hadOld && ::fchmod(temporary.Descriptor(), old.st_mode & 07777) != 0) {
    return IoError{IoStep::Create, errno};
  }
  // The old file's attributes, or the old file itself where the new one cannot take them all.
  if (hadOld && !TakeExtendedAttributes(temporary.Descriptor(), target)) {
    return ReplaceInPlace(target, source);
  }
  if (!Run(FaultPoint::Write,
           [&] { return PwriteSource(temporary.Descriptor(), source).has_value(); })) {
    return IoError{IoStep::Write, errno};
  }
  if (!Run(FaultPoint::Flush,
           [&] { return ::fsync(temporary.Descriptor()) == 0 && temporary.Close(); })) {
    return IoError{IoStep::Flush, errno};
  }
  if (!Run(FaultPoint::Replace,
           [&] { return ::rename(temporary.Path().c_str(), target.c_str()) == 0; })) {
    return IoError{IoStep::Replace, errno};
  }
  temporary.Keep();
  FlushFolder(folder);
  return std::nullopt;
}

bool FolderTakesNewFiles(std::string_view folder) {
  const auto native = NativePath(folder);
  if (!native) return false;
  TemporaryFile probe;
  return Run(FaultPoint::Create, [&] { return probe.Create(*native, "marquell"); });
}

std::optional<IoError> MakeFoldersFor(std::string_view path) {
  const auto native = NativePath(path);
  if (!native) return IoError{IoStep::Create, ENOENT};
  return MakeFolder(FolderOf(*native));
}

FileChangeLock::FileChangeLock(std::string_view path) {
  const auto native = NativePath(path);
  if (!native) return;
  folder_ = ::open(FolderOf(*native).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) return;
  if (!WaitForLockTaken([&] { return ::flock(folder_, LOCK_EX | LOCK_NB) == 0; })) {
    failure_ = IoError{IoStep::Create, EBUSY};
  }
}

FileChangeLock::~FileChangeLock() {
  if (folder_ >= 0) ::close(folder_);
}

}  // namespace marquell::platform
