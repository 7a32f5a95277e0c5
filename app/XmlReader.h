// Reading the XML that web services answer with: the document's tags and texts in order,
// however the answer is laid out.
#pragma once

#include <vector>

#include "platform/rtl/Types.h"

struct TXmlAttribute {
  String Name;
  String Value;  // XML references decoded; a tab or line break written in it as a blank
};

enum class TXmlPartKind { StartTag, EndTag, Text };

struct TXmlPart {
  TXmlPartKind Kind = TXmlPartKind::Text;
  // The element's name (of a start or an end tag), as written: names compare case-sensitively.
  String Name;
  // The name of the element the part stands in, "" at the top.
  String Parent;
  // A start tag's attributes, in order.
  std::vector<TXmlAttribute> Attributes;
  // A start tag written as an empty element ("<a/>"): no end tag belongs to it.
  bool Empty = false;
  // A text between two tags: its character data with the XML references decoded, and the
  // contents of the CDATA sections in it as they stand. Comments and processing instructions
  // inside it are left out.
  String Text;

  // The value of the attribute of that name (the first of that name), or none.
  const String* Attribute(const String& name) const;
};

// The parts of the XML text in document order. The XML declaration, processing
// instructions, comments and the document type declaration give none, nor does white space
// between two tags. Attribute values may stand in double or single quotes, and white space
// may stand around "=", between attributes and before ">" or "/>". The reader is lenient as
// browsers are: an unquoted attribute value ends at white space or ">", an attribute without
// "=" has an empty value, a "<" that opens no tag is text, an end tag closes the innermost
// open element of its name (one that matches none closes nothing), and a tag, comment or
// section that the text ends in ends with it.
std::vector<TXmlPart> ReadXmlParts(const String& text);
