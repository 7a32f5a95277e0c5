// Text in the form the JSON library reads web answers: one character per UTF-8 byte.
#pragma once

#include "platform/rtl/Types.h"

// The UTF-8 bytes of the text, each as one character (U+0000 to U+00FF).
String Utf8ByteChars(const String& text);
