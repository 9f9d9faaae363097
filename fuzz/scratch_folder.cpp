/*
 * Gives a fuzz process one temporary folder, made at the first request and deleted with its
 * contents when the program's static objects are destroyed, along with helpers that write, read
 * and check. A folder that cannot be made, a write that fails or a condition that is false ends in
 * abort, which runs no destructors, so the folder then stays on the disk.
 */
#include "scratch_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace marquell::fuzz {

namespace {

class Scratch {
 public:
  Scratch() {
    const char* chosen = std::getenv("TMPDIR");
    const std::filesystem::path base = chosen && *chosen                           ? chosen
                                       : std::filesystem::is_directory("/dev/shm") ? "/dev/shm"
                                                                                   : "/tmp";
    std::string name = (base / "marquell-fuzz-XXXXXX").string();
    // mkdtemp overwrites the six X in place, so the template must be a writable string.
    if (!::mkdtemp(name.data())) std::abort();
    path_ = name;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
  static const Scratch scratch;
  return scratch.Path();
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace marquell::fuzz
