// Random documents of the tables that page with trouble: header and footer rows, header
// cells taller than a page, collapsed borders, forced breaks on row groups, rows, cells and
// header cells and before the paragraph after a table, cells spanning one to three rows
// staggered (timetables), th cells in the body, tables side by side in a layout table and
// headed tables in a headed table's cell, between paragraphs, pictures almost a page tall in
// padded boxes and numbered lists of items kept whole, on A4, A5 or Letter, upright or
// turned, with margins of 0 to 5 cm. Every word is a token of its own; the document says
// what its pages must show (TPagedDocument).
#pragma once

#include <cstddef>
#include <cstdint>

#include "tests/support/html/PagedDocument.h"

// The choices the generator makes.
class TChoices {
 public:
  virtual ~TChoices() = default;
  // A number from 0 to below - 1 (below >= 1).
  virtual int Below(int below) = 0;
  bool OneIn(int n) { return Below(n) == 0; }
};

// Choices from a seed, the same on every machine (splitmix64).
class TSeededChoices : public TChoices {
 public:
  explicit TSeededChoices(uint64_t seed) : state_(seed) {}
  int Below(int below) override;

 private:
  uint64_t state_;
};

// Choices read from bytes, one a choice, 0 once they are used up.
class TByteChoices : public TChoices {
 public:
  TByteChoices(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  int Below(int below) override { return at_ < size_ ? data_[at_++] % below : 0; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// One to three parts, each a paragraph, a table, tables side by side, a headed table in a
// headed table, a picture in a padded box or a list; at most 160 table rows in all. No body
// row is taller than a page of the document's paper.
TPagedDocument RandomTableDocument(TChoices& choices);
