// Tavel: starts the main window with the document named on the command line.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/CommandLine.h"
#include "platform/QtPrompts.h"
#include "tavel/shell/AppPaths.h"
#include "tavel/shell/MainWindow.h"

int main(int argc, char** argv) {
  if (!platform::HasDisplay()) {  // Qt would abort; say so plainly instead
    std::fputs("tavel: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
               "start it from a desktop session, or under xvfb-run.\n", stderr);
    return 2;
  }
  QApplication app(argc, argv);
  platform::SetProcessCommandLine(platform::BuildCommandLine(argc, argv));

  platform::QtPrompts prompts;
  tavel::MainWindow window(prompts);
  prompts.SetParent(&window);
  const tavel::ProgramPathRecord programPaths = tavel::MakeProgramPathRecord(
      platform::ProcessCommandLine(), platform::RunningProgramFolder());
  if (!window.Load(platform::ProcessCommandLine(), programPaths)) return 1;
  window.show();
  return app.exec();
}
