/*
 * Stores one tag's attributes in a list that owns them, with lookups by symbol for the class, ID,
 * title and style accessors. Each lookup takes the first attribute of a symbol. The ID is cached
 * until Clear, and the style is parsed into properties the list holds.
 */
#include "html/foundation/shared/Attributes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "html/foundation/css/SelectorNames.h"
#include "html/foundation/css/StyleParser.h"
#include "html/foundation/globals/TextHelpers.h"

TAttribute::TAttribute(uint8_t symbol, double number, const String& name, const String& valueText, int codePage)
    : Symbol(symbol),
      AttrName(name),
      IntValue(std::isfinite(number) && std::fabs(number) < 2147483648.0 ? static_cast<int32_t>(std::trunc(number)) : 0),
      Number(number),
      ValueText(valueText),
      TextCodePage(codePage) {}

std::unique_ptr<TAttributeList> TAttributeList::CreateFrom(const TAttributeList& source) {
  auto list = std::make_unique<TAttributeList>();
  // Each attribute is copied and handed to the new list, which owns it; the cached ID and parsed
  // style are not copied.
  for (int i = 0; i < source.Count(); ++i) list->Add(TAttribute::CreateFrom(*source.AttributeAt(i)).release());
  return list;
}

TAttributeList::~TAttributeList() { TFreeList::Clear(); }

void TAttributeList::Clear() {
  TFreeList::Clear();
  // Dropping the cached ID makes GetIdentifier read the attributes again.
  CachedId.clear();
}

bool TAttributeList::FindSymbol(uint8_t symbol, TAttribute*& attribute) const {
  for (int i = 0; i < Count(); ++i)
    if (AttributeAt(i)->Symbol == symbol) {
      attribute = AttributeAt(i);
      return true;
    }
  return false;
}

std::vector<String> TAttributeList::ToNameValueList() const {
  std::vector<String> lines;
  for (int i = 0; i < Count(); ++i) lines.push_back(AttributeAt(i)->AttrName + u"=" + AttributeAt(i)->ValueText);
  return lines;
}

String TAttributeList::GetClassNames() const {
  TAttribute* a;
  if (!FindSymbol(ClassAttrSy, a)) return String();
  // The names are separated by white space only: any other character (".", ":", "#") is part
  // of a name, which a selector reaches with an escape.
  const String value = LowerCaseText(a->ValueText);
  const auto blank = [](Char c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r'; };
  std::vector<String> names;
  size_t at = 0;
  while (at < value.size()) {
    if (blank(value[at])) {
      ++at;
      continue;
    }
    const size_t start = at;
    while (at < value.size() && !blank(value[at])) ++at;
    names.push_back(SelectorName(value.substr(start, at - start)));
  }
  // Sorting and then unique drop repeated names, so "B b" yields a single name.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  String joined;
  joined.reserve(value.size());
  for (const String& name : names) {
    if (!joined.empty()) joined += u'.';
    joined += name;
  }
  return joined;
}

String TAttributeList::GetIdentifier() {
  // An empty ID value caches nothing, so it is searched again on each call.
  if (!CachedId.empty()) return CachedId;
  TAttribute* a;
  if (FindSymbol(IdAttrSy, a)) CachedId = LowerCaseText(a->ValueText);
  return CachedId;
}

String TAttributeList::GetTitleText() const {
  TAttribute* a;
  return FindSymbol(TitleAttrSy, a) ? a->ValueText : String();
}

TProperties* TAttributeList::GetStyleProperties() {
  TAttribute* a;
  if (!FindSymbol(StyleAttrSy, a)) return nullptr;
  // Each call parses afresh and replaces the previous properties, so a pointer from an earlier
  // call no longer holds.
  StyleProps = std::make_unique<TProperties>();
  ParseStyleAttribute(a->ValueText, *StyleProps);
  return StyleProps.get();
}
