// Applying the rules of a style list to an element's property set: the fixed order of key
// look-ups, descendant and child keys matched against the property stack, link fonts.
#include <algorithm>
#include <iterator>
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
                    const TProperties::TRelativeSizeBase& base) {
    for (int i = 0; i < PropertyCount; ++i) {
      const TPropValue& v = body.Values[i];
      if (fillOnly && !(target.Values[i].IsEmpty() || EqualsUnsetSentinel(target.Values[i]))) continue;
      if (v.IsEmpty()) continue;
      if (i <= BackgroundColor) {
        target.Values[i] = v;
        target.OwnFlags[i] = true;
        if (target.IsLink && target.LinkFontInfos)
          for (int k = 0; k < 4; ++k)
            UpdateLinkInfo((*target.LinkFontInfos)[k], i, v, target.QuirksMode, base.Link[static_cast<size_t>(k)]);
      } else if (i >= FirstBoxProperty && i <= LastBoxProperty) {
        if (v.IsText() || v.IsTranslucent() || (v.IsNumber() && !EqualsUnsetSentinel(v))) {
          target.Values[i] = v;
          target.OwnFlags[i] = true;
        }
      } else {
        target.Values[i] = v;
        target.OwnFlags[i] = true;
      }
    }
  }
};

namespace {
struct TStep {
  String Tag, Class, Id, Pseudo;
  bool Parent = false;  // a child combinator's parent: the entry right above the step below
};

void CutAt(String& rest, Char marker, String& part) {
  const size_t at = rest.find(marker);
  if (at == String::npos) return;
  part = rest.substr(at + 1);
  rest.erase(at);
}

// The steps of a descendant key, read one at a time as the match needs them: the subject,
// then the ancestors from the nearest outward. A key may hold any number of steps; a match
// reads no more of them than the element has ancestors, so a long selector costs each
// element no more than its own depth.
class TKeySteps {
 public:
  explicit TKeySteps(const String& key) : key_(key) {}
  // The next step; false when the key has no more.
  bool Next(TStep& step) {
    String text;
    while (text.empty()) {
      if (pos_ >= key_.size()) return false;
      size_t blank = key_.find(u' ', pos_);
      if (blank == String::npos) blank = key_.size();
      text = key_.substr(pos_, blank - pos_);
      pos_ = blank + 1;
      if (text.empty()) continue;
      // The first ancestor step starts with the count of ancestors and the rule's number.
      if (read_ == 1) {
        size_t d = 0;
        while (d < text.size() && text[d] >= u'0' && text[d] <= u'9') ++d;
        text.erase(0, d);
      }
      ++read_;
    }
    step = TStep();
    if (const size_t gt = text.find(u'>'); gt != String::npos) {
      text.erase(gt, 1);
      step.Parent = true;
    }
    CutAt(text, u':', step.Pseudo);
    CutAt(text, u'#', step.Id);
    CutAt(text, u'.', step.Class);
    if (text != u"*") step.Tag = std::move(text);  // "*" is any element
    return true;
  }

 private:
  const String& key_;
  size_t pos_ = 0;
  int read_ = 0;
};

bool ClassesMatch(const String& wanted, const String& have) {
  if (wanted.empty() || wanted == have) return true;
  const String dotted = u"." + have + u".";
  size_t pos = 0;
  while (pos <= wanted.size()) {
    size_t dot = wanted.find(u'.', pos);
    if (dot == String::npos) dot = wanted.size();
    if (dotted.find(u"." + wanted.substr(pos, dot - pos) + u".") == String::npos) return false;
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
}  // namespace

void TProperties::ApplyStyleRulesPass(TStyleList& styles, int stackIndex, const String& t, const String& c,
                                      const String& i, const String& p, TProperties* s,
                                      const TRelativeSizeBase& base, bool universal) {
  // The states of a link take the rules of the element too; its generated boxes do not.
  const bool all = p.empty() || (p != u"hover" && p != u"visited" && p != u"before" && p != u"after");
  const auto& rules = styles.Rules();
  auto merge = [&](const String& key) {
    auto [first, last] = rules.equal_range(key);
    for (auto it = first; it != last; ++it) TRuleMerger::Merge(*this, *it->second, false, base);
  };
  if (t == u"a" && (p == u"link" || p == u"visited")) merge(u"::" + p);
  // The rules for any element weigh least: first, and in one pass only, so that the passes
  // after it do not lay them over what the element's classes gave.
  const bool any = universal && all;
  if (any) merge(u"*");
  if (all) merge(t);
  if (!p.empty()) merge(u":" + p);
  if (all && !c.empty()) {
    merge(u"." + c);
    merge(t + u"." + c);
  }
  if (!p.empty()) {
    merge(t + u":" + p);
    if (!c.empty()) {
      merge(u"." + c + u":" + p);
      merge(t + u"." + c + u":" + p);
    }
  }
  std::vector<String> prefixes;
  if (any) prefixes.push_back(u"*");
  if (all) prefixes.push_back(t);
  if (!p.empty()) prefixes.push_back(u":" + p);
  if (all && !c.empty()) {
    prefixes.push_back(u"." + c);
    prefixes.push_back(t + u"." + c);
  }
  if (!p.empty()) {
    prefixes.push_back(t + u":" + p);
    if (!c.empty()) {
      prefixes.push_back(u"." + c + u":" + p);
      prefixes.push_back(t + u"." + c + u":" + p);
    }
  }
  if (!i.empty()) {
    std::vector<String> idKeys = {u"#" + i, t + u"#" + i};
    if (!c.empty()) idKeys.push_back(u"." + c + u"#" + i);
    if (!p.empty()) {
      idKeys.push_back(u"#" + i + u":" + p);
      idKeys.push_back(t + u"#" + i + u":" + p);
    }
    if (!c.empty()) idKeys.push_back(t + u"." + c + u"#" + i);
    if (!c.empty() && !p.empty()) {
      idKeys.push_back(u"." + c + u"#" + i + u":" + p);
      idKeys.push_back(t + u"." + c + u"#" + i + u":" + p);
    }
    for (const String& key : idKeys) {
      merge(key);
      prefixes.push_back(key);
    }
  }
  // Descendant keys: the keys that begin with "prefix " sort together.
  for (const String& bare : prefixes) {
    const String prefix = bare + u" ";
    for (auto it = rules.lower_bound(prefix); it != rules.end(); ++it) {
      const String& key = it->first;
      if (key.compare(0, prefix.size(), prefix) != 0) break;
      if (DescendantMatches(key, OwnerStack, stackIndex, t, c, i, p))
        TRuleMerger::Merge(*this, *it->second, false, base);
    }
  }
  if (s) TRuleMerger::Merge(*this, *s, false, base);
  if (t == u"a" && p != u"hover" && p != u"active") {
    auto [first, last] = rules.equal_range(u"::" + p);
    for (auto it = last; it != first;) TRuleMerger::Merge(*this, *(--it)->second, true, base);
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
  TRelativeSizeBase base;
  base.Own = (QuirksMode && (tag == u"td" || tag == u"th"))                    ? defaultSize
             : Values[FontSize].IsNumber() && Values[FontSize].AsReal() > 0 ? Values[FontSize].AsReal()
                                                                            : defaultSize;
  for (size_t k = 0; k < base.Link.size(); ++k)
    base.Link[k] = LinkFontInfos ? (*LinkFontInfos)[static_cast<int>(k)].Size : 0;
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
