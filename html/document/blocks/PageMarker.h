// A page-break marker: where printing ends the page.
#pragma once

#include "html/document/model/SectionBase.h"

class TPage : public TSectionBase {
 public:
  explicit TPage(ThtDocument* document) : TSectionBase(document) {}
  TPage(ThtDocument* document, const TPage& source) : TSectionBase(document, source) {}

  std::unique_ptr<TSectionBase> CreateCopy(ThtDocument* document) const override;
  // The marker is a forced page break at its place.
  void CollectPageItems(TCanvas& canvas, TPageItems& items) override;
};
