// Compiled into every test executable. The leak checker ignores allocations made inside two
// libraries that Qt uses and that keep blocks to the end:
// - fontconfig: when Qt's font database (the window tests) has it load its configuration, a
//   block allocated by its configuration parser is left at exit. The program's own
//   configuration is freed at exit (platform/gdi/fonts/FontResolver.cpp), and the program's
//   tests run it with the leak checker on.
// - libdbus: on a real X server (the window tests on Xvfb) Qt looks for the session bus from
//   a thread of its own; where none runs, libdbus leaves a buffer that it read into while
//   trying to reach one.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
