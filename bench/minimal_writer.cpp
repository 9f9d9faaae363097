// The least a crash-safe rewrite of a file can do, as the measure that the tool's whole-process
// commands are held to: read the file, write its bytes to a temporary file beside the target,
// flush that to the disk, rename it over the target and flush the folder. Nothing else: no
// decoding, no list, no check of links or permissions.
//
// Usage: marquell-minimal-writer SOURCE TARGET
// Ends with status 0 once TARGET holds the bytes of SOURCE, and 1 at the first step that fails.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int Fail(const char* step, const std::string& path) {
  std::fprintf(stderr, "marquell-minimal-writer: %s %s: %s\n", step, path.c_str(),
               std::strerror(errno));
  return 1;
}

// Repeats a read or a write of the bytes from offset `done` on until all of them have gone
// through.
template <typename Step>
bool Whole(std::size_t size, Step step) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t moved = step(done);
    if (moved < 0 && errno == EINTR) continue;
    if (moved <= 0) return false;
    done += static_cast<std::size_t>(moved);
  }
  return true;
}

bool ReadAll(int file, std::string& bytes) {
  struct stat info {};
  if (::fstat(file, &info) != 0) return false;
  bytes.resize(static_cast<std::size_t>(info.st_size));
  return Whole(bytes.size(), [&](std::size_t done) {
    return ::read(file, bytes.data() + done, bytes.size() - done);
  });
}

bool WriteAll(int file, const std::string& bytes) {
  return Whole(bytes.size(), [&](std::size_t done) {
    return ::write(file, bytes.data() + done, bytes.size() - done);
  });
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fputs("usage: marquell-minimal-writer SOURCE TARGET\n", stderr);
    return 1;
  }
  const std::string source = argv[1];
  const std::string target = argv[2];
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string temporary = target + ".new";

  std::string bytes;
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0 || !ReadAll(in, bytes)) return Fail("read", source);
  ::close(in);

  const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0 || !WriteAll(out, bytes)) return Fail("write", temporary);
  if (::fsync(out) != 0 || ::close(out) != 0) return Fail("flush", temporary);
  if (::rename(temporary.c_str(), target.c_str()) != 0) return Fail("rename", target);
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0) return Fail("flush", folder);
  ::close(dir);
  return 0;
}
