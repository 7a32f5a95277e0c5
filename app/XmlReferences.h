// Decoding the references of XML text that a web service answers with.
#pragma once

#include "platform/rtl/Types.h"

// The text with the XML entities (&amp; &lt; &gt; &quot; &apos;) and character references
// (&#38; &#x26;) replaced by their characters, each once; anything else that starts with
// "&" stays.
String DecodeXmlReferences(const String& text);
