// Applying the rules of a style list to an element's property set: the fixed order of key
// look-ups, descendant and child keys matched against the property stack, link fonts.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "html/foundation/css/Lengths.h"
#include "html/foundation/css/SelectorNames.h"
#include "html/foundation/css/StyleList.h"
#include "html/foundation/fonts/FirstAvailableFont.h"
#include "html/foundation/fonts/FontInfo.h"
#include "html/foundation/fonts/FontSizes.h"
#include "html/foundation/globals/EngineSettings.h"
#include "html/foundation/globals/TextHelpers.h"
#include "platform/rtl/IntConvert.h"

struct TRuleMerger {
  static void UpdateLinkInfo(ThtFontInfo& info, int index, const TPropValue& v, bool quirks, double baseSize) {
    const String text = v.TextOrEmpty();
    switch (index) {
      case FontFamily:
        if (String name = FirstAvailableFont(text); !name.empty()) info.Name = name;
        break;
      case FontSize:
        info.Size = v.IsNumber() ? v.AsReal() : FontSizeToPoints(text, quirks, baseSize);
        break;
      case FontStyle:
        if (text == u"italic" || text == u"oblique") info.Style |= fsItalic;
        else if (text == u"normal") info.Style &= static_cast<TFontStyles>(~fsItalic);
        break;
      case FontWeight:
        if (text.find(u"bold") != String::npos) info.Style |= fsBold;
        else if (text.find(u"normal") != String::npos) info.Style &= static_cast<TFontStyles>(~fsBold);
        else if ((v.IsNumber() ? v.AsReal() : StrToIntDef(text, 0)) >= 600) info.Style |= fsBold;
        break;
      case TextDecoration:
        if (text == u"underline") info.Style |= fsUnderline;
        else if (text == u"line-through") info.Style |= fsStrikeOut;
        else if (text == u"none") info.Style &= static_cast<TFontStyles>(~(fsUnderline | fsStrikeOut));
        break;
      case LetterSpacing:
        info.LetterSpacing = v;
        break;
      case Color:
        if (v.IsInt()) info.Color = v.AsInt();
        break;
      case BackgroundColor:
        if (v.IsInt()) info.BackColor = v.AsInt();
        break;
    }
  }

  static void Merge(TProperties& target, const TProperties& body, bool fillOnly,
                    const TProperties::TRuleBase& base) {
    for (int i = 0; i < PropertyCount; ++i) {
      if (fillOnly && !(target.Values[i].IsEmpty() || EqualsUnsetSentinel(target.Values[i]))) continue;
      const TPropValue& declared = body.Values[i];
      if (declared.IsEmpty()) continue;
      // "inherit" takes the parent's value as it stands, computed: a font size in points, a
      // colour, a background none (empty) included.
      const bool inherits = declared.IsText() && declared.AsText() == InheritKeyword;
      if (inherits && !base.Parent) continue;
      const TPropValue& v = inherits ? base.Parent->Values[i] : declared;
      if (i <= BackgroundColor) {
        target.Values[i] = v;
        target.OwnFlags[i] = !v.IsEmpty();
        if (target.IsLink && target.LinkFontInfos && !v.IsEmpty())
          for (int k = 0; k < 4; ++k)
            UpdateLinkInfo((*target.LinkFontInfos)[k], i, v, target.QuirksMode, base.Link[static_cast<size_t>(k)]);
      } else if (i >= FirstBoxProperty && i <= LastBoxProperty) {
        if (v.IsText() || v.IsTranslucent() || (v.IsNumber() && !EqualsUnsetSentinel(v))) {
          target.Values[i] = v;
          target.OwnFlags[i] = true;
        } else if (inherits) {
          target.Values[i] = int32_t{UnsetSentinel};
          target.OwnFlags[i] = false;
        }
      } else {
        target.Values[i] = v;
        target.OwnFlags[i] = !v.IsEmpty();
      }
    }
  }
};

namespace {
// A step of a descendant key; its parts are views of the key (or of the key steps' own copy,
// TKeySteps).
struct TStep {
  std::u16string_view Tag, Class, Id, Pseudo;
  bool Parent = false;  // a child combinator's parent: the entry right above the step below
};

void CutAt(std::u16string_view& rest, Char marker, std::u16string_view& part) {
  const size_t at = rest.find(marker);
  if (at == std::u16string_view::npos) return;
  part = rest.substr(at + 1);
  rest.remove_suffix(rest.size() - at);
}

// The steps of a descendant key, read one at a time as the match needs them: the subject,
// then the ancestors from the nearest outward. A key may hold any number of steps; a match
// reads no more of them than the element has ancestors, so a long selector costs each
// element no more than its own depth. A step that needs its text changed (a ">" inside
// it) is copied, the subject into a copy of its own, so that it stays valid while the
// ancestors are read.
class TKeySteps {
 public:
  explicit TKeySteps(const String& key) : key_(key) {}
  // The next step; false when the key has no more.
  bool Next(TStep& step) {
    std::u16string_view text;
    const bool subject = read_ == 0;
    while (text.empty()) {
      if (pos_ >= key_.size()) return false;
      size_t blank = key_.find(u' ', pos_);
      if (blank == String::npos) blank = key_.size();
      text = std::u16string_view(key_).substr(pos_, blank - pos_);
      pos_ = blank + 1;
      if (text.empty()) continue;
      // The first ancestor step starts with the count of ancestors and the rule's number.
      if (read_ == 1) {
        size_t d = 0;
        while (d < text.size() && text[d] >= u'0' && text[d] <= u'9') ++d;
        text.remove_prefix(d);
      }
      ++read_;
    }
    step = TStep();
    if (const size_t gt = text.find(u'>'); gt != std::u16string_view::npos) {
      if (gt == 0) {
        text.remove_prefix(1);
      } else if (gt + 1 == text.size()) {
        text.remove_suffix(1);
      } else {
        String& copy = copies_[subject ? 0 : 1];
        copy.assign(text.substr(0, gt)).append(text.substr(gt + 1));
        text = copy;
      }
      step.Parent = true;
    }
    CutAt(text, u':', step.Pseudo);
    CutAt(text, u'#', step.Id);
    CutAt(text, u'.', step.Class);
    if (text != u"*") step.Tag = text;  // "*" is any element
    return true;
  }

 private:
  const String& key_;
  size_t pos_ = 0;
  int read_ = 0;
  String copies_[2];  // the subject's, and the ancestor step's being matched
};

// True when every dot-separated name of wanted is one of the dot-separated names of have.
bool ClassesMatch(std::u16string_view wanted, std::u16string_view have) {
  if (wanted.empty() || wanted == have) return true;
  auto named = [have](std::u16string_view name) {
    for (size_t at = have.find(name); at != std::u16string_view::npos; at = have.find(name, at + 1))
      if ((at == 0 || have[at - 1] == u'.') && (at + name.size() == have.size() || have[at + name.size()] == u'.'))
        return true;
    return false;
  };
  size_t pos = 0;
  while (pos <= wanted.size()) {
    size_t dot = wanted.find(u'.', pos);
    if (dot == std::u16string_view::npos) dot = wanted.size();
    if (!named(wanted.substr(pos, dot - pos))) return false;
    pos = dot + 1;
  }
  return true;
}

bool EntryMatches(const TStep& step, const TProperties& entry) {
  return (step.Tag.empty() || step.Tag == entry.TagName) && ClassesMatch(step.Class, entry.ClassText) &&
         (step.Id.empty() || step.Id == entry.IdText) && (step.Pseudo.empty() || step.Pseudo == entry.PseudoName);
}

// True when the key's steps match the element and the stack below stackIndex.
bool DescendantMatches(const String& key, const TPropStack* stack, int stackIndex, const String& tag,
                       const String& cls, const String& id, const String& pseudo) {
  if (!stack) return false;
  TKeySteps steps(key);
  TStep subject, wanted;
  if (!steps.Next(subject) || !steps.Next(wanted)) return false;
  if (!(subject.Tag.empty() || subject.Tag == tag) || !(subject.Class.empty() || subject.Class == cls) ||
      !(subject.Id.empty() || subject.Id == id) ||
      !(subject.Pseudo == pseudo || (subject.Pseudo.empty() && pseudo == u"link")))
    return false;
  for (int k = std::min(stackIndex - 1, stack->Count() - 1); k >= 1; --k) {
    if (EntryMatches(wanted, *stack->PropsAt(k))) {
      if (!steps.Next(wanted)) return true;
    } else if (wanted.Parent) {
      return false;
    }
  }
  return false;
}

// The keys an element's rules are filed under, in the order they apply, written one after
// the other into one text: each key with a blank behind it, so that the same text also
// gives the prefix of the descendant keys that start with it.
class TPassKeys {
 public:
  // The most keys one pass has: the link's, any element's, and the element's up to those
  // of tag, class, id and pseudo-class together.
  static constexpr size_t Most = 17;

  explicit TPassKeys(size_t room) { text_.reserve(room); }
  void Add(std::initializer_list<std::u16string_view> parts) {
    const size_t start = text_.size();
    for (std::u16string_view part : parts) text_.append(part);
    ends_[count_] = {start, text_.size() - start};
    ++count_;
    text_ += u' ';
  }
  size_t Count() const { return count_; }
  std::u16string_view Key(size_t k) const { return std::u16string_view(text_).substr(ends_[k].first, ends_[k].second); }
  // The key and the blank behind it.
  std::u16string_view Prefix(size_t k) const {
    return std::u16string_view(text_).substr(ends_[k].first, ends_[k].second + 1);
  }

 private:
  String text_;
  std::array<std::pair<size_t, size_t>, Most> ends_{};  // start and length of each key
  size_t count_ = 0;
};
}  // namespace

void TProperties::ApplyStyleRulesPass(TStyleList& styles, int stackIndex, const String& t, const String& c,
                                      const String& i, const String& p, TProperties* s,
                                      const TRuleBase& base, bool universal) {
  // The states of a link take the rules of the element too; its generated boxes do not.
  const bool all = p.empty() || (p != u"hover" && p != u"visited" && p != u"before" && p != u"after");
  const auto& rules = styles.Rules();
  // Merges the rules filed under the key; answers where the keys after them start, which is
  // where the descendant keys that start with the key and a blank are looked for.
  auto merge = [&](std::u16string_view key) {
    auto it = rules.lower_bound(key);
    for (; it != rules.end() && it->first == key; ++it) TRuleMerger::Merge(*this, *it->second, false, base);
    return it;
  };
  // The link's own key ("::link", "::visited"), then the element's keys: each applies, and
  // then the descendant keys that start with each of them. The rules for any element weigh
  // least: first, and in one pass only, so that the passes after it do not lay them over
  // what the element's classes gave.
  TPassKeys keys(TPassKeys::Most * (t.size() + c.size() + i.size() + p.size() + 5));
  if (t == u"a") keys.Add({u"::", p});
  const size_t first = keys.Count();
  if (universal && all) keys.Add({u"*"});
  if (all) keys.Add({t});
  if (!p.empty()) keys.Add({u":", p});
  if (all && !c.empty()) {
    keys.Add({u".", c});
    keys.Add({t, u".", c});
  }
  if (!p.empty()) {
    keys.Add({t, u":", p});
    if (!c.empty()) {
      keys.Add({u".", c, u":", p});
      keys.Add({t, u".", c, u":", p});
    }
  }
  if (!i.empty()) {
    keys.Add({u"#", i});
    keys.Add({t, u"#", i});
    if (!c.empty()) keys.Add({u".", c, u"#", i});
    if (!p.empty()) {
      keys.Add({u"#", i, u":", p});
      keys.Add({t, u"#", i, u":", p});
    }
    if (!c.empty()) keys.Add({t, u".", c, u"#", i});
    if (!c.empty() && !p.empty()) {
      keys.Add({u".", c, u"#", i, u":", p});
      keys.Add({t, u".", c, u"#", i, u":", p});
    }
  }
  if (first > 0 && (p == u"link" || p == u"visited")) merge(keys.Key(0));
  std::array<TStyleList::TRules::const_iterator, TPassKeys::Most> after;
  for (size_t k = first; k < keys.Count(); ++k) after[k] = merge(keys.Key(k));
  // Descendant keys: the keys that begin with "prefix " sort together, after the key itself
  // (and any key that continues it with a control character).
  for (size_t k = first; k < keys.Count(); ++k) {
    const std::u16string_view prefix = keys.Prefix(k);
    auto it = after[k];
    while (it != rules.end() && it->first < prefix) ++it;
    for (; it != rules.end(); ++it) {
      const String& key = it->first;
      if (key.compare(0, prefix.size(), prefix) != 0) break;
      if (DescendantMatches(key, OwnerStack, stackIndex, t, c, i, p))
        TRuleMerger::Merge(*this, *it->second, false, base);
    }
  }
  if (s) TRuleMerger::Merge(*this, *s, false, base);
  if (t == u"a" && p != u"hover" && p != u"active") {
    auto [from, to] = rules.equal_range(keys.Key(0));
    for (auto it = to; it != from;) TRuleMerger::Merge(*this, *(--it)->second, true, base);
  }
  if (!Values[FontSize].IsNumber())
    Values[FontSize] = FontSizeToPoints(Values[FontSize].TextOrEmpty(), QuirksMode, base.Own);
}

void TProperties::ApplyStyleRules(TStyleList& styles, const String& tag, int stackIndex, TProperties* styleAttr,
                                  const String& title, const String& pseudo, const String& id,
                                  const String& classText) {
  const String classes = TrimText(classText);
  // Relative font sizes are taken of the sizes the element starts with, in every pass (a
  // code element of 0.83em with six classes inside a link came out at a quarter of its size).
  const double defaultSize = EngineSettings().DefaultPointSize;
  TRuleBase base;
  base.Own = (QuirksMode && (tag == u"td" || tag == u"th"))                    ? defaultSize
             : Values[FontSize].IsNumber() && Values[FontSize].AsReal() > 0 ? Values[FontSize].AsReal()
                                                                            : defaultSize;
  for (size_t k = 0; k < base.Link.size(); ++k)
    base.Link[k] = LinkFontInfos ? (*LinkFontInfos)[static_cast<int>(k)].Size : 0;
  // The element's set stands at stackIndex (a state of a link, above it, shares its parent).
  if (OwnerStack && stackIndex >= 1 && stackIndex - 1 < OwnerStack->Count())
    base.Parent = OwnerStack->PropsAt(stackIndex - 1);
  const String spelledId = SelectorName(id);
  const size_t lastDot = classes.rfind(u'.');
  bool first = true;
  if (lastDot != String::npos) {
    size_t pos = 0;
    while (true) {
      const size_t dot = classes.find(u'.', pos);
      if (dot == String::npos) break;
      ApplyStyleRulesPass(styles, stackIndex, tag, classes.substr(pos, dot - pos), spelledId, pseudo, nullptr, base,
                          std::exchange(first, false));
      pos = dot + 1;
    }
    ApplyStyleRulesPass(styles, stackIndex, tag, classes.substr(lastDot + 1), spelledId, pseudo, styleAttr, base, false);
  }
  ApplyStyleRulesPass(styles, stackIndex, tag, classes, spelledId, pseudo, styleAttr, base, first);
  ResolveTranslucentColours();
  TagName = tag;
  ClassText = classes;
  IdText = spelledId;
  PseudoName = pseudo;
  StyleAttrProps = styleAttr;
  if (!title.empty()) TitleText = title;
  if (pseudo == u"link" && OwnerStack && OwnerStack->Count() > 0) {
    OwnerStack->TopProps()->BuildLinkFonts(styles, stackIndex);
    OwnerStack->TopProps()->IsLink = true;
  }
}

int TProperties::GeneratedBlockClear(TStyleList& styles, int stackIndex, const String& pseudoElement) const {
  if (!styles.GeneratedBoxesClear) return ClearNone;
  TProperties generated(OwnerStack, QuirksMode);
  generated.ApplyStyleRules(styles, TagName, stackIndex, nullptr, String(), pseudoElement, IdText, ClassText);
  // A generated box is inline unless its display makes it a block; only a block clears.
  static const char16_t* const blockDisplays[] = {u"block", u"table", u"list-item", u"flex", u"grid", u"flow-root"};
  const String display = generated.Values[Display].TextOrEmpty();
  if (std::find(std::begin(blockDisplays), std::end(blockDisplays), display) == std::end(blockDisplays))
    return ClearNone;
  int kind = ClearNone;
  return generated.TakeClear(kind) ? kind : ClearNone;
}

void TProperties::BuildLinkFonts(TStyleList& styles, int k) {
  TPropStack* stack = OwnerStack;
  if (!stack || k < 0 || k >= stack->Count()) return;
  TProperties* link = stack->PropsAt(k);
  if (!link->LinkFontInfos) link->LinkFontInfos = std::make_unique<TFontInfoArray>();
  TFontInfoArray& infos = *link->LinkFontInfos;
  link->TakeBackgroundColor();
  link->FillFontInfo(infos[0]);
  auto makeState = [&](const TProperties& from, const String& state, int at) {
    TProperties* p = stack->Insert(at, std::make_unique<TProperties>(stack, link->QuirksMode));
    p->TakeParentValues(String(), from);
    p->IsLink = false;
    p->ApplyStyleRules(styles, link->TagName, k, link->StyleAttrProps, link->TitleText, state, link->IdText,
                       link->ClassText);
    p->TakeBackgroundColor();
    return p;
  };
  TProperties* visited = makeState(*link, u"visited", k + 1);
  visited->FillFontInfo(infos[1]);
  TProperties* visitedHover = makeState(*visited, u"hover", k + 2);
  visitedHover->FillFontInfo(infos[3]);
  stack->Delete(k + 2);
  stack->Delete(k + 1);
  TProperties* hover = makeState(*link, u"hover", k + 1);
  hover->FillFontInfo(infos[2]);
  stack->Delete(k + 1);
}
