#pragma once

namespace marquell::cli {

// The exit statuses of the command line.
enum ExitStatus : int {
  kSucceeded = 0,
  // check found entries that the server will not play as written, or nothing that it will play.
  kFoundProblems = 1,
  // A command line that was not understood, or a file that could not be read or written.
  kFailed = 2,
};

}  // namespace marquell::cli
