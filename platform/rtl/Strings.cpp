/*
 * Gives TStrings its list behaviour built on Get, Count, Insert, Delete and Clear. Here GetObject
 * and PutObject keep no objects, so a list that stores none loses nothing in Put, Move or
 * Exchange. Name and value calls split each line at its first NameValueSeparator and match names
 * through CompareStrings. Changes of several steps run inside a TUpdateScope, and
 * BeginUpdate/EndUpdate count nesting so SetUpdateState fires only on the outermost pair.
 */
#include "platform/rtl/Strings.h"

#include "platform/rtl/Compare.h"
#include "platform/rtl/ListErrors.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TextFiles.h"

void TStrings::Put(int index, const String& s) {
  // The object is fetched before Delete drops the line, so the replaced line keeps it.
  void* object = GetObject(index);
  TUpdateScope update(*this);
  Delete(index);
  InsertObject(index, s, object);
}

void* TStrings::GetObject(int) const { return nullptr; }

void TStrings::PutObject(int, void*) {}

void TStrings::InsertObject(int index, const String& s, void* object) {
  Insert(index, s);
  PutObject(index, object);
}

int TStrings::Add(const String& s) {
  // Count is taken before Insert, so it is the new line's index: 3 for a list of 3.
  const int index = Count();
  Insert(index, s);
  return index;
}

int TStrings::AddObject(const String& s, void* object) {
  const int index = Add(s);
  PutObject(index, object);
  return index;
}

void TStrings::AddStrings(const TStrings& strings) {
  const int n = strings.Count();
  // The source is copied before anything is added, so AddStrings(*this) adds the n lines present
  // once, and AddItems gets them all at once.
  std::vector<TStringItem> items;
  items.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) items.push_back({strings.Get(i), strings.GetObject(i)});
  TUpdateScope update(*this);
  AddItems(std::move(items));
}

void TStrings::AddItems(std::vector<TStringItem>&& items) {
  for (auto& item : items) AddObject(item.text, item.object);
}

void TStrings::Assign(const TStrings& source) {
  // Without this check, Clear would empty the source before its lines were copied.
  if (&source == this) return;
  TUpdateScope update(*this);
  Clear();
  Delimiter = source.Delimiter;
  QuoteChar = source.QuoteChar;
  NameValueSeparator = source.NameValueSeparator;
  StrictDelimiter = source.StrictDelimiter;
  AddStrings(source);
}

void TStrings::Exchange(int index1, int index2) {
  TUpdateScope update(*this);
  // The first line and its object are saved before Put overwrites them. With [a,b], index1 becomes
  // b, then index2 becomes the saved a.
  const String s1 = Get(index1);
  void* o1 = GetObject(index1);
  Put(index1, Get(index2));
  PutObject(index1, GetObject(index2));
  Put(index2, s1);
  PutObject(index2, o1);
}

void TStrings::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  // Checked first, so that a bad target does not lose the line taken out.
  if (newIndex < 0 || newIndex >= Count()) ListIndexError(newIndex);
  TUpdateScope update(*this);
  const String s = Get(curIndex);
  void* object = GetObject(curIndex);
  // newIndex counts in the list after removal: Move(0, 2) on [a,b,c] leaves [b,c], then inserts at
  // 2, giving [b,c,a].
  Delete(curIndex);
  InsertObject(newIndex, s, object);
}

int TStrings::IndexOf(const String& s) const {
  const int n = Count();
  for (int i = 0; i < n; ++i)
    if (CompareStrings(Get(i), s) == 0) return i;
  return -1;
}

int TStrings::IndexOfName(const String& name) const {
  const int n = Count();
  for (int i = 0; i < n; ++i) {
    const String line = Get(i);
    // A line without the separator has no name and never matches; the name is the text before the
    // first separator.
    const size_t at = line.find(NameValueSeparator);
    if (at != String::npos && CompareStrings(line.substr(0, at), name) == 0) return i;
  }
  return -1;
}

int TStrings::IndexOfObject(const void* object) const {
  const int n = Count();
  for (int i = 0; i < n; ++i)
    if (GetObject(i) == object) return i;
  return -1;
}

String TStrings::Names(int index) const {
  const String line = Get(index);
  const size_t at = line.find(NameValueSeparator);
  return at == String::npos ? String() : line.substr(0, at);
}

String TStrings::Values(const String& name) const {
  const int index = IndexOfName(name);
  return index < 0 ? String() : ValueFromIndex(index);
}

void TStrings::SetValue(const String& name, const String& value) {
  int index = IndexOfName(name);
  // An empty value removes the line: SetValue(u"k", u"") deletes "k=1", and it never adds "k=".
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  const String line = name + NameValueSeparator + value;
  if (index < 0)
    Add(line);
  else
    Put(index, line);
}

String TStrings::ValueFromIndex(int index) const {
  if (index < 0) return {};
  const String line = Get(index);
  const size_t at = line.find(NameValueSeparator);
  // Everything after the first separator: "a=b=c" gives "b=c".
  return at == String::npos ? String() : line.substr(at + 1);
}

void TStrings::BeginUpdate() {
  // Example: Begin, Begin, End, End calls SetUpdateState(true) once on the first call and
  // SetUpdateState(false) once on the last.
  if (updateCount_ == 0) SetUpdateState(true);
  ++updateCount_;
}

void TStrings::EndUpdate() {
  // An EndUpdate with no matching BeginUpdate is ignored, so the count never goes below 0.
  if (updateCount_ > 0 && --updateCount_ == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

int TStrings::CompareStrings(const String& a, const String& b) const {
  // Equal strings give 0 without the call to AnsiCompareText.
  return a == b ? 0 : AnsiCompareText(a, b);
}

void TStrings::LoadFromFile(const String& fileName) {
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

void TStrings::LoadFromStream(TStream& stream) {
  // Reads from the stream's current position, not from its start, and SetText replaces the whole
  // list.
  SetText(DecodeTextFileBytes(ReadToEnd(stream)));
}

void TStrings::SaveToFile(const String& fileName) const {
  TFileStream file(fileName, fmCreate);
  SaveToStream(file);
}

void TStrings::SaveToStream(TStream& stream) const {
  const std::string bytes = EncodeTextFileBytes(Text());
  // The encoded text goes at the stream's current position; a short write raises EWriteError.
  stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}
