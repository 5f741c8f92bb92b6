#pragma once
// The process command line as one string, the way the programs read it: the
// program path, then each argument, separated by one space; an argument that
// contains a space is put in double quotes unless it is quoted already. Also
// the running program's real location.

#include <string>
#include <vector>

namespace platform {

// Builds the command line from argv, whose UTF-8 is turned into the code page
// like every string the programs hold ("?" for what it cannot hold).
// argc 0 gives "". The program path argv[0] is written so that it reads back
// whole whatever its folder holds: with a space or a double quote it is put
// in double quotes, and each double quote inside is doubled.
std::string BuildCommandLine(int argc, const char* const* argv);

// The arguments alone, each as BuildCommandLine writes an argument.
std::string BuildArgumentLine(int argc, const char* const* argv);

// Records the command line for ProcessCommandLine(); main() calls it once.
void SetProcessCommandLine(std::string commandLine);

// The command line recorded by SetProcessCommandLine(), or "" before that.
const std::string& ProcessCommandLine();

// The full path of the running program file as the operating system reports
// it (symbolic links resolved), in the code page, or "" when it cannot be
// found out.
std::string RunningProgramPath();

// The folder of RunningProgramPath() with its trailing "/", or "".
std::string RunningProgramFolder();

// True when a window can be shown: a display (X11 or Wayland) is named, or
// Qt is told which platform plugin to use. Without one Qt would abort.
bool HasDisplay();

}  // namespace platform
