// A block whose content starts above the block's top (pulled up by a negative top margin or
// moved up by a relative offset) lays that content out between its own edges: every line of
// a padded paragraph starts at its padding and is as wide as its content, the first too.
#include <gtest/gtest.h>

#include <string>

#include "html/document/blocks/Block.h"
#include "html/document/inline/Section.h"
#include "tests/html/document/parser/ParsedDocument.h"

namespace {

TEST(PulledUpContent, EveryLineHasTheBlocksWidth) {
  std::string words;
  for (int i = 1; i <= 80; ++i) words += "w" + std::to_string(i) + " ";
  for (const char* style : {"margin-top:-20px", "position:relative;top:-30px", "margin-top:-20px;float:left",
                            "margin-top:0"}) {
    SCOPED_TRACE(style);
    TParsedDocument parsed(std::string("<html><body style=\"margin:8px\"><h1>Title</h1><p style=\"padding-left:50px;"
                                       "padding-right:30px;") + style + "\">" + words + "</p></body></html>");
    parsed.Parse();
    int scrollWidth = 0, cursor = 0;
    parsed.document.DoLogic(parsed.document.MeasureCanvas(), 0, 400, 600, scrollWidth, cursor);
    const auto& body = dynamic_cast<TBlock&>(*parsed.document.Items(0));
    const auto& paragraph = dynamic_cast<TBlock&>(*body.ContentCell->Items(body.ContentCell->Count() - 1));
    const auto& text = dynamic_cast<TSection&>(*paragraph.ContentCell->Items(0));
    ASSERT_GE(text.Lines.size(), 3u);
    for (size_t i = 0; i < text.Lines.size(); ++i) {
      EXPECT_EQ(text.Lines[i]->LineIndent, 0) << "line " << i;
      EXPECT_EQ(text.Lines[i]->AvailableWidth, paragraph.ContentWidth) << "line " << i;
    }
  }
}

}  // namespace
