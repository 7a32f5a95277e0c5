// The words of the tables whose header or footer rows a document's pages repeat, as the
// paging found them (TPageItems::Tables()): per table the words of its header and footer
// rows and those of its body rows, the words of tables nested in a row counted with that
// row. Words are the text's pieces between blanks, tabs, line ends and no-break spaces.
#pragma once

#include "html/document/model/PageItems.h"
#include "tests/support/html/PagedDocument.h"

std::vector<TRepeatingRows> RepeatedRowWords(const TPageItems& items);
