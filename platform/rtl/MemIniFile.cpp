#include "platform/rtl/Compare.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TextFiles.h"
#include "platform/rtl/Unicode.h"
#include "platform/rtl/WholeFileWrite.h"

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

}  // namespace

TMemIniFile::TMemIniFile(const String& fileName) : TCustomIniFile(fileName) {
  if (fileName.empty() || !FileExists(fileName)) return;
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  SetText(DecodeTextFileBytes(ReadToEnd(file)));
}

void TMemIniFile::SetText(const String& text) {
  lines_.clear();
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

bool TMemIniFile::InSection(size_t index, const String& section) const {
  for (size_t i = index + 1; i-- > 0;) {
    String name;
    if (SectionHeader(lines_[i].text, name)) return name == section || AnsiSameText(name, section);
  }
  return false;
}

size_t TMemIniFile::FindKey(const String& section, const String& ident) const {
  bool inside = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    String name;
    if (SectionHeader(lines_[i].text, name)) {
      inside = name == section || AnsiSameText(name, section);
      continue;
    }
    const size_t equals = EqualsOf(lines_[i].text);
    if (inside && equals != String::npos && AnsiSameText(KeyOf(lines_[i].text, equals), ident)) return i;
  }
  return String::npos;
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
  size_t after = String::npos;
  for (size_t i = 0; i < lines_.size(); ++i) {
    String name;
    if (SectionHeader(lines_[i].text, name)) {
      if (name == section || AnsiSameText(name, section)) after = i;
    } else if (after != String::npos && EqualsOf(lines_[i].text) != String::npos && InSection(i, section)) {
      after = i;
    }
  }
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
  for (size_t i = 0; i < lines_.size(); ++i) {
    const size_t equals = EqualsOf(lines_[i].text);
    if (equals != String::npos && InSection(i, section)) keys.Add(KeyOf(lines_[i].text, equals));
  }
}

void TMemIniFile::ReadSections(TStrings& sections) const {
  TUpdateScope update(sections);
  sections.Clear();
  for (const Line& line : lines_) {
    String name;
    if (!SectionHeader(line.text, name)) continue;
    bool listed = false;
    for (int i = 0; i < sections.Count() && !listed; ++i) listed = AnsiSameText(sections[i], name);
    if (!listed) sections.Add(name);
  }
}

bool TMemIniFile::SectionExists(const String& section) const {
  for (const Line& line : lines_) {
    String name;
    if (SectionHeader(line.text, name) && AnsiSameText(name, section)) return true;
  }
  return false;
}

bool TMemIniFile::ValueExists(const String& section, const String& ident) const {
  return FindKey(section, ident) != String::npos;
}

void TMemIniFile::EraseSection(const String& section) {
  // Every appearance of the section, from its header to the next one.
  bool erasing = false;
  std::erase_if(lines_, [&](const Line& line) {
    String name;
    if (SectionHeader(line.text, name)) erasing = AnsiSameText(name, section);
    return erasing;
  });
}

void TMemIniFile::DeleteKey(const String& section, const String& ident) {
  for (size_t index; (index = FindKey(section, ident)) != String::npos;)
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
}

void TMemIniFile::UpdateFile() {
  const std::string bytes = EncodeTextFileBytes(Text());
  WriteWholeFile(FileName(), [&bytes](TStream& file) {
    file.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  });
}
