// Names that stand for a descriptor the program holds open: the entries of the kernel's
// descriptor folder of the process (/proc/self/fd/N, reached also as /dev/fd/N,
// /proc/<pid>/fd/N and /proc/thread-self/fd/N). /dev/stdin, /dev/stdout and /dev/stderr
// are links to them.
#pragma once

#include <string>

// The descriptor whose entry the name is, or -1 for any other name. The links of the
// folder part are followed (/dev/fd is one); the name itself is not.
int OwnDescriptorNamed(const std::string& path);
