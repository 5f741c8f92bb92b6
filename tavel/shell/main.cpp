// Tavel: starts the main window with the document named on the command line.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/CommandLine.h"
#include "widgets/QtPrompts.h"
#include "tavel/shell/AppPaths.h"
#include "tavel/shell/MainWindow.h"

namespace {

constexpr const char* kUsage =
    "Usage: tavel [+LINE[:COL]] [PAGE]\n"
    "       tavel PAGE:LINE[:COL]\n"
    "Edits the HTML page PAGE, or a new document, in the Tavelline HTML editor.\n"
    "With a place, the caret starts on line LINE (from 1) at column COL (bytes\n"
    "from 1), as tavel-tool lint and compilers print it; PAGE:LINE[:COL] counts\n"
    "as a place only when no file has that whole name.\n"
    "The definition file tavel.def, the skeleton tavel.new and the Template\n"
    "folder lie beside the program; see tavel(1).\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  if (platform::AnswerInfoOption(argc, argv, "tavel", kUsage)) return 0;
  if (!platform::HasDisplay()) {  // Qt would abort; say so plainly instead
    std::fputs("tavel: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
               "start it from a desktop session, or under xvfb-run.\n", stderr);
    return 2;
  }
  QApplication app(argc, argv);
  platform::SetProcessCommandLine(platform::BuildProgramCommandLine(argc, argv));

  widgets::QtPrompts prompts;
  tavel::MainWindow window(prompts);
  prompts.SetParent(&window);
  const tavel::ProgramPathRecord programPaths = tavel::MakeProgramPathRecord(
      platform::ProcessCommandLine(), platform::RunningProgramFolder());
  if (!window.Load(platform::ProcessCommandLine(), programPaths)) return 1;
  window.show();
  return app.exec();
}
