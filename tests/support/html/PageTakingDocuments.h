// Documents whose pages went wrong where what a page takes meets how the parts of a document
// hold together: lines whose box edges made them taller than a page (pages without end),
// header rows taller than a page, a table's last rows before a forced break, list items kept
// whole with their numbers, rows joined by a spanning cell, margins taller than a page. Each
// a TPagedDocument on A4 with margins of 1 cm.
#pragma once

#include <vector>

#include "tests/support/html/PagedDocument.h"

// A picture almost a page tall in a padded box (a quotation with a left border, a bordered
// block with its caption, a float); one word in three nested padded boxes.
std::vector<TPagedDocument> PicturesInPaddedBoxes();
// Header rows taller than a page: a header cell of 200 or 60 lines, 45 header rows, 1000
// empty header rows; each above ten body rows.
std::vector<TPagedDocument> HeaderRowsTallerThanAPage();
// Tables of collapsed borders (and others) whose last rows a forced break follows: a break
// before the next block, after the table, its last row or its last row group, at any depth,
// with a border, with a cell spanning the last rows; an invoice of 300 rows and a timetable
// of two days.
std::vector<TPagedDocument> LastRowsBeforeForcedBreaks();
// Numbered list items kept whole (page-break-inside: avoid): each number on the page of its
// item's first word.
std::vector<TPagedDocument> ListItemsKeptWhole();
// Four rows joined by a cell spanning them, about 480 pixels, where some 430 are left.
std::vector<TPagedDocument> JoinedRowsThatFit();
// A margin taller than a page above the first text, alone and as nested first children's
// margins that collapse into one.
std::vector<TPagedDocument> MarginsTallerThanAPage();

// All of the above.
std::vector<TPagedDocument> AllPageTakingDocuments();
