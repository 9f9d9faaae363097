#include "failing_steps.h"
#include "temp_folder.h"
#include "write_locked.h"

#include "core/platform/fault_seam.h"
#include "core/platform/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace marquell::platform {
namespace {

namespace fs = std::filesystem;
using testing::FailingSteps;
using testing::TempFolder;

constexpr std::string_view kOld = "de_dust\r\ncs_office\r\nde_aztec\r\n";
constexpr std::string_view kNew = "as_oilrig\r\n";

std::string Read(const fs::path& file) {
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile(file.string(), bytes)) << file;
  return bytes;
}

// The bytes as a program that takes no lock reads them.
std::string BytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct stat Stat(const fs::path& file) {
  struct stat info {};
  EXPECT_EQ(::lstat(file.c_str(), &info), 0) << file;
  return info;
}

class ReplaceFileTest : public ::testing::Test {
 protected:
  fs::path Target() const { return folder_.Path() / "mapcycle.txt"; }
  void WriteOld() const { folder_.Write("mapcycle.txt", kOld); }
  // The old file alone, whole, and nothing beside it.
  void ExpectOldAlone() const {
    EXPECT_EQ(Read(Target()), kOld);
    EXPECT_EQ(Names(folder_.Path()), std::vector<std::string>{"mapcycle.txt"});
  }

  TempFolder folder_;
};

TEST_F(ReplaceFileTest, ReplacesTheContentAndLeavesNoOtherFile) {
  WriteOld();
  EXPECT_FALSE(ReplaceWholeFile(Target().string(), kNew));
  EXPECT_EQ(Read(Target()), kNew);
  EXPECT_EQ(Names(folder_.Path()), std::vector<std::string>{"mapcycle.txt"});
}

TEST_F(ReplaceFileTest, NewFileGetsThePermissionsThatTheUmaskLeaves) {
  const mode_t previous = ::umask(027);
  const auto error = ReplaceWholeFile(Target().string(), kNew);
  ::umask(previous);
  ASSERT_FALSE(error);
  EXPECT_EQ(Stat(Target()).st_mode & 07777, 0640u);
  EXPECT_EQ(Read(Target()), kNew);
}

TEST_F(ReplaceFileTest, KeepsThePermissionsOfTheOldFile) {
  for (const mode_t mode : {0600, 0640, 0604, 0755}) {
    WriteOld();
    ASSERT_EQ(::chmod(Target().c_str(), mode), 0);
    EXPECT_FALSE(ReplaceWholeFile(Target().string(), kNew)) << std::oct << mode;
    EXPECT_EQ(Stat(Target()).st_mode & 07777, mode);
    EXPECT_EQ(Read(Target()), kNew);
  }
}

std::optional<std::string> Attribute(const fs::path& file, const char* name) {
  std::string value(256, '\0');
  const ssize_t size = ::getxattr(file.c_str(), name, value.data(), value.size());
  if (size < 0) return std::nullopt;
  value.resize(static_cast<std::size_t>(size));
  return value;
}

// An access list in the form the kernel takes it: owner rw, the user 65534 rw, the group r, a mask
// of rw (which the group's permission bits then show), others nothing.
std::string AccessListGivingAnotherUserWrite() {
  std::string list;
  const auto append = [&list](std::uint32_t value, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) list += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  const auto entry = [&](std::uint16_t tag, std::uint16_t permissions, std::uint32_t id) {
    append(tag, 2);
    append(permissions, 2);
    append(id, 4);
  };
  constexpr std::uint32_t kNoId = 0xFFFFFFFF;
  append(2, 4);
  entry(0x01, 6, kNoId);
  entry(0x02, 6, 65534);
  entry(0x04, 4, kNoId);
  entry(0x10, 6, kNoId);
  entry(0x20, 0, kNoId);
  return list;
}

// The admin's access list and a program's own attribute stay with the file: the new file takes
// them before it takes the old one's place.
TEST_F(ReplaceFileTest, KeepsTheAccessListAndTheOtherAttributesOfTheOldFile) {
  WriteOld();
  ASSERT_EQ(::chmod(Target().c_str(), 0640), 0);
  const std::string note = "nightly";
  const std::string list = AccessListGivingAnotherUserWrite();
  if (::setxattr(Target().c_str(), "user.note", note.data(), note.size(), 0) != 0 ||
      ::setxattr(Target().c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0) {
    GTEST_SKIP() << "this file system keeps no attributes: " << std::strerror(errno);
  }
  const struct stat before = Stat(Target());
  const std::optional<std::string> listBefore = Attribute(Target(), "system.posix_acl_access");
  ASSERT_TRUE(listBefore);

  EXPECT_FALSE(ReplaceWholeFile(Target().string(), kNew));
  EXPECT_EQ(Read(Target()), kNew);
  EXPECT_NE(Stat(Target()).st_ino, before.st_ino);
  EXPECT_EQ(Attribute(Target(), "user.note"), note);
  EXPECT_EQ(Attribute(Target(), "system.posix_acl_access"), listBefore);
  EXPECT_EQ(Stat(Target()).st_mode & 07777, before.st_mode & 07777);
  EXPECT_EQ(Names(folder_.Path()), std::vector<std::string>{"mapcycle.txt"});
}

// A new file in a folder with a default access list takes that list; the old file had none, and
// the file that takes its place has none either, nor the permissions that the list would give.
TEST_F(ReplaceFileTest, GivesTheNewFileNoAttributeThatTheOldOneLacked) {
  WriteOld();
  ASSERT_EQ(::chmod(Target().c_str(), 0644), 0);
  const std::string list = AccessListGivingAnotherUserWrite();
  if (::setxattr(folder_.Path().c_str(), "system.posix_acl_default", list.data(), list.size(), 0) !=
      0) {
    GTEST_SKIP() << "this file system keeps no access lists: " << std::strerror(errno);
  }
  const ino_t inode = Stat(Target()).st_ino;
  EXPECT_FALSE(ReplaceWholeFile(Target().string(), kNew));
  EXPECT_EQ(Read(Target()), kNew);
  EXPECT_NE(Stat(Target()).st_ino, inode);
  EXPECT_EQ(Attribute(Target(), "system.posix_acl_access"), std::nullopt);
  EXPECT_EQ(Stat(Target()).st_mode & 07777, 0644u);
}

// A file that may not be written is not replaced behind its back through its folder: read-only
// for anyone but root, immutable for root.
TEST_F(ReplaceFileTest, FileThatMayNotBeWrittenStaysAsItIs) {
  WriteOld();
  std::optional<IoError> error;
  {
    const testing::WriteLocked locked(Target());
    if (!locked.Locked()) GTEST_SKIP() << "this file system keeps no immutable flag";
    error = ReplaceWholeFile(Target().string(), kNew);
  }
  ASSERT_TRUE(error);
  EXPECT_EQ(error->step, IoStep::Create);
  ExpectOldAlone();
}

TEST_F(ReplaceFileTest, KeepsOwnerAndGroupAsRoot) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file away";
  WriteOld();
  ASSERT_EQ(::chown(Target().c_str(), 4321, 8765), 0);
  ASSERT_EQ(::chmod(Target().c_str(), 0640), 0);
  EXPECT_FALSE(ReplaceWholeFile(Target().string(), kNew));
  const struct stat info = Stat(Target());
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 8765u);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A server's rotation is often shared by its admins through a group. A save by one of them
// leaves the file to its owner and group: where a new file could not have both, the file is
// written where it lies.
TEST_F(ReplaceFileTest, KeepsOwnerAndGroupForAnyoneOrWritesInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may act as other users";
  constexpr uid_t kAdmin = 4321;
  constexpr gid_t kAdmins = 4400;       // a group of the admin's
  constexpr gid_t kServerGroup = 4500;  // not the admin's
  struct Case {
    const char* name;
    uid_t owner;
    gid_t group;
    bool inPlace;
  };
  const std::vector<Case> cases = {
      {"the admin's own file", kAdmin, kAdmin, false},
      {"the admin's file in a group of theirs", kAdmin, kAdmins, false},
      {"the admin's file in a group not theirs", kAdmin, kServerGroup, true},
      {"the server's file", 4322, kAdmins, true},
  };
  ASSERT_EQ(::chown(folder_.Path().c_str(), kAdmin, kAdmin), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteOld();
    ASSERT_EQ(::chown(Target().c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(Target().c_str(), 0666), 0);
    const ino_t inode = Stat(Target()).st_ino;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const gid_t groups[] = {kAdmins};
      const bool admin = ::setgroups(1, groups) == 0 && ::setresgid(kAdmin, kAdmin, kAdmin) == 0 &&
                         ::setresuid(kAdmin, kAdmin, kAdmin) == 0;
      ::_exit(admin && !ReplaceWholeFile(Target().string(), kNew) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const struct stat info = Stat(Target());
    EXPECT_EQ(info.st_uid, c.owner);
    EXPECT_EQ(info.st_gid, c.group);
    EXPECT_EQ(info.st_mode & 07777, 0666u);
    EXPECT_EQ(info.st_ino == inode, c.inPlace);
    EXPECT_EQ(Read(Target()), kNew);
    EXPECT_EQ(Names(folder_.Path()), std::vector<std::string>{"mapcycle.txt"});
  }
}

// A new file in the old one's place would leave the old content under its other names.
TEST_F(ReplaceFileTest, FileOfSeveralNamesIsWrittenWhereItLies) {
  WriteOld();
  const fs::path other = folder_.Path() / "shared.txt";
  fs::create_hard_link(Target(), other);
  const ino_t inode = Stat(Target()).st_ino;
  EXPECT_FALSE(ReplaceWholeFile(Target().string(), kNew));
  EXPECT_EQ(Read(other), kNew);
  EXPECT_EQ(Stat(Target()).st_ino, inode);
  EXPECT_EQ(Stat(Target()).st_nlink, 2u);
}

// The rotation file of a server is often a link into a shared configuration folder.
TEST_F(ReplaceFileTest, ReplacesALinkedFileWhereItLiesAndKeepsTheLinks) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link, what it holds
    std::string real;                                        // the file that ends up written
    bool realExists;
  };
  const std::string root = folder_.Path().string();
  const std::vector<Case> cases = {
      {"absolute",
       {{"cstrike/mapcycle.txt", root + "/shared/mapcycle.txt"}},
       "shared/mapcycle.txt",
       true},
      {"relative",
       {{"cstrike/mapcycle.txt", "../shared/mapcycle.txt"}},
       "shared/mapcycle.txt",
       true},
      {"chain",
       {{"cstrike/mapcycle.txt", "../shared/link.txt"}, {"shared/link.txt", "deep/mapcycle.txt"}},
       "shared/deep/mapcycle.txt",
       true},
      {"dangling", {{"cstrike/mapcycle.txt", "../shared/new.txt"}}, "shared/new.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_.Path() / "cstrike");
    fs::remove_all(folder_.Path() / "shared");
    fs::create_directories(folder_.Path() / "cstrike");
    fs::create_directories(folder_.Path() / "shared" / "deep");
    if (c.realExists) folder_.Write(c.real, kOld);
    for (const auto& [link, to] : c.links) {
      fs::create_symlink(to, folder_.Path() / link);
    }
    EXPECT_FALSE(ReplaceWholeFile((folder_.Path() / "cstrike" / "mapcycle.txt").string(), kNew));
    EXPECT_EQ(folder_.Read(c.real), kNew);
    for (const auto& [link, to] : c.links) {
      EXPECT_TRUE(fs::is_symlink(folder_.Path() / link)) << link;
      EXPECT_EQ(fs::read_symlink(folder_.Path() / link).string(), to);
    }
    EXPECT_EQ(Names(folder_.Path() / "cstrike"), std::vector<std::string>{"mapcycle.txt"});
  }
}

// What stands where the file belongs and is no file is left as it is, and the write says so.
TEST_F(ReplaceFileTest, LeavesAloneWhatIsNoFile) {
  struct Case {
    const char* name;
    std::string path;
    int code;
  };
  fs::create_directories(folder_.Path() / "folder" / "mapcycle.txt");
  folder_.Write("plain", "a file");
  ASSERT_EQ(::mkfifo((folder_.Path() / "pipe").c_str(), 0644), 0);
  fs::create_symlink("loop2", folder_.Path() / "loop1");
  fs::create_symlink("loop1", folder_.Path() / "loop2");
  const std::vector<Case> cases = {
      {"folder in its place", "folder/mapcycle.txt", EISDIR},
      {"path through a file", "plain/mapcycle.txt", ENOTDIR},
      {"pipe", "pipe", EINVAL},
      {"link loop", "loop1", ELOOP},
  };
  const std::vector<std::string> before = Names(folder_.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto error = ReplaceWholeFile((folder_.Path() / c.path).string(), kNew);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->step, IoStep::Create);
    EXPECT_EQ(error->code, c.code);
  }
  EXPECT_EQ(Names(folder_.Path()), before);
  EXPECT_TRUE(fs::is_empty(folder_.Path() / "folder" / "mapcycle.txt"));
  EXPECT_EQ(folder_.Read("plain"), "a file");
  EXPECT_TRUE(fs::is_symlink(folder_.Path() / "loop1"));
}

TEST_F(ReplaceFileTest, FailureAtEveryStepLeavesTheOldFileWholeAndNothingBeside) {
  struct Case {
    FaultPoint point;
    int code;
    IoStep step;
  };
  const std::vector<Case> cases = {
      {FaultPoint::Create, ENOSPC, IoStep::Create}, {FaultPoint::Create, EROFS, IoStep::Create},
      {FaultPoint::Write, ENOSPC, IoStep::Write},   {FaultPoint::Write, EIO, IoStep::Write},
      {FaultPoint::Flush, EIO, IoStep::Flush},      {FaultPoint::Flush, EDQUOT, IoStep::Flush},
      {FaultPoint::Replace, EIO, IoStep::Replace},  {FaultPoint::Replace, EBUSY, IoStep::Replace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.point));
    WriteOld();
    ASSERT_EQ(::chmod(Target().c_str(), 0640), 0);
    std::optional<IoError> error;
    {
      FailingSteps failing({{c.point, c.code}});
      error = ReplaceWholeFile(Target().string(), kNew);
      EXPECT_EQ(failing.Reached(c.point), 1);
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->step, c.step);
    EXPECT_EQ(error->code, c.code);
    ExpectOldAlone();
    EXPECT_EQ(Stat(Target()).st_mode & 07777, 0640u);
  }
}

// Once the new file has taken the old one's place, the write has happened: a folder that
// cannot be flushed is no reason to tell the user that nothing was written.
TEST_F(ReplaceFileTest, FolderThatCannotBeFlushedStillGivesTheNewFile) {
  WriteOld();
  FailingSteps failing({{FaultPoint::FlushFolder, EIO}});
  EXPECT_FALSE(ReplaceWholeFile(Target().string(), kNew));
  EXPECT_EQ(failing.Reached(FaultPoint::FlushFolder), 1);
  EXPECT_EQ(Read(Target()), kNew);
}

TEST_F(ReplaceFileTest, WritesInPlaceWhereTheFolderTakesNoNewFile) {
  const std::string longer = std::string(kOld) + std::string(kOld) + "de_train\r\n";
  for (const std::string_view bytes : {kNew, std::string_view(longer), std::string_view()}) {
    SCOPED_TRACE(bytes.size());
    WriteOld();
    ASSERT_EQ(::chmod(Target().c_str(), 0604), 0);
    const ino_t inode = Stat(Target()).st_ino;
    FailingSteps failing({{FaultPoint::Create, EACCES}});
    EXPECT_FALSE(ReplaceWholeFile(Target().string(), bytes));
    EXPECT_EQ(failing.Reached(FaultPoint::InPlaceWrite), 1);
    EXPECT_EQ(Read(Target()), bytes);
    EXPECT_EQ(Stat(Target()).st_ino, inode);
    EXPECT_EQ(Stat(Target()).st_mode & 07777, 0604u);
  }
}

// The file opened as another copy of the tool opens it to write in place, and locked as that
// copy locks it.
int OpenAsAWriteInPlace(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0) << std::strerror(errno);
  return fd;
}

// Another copy of the tool writing the same file in place at the same moment must not mix its
// bytes with ours.
TEST_F(ReplaceFileTest, WriteInPlaceWaitsForAnotherWriteInPlace) {
  WriteOld();
  const int held = OpenAsAWriteInPlace(Target());
  ASSERT_GE(held, 0);
  FailingSteps failing({{FaultPoint::Create, EACCES}});
  std::optional<IoError> error{IoError{}};
  std::thread writer([&] { error = ReplaceWholeFile(Target().string(), kNew); });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(BytesOf(Target()), kOld);
  ::close(held);
  writer.join();
  EXPECT_FALSE(error);
  EXPECT_EQ(Read(Target()), kNew);
}

// Another copy of the tool reading the file while a write in place is under way (a command
// line run while another saves as a member of the server's group) gets the file as the write
// leaves it, not half of each.
TEST_F(ReplaceFileTest, ReadingWaitsForAWriteInPlace) {
  WriteOld();
  const int writing = OpenAsAWriteInPlace(Target());
  ASSERT_GE(writing, 0);
  ASSERT_EQ(::pwrite(writing, kNew.data(), kNew.size(), 0), static_cast<ssize_t>(kNew.size()));
  std::string read;
  std::optional<IoError> error{IoError{}};
  std::thread reader([&] { error = ReadWholeFile(Target().string(), read); });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_EQ(::ftruncate(writing, static_cast<off_t>(kNew.size())), 0);
  ::close(writing);
  reader.join();
  EXPECT_FALSE(error);
  EXPECT_EQ(read, kNew);
}

// A script that runs the tool under flock(1) on the rotation file itself, and a user who may only
// read the file and locks it so, hold neither the tool's reading nor its write in place back.
TEST_F(ReplaceFileTest, AFlockOfTheFileHoldsNothingBack) {
  WriteOld();
  ASSERT_EQ(::chmod(Target().c_str(), 0644), 0);
  const int held = ::open(Target().c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const auto start = std::chrono::steady_clock::now();
  std::string read;
  EXPECT_FALSE(ReadWholeFile(Target().string(), read));
  EXPECT_EQ(read, kOld);
  FailingSteps failing({{FaultPoint::Create, EACCES}});
  EXPECT_FALSE(ReplaceWholeFile(Target().string(), kNew));
  EXPECT_EQ(failing.Reached(FaultPoint::InPlaceWrite), 1);
  // Held back, each would have waited five seconds for the lock.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_EQ(BytesOf(Target()), kNew);
  ::close(held);
}

TEST_F(ReplaceFileTest, FailureInPlaceWritesTheOldBytesBack) {
  struct Case {
    FaultPoint point;
    int code;
    IoStep step;
  };
  const std::vector<Case> cases = {
      {FaultPoint::InPlaceOpen, EACCES, IoStep::Create},
      {FaultPoint::InPlaceWrite, ENOSPC, IoStep::Write},
      {FaultPoint::InPlaceTruncate, EIO, IoStep::Write},
      {FaultPoint::InPlaceFlush, EIO, IoStep::Flush},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.point));
    WriteOld();
    std::optional<IoError> error;
    {
      // The new content is shorter, so the write goes through every step.
      FailingSteps failing({{FaultPoint::Create, EPERM}, {c.point, c.code}});
      error = ReplaceWholeFile(Target().string(), kNew);
      EXPECT_EQ(failing.Reached(c.point), 1);
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->step, c.step);
    EXPECT_EQ(error->code, c.code);
    ExpectOldAlone();
  }
}

// Old and new bytes may then be mixed in the file, which the error must not hide.
TEST_F(ReplaceFileTest, AFailureToWriteTheOldBytesBackIsTold) {
  WriteOld();
  FailingSteps failing({{FaultPoint::Create, EPERM},
                        {FaultPoint::InPlaceTruncate, ENOSPC},
                        {FaultPoint::InPlaceRestore, EIO}});
  const std::optional<IoError> error = ReplaceWholeFile(Target().string(), kNew);
  EXPECT_EQ(failing.Reached(FaultPoint::InPlaceRestore), 1);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->step, IoStep::Restore);
  EXPECT_EQ(error->code, ENOSPC);
}

TEST_F(ReplaceFileTest, FolderThatTakesNoNewFileAndNoOldFileGivesTheCreateError) {
  FailingSteps failing({{FaultPoint::Create, EACCES}});
  const auto error = ReplaceWholeFile(Target().string(), kNew);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->step, IoStep::Create);
  EXPECT_EQ(error->code, EACCES);
  EXPECT_EQ(failing.Reached(FaultPoint::InPlaceOpen), 0);
  EXPECT_TRUE(fs::is_empty(folder_.Path()));
}

// A real folder that takes no new file: immutable for root, without write permission for
// anyone else. The file in it can still be written, in place.
TEST_F(ReplaceFileTest, LockedFolderIsWrittenInPlace) {
  WriteOld();
  const fs::path folder = folder_.Path();
  std::optional<IoError> error;
  std::optional<IoError> created;
  {
    const testing::WriteLocked locked(folder);
    if (!locked.Locked()) GTEST_SKIP() << "this file system keeps no immutable flag";
    error = ReplaceWholeFile(Target().string(), kNew);
    created = ReplaceWholeFile((folder / "other.txt").string(), kNew);
  }
  EXPECT_FALSE(error);
  EXPECT_EQ(Read(Target()), kNew);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->step, IoStep::Create);
  EXPECT_EQ(Names(folder), std::vector<std::string>{"mapcycle.txt"});
}

// A small file system of its own, which fills up for real. Mounting needs root and a system
// that allows it; elsewhere the test is skipped.
class SmallFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mount_ = folder_.Path() / "small";
    fs::create_directories(mount_);
    if (::mount("marquell", mount_.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
      GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    }
    mounted_ = true;
    file_ = mount_ / "mapcycle.txt";
    ASSERT_FALSE(ReplaceWholeFile(file_.string(), kOld));
  }
  void TearDown() override {
    if (mounted_) ::umount2(mount_.c_str(), MNT_DETACH);
  }
  void ExpectOldAlone() const {
    EXPECT_EQ(Read(file_), kOld);
    EXPECT_EQ(Names(mount_), std::vector<std::string>{"mapcycle.txt"});
  }

  TempFolder folder_;
  fs::path mount_;
  fs::path file_;
  bool mounted_ = false;
};

TEST_F(SmallFileSystemTest, FullDiskLeavesTheOldFileWhole) {
  const std::string tooLarge(256 * 1024, 'x');
  const auto error = ReplaceWholeFile(file_.string(), tooLarge);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, ENOSPC);
  ExpectOldAlone();
  // What fits is still written.
  EXPECT_FALSE(ReplaceWholeFile(file_.string(), kNew));
  EXPECT_EQ(Read(file_), kNew);
}

TEST_F(SmallFileSystemTest, FullDiskInPlaceWritesTheOldBytesBack) {
  const std::string tooLarge(256 * 1024, 'x');
  FailingSteps failing({{FaultPoint::Create, EACCES}});
  const auto error = ReplaceWholeFile(file_.string(), tooLarge);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->step, IoStep::Write);
  EXPECT_EQ(error->code, ENOSPC);
  ExpectOldAlone();
}

TEST_F(SmallFileSystemTest, ReadOnlyFileSystemLeavesTheOldFileWhole) {
  ASSERT_EQ(::mount(nullptr, mount_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  const auto error = ReplaceWholeFile(file_.string(), kNew);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->step, IoStep::Create);
  EXPECT_EQ(error->code, EROFS);
  ExpectOldAlone();
}

TEST(ReadWholeFileTest, GivesAnErrorForWhatIsNoFileWithoutWaiting) {
  TempFolder folder;
  fs::create_directories(folder.Path() / "folder");
  ASSERT_EQ(::mkfifo((folder.Path() / "pipe").c_str(), 0644), 0);
  for (const char* name : {"folder", "pipe", "missing"}) {
    std::string bytes = "left over";
    EXPECT_TRUE(ReadWholeFile((folder.Path() / name).string(), bytes)) << name;
    EXPECT_EQ(bytes, "");
  }
}

TEST(ReadWholeFileTest, InjectedFailureGivesAnErrorAndNoBytes) {
  TempFolder folder;
  folder.Write("file", kOld);
  FailingSteps failing({{FaultPoint::Read, EIO}});
  std::string bytes;
  const auto error = ReadWholeFile((folder.Path() / "file").string(), bytes);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, EIO);
  EXPECT_EQ(bytes, "");
}

}  // namespace
}  // namespace marquell::platform
