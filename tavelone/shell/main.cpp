// TavelOne: edits the one document named on the command line.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/CommandLine.h"
#include "widgets/QtPrompts.h"
#include "tavelone/shell/BrowserControl.h"
#include "tavelone/shell/MainWindow.h"
#include "tavelone/shell/ProgramFiles.h"

namespace {

// The running program's file name, or "tavelone" when the system cannot say.
std::string ProgramFileName() {
  const std::string path = platform::RunningProgramPath();
  const std::string name = path.substr(path.rfind('/') + 1);
  return name.empty() ? std::string("tavelone") : name;
}

constexpr const char* kUsage =
    "Usage: tavelone PAGE\n"
    "Edits the HTML page PAGE in the classic Tavelline editor, with a preview.\n"
    "The definitions file tavelone.DEF and the template folders new and\n"
    "frameset lie beside the program; see tavelone(1).\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  if (platform::AnswerInfoOption(argc, argv, "tavelone", kUsage)) return 0;
  if (!platform::HasDisplay()) {  // Qt would abort; say so plainly instead
    std::fputs("tavelone: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
               "start it from a desktop session, or under xvfb-run.\n", stderr);
    return 2;
  }
  // The preview's browser engine will not start as root with its sandbox on:
  // run as root (as on build machines), the program switches it off unless
  // QTWEBENGINE_DISABLE_SANDBOX was set already. Users keep the sandbox.
  tavelone::AllowBrowserAsRoot();
  // The browser engine draws through contexts shared with the application's.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  // The program's own name is not part of its command line: everything after
  // it is the document path.
  const std::string commandLine = argc > 1 ? platform::BuildArgumentLine(argc - 1, argv + 1) : std::string();
  platform::SetProcessCommandLine(platform::BuildCommandLine(argc, argv));

  widgets::QtPrompts prompts;
  tavelone::MainWindow window(prompts);
  prompts.SetParent(&window);
  const std::string definitionsPath = tavelone::ProgramFilePath(
      platform::RunningProgramFolder(), tavelone::DefinitionsFileName(ProgramFileName()));
  if (!window.Load(commandLine, definitionsPath)) return 1;
  window.showMaximized();
  return app.exec();
}
