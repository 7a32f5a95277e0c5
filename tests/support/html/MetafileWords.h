// The words of a page metafile as the PDF made of it shows them: its text records joined
// into words, each with the box its glyphs take on the page, in pixels.
#pragma once

#include <string>
#include <vector>

#include "tests/support/PdfWords.h"

// The words of the records (a metafile's bytes), with the page number given. A record that
// starts where the previous one ended, on the same line (a raised or lowered run a little off
// its baseline), continues its word (a word may change its font halfway); blanks and
// no-break spaces part words. A word's box spans its characters' advances from the record's
// reference point across, and the record's bounds (the font's ascent to its descent) down.
std::vector<TPdfWord> MetafileWords(const std::string& records, int page);
