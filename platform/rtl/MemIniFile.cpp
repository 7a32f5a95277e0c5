#include "platform/rtl/Compare.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SortKeys.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TextFiles.h"
#include "platform/rtl/Unicode.h"
#include "platform/rtl/WholeFileWrite.h"

#include <iterator>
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
  file_ = TTextFileLines(ReadToEnd(file));
  TakeLineEnd();
}

void TMemIniFile::TakeLineEnd() {
  lineEnd_ = kNewFileLineEnd;
  for (const TTextFileLine& line : file_.Lines)
    if (!line.end.empty()) {
      lineEnd_ = line.end;
      return;
    }
}

void TMemIniFile::SetText(const String& text) {
  file_.SetText(text);
  places_.reset();
  TakeLineEnd();
}

String TMemIniFile::Text() const { return file_.Text(); }

const TMemIniFile::Places& TMemIniFile::Placed() const {
  if (places_) return *places_;
  Places& places = places_.emplace();
  const std::string* section = nullptr;
  std::string current;
  for (TLine line = file_.Lines.begin(); line != file_.Lines.end(); ++line) {
    String name;
    if (SectionHeader(line->text, name)) {
      current = NameKey(name);
      section = &current;
      places.lastLines[current] = line;
      continue;
    }
    const size_t equals = EqualsOf(line->text);
    if (section == nullptr || equals == String::npos) continue;
    places.keys.try_emplace(KeyInSection(*section, NameKey(KeyOf(line->text, equals))), line);
    places.lastLines[*section] = line;
  }
  return places;
}

TMemIniFile::TLine TMemIniFile::FindKey(const String& section, const String& ident) const {
  const Places& places = Placed();
  const auto found = places.keys.find(KeyInSection(NameKey(section), NameKey(ident)));
  return found == places.keys.end() ? file_.Lines.end() : found->second;
}

String TMemIniFile::ReadString(const String& section, const String& ident, const String& fallback) const {
  const TLine line = FindKey(section, ident);
  if (line == file_.Lines.end()) return fallback;
  return Trim(line->text.substr(EqualsOf(line->text) + 1));
}

TMemIniFile::TLine TMemIniFile::Insert(TLine before, const String& text) {
  // A last line without a line end gets one before a line follows it.
  if (before != file_.Lines.begin()) {
    TTextFileLine& previous = *std::prev(file_.Lines.erase(before, before));
    if (previous.end.empty()) {
      previous.end = lineEnd_;
      previous.Changed();
    }
  }
  return file_.Lines.insert(before, TTextFileLine{text, lineEnd_, std::nullopt});
}

void TMemIniFile::WriteString(const String& section, const String& ident, const String& value) {
  if (!IniValueStorable(value))
    throw EIniFileException(u"[" + section + u"] " + ident + S(": der Wert lässt sich nicht als eine Zeile in ") +
                            FileName() + S(" speichern."));
  if (!StorableSection(section) || !StorableKey(ident))
    throw EIniFileException(u"[" + section + u"] " + ident + S(": ungültiger Name für ") + FileName() + u".");
  if (const TLine found = FindKey(section, ident); found != file_.Lines.end()) {
    // Only the value changes: the key as written, the blanks around "=" and before the
    // key stay.
    TTextFileLine& line = *file_.Lines.erase(found, found);
    size_t start = EqualsOf(line.text) + 1;
    while (start < line.text.size() && (line.text[start] == u' ' || line.text[start] == u'\t')) ++start;
    if (Trim(line.text.substr(start)) == value) return;
    line.text = line.text.substr(0, start) + value;
    line.Changed();
    return;
  }
  // A new key goes after the last key of the section's last appearance; a new section at
  // the end, after an empty line. The places learn of the new lines.
  Places& places = *places_;
  const std::string sectionKey = NameKey(section);
  const auto last = places.lastLines.find(sectionKey);
  if (last == places.lastLines.end()) {
    if (!file_.Lines.empty() && !Trim(file_.Lines.back().text).empty()) Insert(file_.Lines.end(), {});
    places.lastLines[sectionKey] = Insert(file_.Lines.end(), u'[' + section + u']');
    Insert(file_.Lines.end(), {});
  }
  TLine& lastLine = places.lastLines[sectionKey];
  lastLine = Insert(std::next(lastLine), ident + u'=' + value);
  places.keys.emplace(KeyInSection(sectionKey, NameKey(ident)), lastLine);
}

void TMemIniFile::ReadSection(const String& section, TStrings& keys) const {
  TUpdateScope update(keys);
  keys.Clear();
  bool inside = false;
  for (const TTextFileLine& line : file_.Lines) {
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
  for (const TTextFileLine& line : file_.Lines) {
    String name;
    if (SectionHeader(line.text, name) && listed.insert(NameKey(name)).second) sections.Add(name);
  }
}

bool TMemIniFile::SectionExists(const String& section) const {
  return Placed().lastLines.contains(NameKey(section));
}

bool TMemIniFile::ValueExists(const String& section, const String& ident) const {
  return FindKey(section, ident) != file_.Lines.end();
}

void TMemIniFile::EraseSection(const String& section) {
  // Every appearance of the section, from its header to the next one.
  bool erasing = false;
  places_.reset();
  std::erase_if(file_.Lines, [&](const TTextFileLine& line) {
    String name;
    if (SectionHeader(line.text, name)) erasing = AnsiSameText(name, section);
    return erasing;
  });
}

void TMemIniFile::DeleteKey(const String& section, const String& ident) {
  for (TLine line; (line = FindKey(section, ident)) != file_.Lines.end();) {
    file_.Lines.erase(line);
    places_.reset();
  }
}

void TMemIniFile::UpdateFile() {
  const std::string bytes = file_.Bytes();
  WriteWholeFile(FileName(), [&bytes](TStream& file) {
    file.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  });
}
