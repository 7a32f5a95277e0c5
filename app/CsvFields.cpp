/*
 * Splits a CSV line into fields with a quote-aware scan, and chooses a file's separator from its
 * first line.
 */
#include "app/CsvFields.h"

std::vector<String> ParseCsvFields(const String& line, Char separator) {
  // Starting with one field means an empty line yields one empty field, and "a;" yields two.
  std::vector<String> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    Char c = line[i];
    if (quoted) {
      if (c != u'"') {
        fields.back().push_back(c);
      } else if (i + 1 < line.size() && line[i + 1] == u'"') {
        fields.back().push_back(u'"');
        ++i;
      } else {
        // Text after a closing quote joins the same field: "a"b gives ab.
        quoted = false;
      }
    } else if (c == u'"') {
      quoted = true;
    } else if (c == separator) {
      fields.emplace_back();
    } else {
      fields.back().push_back(c);
    }
  }
  return fields;
}

Char CsvSeparatorOf(const String& firstLine) {
  // "a;b" gives ";", while "a;b,c" gives ",".
  return firstLine.find(u';') != String::npos && firstLine.find(u',') == String::npos ? u';' : u',';
}
