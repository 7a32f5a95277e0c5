// Names of the document (class names, ids) as the keys of the style list spell them.
#pragma once

#include "platform/rtl/Types.h"

// A key writes its selector with ".", "#", ":", ">", "*" and blanks. A class name or id that
// holds one of these characters (class="a:b", id="x.y"; a style sheet reaches them with an
// escape, ".a\:b" or "#x\2e y") holds a stand-in for it in keys: a noncharacter, which text
// exchanged between programs does not hold. Every other character stands for itself.
Char SelectorNameChar(Char c);
String SelectorName(const String& name);
