// Fields of a CSV line as ranking exports write them.
#pragma once

#include <vector>

#include "platform/rtl/Types.h"

// The fields of one CSV line: only the separator separates; a field in double quotes may
// hold separators, and a doubled quote inside it stands for one.
std::vector<String> ParseCsvFields(const String& line, Char separator);

// The separator of a file by its first line: ";" (as German spreadsheet programs save)
// when that line holds semicolons and no comma, otherwise ",".
Char CsvSeparatorOf(const String& firstLine);
