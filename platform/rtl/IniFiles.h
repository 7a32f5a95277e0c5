// Ini files: sections of "key=value" lines.
//
// Section and key names compare case-insensitively (German collation, as line lists do).
// Typed values are text: integers in decimal (a "0x" prefix reads as hexadecimal),
// Booleans as "1" and "0" (any non-zero integer reads as true), floats with "." in their
// shortest exact form; a float is read with "." or "," as decimal separator, so that a
// settings file reads the same under every locale. A value that does not convert to its
// type reads as the default.
#pragma once

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TextFiles.h"
#include "platform/rtl/Types.h"

WENDREL_DECLARE_EXCEPTION(EIniFileException, Exception);

// True when the value, written as "key=value", reads back from the file as the same one
// value: it holds no line break (which would add lines, sections or keys to the file), has
// no blank or control character at either end (reading trims them) and nothing the
// file's text cannot hold (a lone surrogate, such as a byte of a file name that is not
// UTF-8). WriteString refuses any other value.
bool IniValueStorable(const String& value);

class TCustomIniFile {
 public:
  explicit TCustomIniFile(String fileName) : fileName_(std::move(fileName)) {}
  virtual ~TCustomIniFile() = default;
  TCustomIniFile(const TCustomIniFile&) = delete;
  TCustomIniFile& operator=(const TCustomIniFile&) = delete;

  const String& FileName() const { return fileName_; }

  virtual String ReadString(const String& section, const String& ident, const String& fallback) const = 0;
  // Raises EIniFileException for a value that IniValueStorable refuses, and for a section
  // or key name that would not read back as itself; the file then stays as it was.
  virtual void WriteString(const String& section, const String& ident, const String& value) = 0;
  int ReadInteger(const String& section, const String& ident, int fallback) const;
  void WriteInteger(const String& section, const String& ident, int value);
  bool ReadBool(const String& section, const String& ident, bool fallback) const;
  void WriteBool(const String& section, const String& ident, bool value);
  double ReadFloat(const String& section, const String& ident, double fallback) const;
  void WriteFloat(const String& section, const String& ident, double value);

  // Replace the list's lines with the keys of a section / the names of all sections.
  virtual void ReadSection(const String& section, TStrings& keys) const = 0;
  virtual void ReadSections(TStrings& sections) const = 0;
  // True when the file has the section, also when it is empty.
  virtual bool SectionExists(const String& section) const = 0;
  virtual bool ValueExists(const String& section, const String& ident) const = 0;
  virtual void EraseSection(const String& section) = 0;
  virtual void DeleteKey(const String& section, const String& ident) = 0;
  // Writes the settings to the file.
  virtual void UpdateFile() = 0;

 private:
  String fileName_;
};

// Parses a float written with "." or "," as decimal separator (blanks around it and a
// leading sign allowed); false for anything else, infinities and NaN included.
bool TryParseIniFloat(const String& text, double& value);
// The shortest text with "." that reads back as exactly the same double.
String FormatIniFloat(double value);

// Holds the whole file in memory: the constructor reads it (when it exists), UpdateFile
// writes it back with WriteWholeFile (raising EFileWriteError), nothing is written otherwise.
//
// Reading: lines are trimmed; empty lines and lines starting with ";" are skipped; a line
// "[name]" starts a section (a section that appears twice is one section, its keys those
// of every appearance, the first of a key counting); blanks around the first "=" are
// dropped; lines before the first section are ignored.
// Writing changes the file's lines only where a value changes: a key that is there gets
// its new value on its own line (the key as written, the blanks before it and around "="
// stay), and writing the value a key holds changes nothing; a new key goes after the last
// key of its section, a new section with its key at the end after an empty line (and an
// empty line after it). Comments, the order, line ends (new lines take the file's first
// one, CR LF in a new file), other lines and every appearance of a section stay as they
// are, byte for byte: the file keeps the encoding it was read in, and the changed and new
// lines are written in it (see TTextFileLines; a new file is written by the text-file
// rule). Adding keys costs time in proportion to their number.
class TMemIniFile : public TCustomIniFile {
 public:
  explicit TMemIniFile(const String& fileName);

  String ReadString(const String& section, const String& ident, const String& fallback) const override;
  void WriteString(const String& section, const String& ident, const String& value) override;
  void ReadSection(const String& section, TStrings& keys) const override;
  void ReadSections(TStrings& sections) const override;
  bool SectionExists(const String& section) const override;
  bool ValueExists(const String& section, const String& ident) const override;
  // Removes every appearance of the section (its header and the lines up to the next
  // section) / every line of the key in the section.
  void EraseSection(const String& section) override;
  void DeleteKey(const String& section, const String& ident) override;
  void UpdateFile() override;

  // The file's text as UpdateFile would write it; SetText replaces all of it.
  String Text() const;
  void SetText(const String& text);

 private:
  using TLines = std::list<TTextFileLine>;
  using TLine = TLines::const_iterator;
  // Where the sections and keys stand, made when first asked for after lines were removed
  // or replaced, and kept up to date as lines are added, so that reading every value of a
  // file, and adding keys to it, costs time in proportion to its lines. Names are kept by
  // their sort keys, equal exactly when the names are the same text but for case.
  struct Places {
    std::unordered_map<std::string, TLine> keys;       // section and key: the key's first line
    std::unordered_map<std::string, TLine> lastLines;  // section: the last header or key line
                                                       // of its last appearance
  };
  const Places& Placed() const;
  // The line of the key in the section (its first appearance), or the end of the lines.
  TLine FindKey(const String& section, const String& ident) const;
  // Adds a line before `before`; the places are the caller's to keep.
  TLine Insert(TLine before, const String& text);
  // The line end new lines take: the file's first one.
  void TakeLineEnd();

  TTextFileLines file_;
  mutable std::optional<Places> places_;
  static constexpr const char16_t* kNewFileLineEnd = u"\r\n";
  String lineEnd_ = kNewFileLineEnd;
};
