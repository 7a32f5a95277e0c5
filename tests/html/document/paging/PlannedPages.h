// The pages chosen for a laid-out document from its page items alone, as the page loop
// chooses them, with nothing drawn.
#pragma once

#include <memory>
#include <vector>

#include "html/document/model/Document.h"
#include "html/document/paging/PagePlanner.h"
#include "platform/gdi/canvas/Canvas.h"
#include "platform/gdi/dc/MeasureDC.h"

struct TPlannedPages {
  // The document laid out already (on its own or a printing copy).
  TPlannedPages(ThtDocument& document, int pageHeight) : Items(pageHeight) {
    TCanvas canvas(std::make_unique<TMeasureDC>());
    document.CollectPageItems(canvas, Items);
    Items.Finish();
    Planner = std::make_unique<TPagePlanner>(Items);
    while (!Planner->Done() && Pages.size() < 10000) Pages.push_back(Planner->Next());
  }
  // Where the printed part of each page ends: where the next page starts, or the lowest
  // item of the page.
  std::vector<int> PaintBottoms() const {
    std::vector<int> bottoms;
    for (const TPageWindow& page : Pages) bottoms.push_back(page.PaintBottom);
    return bottoms;
  }

  TPageItems Items;
  std::unique_ptr<TPagePlanner> Planner;
  std::vector<TPageWindow> Pages;
};
