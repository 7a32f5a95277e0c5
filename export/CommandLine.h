// The command line of the export: an existing .html or .htm file converts that file into
// the PDF file named by a second argument, else into the same name with ".pdf"; "/silent"
// converts the files named in the settings. Both run without a window and end the program.
// "--help" alone shows the usage; arguments the command line does not know are refused.
#pragma once

#include <iosfwd>
#include <vector>

#include "platform/rtl/Types.h"

struct TExportCommand {
  enum TKind {
    None,     // no conversion asked for: the program starts as usual
    Convert,  // Html into Pdf (absolute paths)
    Silent,   // the files named in the settings
    Help,     // "--help": the usage, nothing else
    Refused,  // arguments the command line does not know (Error says why)
    Failed,   // a conversion that cannot start (Error says why), such as a relative name
              // when the current folder has been removed
  };
  TKind Kind = None;
  String Html;
  String Pdf;
  String Error;
  bool Unattended() const { return Kind == Convert || Kind == Silent; }
};

// The arguments without the program's name, as the file system holds them (see
// FileNameFromNative). A first argument ending in ".html" or ".htm" (any case) asks for a
// conversion also when no such file exists: the conversion then fails with its reason
// instead of the program starting a window for a script. Names become absolute as the file
// system means them (AbsoluteFileName). An argument starting with "-" is an option:
// "--help" (the only argument), or one of the window system's own (such as "-platform
// offscreen"); any other is refused, as are an empty name, a second name after a first
// that is no HTML file, and an argument more than the command knows.
TExportCommand ReadExportCommand(const std::vector<String>& args);

// Why a conversion cannot start: the relative name leads nowhere, as the current folder
// has been removed.
String NoCurrentFolderFailure(const String& relative);

// What the program says about its command line.
String ExportUsage();

// For Help, Refused and Failed: writes the usage (and why the arguments are refused), or
// why the conversion cannot start, and returns the exit code: 0 for Help (1 when the usage
// cannot be written), 2 for Refused, 1 for Failed.
int AnswerCommandLine(const TExportCommand& command, std::ostream& output, std::ostream& errors);
