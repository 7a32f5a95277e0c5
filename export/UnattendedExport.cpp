// The conversion the command line asks for: no window, no dialog, failures on standard
// error.
#include <csignal>
#include <iostream>
#include <new>

#include "export/ExportWindow.h"
#include "platform/gdi/fonts/FontResolver.h"
#include "platform/rtl/GermanCollation.h"
#include "platform/rtl/Paths.h"
#include "platform/ui/app/Application.h"

void TMainForm::ConvertUnattended() {
  if (Command.Kind == TExportCommand::Convert) {
    lbHTML->SetText(Command.Html);
    lbPDF->SetText(Command.Pdf);
  }
  if (lbHTML->Text().empty()) {
    ReportFailure(u"No HTML file to convert: the settings file \"" + ExportSettingsFileName() + u"\" names none.");
    return;
  }
  if (lbPDF->Text().empty()) {
    ReportFailure(u"No PDF file to write: the settings file \"" + ExportSettingsFileName() +
                  u"\" names none (give both files: wendrel page.html out.pdf).");
    return;
  }
  // The names of the settings are taken from the current folder as they stand; with that
  // folder removed, a relative one leads nowhere (the command line's names are absolute).
  for (const String& name : {lbHTML->Text(), lbPDF->Text()}) {
    try {
      AbsoluteFileName(name);
    } catch (const ENoCurrentFolder&) {
      ReportFailure(NoCurrentFolderFailure(name));
      return;
    }
  }
  // A document that needs more memory than the program may take ends the conversion with
  // the reason, like any other failure, instead of aborting the program.
  try {
    if (!LoadHtml(lbHTML->Text())) return;
    btnSaveClick(this);
  } catch (const std::bad_alloc&) {
    ReportFailure(u"Cannot convert \"" + lbHTML->Text() + u"\": there is not enough memory to convert it.");
  }
}

namespace {

// Loads what a conversion needs from libraries that do not survive a failed allocation
// while they start (fontconfig, ICU), before anything is converted: a shortage of memory
// then shows here, as such, instead of in the middle of a conversion. False (after saying
// why) when they cannot start, or when there is no font to write the text with.
bool StartLibraries() {
  try {
    LoadFontConfiguration();
    if (InstalledFontFamilies().empty()) {
      std::cerr << "wendrel: no font is installed that a PDF can embed (a TrueType font whose licence permits "
                   "embedding), so nothing was converted."
                << std::endl;
      return false;
    }
    GermanCollator(false);
  } catch (const std::bad_alloc&) {
    std::cerr << "wendrel: there is not enough memory to start (to load the fonts), so nothing was converted."
              << std::endl;
    return false;
  } catch (const EFontError&) {
    std::cerr << "wendrel: the fonts cannot be loaded (fontconfig finds no configuration), so nothing was converted."
              << std::endl;
    return false;
  }
  return true;
}

}  // namespace

int RunExportCommand(const TExportCommand& command) {
  // A message that cannot be written (standard error or output a pipe whose reader has
  // gone: wendrel page.html 2>&1 | head -1) is no reason to end: such a write fails with
  // EPIPE instead of killing the program with SIGPIPE, and the conversion goes on. Set
  // here, for the command line only: the windows start other programs (the desktop's
  // opener), which must get SIGPIPE at its default.
  std::signal(SIGPIPE, SIG_IGN);
  if (!command.Unattended()) return AnswerCommandLine(command, std::cout, std::cerr);
  if (!StartLibraries()) return 1;
  auto* form = new TMainForm(Application);
  form->Command = command;
  form->DoCreate();
  form->DoDestroy();
  const int exitCode = form->ExitCode;
  delete form;
  return exitCode;
}
