/*
 * Builds a table section from its HTML attributes, copies it for another document, and shapes its
 * rows of cells into a rectangular grid before any width is computed. The constructor reads BORDER
 * first and then the other attributes, so an explicit FRAME or RULES overrides what BORDER
 * implied. Initialize runs once, guarded by Initialized. It spreads each cell's column and row
 * spans into placeholder cells, pads short rows, clamps spans to the grid, and then sizes the
 * per-column width arrays to NumCols. MinMaxWidth calls Initialize before computing the columns,
 * so those arrays match the grid. The copy constructor copies the settings and rows but starts the
 * per-column arrays at zero.
 */
#include <algorithm>

#include "html/document/model/Document.h"
#include "html/document/tables/HtmlTable.h"
#include "html/foundation/css/Colours.h"
#include "html/foundation/css/Properties.h"
#include "html/foundation/shared/Attributes.h"
#include "platform/rtl/StrUtils.h"

namespace {

// Returns the position of the upper-cased value in the word list, or -1 when the value is absent.
// For example, "hsides" becomes "HSIDES" and gives 3. The match is exact after upper-casing, so
// surrounding spaces do not match.
int KeywordCode(const String& value, std::initializer_list<const char16_t*> words) {
  const String upper = UpperCase(value);
  int code = 0;
  for (const char16_t* word : words) {
    if (upper == word) return code;
    ++code;
  }
  return -1;
}
}  // namespace

THtmlTable::THtmlTable(ThtDocument* document, TProperties& properties, TAttributeList* attributes)
    : TSectionBase(document, properties) {
  if (attributes) {
    TAttribute* border = nullptr;
    if (attributes->FindSymbol(BorderAttrSy, border)) {
      HasBorderAttr = true;
      // A BORDER attribute with no value means 1; any other value is clamped to 0..100. A positive
      // width turns on both the frame and the rules, and 0 turns both off.
      BorderWidth = border->ValueText.empty() ? 1 : std::clamp(border->IntValue, 0, 100);
      BorderAttrWidth = BorderWidth;
      Frame = BorderWidth > 0 ? FrameBorder : FrameVoid;
      Rules = BorderWidth > 0 ? RulesAll : RulesNone;
    }
    for (int i = 0; i < attributes->Count(); ++i) {
      const TAttribute& a = *attributes->Items(i);
      TColor color;
      switch (a.Symbol) {
        case BorderColorAttrSy:
          // Colour text that does not parse leaves the earlier colour in place.
          if (ParseColorText(a.ValueText, false, color)) BorderColor = color;
          break;
        case BorderColorLightAttrSy:
          if (ParseColorText(a.ValueText, false, color)) BorderColorLight = color;
          break;
        case BorderColorDarkAttrSy:
          if (ParseColorText(a.ValueText, false, color)) BorderColorDark = color;
          break;
        case CellPaddingAttrSy: CellPadding = std::clamp(a.IntValue, 0, 50); break;
        // The lowest accepted spacing is -1, the same value that collapsed borders force below.
        case CellSpacingAttrSy: CellSpacing = std::clamp(a.IntValue, -1, 40); break;
        case FrameAttrSy: {
          const int code = KeywordCode(a.ValueText, {u"VOID", u"ABOVE", u"BELOW", u"HSIDES", u"LHS", u"RHS",
                                                     u"VSIDES", u"BOX", u"BORDER"});
          // The word's index in the list is the value that is stored.
          if (code >= 0) Frame = static_cast<uint8_t>(code);
          break;
        }
        case RulesAttrSy: {
          const int code = KeywordCode(a.ValueText, {u"NONE", u"GROUPS", u"ROWS", u"COLS", u"ALL"});
          if (code >= 0) Rules = static_cast<uint8_t>(code);
          break;
        }
        default: break;
      }
    }
  }
  // Collapsed borders override any CELLSPACING attribute because this check runs last.
  if (properties.HasCollapsedBorders()) CellSpacing = -1;
}

// The document may be null, in which case the table background is not copied. The per-column
// arrays are rebuilt as zeros of length NumCols.
THtmlTable::THtmlTable(ThtDocument* document, const THtmlTable& source)
    : TSectionBase(document, source),
      ColSpecs(source.ColSpecs),
      Initialized(source.Initialized),
      BorderWidth(source.BorderWidth),
      BorderAttrWidth(source.BorderAttrWidth),
      HasBorderAttr(source.HasBorderAttr),
      Frame(source.Frame),
      Rules(source.Rules),
      Floating(source.Floating),
      NumCols(source.NumCols),
      TableWidth(source.TableWidth),
      SpecifiedWidth(source.SpecifiedWidth),
      CellPadding(source.CellPadding),
      CellSpacing(source.CellSpacing),
      BorderColor(source.BorderColor),
      BorderColorLight(source.BorderColorLight),
      BorderColorDark(source.BorderColorDark),
      BlockBorderTop(source.BlockBorderTop),
      BlockBorderBottom(source.BlockBorderBottom),
      colSpecsWithWeight_(source.colSpecsWithWeight_) {
  // Each row is copied into the new document with the row's own copy constructor.
  for (int r = 0; r < source.Rows.Count(); ++r) Rows.Add(new TCellList(document, *source.Rows.Items(r)));
  const size_t n = static_cast<size_t>(NumCols);
  Widths.assign(n, 0);
  MaxWidths.assign(n, 0);
  MinWidths.assign(n, 0);
  Percents.assign(n, 0);
  Multis.assign(n, 0);
  ColumnKinds.assign(n, wtNone);
  if (document && document->PrintTableBackground) {
    HasBackground = source.HasBackground;
    BackgroundColor = source.BackgroundColor;
  }
}

THtmlTable::~THtmlTable() { Rows.Clear(); }

std::unique_ptr<TSectionBase> THtmlTable::CreateCopy(ThtDocument* document) const {
  return std::make_unique<THtmlTable>(document, *this);
}

std::unique_ptr<TSectionBase> THtmlTable::TakeCopy(ThtDocument* document) {
  // The rows are detached first, so the copy constructor copies none. Each row's TakeCopy is then
  // moved into the new table, which leaves this table with no rows.
  std::vector<std::unique_ptr<TCellList>> rows = Rows.TakeAll();
  auto copy = std::make_unique<THtmlTable>(document, *this);
  for (std::unique_ptr<TCellList>& row : rows) {
    copy->Rows.Add(row->TakeCopy(document).release());
    row.reset();
  }
  return copy;
}

void THtmlTable::AddColSpecs(int count, TWidthValue width, const String& align, uint8_t vAlign) {
  // At most MaxColSpecs specs are held and any extra are dropped. The count of weighted specs
  // grows only by the number actually added.
  const int room = MaxColSpecs - static_cast<int>(ColSpecs.size());
  const int n = std::clamp(count, 0, room);
  for (int i = 0; i < n; ++i) ColSpecs.push_back(TColSpec{width, align, vAlign});
  if (width.Kind == wtRelative && width.Amount > 0) colSpecsWithWeight_ += n;
}

void THtmlTable::Initialize() {
  if (Initialized) return;
  const int n = Rows.Count();
  NumCols = 0;
  for (int r = 0; r < n; ++r) {
    TCellList& row = *Rows.Items(r);
    // Cells are walked from the end of the row, so placeholders inserted after slot i never shift
    // a cell that has not been visited yet.
    for (int i = row.Count() - 1; i >= 0; --i) {
      TCellObj* cell = row.CellAt(i);
      if (!cell) continue;
      // Background order: the cell's own background comes first, then the row colour, then the
      // table background, which fills only cells that still have none.
      if (row.HasRowColor && !cell->Cell->HasBackground) {
        cell->Cell->HasBackground = true;
        cell->Cell->CellBackground = row.RowColor;
      }
      cell->InitCell(CellPadding, row.RowBackground, row.RowBackgroundPos, BorderWidth > 0);
      if (HasBackground && !cell->Cell->HasBackground) {
        cell->Cell->HasBackground = true;
        cell->Cell->CellBackground = BackgroundColor;
      }
      // A row span is cut to the rows that remain. For example, RowSpan 10 in row 3 of 5 becomes
      // 2.
      cell->RowSpan = std::min(cell->RowSpan, n - r);
      // ColSpan minus 1 placeholders follow the cell and carry its row span, at least 1. The next
      // loop therefore also places placeholders below every spanned column.
      for (int k = 1; k < cell->ColSpan; ++k) row.Insert(i + 1, new TDummyCellObj(std::max(1, cell->RowSpan)));
    }
    NumCols = std::max(NumCols, row.Count());
  }

  // Placeholders in the rows below a cell that spans rows. A row below that is already as
  // wide as the table grows too: its cells move right instead of lying over the spanning
  // cell, and the table gets wider.
  for (int c = 0; c < NumCols; ++c)
    for (int r = 0; r < n; ++r) {
      TCellList& row = *Rows.Items(r);
      if (c >= row.Count()) continue;
      // Column by column, a slot spanning rows pushes a placeholder into each row below it. Those
      // placeholders have RowSpan 0, so they spread no further. For example, RowSpan 3 at row 0,
      // column 1 inserts at column 1 of rows 1 and 2.
      const int span = std::min(row.Items(c)->RowSpan, n - r);
      for (int k = 1; k < span; ++k) {
        TCellList& below = *Rows.Items(r + k);
        // A row below that is shorter than c gets the placeholder at its end rather than at column
        // c.
        if (below.Count() < c) below.Add(new TDummyCellObj(0));
        else below.Insert(c, new TDummyCellObj(0));
        NumCols = std::max(NumCols, below.Count());
      }
    }

  // Short rows whose last cell reaches their end are padded.
  for (int r = 0; r < n;) {
    TCellList& row = *Rows.Items(r);
    int step = 1;
    if (row.Count() < NumCols) {
      int last = row.Count() - 1;
      while (last >= 0 && row.Items(last)->ColSpan <= 0) --last;
      if (last >= 0) {
        TCellObjBase& cell = *row.Items(last);
        if (last + cell.ColSpan >= row.Count())
          while (row.Count() < NumCols) row.Add(new TDummyCellObj(1));
        // The rows covered by that cell's row span are skipped, so they are not padded on their
        // own.
        step = std::max(1, cell.RowSpan);
      }
    }
    r += step;
  }

  for (int r = 0; r < n; ++r) {
    TCellList& row = *Rows.Items(r);
    for (int i = 0; i < row.Count(); ++i) {
      TCellObjBase& cell = *row.Items(i);
      // Column spans are cut to the columns left in the grid; slots with a ColSpan of 0 or less
      // are left alone. Row spans are clamped again because placeholders were added.
      if (cell.ColSpan > 0) cell.ColSpan = std::min(cell.ColSpan, NumCols - i);
      cell.RowSpan = std::min(cell.RowSpan, n - r);
    }
  }

  // Every per-column array starts at zero with one entry per grid column.
  const size_t columnCount = static_cast<size_t>(NumCols);
  Widths.assign(columnCount, 0);
  MaxWidths.assign(columnCount, 0);
  MinWidths.assign(columnCount, 0);
  Percents.assign(columnCount, 0);
  Multis.assign(columnCount, 0);
  ColumnKinds.assign(columnCount, wtNone);
  Initialized = true;
}

void THtmlTable::MinMaxWidth(TCanvas& canvas, int& minWidth, int& maxWidth) {
  minWidth = maxWidth = 0;
  if (Display == DisplayNone) return;
  Initialize();
  ComputeColumnMinMax(canvas);
  // Cell spacing is added once to each column sum, so a spacing of -1 takes one pixel off. The
  // specified width is the lower bound for both results.
  minWidth = std::max(SpecifiedWidth, SumAll(MinWidths) + CellSpacing);
  maxWidth = std::max(SpecifiedWidth, SumAll(MaxWidths) + CellSpacing);
}
