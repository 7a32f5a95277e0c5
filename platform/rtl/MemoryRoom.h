// Whether the process has room to grow: some libraries (fontconfig, ICU) do not survive an
// allocation that fails while they start, so they start only where that room is there.
#pragma once

#include <cstddef>

// Raises std::bad_alloc when `bytes` of address space cannot be had now (under a limit such
// as ulimit -v); the room is given back before it returns.
void RequireMemoryRoom(std::size_t bytes);
