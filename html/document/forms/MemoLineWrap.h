// Breaking a memo's line at blanks to a width, as the memo window shows it.
#pragma once

#include <vector>

#include "platform/rtl/Types.h"

class TCanvas;

// Appends the pieces of one line broken to room pixels in the canvas's font. Each piece is the
// longest prefix of what is left that fits (at least one character), cut back to just after
// the last blank in it that is not its first character; a blank right after the fitting
// prefix counts as in it (it stays at the piece's end instead of beginning the next one). The
// widths come from one measurement of the whole line, so the work is linear in its length.
void AppendWrappedLine(TCanvas& canvas, const String& line, int room, std::vector<String>& pieces);
