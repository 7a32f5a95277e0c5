// The comment records by which a metafile's producer passes data alongside its drawing to
// the PDF renderer: the first byte of a comment is its kind, the rest its data.
#pragma once

#include <cstdint>

enum TEmfCommentKind : uint8_t {
  EmfCommentOutline = 0,   // a byte with the outline level, then the title in UTF-8
  EmfCommentBookmark = 1,  // a bookmark name, placed at the current position
  EmfCommentLink = 2,      // a rectangle (4 x 32-bit, logical units), then the bookmark's name
  // What is drawn between these two (a text's shadow) only decorates: the text it draws is no
  // text of the page's, which holds each word once.
  EmfCommentDecorationBegin = 3,
  EmfCommentDecorationEnd = 4,
};
