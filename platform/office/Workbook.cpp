/*
 * Keeps a workbook as a list of worksheets, starting with one, and writes it as an xlsx file
 * through libxlsxwriter. SaveAs creates the file, adds each sheet by name and writes each cell at
 * a zero-based row and column, as a number when CellTextNumber parses its text and as a string
 * otherwise. It stops at the first error, closes the workbook in every case once it was created,
 * and then raises that error.
 */
#include <xlsxwriter.h>

#include "platform/office/CellNumber.h"
#include "platform/office/Spreadsheet.h"
#include "platform/rtl/Unicode.h"

TWorkbook::TWorkbook() { sheets_.push_back(std::make_unique<TWorksheet>(u"Tabelle1")); }

TWorksheet& TWorkbook::Worksheets(int index) {
  if (index < 1 || index > WorksheetCount()) throw ESpreadsheetError(S("Ungültiger Index des Arbeitsblatts"));
  // Indices are 1-based, so index 1 is sheets_[0].
  return *sheets_[static_cast<size_t>(index - 1)];
}

namespace {

[[noreturn]] void WriteFailed(const String& fileName, lxw_error error) {
  throw ESpreadsheetError(S("Arbeitsmappe kann nicht geschrieben werden: ") + fileName + u" (" +
                          Utf8ToString(lxw_strerror(error)) + u")");
}

}  // namespace

void TWorkbook::SaveAs(const String& fileName) const {
  std::string path = StringToUtf8(fileName);
  lxw_workbook* book = workbook_new(path.c_str());
  // workbook_new gives no lxw_error of its own, so a creation error is named for the message.
  if (!book) WriteFailed(fileName, LXW_ERROR_CREATING_XLSX_FILE);
  lxw_error error = LXW_NO_ERROR;
  for (const auto& sheet : sheets_) {
    std::string name = StringToUtf8(sheet->Name());
    lxw_worksheet* ws = workbook_add_worksheet(book, name.c_str());
    if (!ws) {
      error = LXW_ERROR_MEMORY_MALLOC_FAILED;
      break;
    }
    for (const auto& [at, text] : sheet->Cells()) {
      // Cells are keyed 1-based (row, column), so cell (1, 1) is written at row 0, column 0.
      const auto row = static_cast<lxw_row_t>(at.first - 1);
      const auto col = static_cast<lxw_col_t>(at.second - 1);
      double number = 0;
      if (CellTextNumber(text, number)) {
        error = worksheet_write_number(ws, row, col, number, nullptr);
      } else {
        std::string utf8 = StringToUtf8(text);
        error = worksheet_write_string(ws, row, col, utf8.c_str(), nullptr);
      }
      if (error != LXW_NO_ERROR) break;
    }
    if (error != LXW_NO_ERROR) break;
  }
  // Closing writes the file and frees the workbook also after an error.
  lxw_error closed = workbook_close(book);
  // An error from writing wins over the result of closing, so the message names what stopped the
  // loop.
  if (error == LXW_NO_ERROR) error = closed;
  if (error != LXW_NO_ERROR) WriteFailed(fileName, error);
}
