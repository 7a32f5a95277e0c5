// The program run as a script runs it: unattended conversions on a machine without a
// display, their exit codes and what they write on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "tests/support/Process.h"
#include "tests/support/TempDirectory.h"

namespace {

// Runs the program in `home` (its program folder and working folder) with no display at
// all: an X or Wayland connection or a Qt platform plugin would fail it.
TCommandResult RunWithoutDisplay(const TTempDirectory& home, const std::string& args) {
  return RunCommand("cd " + ShellQuote(home.Path()) + " && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb WENDREL_HOME=" +
                        ShellQuote(home.Path()) + " " + ShellQuote(WENDREL_BUILD_DIR "/wendrel") + " " + args,
                    {}, TErrorOutput::Separate);
}

TEST(ProgramCommandLine, SilentWithoutStoredFilesFailsOnStandardErrorAndMakesNoSettingsFile) {
  TTempDirectory home;
  TCommandResult r = RunWithoutDisplay(home, "/SILENT");
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Output, "");
  EXPECT_EQ(r.Errors, "No HTML file to convert: the settings file \"" + home.PathOf("wendrel.ini") + "\" names none.\n");
  // A run that fails leaves the settings as it found them: here, no file.
  EXPECT_FALSE(home.Exists("wendrel.ini"));
}

// A display number where no X server runs.
std::string FreeDisplay() {
  for (int n = 900;; ++n) {
    const std::string number = std::to_string(n);
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + number) && !std::filesystem::exists("/tmp/.X" + number + "-lock"))
      return ":" + number;
  }
}

// A start that opens the windows where Qt can open no display (none named, one named where
// no server runs, a platform whose display is missing): a plain message and exit code 1, not
// Qt's abort and its English advice to reinstall.
TEST(ProgramCommandLine, WindowsWithoutADisplayEndWithAMessageAndExitCodeOne) {
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";
  const std::pair<std::string, std::string> starts[] = {
      {noDisplay, ""},
      {noDisplay, "notes.txt"},
      {noDisplay, "-platform xcb"},
      {noDisplay + " QT_QPA_PLATFORM=wayland", ""},
      {"env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=" + FreeDisplay(), ""},
      {noDisplay, "-display " + FreeDisplay()},
  };
  for (const auto& [environment, args] : starts) {
    SCOPED_TRACE(environment + " wendrel " + args);
    TTempDirectory home;
    home.WriteFile("notes.txt", "not a page");
    TCommandResult r = RunCommand("cd " + ShellQuote(home.Path()) + " && " + environment + " WENDREL_HOME=" +
                                      ShellQuote(home.Path()) + " " + ShellQuote(WENDREL_BUILD_DIR "/wendrel") + " " + args,
                                  {}, TErrorOutput::Separate);
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Output, "");
    EXPECT_EQ(r.Errors,
              "wendrel: there is no display to show the windows on (none is named, or it cannot be opened).\n"
              "To convert an HTML file without windows: wendrel page.html [out.pdf]\n");
    EXPECT_FALSE(home.Exists("wendrel.ini"));
  }
}

// Every way Qt finds its display works: here the -display argument with DISPLAY unset, on
// an X server of the test's own (Xvfb). The main window appears on it. The server gets a
// display number of its own: servers that pick the lowest free number themselves, started
// at once by tests that run side by side, can take each other's socket. On a loaded machine
// a fresh server has once refused the program its display; a second server and start are
// tried then, and the failure names what the program said each time.
TEST(ProgramCommandLine, WindowsOpenOnTheDisplayNamedByTheDisplayArgument) {
  TTempDirectory home;
  const std::string script = R"sh(
    shown=no
    for start in 1 2 3; do
      rm -f display
      for try in 1 2 3 4 5 6 7 8; do
        n=$(( 200 + ($$ * 31 + start * 104729 + try * 7919) % 30000 ))
        Xvfb ":$n" -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>display 2>/dev/null & xvfb=$!
        i=0; while [ ! -s display ] && kill -0 $xvfb 2>/dev/null && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done
        [ -s display ] && break
        kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null
      done
      n=":$(cat display)"
      env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM WENDREL_HOME="$PWD" "$WENDREL" -display "$n" 2>errors & app=$!
      i=0
      while [ $i -lt 600 ] && kill -0 $app 2>/dev/null; do
        if xwininfo -display "$n" -root -tree 2>/dev/null | grep -q 'tarnwick wendrel'; then shown=yes; break; fi
        sleep 0.1; i=$((i+1))
      done
      kill $app 2>/dev/null; wait $app 2>/dev/null
      kill $xvfb; wait $xvfb 2>/dev/null
      [ $shown = yes ] && break
      echo "start $start on display $n: $(cat errors)" >&2
    done
    echo "$shown")sh";
  TCommandResult r = RunCommand("cd " + ShellQuote(home.Path()) + " && WENDREL=" + ShellQuote(WENDREL_BUILD_DIR "/wendrel") +
                                    " sh -c " + ShellQuote(script),
                                {}, TErrorOutput::Separate);
  EXPECT_TRUE(r.Output == "yes\n") << r.Errors << r.Output;
}

// A conversion loads neither the window system nor the HTTP client: the program names no
// Qt, XCB or libcurl library, and loads neither Qt nor libcurl through the libraries it
// names (XCB it may: the drawing library Cairo names it); the windows program beside it
// names Qt. (Which of Qt's own libraries a build names beside Qt, XCB among them, is the
// linker's choice: a Release build names none, Qt's platform plugin loads it.) Without that
// program, a start that asks for the windows says which program is missing and ends with 1.
TEST(ProgramCommandLine, ConversionsLoadNoWindowLibraryAndTheWindowsAreAProgramBeside) {
  const std::string program = RunCommand("readelf -d " + ShellQuote(WENDREL_BUILD_DIR "/wendrel")).Output;
  const std::string loaded = RunCommand("ldd " + ShellQuote(WENDREL_BUILD_DIR "/wendrel")).Output;
  const std::string windows = RunCommand("readelf -d " + ShellQuote(WENDREL_BUILD_DIR "/wendrel-windows")).Output;
  EXPECT_NE(program.find("libfreetype"), std::string::npos) << program;
  for (const char* library : {"libQt6", "libxcb", "libcurl"}) EXPECT_EQ(program.find(library), std::string::npos) << library;
  for (const char* library : {"libQt6", "libcurl"}) EXPECT_EQ(loaded.find(library), std::string::npos) << library;
  EXPECT_NE(windows.find("libQt6Widgets"), std::string::npos) << windows;

  TTempDirectory home;
  std::filesystem::copy_file(WENDREL_BUILD_DIR "/wendrel", home.PathOf("wendrel"));
  std::filesystem::permissions(home.PathOf("wendrel"), std::filesystem::perms::owner_all);
  const TCommandResult r = RunCommand("cd " + ShellQuote(home.Path()) + " && env -u DISPLAY WENDREL_HOME=" +
                                          ShellQuote(home.Path()) + " ./wendrel",
                                      {}, TErrorOutput::Separate);
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Output, "");
  EXPECT_EQ(r.Errors, "wendrel: the windows cannot be shown: \"" + home.PathOf("wendrel-windows") +
                          "\" cannot be started (No such file or directory).\n");
}

// Arguments the command line does not know: the reason and the usage on standard error,
// exit code 2, and nothing written: no PDF (an existing one keeps its bytes), no file named
// after an option, no settings.
TEST(ProgramCommandLine, ArgumentsItDoesNotKnowAreRefusedWithTheUsageAndExitTwo) {
  struct Case {
    const char* args;
    const char* why;
  };
  const Case cases[] = {
      {"page.html out.pdf extra", "too many arguments: \"extra\" and what follows it"},
      {"/silent page.html", "too many arguments: \"page.html\""},
      // A second name asks for a conversion, of a first name that is no page.
      {"notes.txt page.html", "\"notes.txt\" is not an HTML file: the file to convert comes first, and its name "
                              "ends in .html or .htm (wendrel page.html out.pdf)."},
      {"/dev/zero out.pdf", "\"/dev/zero\" is not an HTML file"},
      // An empty name is no name: not the settings file's fault, and nothing stored changes.
      {"page.html ''", "an empty argument is no file name"},
      {"'' out.pdf", "an empty argument is no file name"},
      // The usage is asked for alone: beside a conversion or an option it is refused.
      {"--help extra", "\"--help\" shows the usage only as the one argument"},
      {"page.html out.pdf --help", "\"--help\" shows the usage only as the one argument"},
      {"page.html --help", "\"--help\" shows the usage only as the one argument"},
      {"/silent --help", "\"--help\" shows the usage only as the one argument"},
      {"-platform offscreen --help", "\"--help\" shows the usage only as the one argument"},
      {"page.html --landscape", "unknown option \"--landscape\"."},
      {"--quiet page.html", "unknown option \"--quiet\"."},
      {"--version", "unknown option \"--version\"."},
      {"-silent", "unknown option \"-silent\"."},
      {"page.html -platform", "the option \"-platform\" needs a value."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    TTempDirectory home;
    home.WriteFile("page.html", "<p>Hello</p>");
    home.WriteFile("notes.txt", "not a page");
    home.WriteFile("page.pdf", "an older PDF");
    TCommandResult r = RunWithoutDisplay(home, c.args);
    EXPECT_EQ(r.ExitCode, 2);
    EXPECT_EQ(r.Output, "");
    EXPECT_TRUE(r.Errors.starts_with(std::string("wendrel: ") + c.why)) << r.Errors;
    EXPECT_NE(r.Errors.find("\nUsage: wendrel page.html [out.pdf]"), std::string::npos) << r.Errors;
    EXPECT_EQ(home.ReadFile("page.pdf"), "an older PDF");
    for (const char* never : {"out.pdf", "--landscape", "extra", "wendrel.ini"}) EXPECT_FALSE(home.Exists(never)) << never;
  }
}

TEST(ProgramCommandLine, HelpPrintsTheUsageWithTheExitCodesAndDoesNothingElse) {
  TTempDirectory home;
  home.WriteFile("page.html", "<p>Hello</p>");
  TCommandResult r = RunWithoutDisplay(home, "--help");
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(r.Errors, "");
  EXPECT_TRUE(r.Output.starts_with("Usage: wendrel page.html [out.pdf]")) << r.Output;
  EXPECT_NE(r.Output.find("Exit codes: 0 the PDF was written, 1 it was not"), std::string::npos) << r.Output;
  EXPECT_FALSE(home.Exists("page.pdf"));
  EXPECT_FALSE(home.Exists("wendrel.ini"));
}

// A usage that cannot be written is a failure, as for other tools: a full disk behind
// standard output, or none open.
TEST(ProgramCommandLine, HelpThatCannotBeWrittenEndsWithOne) {
  for (const char* redirection : {">/dev/full", ">&-"}) {
    SCOPED_TRACE(redirection);
    TTempDirectory home;
    TCommandResult r = RunWithoutDisplay(home, std::string("--help ") + redirection);
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Errors, "wendrel: the usage could not be written to standard output.\n");
  }
}

}  // namespace
