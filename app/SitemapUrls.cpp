/*
 * Turns a sitemap's raw bytes into text and pulls its <loc> values out of that text.
 * DecodeSitemapBytes checks byte-order marks first, then a UTF-16 start without a mark, then the
 * XML declaration's encoding name. If no name is declared, it tests whether the bytes are valid
 * UTF-8. The extraction step runs on an upper-cased copy of the text to find the tags, but cuts
 * the values from the original text.
 */
#include "app/SitemapUrls.h"

#include <algorithm>
#include <string>

#include "app/CharacterReferences.h"
#include "platform/rtl/CodePages.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TextFiles.h"
#include "platform/rtl/Unicode.h"

namespace {

// This sentinel value means that the encoding name is not one of those listed below.
constexpr int kNoCodePage = 0;

// The value of the encoding="..." pseudo-attribute of an XML declaration at the start of
// the bytes (ASCII-compatible encodings only), lower-cased; empty when there is none.
std::string DeclaredEncoding(std::string_view bytes) {
  if (!bytes.starts_with("<?xml")) return {};
  // Without a "?>", the search runs over all the bytes.
  const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
  size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return {};
  // The offset 8 is the length of "encoding". Blanks are allowed on both sides of the "=".
  at = declaration.find_first_not_of(" \t\r\n", at + 8);
  if (at == std::string_view::npos || declaration[at] != '=') return {};
  at = declaration.find_first_not_of(" \t\r\n", at + 1);
  if (at == std::string_view::npos || (declaration[at] != '"' && declaration[at] != '\'')) return {};
  // The value must end with the same quote character it opened with.
  const size_t end = declaration.find(declaration[at], at + 1);
  if (end == std::string_view::npos) return {};
  std::string name(declaration.substr(at + 1, end - at - 1));
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

int CodePageOfEncoding(const std::string& name) {
  if (name == "utf-8" || name == "utf8") return CP_UTF8;
  if (name == "windows-1252" || name == "cp1252") return CP_ANSI;
  if (name == "iso-8859-1" || name == "iso8859-1" || name == "iso_8859-1" || name == "latin1" || name == "l1")
    return 28591;
  if (name == "us-ascii" || name == "ascii") return 20127;
  return kNoCodePage;
}

}  // namespace

String DecodeSitemapBytes(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return BytesToString(bytes.substr(3), CP_UTF8);
  if (bytes.starts_with("\xFF\xFE")) return BytesToString(bytes.substr(2), CP_UTF16LE);
  if (bytes.starts_with("\xFE\xFF")) return BytesToString(bytes.substr(2), CP_UTF16BE);
  // These two checks recognise the two UTF-16 byte orders by where the zero bytes fall in "<?".
  if (bytes.starts_with(std::string_view("<\0?\0", 4))) return BytesToString(bytes, CP_UTF16LE);
  if (bytes.starts_with(std::string_view("\0<\0?", 4))) return BytesToString(bytes, CP_UTF16BE);
  const std::string declared = DeclaredEncoding(bytes);
  // With no declaration, bytes that pass the UTF-8 test are read as UTF-8, and all others are read
  // as code page 1252.
  if (declared.empty()) return BytesToString(bytes, IsUnmarkedUtf8(bytes) ? CP_UTF8 : CP_ANSI);
  const int codePage = CodePageOfEncoding(declared);
  if (codePage == kNoCodePage)
    throw EConvertError(S("Die Sitemap ist in der unbekannten Zeichenkodierung \"") + Utf8ToString(declared) +
                        S("\" geschrieben."));
  return BytesToString(bytes, codePage);
}

String LoadSitemapFile(const String& fileName) {
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  std::string bytes(static_cast<size_t>(file.Size()), '\0');
  // An empty file skips the read and decodes to empty text.
  if (!bytes.empty()) file.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  return DecodeSitemapBytes(bytes);
}

String SplitAtLocTags(const String& text) {
  String split = StringReplace(text, u"<loc>", u"<loc>\r\n", rfReplaceAll | rfIgnoreCase);
  return StringReplace(split, u"</loc>", u"\r\n</loc>", rfReplaceAll | rfIgnoreCase);
}

std::vector<String> ExtractSitemapUrls(const String& text) {
  std::vector<String> urls;
  const String upper = AnsiUpperCase(text);
  size_t at = 0;
  while ((at = upper.find(u"<LOC>", at)) != String::npos) {
    const size_t start = at + 5;
    // The value ends at its "</loc>", or where the next <loc> starts when one comes first.
    size_t end = std::min(upper.find(u"</LOC>", start), upper.find(u"<LOC>", start));
    if (end == String::npos) end = text.size();
    String value = text.substr(start, end - start);
    urls.push_back(DecodeXmlReferences(Trim(value)));
    at = end;
  }
  return urls;
}
