// The pages of a viewer as THtml2Pdf asks for them, with the words of every page kept
// (MetafileWords, in the page metafile's pixels) and the size of the pages: a document's
// pages checked word by word without writing or reading a PDF file.
#pragma once

#include <memory>
#include <vector>

#include "export/HtmlPages.h"
#include "tests/support/html/MetafileWords.h"

class TWordPages : public THtmlPages {
 public:
  explicit TWordPages(THtmlPages& pages) : pages_(pages) {}
  TSize MeasureDocument(int width, int height) override { return pages_.MeasureDocument(width, height); }
  void RenderEachPage(int width, int height, TPageBlockWidth blockWidth, double shownScale,
                      const TTakePage& take) override {
    pages_.RenderEachPage(width, height, blockWidth, shownScale, [&](std::unique_ptr<TMetafile> page) {
      const std::vector<TPdfWord> words = MetafileWords(page->Data(), ++Count);
      Words.insert(Words.end(), words.begin(), words.end());
      Width = page->Width();
      Height = page->Height();
      take(std::move(page));
    });
  }
  int CountPages(int width, int height, TPageBlockWidth blockWidth) override {
    return pages_.CountPages(width, height, blockWidth);
  }

  std::vector<TPdfWord> Words;
  int Count = 0;
  int Width = 0, Height = 0;

 private:
  THtmlPages& pages_;
};
