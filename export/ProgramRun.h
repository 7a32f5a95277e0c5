// The frame of both programs' main(): runs the program's body and returns its exit code; a
// failure that nothing else caught ends the program with its message on standard error
// ("wendrel: ...") and exit code 1.
#pragma once

int RunProgram(int (*body)(int argc, char** argv), int argc, char** argv);
