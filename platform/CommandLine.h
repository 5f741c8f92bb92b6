#pragma once
// The process command line as one string, the way the programs read it: the
// program path, then each argument, separated by one space; an argument that
// contains a space is put in double quotes unless it is quoted already. Also
// the running program's real location.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Builds the command line from argv, whose bytes are kept as they are: a
// file name on it is the file system's own. argc 0 gives "". The program
// path argv[0] is written so that it reads back whole whatever its folder
// holds: with a space or a double quote it is put in double quotes, and
// each double quote inside is doubled.
std::string BuildCommandLine(int argc, const char* const* argv);

// The arguments alone, each as BuildCommandLine writes an argument.
std::string BuildArgumentLine(int argc, const char* const* argv);

// BuildCommandLine() with the program named by its real path (symbolic links
// resolved) instead of argv[0], so a program started through a link in
// another folder (/usr/bin/tavel) finds the files that lie beside it. argv[0]
// is kept when the system cannot tell the real path.
std::string BuildProgramCommandLine(int argc, const char* const* argv);

// Answers a lone "--version" or "--help" argument on stdout, as commands on
// the PATH do: "<program> (Tavelline) <version>", or the usage text. True
// when it answered, and the program then ends with status 0; any other
// command line is the program's own.
bool AnswerInfoOption(int argc, const char* const* argv, std::string_view program, std::string_view usage);

// Records the command line for ProcessCommandLine(); main() calls it once.
void SetProcessCommandLine(std::string commandLine);

// The command line recorded by SetProcessCommandLine(), or "" before that.
const std::string& ProcessCommandLine();

// The full path of the running program file as the operating system reports
// it (symbolic links resolved), as the file system's bytes, or "" when it
// cannot be found out. Its folder may hold any characters.
std::string RunningProgramPath();

// The folder of RunningProgramPath() with its trailing "/", or "".
std::string RunningProgramFolder();

// True when a window can be shown: a display (X11 or Wayland) is named, or
// Qt is told which platform plugin to use. Without one Qt would abort.
bool HasDisplay();

}  // namespace platform
