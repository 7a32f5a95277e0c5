// Wendrel's entry point. A conversion asked for on the command line runs here, without any
// window system (so it runs on a machine without a display), and ends the program. The
// windows are a program of their own beside this one (WindowsMain.cpp): started in this
// process with the same arguments, so that a conversion loads neither the window system's
// libraries nor the HTTP client's, whose loading took most of a small page's time.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "export/CommandLine.h"
#include "export/ExportWindow.h"
#include "export/ProgramRun.h"
#include "platform/rtl/NativeNames.h"
#include "platform/rtl/Paths.h"
#include "platform/ui/app/Application.h"

namespace {

// Replaces this process by the windows program, with the same arguments; returns only when
// that program cannot be started, having said why.
int StartWindows(char** argv) {
  const std::string windows = NativeFileName(ExecutableFolder() + u"wendrel-windows");
  std::cout.flush();
  ::execv(windows.c_str(), argv);
  const int error = errno;
  std::cerr << "wendrel: the windows cannot be shown: \"" << windows << "\" cannot be started ("
            << std::strerror(error) << ")." << std::endl;
  return 1;
}

int Run(int argc, char** argv) {
  std::vector<String> args;
  for (int i = 1; i < argc; ++i) args.push_back(FileNameFromNative(argv[i]));
  const TExportCommand command = ReadExportCommand(args);
  if (command.Kind == TExportCommand::None) return StartWindows(argv);
  TApplication application;
  // Message boxes carry the program's name, not the executable's file name.
  Application->SetTitle(u"Wendrel");
  return RunExportCommand(command);
}

}  // namespace

int main(int argc, char** argv) { return RunProgram(Run, argc, argv); }
