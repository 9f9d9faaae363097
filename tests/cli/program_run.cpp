/*
 * Runs a program to its end and hands back its exit status and what it printed. RunProgram picks
 * the capture files, the platform's Run starts the child with its standard streams redirected and
 * waits, and only then does ReadAll load the files. Because the output goes to files and not
 * pipes, a child that prints a lot cannot stall on a full pipe while the parent waits. Each run
 * truncates the files it captures into, so a second run in the same folder replaces the first
 * one's output.
 */
#include "program_run.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace marquell::testing {

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  // Binary mode keeps line ends as the child wrote them, so "\r\n" is not folded on Windows.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#ifdef _WIN32

std::wstring Wide(std::string_view text) {
  // The first call only measures. The length is passed explicitly, so no terminator is counted.
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

// One argument as CommandLineToArgvW reads it back.
void AppendQuoted(std::wstring& line, const std::wstring& argument) {
  // Quoted even when not needed, so that empty arguments and ones with spaces stay whole.
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal unless a quote follows. One backslash before a quote becomes three:
    // two for itself and one to escape the quote.
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

HANDLE InheritableFile(const std::filesystem::path& file) {
  // TRUE makes the handle inheritable, which the child needs in order to write to it.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

int Run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
        const std::filesystem::path& outFile, const std::filesystem::path& errFile) {
  std::wstring line;
  AppendQuoted(line, program.wstring());
  for (const std::string& argument : arguments) {
    line += L' ';
    AppendQuoted(line, Wide(argument));
  }
  const HANDLE out = InheritableFile(outFile);
  const HANDLE err = InheritableFile(errFile);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = INVALID_HANDLE_VALUE;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  // CreateProcessW may change the command line in place, so it gets the writable buffer.
  const BOOL started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process);
  // The child holds its own inherited handles. Closing these before the check also covers a failed
  // start.
  CloseHandle(out);
  CloseHandle(err);
  if (!started) throw std::runtime_error("cannot start " + program.string());
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

#else

int Run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
        const std::filesystem::path& outFile, const std::filesystem::path& errFile) {
  std::vector<char*> argv;
  std::string name = program.string();
  argv.push_back(name.data());
  // execv wants non-const pointers, so argv points into these copies, which must not be resized
  // afterwards.
  std::vector<std::string> copies(arguments);
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  if (child == 0) {
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int none = ::open("/dev/null", O_RDONLY);
    // _exit skips the exit handlers and stdio buffers copied from the parent. A failure in the
    // child shows as status 127, not as an exception.
    if (out < 0 || err < 0 || none < 0) ::_exit(127);
    ::dup2(none, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execv(name.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal has no exit status and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif

}  // namespace

ProgramRun RunProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder, const std::filesystem::path& output) {
  const std::filesystem::path outFile = output.empty() ? folder / "stdout.txt" : output;
  const std::filesystem::path errFile = folder / "stderr.txt";
  ProgramRun run;
  run.exitStatus = Run(program, arguments, outFile, errFile);
  if (output.empty()) run.out = ReadAll(outFile);
  run.err = ReadAll(errFile);
  return run;
}

}  // namespace marquell::testing
