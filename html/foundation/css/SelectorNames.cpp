/*
 * Spells document names for style keys: each of six selector characters becomes 0xFDD0 plus its
 * list index ('.' gives 0xFDD0, blank 0xFDD5).
 */
#include "html/foundation/css/SelectorNames.h"

Char SelectorNameChar(Char c) {
  static constexpr Char syntax[] = {u'.', u'#', u':', u'>', u'*', u' '};
  for (size_t i = 0; i < sizeof syntax / sizeof syntax[0]; ++i)
    if (c == syntax[i]) return static_cast<Char>(0xFDD0 + i);
  return c;
}

String SelectorName(const String& name) {
  String spelled = name;
  for (Char& c : spelled) c = SelectorNameChar(c);
  return spelled;
}
