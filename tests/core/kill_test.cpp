#include "temp_folder.h"

#include "core/platform/fault_seam.h"
#include "core/platform/file_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Writers killed at many moments: whatever the moment, the file holds the old content whole or
// the new content whole. Each writer is a child process of its own, killed with SIGKILL, which
// no clean-up survives.
namespace marquell::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Two rotations of different length and content, so that any mix of them shows.
std::string Rotation(char letter, int lines) {
  std::string bytes;
  for (int i = 0; i < lines; ++i) {
    bytes += "de_";
    bytes += letter;
    bytes += std::to_string(i);
    bytes += "\r\n";
  }
  return bytes;
}

std::string Read(const fs::path& file) {
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile(file.string(), bytes));
  return bytes;
}

// Counts and removes what killed writers left beside the file, checking that each one bears a
// hidden temporary name that no reader of the tool takes for a file of its own.
int RemoveLeftovers(const fs::path& folder, const std::string& fileName) {
  int leftovers = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name == fileName) continue;
    EXPECT_TRUE(name.starts_with("." + fileName + ".") && name.ends_with(".tmp")) << name;
    fs::remove(entry.path());
    ++leftovers;
  }
  return leftovers;
}

FaultPoint killAt;

int KillHere(FaultPoint point) {
  if (point == killAt) ::kill(::getpid(), SIGKILL);
  return 0;
}

// Starts a child that writes bytes over the file; the child tells through the pipe that it is
// about to write.
pid_t StartWriter(const fs::path& file, const std::string& bytes, int ready) {
  const pid_t child = ::fork();
  if (child == 0) {
    const char byte = 1;
    if (::write(ready, &byte, 1) != 1) ::_exit(2);
    ::_exit(ReplaceWholeFile(file.string(), bytes) ? 1 : 0);
  }
  return child;
}

void WaitReady(int ready) {
  char byte = 0;
  ASSERT_EQ(::read(ready, &byte, 1), 1);
}

class KillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = folder_.Path() / "mapcycle.txt";
    ASSERT_FALSE(ReplaceWholeFile(file_.string(), first_));
    ASSERT_EQ(::pipe(pipe_), 0);
  }
  void TearDown() override {
    ::close(pipe_[0]);
    ::close(pipe_[1]);
  }

  TempFolder folder_;
  fs::path file_;
  int pipe_[2] = {-1, -1};
  const std::string first_ = Rotation('a', 20000);
  const std::string second_ = Rotation('b', 30000);
};

TEST_F(KillTest, WriterKilledAtEveryStepLeavesTheOldOrTheNewFileWhole) {
  struct Case {
    FaultPoint point;
    bool newInPlace;
  };
  const Case cases[] = {
      {FaultPoint::Create, false},  {FaultPoint::Write, false},      {FaultPoint::Flush, false},
      {FaultPoint::Replace, false}, {FaultPoint::FlushFolder, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.point));
    ASSERT_FALSE(ReplaceWholeFile(file_.string(), first_));
    const pid_t child = ::fork();
    if (child == 0) {
      killAt = c.point;
      SetFaultHook(KillHere);
      ReplaceWholeFile(file_.string(), second_);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(Read(file_), c.newInPlace ? second_ : first_);
    RemoveLeftovers(folder_.Path(), "mapcycle.txt");
  }
}

TEST_F(KillTest, WriterKilledAtRandomMomentsLeavesTheOldOrTheNewFileWhole) {
  using Clock = std::chrono::steady_clock;
  // How long a writer takes from its ready signal to its end, measured on writers left alone.
  Clock::duration longest{};
  for (int i = 0; i < 3; ++i) {
    const pid_t child = StartWriter(file_, i % 2 == 0 ? second_ : first_, pipe_[1]);
    ASSERT_GT(child, 0);
    WaitReady(pipe_[0]);
    const auto start = Clock::now();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    longest = std::max(longest, Clock::now() - start);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ASSERT_EQ(Read(file_), second_);

  const unsigned seed = std::random_device()();
  std::mt19937 random(seed);
  const auto window = std::chrono::duration_cast<std::chrono::microseconds>(longest);
  std::uniform_int_distribution<long> delay(0, window.count());
  constexpr int kWriters = 200;
  int keptOld = 0;
  int gotNew = 0;
  int leftovers = 0;
  std::string current = second_;
  for (int i = 0; i < kWriters; ++i) {
    const std::string& next = current == first_ ? second_ : first_;
    const pid_t child = StartWriter(file_, next, pipe_[1]);
    ASSERT_GT(child, 0);
    WaitReady(pipe_[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string now = Read(file_);
    ASSERT_TRUE(now == current || now == next)
        << "writer " << i << " (seed " << seed << ") left " << now.size() << " bytes";
    (now == current ? keptOld : gotNew) += 1;
    current = now;
    leftovers += RemoveLeftovers(folder_.Path(), "mapcycle.txt");
  }
  std::cout << kWriters << " writers killed within " << window.count() << " us: " << keptOld
            << " left the old file, " << gotNew << " the new one; " << leftovers
            << " temporary files left behind (seed " << seed << ")\n";
  RecordProperty("keptOld", keptOld);
  RecordProperty("gotNew", gotNew);
}

}  // namespace
}  // namespace marquell::platform
