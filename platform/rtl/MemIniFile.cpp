#include "platform/rtl/Compare.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SortKeys.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TextFiles.h"
#include "platform/rtl/Unicode.h"
#include "platform/rtl/WholeFileWrite.h"

#include <unordered_set>

namespace {

// A section name reads back as itself when it is not empty, has no blank at either end
// and holds no line break.
bool StorableSection(const String& name) { return !name.empty() && IniValueStorable(name); }

// A key name also holds no "=" and does not start like a comment or a section.
bool StorableKey(const String& name) {
  return StorableSection(name) && name.find(u'=') == String::npos && name.front() != u';' && name.front() != u'[';
}

// The name of the section that the line starts, or false when it starts none.
bool SectionHeader(const String& text, String& name) {
  const String line = Trim(text);
  if (line.size() < 2 || line.front() != u'[' || line.back() != u']') return false;
  name = Trim(line.substr(1, line.size() - 2));
  return true;
}

// Where a "key=value" line's "=" is; npos for any other line (empty, comment, section).
size_t EqualsOf(const String& text) {
  const String line = Trim(text);
  if (line.empty() || line.front() == u';' || line.front() == u'[') return String::npos;
  return text.find(u'=');
}

String KeyOf(const String& text, size_t equals) { return Trim(text.substr(0, equals)); }

// The key under which a name is placed: its sort key, case ignored.
std::string NameKey(const String& name) { return std::string(TSortKeys({&name}, false)[0]); }

std::string KeyInSection(const std::string& section, const std::string& key) {
  return std::to_string(section.size()) + ':' + section + key;
}

}  // namespace

TMemIniFile::TMemIniFile(const String& fileName) : TCustomIniFile(fileName) {
  if (fileName.empty() || !FileExists(fileName)) return;
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  SetText(DecodeTextFileBytes(ReadToEnd(file)));
}

void TMemIniFile::SetText(const String& text) {
  lines_.clear();
  places_.reset();
  lineEnd_ = kNewFileLineEnd;
  bool endSeen = false;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find_first_of(u"\r\n", at);
    if (end == String::npos) {
      lines_.push_back({text.substr(at), {}});
      break;
    }
    const size_t next = text.compare(end, 2, u"\r\n") == 0 ? end + 2 : end + 1;
    lines_.push_back({text.substr(at, end - at), text.substr(end, next - end)});
    if (!endSeen) lineEnd_ = lines_.back().end;
    endSeen = true;
    at = next;
  }
}

String TMemIniFile::Text() const {
  String text;
  for (const Line& line : lines_) text += line.text + line.end;
  return text;
}

const TMemIniFile::Places& TMemIniFile::Placed() const {
  if (places_) return *places_;
  Places& places = places_.emplace();
  const std::string* section = nullptr;
  std::string current;
  for (size_t i = 0; i < lines_.size(); ++i) {
    String name;
    if (SectionHeader(lines_[i].text, name)) {
      current = NameKey(name);
      section = &current;
      places.lastLines[current] = i;
      continue;
    }
    const size_t equals = EqualsOf(lines_[i].text);
    if (section == nullptr || equals == String::npos) continue;
    places.keys.try_emplace(KeyInSection(*section, NameKey(KeyOf(lines_[i].text, equals))), i);
    places.lastLines[*section] = i;
  }
  return places;
}

size_t TMemIniFile::FindKey(const String& section, const String& ident) const {
  const Places& places = Placed();
  const auto found = places.keys.find(KeyInSection(NameKey(section), NameKey(ident)));
  return found == places.keys.end() ? String::npos : found->second;
}

String TMemIniFile::ReadString(const String& section, const String& ident, const String& fallback) const {
  const size_t index = FindKey(section, ident);
  if (index == String::npos) return fallback;
  const String& text = lines_[index].text;
  return Trim(text.substr(EqualsOf(text) + 1));
}

void TMemIniFile::Insert(size_t index, const String& text) {
  // A last line without a line end gets one before a line follows it.
  if (index > 0 && lines_[index - 1].end.empty()) lines_[index - 1].end = lineEnd_;
  places_.reset();
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), Line{text, lineEnd_});
}

void TMemIniFile::WriteString(const String& section, const String& ident, const String& value) {
  if (!IniValueStorable(value))
    throw EIniFileException(u"[" + section + u"] " + ident + S(": der Wert lässt sich nicht als eine Zeile in ") +
                            FileName() + S(" speichern."));
  if (!StorableSection(section) || !StorableKey(ident))
    throw EIniFileException(u"[" + section + u"] " + ident + S(": ungültiger Name für ") + FileName() + u".");
  if (const size_t index = FindKey(section, ident); index != String::npos) {
    // Only the value changes: the key as written, the blanks around "=" and before the
    // key stay.
    String& text = lines_[index].text;
    size_t start = EqualsOf(text) + 1;
    while (start < text.size() && (text[start] == u' ' || text[start] == u'\t')) ++start;
    if (Trim(text.substr(start)) != value) text = text.substr(0, start) + value;
    return;
  }
  // A new key goes after the last key of the section's last appearance; a new section at
  // the end, after an empty line.
  const Places& places = Placed();
  const auto last = places.lastLines.find(NameKey(section));
  const size_t after = last == places.lastLines.end() ? String::npos : last->second;
  if (after != String::npos) {
    Insert(after + 1, ident + u'=' + value);
    return;
  }
  if (!lines_.empty() && !Trim(lines_.back().text).empty()) Insert(lines_.size(), {});
  Insert(lines_.size(), u'[' + section + u']');
  Insert(lines_.size(), ident + u'=' + value);
  Insert(lines_.size(), {});
}

void TMemIniFile::ReadSection(const String& section, TStrings& keys) const {
  TUpdateScope update(keys);
  keys.Clear();
  bool inside = false;
  for (const Line& line : lines_) {
    String name;
    if (SectionHeader(line.text, name)) {
      inside = AnsiSameText(name, section);
      continue;
    }
    const size_t equals = EqualsOf(line.text);
    if (inside && equals != String::npos) keys.Add(KeyOf(line.text, equals));
  }
}

void TMemIniFile::ReadSections(TStrings& sections) const {
  TUpdateScope update(sections);
  sections.Clear();
  std::unordered_set<std::string> listed;
  for (const Line& line : lines_) {
    String name;
    if (SectionHeader(line.text, name) && listed.insert(NameKey(name)).second) sections.Add(name);
  }
}

bool TMemIniFile::SectionExists(const String& section) const {
  return Placed().lastLines.contains(NameKey(section));
}

bool TMemIniFile::ValueExists(const String& section, const String& ident) const {
  return FindKey(section, ident) != String::npos;
}

void TMemIniFile::EraseSection(const String& section) {
  // Every appearance of the section, from its header to the next one.
  bool erasing = false;
  places_.reset();
  std::erase_if(lines_, [&](const Line& line) {
    String name;
    if (SectionHeader(line.text, name)) erasing = AnsiSameText(name, section);
    return erasing;
  });
}

void TMemIniFile::DeleteKey(const String& section, const String& ident) {
  for (size_t index; (index = FindKey(section, ident)) != String::npos;) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
    places_.reset();
  }
}

void TMemIniFile::UpdateFile() {
  const std::string bytes = EncodeTextFileBytes(Text());
  WriteWholeFile(FileName(), [&bytes](TStream& file) {
    file.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  });
}
