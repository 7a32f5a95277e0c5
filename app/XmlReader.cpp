#include "app/XmlReader.h"

#include <string_view>

#include "app/CharacterReferences.h"
#include "platform/rtl/Unicode.h"

namespace {

bool IsXmlSpace(Char c) { return c <= u' '; }

bool StartsXmlName(Char c) { return IsLetter(c) || c == u'_' || c == u':'; }

// A character of a name as the lenient reader takes it: anything but white space and the
// characters that end a name, an attribute or a tag.
bool InXmlName(Char c) {
  return !IsXmlSpace(c) && c != u'=' && c != u'>' && c != u'/' && c != u'<' && c != u'"' && c != u'\'';
}

// An attribute value as it stands between its quotes: every tab and line break a blank (a
// CR LF pair one blank), then the references decoded.
String AttributeValue(std::u16string_view raw) {
  String value;
  value.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    const Char c = raw[i];
    if (c == u'\r' && i + 1 < raw.size() && raw[i + 1] == u'\n') continue;
    value += c == u'\t' || c == u'\n' || c == u'\r' ? u' ' : c;
  }
  return DecodeXmlReferences(value);
}

class TXmlPartReader {
 public:
  explicit TXmlPartReader(std::u16string_view text) : text_(text) {}

  std::vector<TXmlPart> Read() {
    while (at_ < text_.size()) {
      if (text_[at_] != u'<' || !ReadMarkup()) ReadCharacterData();
    }
    FlushText();
    return std::move(parts_);
  }

 private:
  bool StartsWith(std::u16string_view what) const { return text_.substr(at_).starts_with(what); }

  // The position after the first "end" from at_ on, or the end of the text.
  size_t After(std::u16string_view end) const {
    const size_t found = text_.find(end, at_);
    return found == std::u16string_view::npos ? text_.size() : found + end.size();
  }

  void SkipSpace() {
    while (at_ < text_.size() && IsXmlSpace(text_[at_])) ++at_;
  }

  std::u16string_view ReadName() {
    const size_t start = at_;
    while (at_ < text_.size() && InXmlName(text_[at_])) ++at_;
    return text_.substr(start, at_ - start);
  }

  const String& OpenElement() const {
    static const String kTop;
    return open_.empty() ? kTop : open_.back();
  }

  // Character data up to the next "<" (at least the "<" at at_ when it opens no markup).
  void ReadCharacterData() {
    const size_t end = text_.find(u'<', at_ + 1);
    const size_t stop = end == std::u16string_view::npos ? text_.size() : end;
    pendingText_ += DecodeXmlReferences(String(text_.substr(at_, stop - at_)));
    at_ = stop;
  }

  // Reads the markup at the "<" at at_; false when it opens none (it is then text).
  bool ReadMarkup() {
    if (StartsWith(u"<!--")) {
      at_ += 4;
      at_ = After(u"-->");
    } else if (StartsWith(u"<![CDATA[")) {
      at_ += 9;
      const size_t start = at_;
      at_ = After(u"]]>");
      const size_t end = text_.substr(start, at_ - start).ends_with(u"]]>") ? at_ - 3 : at_;
      pendingText_.append(text_.substr(start, end - start));
    } else if (StartsWith(u"<?")) {
      at_ += 2;
      at_ = After(u"?>");
    } else if (StartsWith(u"<!")) {
      SkipDeclaration();
    } else if (StartsWith(u"</")) {
      if (at_ + 2 >= text_.size() || !StartsXmlName(text_[at_ + 2])) return false;
      ReadEndTag();
    } else {
      if (at_ + 1 >= text_.size() || !StartsXmlName(text_[at_ + 1])) return false;
      ReadStartTag();
    }
    return true;
  }

  // "<!DOCTYPE ...>" with an internal subset in brackets, whose declarations hold ">" too.
  void SkipDeclaration() {
    int brackets = 0;
    for (at_ += 2; at_ < text_.size(); ++at_) {
      const Char c = text_[at_];
      if (c == u'[') ++brackets;
      if (c == u']' && brackets > 0) --brackets;
      if (c == u'>' && brackets == 0) {
        ++at_;
        return;
      }
    }
  }

  void ReadEndTag() {
    FlushText();
    at_ += 2;
    TXmlPart part;
    part.Kind = TXmlPartKind::EndTag;
    part.Name = String(ReadName());
    at_ = After(u">");
    for (size_t i = open_.size(); i > 0; --i) {
      if (open_[i - 1] != part.Name) continue;
      open_.resize(i - 1);
      break;
    }
    part.Parent = OpenElement();
    parts_.push_back(std::move(part));
  }

  void ReadStartTag() {
    FlushText();
    ++at_;
    TXmlPart part;
    part.Kind = TXmlPartKind::StartTag;
    part.Name = String(ReadName());
    part.Parent = OpenElement();
    while (at_ < text_.size()) {
      SkipSpace();
      if (at_ >= text_.size()) break;
      if (text_[at_] == u'>') {
        ++at_;
        break;
      }
      if (StartsWith(u"/>")) {
        at_ += 2;
        part.Empty = true;
        break;
      }
      const std::u16string_view name = ReadName();
      if (name.empty()) {
        ++at_;  // a stray "/", "=" or quote: passed over
        continue;
      }
      part.Attributes.push_back({String(name), ReadAttributeValue()});
    }
    if (!part.Empty) open_.push_back(part.Name);
    parts_.push_back(std::move(part));
  }

  // The value after an attribute's name: "" without "=".
  String ReadAttributeValue() {
    const size_t afterName = at_;
    SkipSpace();
    if (at_ >= text_.size() || text_[at_] != u'=') {
      at_ = afterName;
      return String();
    }
    ++at_;
    SkipSpace();
    if (at_ >= text_.size()) return String();
    const Char quote = text_[at_];
    size_t start = at_;
    size_t end;
    if (quote == u'"' || quote == u'\'') {
      ++start;
      const size_t close = text_.find(quote, start);
      end = close == std::u16string_view::npos ? text_.size() : close;
      at_ = end == text_.size() ? end : end + 1;
    } else {
      while (at_ < text_.size() && !IsXmlSpace(text_[at_]) && text_[at_] != u'>' && !StartsWith(u"/>")) ++at_;
      end = at_;
    }
    return AttributeValue(text_.substr(start, end - start));
  }

  // The text read since the last tag becomes a part, unless it is only white space.
  void FlushText() {
    bool blank = true;
    for (Char c : pendingText_) blank = blank && IsXmlSpace(c);
    if (!blank) {
      TXmlPart part;
      part.Text = std::move(pendingText_);
      part.Parent = OpenElement();
      parts_.push_back(std::move(part));
    }
    pendingText_.clear();
  }

  std::u16string_view text_;
  size_t at_ = 0;
  String pendingText_;
  std::vector<String> open_;
  std::vector<TXmlPart> parts_;
};

}  // namespace

const String* TXmlPart::Attribute(const String& name) const {
  for (const TXmlAttribute& attribute : Attributes)
    if (attribute.Name == name) return &attribute.Value;
  return nullptr;
}

std::vector<TXmlPart> ReadXmlParts(const String& text) { return TXmlPartReader(text).Read(); }
