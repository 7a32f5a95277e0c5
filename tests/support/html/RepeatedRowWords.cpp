/*
 * Reads, for each table the paging recorded, the text of its body rows and of its other rows
 * apart, walking each cell's sections into blocks and nested tables. Both texts are then split
 * into words, so a test can compare them with the words a generated document expects.
 */
#include "tests/support/html/RepeatedRowWords.h"

#include "html/document/blocks/Block.h"
#include "html/document/inline/Section.h"
#include "html/document/tables/HtmlTable.h"
#include "html/document/tables/TableCells.h"
#include "platform/rtl/Unicode.h"

namespace {

// The text's words (UTF-8) between blanks, tabs, line ends and no-break spaces.
std::vector<std::string> WordsIn(const String& text) {
  std::vector<std::string> words;
  String word;
  // The blank appended to the text flushes the last word.
  for (const Char c : text + u" ") {
    if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0) {
      if (!word.empty()) words.push_back(StringToUtf8(word));
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

// Declared ahead because cell text and table text recurse into each other through nested tables.
void AddCellText(const TCellBasic& cell, String& text);

void AddTableText(const THtmlTable& table, String& text) {
  // Positions with no cell object, or one without a cell, add nothing.
  for (int r = 0; r < table.NumRows(); ++r)
    for (int c = 0; c < table.Row(r).Count(); ++c)
      if (const TCellObj* cell = table.Row(r).CellAt(c); cell && cell->Cell) AddCellText(*cell->Cell, text);
}

void AddCellText(const TCellBasic& cell, String& text) {
  for (int i = 0; i < cell.Count(); ++i) {
    const TSectionBase* section = cell.Items(i);
    // Sections with display:none print nothing, so their words are left out.
    if (section->Display == DisplayNone) continue;
    // The blank after each run keeps two runs from joining into one word.
    if (const auto* run = dynamic_cast<const TSection*>(section)) text += run->Text + u" ";
    else if (const auto* block = dynamic_cast<const TBlock*>(section)) AddCellText(*block->ContentCell, text);
    else if (const auto* table = dynamic_cast<const THtmlTable*>(section)) AddTableText(*table, text);
  }
}

}  // namespace

std::vector<TRepeatingRows> RepeatedRowWords(const TPageItems& items) {
  std::vector<TRepeatingRows> tables;
  for (const TPageItems::TTable& entry : items.Tables()) {
    const THtmlTable& table = *entry.Table;
    String repeated, body;
    for (int r = 0; r < table.NumRows(); ++r) {
      // Rows of RowKind 1 are body rows; every other kind goes with the repeated rows.
      String& text = table.Row(r).RowKind == 1 ? body : repeated;
      for (int c = 0; c < table.Row(r).Count(); ++c)
        if (const TCellObj* cell = table.Row(r).CellAt(c); cell && cell->Cell) AddCellText(*cell->Cell, text);
    }
    tables.push_back({WordsIn(body), WordsIn(repeated)});
  }
  return tables;
}
