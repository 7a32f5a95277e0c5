/*
 * Turns a page-break marker into a forced page break at its top when page items are collected.
 */
#include "html/document/blocks/PageMarker.h"

#include "html/document/model/PageItems.h"

std::unique_ptr<TSectionBase> TPage::CreateCopy(ThtDocument* document) const {
  return std::make_unique<TPage>(document, *this);
}

void TPage::CollectPageItems(TCanvas&, TPageItems& items) { items.AddForcedBreak(SectionTop); }
