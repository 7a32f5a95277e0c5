// Documents whose pages went wrong where tables with header and footer rows meet forced
// breaks, rows span rows or tables stand side by side, and where form controls are taller
// than a page; each a TPagedDocument on A4 with margins of 1 cm unless it says otherwise.
#pragma once

#include <vector>

#include "tests/support/html/PagedDocument.h"

// A table with header rows, then a heading that breaks the page before it, a breaking empty
// block between them, or a break in the table's last cell; a table that breaks the page
// after it; a table with footer rows only, then a breaking heading.
std::vector<TPagedDocument> HeaderRowsBeforeForcedBreaks();
// Row groups (tbody) that break the page before or after them: once, before the group's
// first row or after its last.
std::vector<TPagedDocument> RowGroupBreaks();
// A headed table whose first body row breaks the page at the top of a cell, alone or below
// text; a break inside a header cell.
std::vector<TPagedDocument> BreaksAtTheTopOfHeadedTables();
// Timetables: a time column and three rooms whose events span one to three rows, staggered,
// 120 rows, with and without header rows.
std::vector<TPagedDocument> Timetables();
// Tables side by side in a layout table: three with a cell spanning two rows every other
// row, once and ten times; two with header and footer rows, alone, on A5 and in the cell of
// an outer headed table.
std::vector<TPagedDocument> TablesSideBySide();
// Forced breaks that nothing printed follows, or that a second break follows at once: no
// page without words.
std::vector<TPagedDocument> BreaksBeforeNothing();
// A text area and a list box taller than a page.
std::vector<TPagedDocument> ControlsTallerThanAPage();
// A paragraph with a left padding pulled up by a negative top margin, on A5.
std::vector<TPagedDocument> ParagraphsPulledUp();

// All of the above.
std::vector<TPagedDocument> AllTablePagingDocuments();
