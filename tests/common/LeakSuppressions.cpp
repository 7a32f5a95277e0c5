// Compiled into every test executable. When Qt's font database (the window tests) has
// fontconfig load its configuration, the leak checker reports a block allocated inside
// fontconfig's configuration parser at exit; it ignores allocations made inside fontconfig.
// The program's own configuration is freed at exit (platform/gdi/fonts/FontResolver.cpp),
// and the program's tests run it with the leak checker on.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
