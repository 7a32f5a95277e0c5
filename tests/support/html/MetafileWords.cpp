/*
 * Walks the metafile's EMR_EXTTEXTOUTW records in order. It collects characters into text16 and
 * grows one reused word box. finish moves the word out whenever a blank, or a gap between records,
 * ends it.
 */
#include "tests/support/html/MetafileWords.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/metafile/EmfReader.h"
#include "platform/gdi/metafile/EmfRecordViews.h"
#include "platform/gdi/metafile/EmfRecords.h"
#include "platform/rtl/Unicode.h"

std::vector<TPdfWord> MetafileWords(const std::string& records, int page) {
  std::vector<TPdfWord> words;
  String text16;
  TPdfWord word;
  word.Page = page;
  const auto finish = [&] {
    if (text16.empty()) return;
    word.Text = StringToUtf8(text16);
    words.push_back(word);
    text16.clear();
  };
  int endX = 0, lastY = 0;
  bool any = false;
  TEmfReader reader(records);
  for (const TEmfRecord& record : reader.Records()) {
    if (record.Type() != EMR_EXTTEXTOUTW) continue;
    const TEmfText text = ReadEmfText(record);
    const TRect bounds = record.RectL(8);  // inclusive
    // A record joins the current word when it starts within 12 units of the previous baseline and
    // within 1 of where the previous record's advances ended.
    const bool joins = any && std::abs(text.Reference.Y - lastY) <= 12 && std::abs(text.Reference.X - endX) <= 1;
    if (!joins) finish();
    int x = text.Reference.X;
    for (size_t i = 0; i < text.Text.size(); ++i) {
      const Char c = text.Text[i];
      // Without advances the record's bounds give the word's extent across.
      const int advance = i < text.Dx.size() ? text.Dx[i] : 0;
      if (c == u' ' || c == u'\t' || c == 0xA0) {
        finish();
      } else {
        if (text16.empty()) {
          // The first character sets the box afresh: from its advance when the record has
          // advances, otherwise from the record's bounds.
          word.XMin = text.Dx.empty() ? bounds.Left : x;
          word.XMax = text.Dx.empty() ? bounds.Right + 1 : x + advance;
          word.YMin = bounds.Top;
          word.YMax = bounds.Bottom + 1;
        } else {
          word.XMax = std::max<double>(word.XMax, x + advance);
          word.YMin = std::min<double>(word.YMin, bounds.Top);
          word.YMax = std::max<double>(word.YMax, bounds.Bottom + 1);
        }
        text16 += c;
      }
      x += advance;
    }
    // Without advances x never moves, so endX is the record's own start.
    endX = x;
    lastY = text.Reference.Y;
    any = true;
  }
  // The last word has no blank after it, so it is finished here.
  finish();
  return words;
}
