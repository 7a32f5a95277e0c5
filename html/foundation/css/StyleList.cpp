/*
 * Keeps a sheet's rule bodies in a multimap keyed by selector key. AddDeclaration finds or creates
 * the body for a key, stores one property in it, and then carries it on: link colours go to the
 * hover and visited rules, rules for "a" to "::link", and in quirks mode the body colour to table
 * rules. TPropStack owns a vector of property sets; the pointers returned by Add and Insert stay
 * owned by the stack.
 */
#include "html/foundation/css/StyleList.h"

#include <cstdio>

#include "html/foundation/css/Colours.h"

TProperties* TPropStack::Add(std::unique_ptr<TProperties> props) {
  items_.push_back(std::move(props));
  return items_.back().get();
}

TProperties* TPropStack::Insert(int index, std::unique_ptr<TProperties> props) {
  auto it = items_.insert(items_.begin() + index, std::move(props));
  return it->get();
}

void TPropStack::Delete(int index) { items_.erase(items_.begin() + index); }

void TStyleList::Clear() {
  rules_.clear();
  DefaultProperties = nullptr;
  RuleCounter = 10;
  GeneratedBoxesClear = false;
}

TProperties* TStyleList::Find(const String& key) const {
  auto it = rules_.find(key);
  return it == rules_.end() ? nullptr : it->second.get();
}

TProperties* TStyleList::AddObject(const String& key, std::unique_ptr<TProperties> body) {
  body->TagName = key;
  // A multimap emplace always inserts, so a second body under the same key sits beside the first,
  // and Find keeps returning the first.
  return rules_.emplace(key, std::move(body))->second.get();
}

TProperties* TStyleList::AddPropertiesCopy(const String& key, const TProperties& props) {
  auto body = std::make_unique<TProperties>(props.OwnerStack, QuirksMode);
  body->CopyValues(props);
  return AddObject(key, std::move(body));
}

String TStyleList::NextRuleKey() {
  char text[16];
  // The number is padded to five digits (10 gives "00010") and grows wider past 99999.
  std::snprintf(text, sizeof text, "%.5d", RuleCounter++);
  return String(text, text + std::char_traits<char>::length(text));
}

void TStyleList::SetPseudoColor(const String& state, const TPropValue& colour) {
  // Only an existing "::"-prefixed rule is changed; none is created.
  if (TProperties* rule = Find(u"::" + state)) rule->Values[Color] = colour;
}

void TStyleList::FixupTableRules(const TProperties& props) {
  static const TStylePropIndex borderColours[] = {BorderTopColor, BorderRightColor, BorderBottomColor,
                                                  BorderLeftColor};
  if (TProperties* table = Find(u"table")) {
    for (TStylePropIndex i : {FontSize, FontStyle, FontWeight, FontVariant, Color}) table->Values[i] = props.Values[i];
    for (TStylePropIndex i : borderColours) table->Values[i] = props.Values[i];
  }
  for (const char16_t* key : {u"td", u"th"}) {
    if (TProperties* cell = Find(key)) {
      cell->Values[Color] = props.Values[Color];
      for (TStylePropIndex i : borderColours) cell->Values[i] = props.Values[i];
    }
  }
}

void TStyleList::AddDeclaration(const String& key, const String& name, const String& value) {
  const auto index = PropertyIndexOf(name);
  // Unknown property names are ignored and no body is created for them.
  if (!index) return;
  TProperties* body = Find(key);
  std::unique_ptr<TProperties> fresh;
  if (!body) {
    fresh = std::make_unique<TProperties>();
    body = fresh.get();
  }
  TColor colour;
  switch (*index) {
    case Color:
      // A colour that does not parse stores nothing, yet a new body is still added under the key
      // below.
      if (value == InheritKeyword) {
        body->StoreDeclaration(Color, value);
      } else if (ParseColorText(value, false, colour)) {
        body->StoreDeclaration(Color, value);
        const TPropValue stored = body->Values[Color];
        if (key == u":link") {
          SetPseudoColor(u"hover", stored);
          SetPseudoColor(u"visited", stored);
        } else if (key == u":visited") {
          SetPseudoColor(u"hover", stored);
        }
      }
      break;
    default:
      body->StoreDeclaration(*index, value);
  }
  // The new body enters the map only after its value is stored.
  if (fresh) AddObject(key, std::move(fresh));
  if (*index == TStylePropIndex::Clear) {
    // The subject is the text before the first blank, which is the whole key for a single step.
    const String subject = key.substr(0, key.find(u' '));
    if (subject.ends_with(u":before") || subject.ends_with(u":after")) GeneratedBoxesClear = true;
  }
  if (key.find(u":hover") != String::npos) NoteHoverRule(true);
  // The key differs ("::link"), so this recursion runs only once.
  if (key == u"a") AddDeclaration(u"::link", name, value);
  // The body rule exists here, because the declaration was just stored under "body".
  if (QuirksMode && key == u"body" && *index == Color) FixupTableRules(*Find(u"body"));
}
