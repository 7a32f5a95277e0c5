// Decoding the character references of the XML and HTML texts that web services answer with.
#pragma once

#include "platform/rtl/Types.h"

// The text with the XML entities (&amp; &lt; &gt; &quot; &apos;) and character references
// (&#38; &#x26;) replaced by their characters, each once; anything else that starts with
// "&" stays.
String DecodeXmlReferences(const String& text);

// The same for HTML text: besides those, every named reference of HTML ("&nbsp;", "&auml;",
// "&euro;", as the HTML engine knows them) stands for its character.
String DecodeHtmlReferences(const String& text);
