// The readers of the crawls' answers: the XML reader (of the suggestion lists and the SEO
// reports), the suggestions of a suggestion list, and the rows of a trends table. The input
// is UTF-8 text; the first byte chooses the reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/CrawlAnswers.h"
#include "app/XmlReader.h"
#include "platform/rtl/Unicode.h"

namespace {

// Names, values and texts are pieces of the text (references decoded, line breaks of values
// as blanks): never longer than it.
void CheckXmlParts(const String& text) {
  for (const TXmlPart& part : ReadXmlParts(text)) {
    if (part.Name.size() > text.size() || part.Parent.size() > text.size() || part.Text.size() > text.size())
      std::abort();
    if (part.Kind != TXmlPartKind::Text && !part.Text.empty()) std::abort();
    if (part.Kind != TXmlPartKind::StartTag && (!part.Attributes.empty() || part.Empty)) std::abort();
    for (const TXmlAttribute& attribute : part.Attributes)
      if (attribute.Name.empty() || attribute.Name.size() + attribute.Value.size() > text.size()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const String text = Utf8ToString(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  switch (data[0] % 3) {
    case 0:
      CheckXmlParts(text);
      break;
    case 1:
      for (const String& suggestion : SuggestionsOf(text))
        if (suggestion.size() > text.size()) std::abort();
      break;
    default:
      // A figure is a number's decimal text or a piece of a string: the sanitizers check it.
      TrendRowsOf(text);
      break;
  }
  return 0;
}
