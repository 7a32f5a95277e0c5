// The colour names: "transparent", the CSS Color 3 keywords and the Windows system colours.
#include <algorithm>

#include "html/foundation/css/Colours.h"
#include "html/foundation/globals/TextHelpers.h"

namespace {
// One table row. Rows marked System keep Value as it is, and ColourNameList swaps the others into
// TColor byte order.
struct TNamedColour {
  const char16_t* Name;
  uint32_t Value;  // 0xRRGGBB for keywords; system colours as stored
  // Defaults to false so keyword rows can leave it out. Every row that sets it, "transparent"
  // included, keeps its value unswapped.
  bool System = false;
};

// clang-format off
const TNamedColour Table[] = {
    {u"transparent", 0x1FFFFFFF, true},
    {u"black", 0x000000}, {u"maroon", 0x800000}, {u"green", 0x008000}, {u"olive", 0x808000},
    {u"navy", 0x000080}, {u"purple", 0x800080}, {u"teal", 0x008080}, {u"gray", 0x808080},
    {u"silver", 0xC0C0C0}, {u"red", 0xFF0000}, {u"lime", 0x00FF00}, {u"yellow", 0xFFFF00},
    {u"blue", 0x0000FF}, {u"fuchsia", 0xFF00FF}, {u"aqua", 0x00FFFF}, {u"white", 0xFFFFFF},
    {u"aliceblue", 0xF0F8FF}, {u"antiquewhite", 0xFAEBD7}, {u"aquamarine", 0x7FFFD4},
    {u"azure", 0xF0FFFF}, {u"beige", 0xF5F5DC}, {u"bisque", 0xFFE4C4},
    {u"blanchedalmond", 0xFFEBCD}, {u"blueviolet", 0x8A2BE2}, {u"brown", 0xA52A2A},
    {u"burlywood", 0xDEB887}, {u"cadetblue", 0x5F9EA0}, {u"chartreuse", 0x7FFF00},
    {u"chocolate", 0xD2691E}, {u"coral", 0xFF7F50}, {u"cornflowerblue", 0x6495ED},
    {u"cornsilk", 0xFFF8DC}, {u"crimson", 0xDC143C}, {u"cyan", 0x00FFFF},
    {u"darkblue", 0x00008B}, {u"darkcyan", 0x008B8B}, {u"darkgoldenrod", 0xB8860B},
    {u"darkgray", 0xA9A9A9}, {u"darkgreen", 0x006400}, {u"darkkhaki", 0xBDB76B},
    {u"darkmagenta", 0x8B008B}, {u"darkolivegreen", 0x556B2F}, {u"darkorange", 0xFF8C00},
    {u"darkorchid", 0x9932CC}, {u"darkred", 0x8B0000}, {u"darksalmon", 0xE9967A},
    {u"darkseagreen", 0x8FBC8F}, {u"darkslateblue", 0x483D8B}, {u"darkslategray", 0x2F4F4F},
    {u"darkturquoise", 0x00CED1}, {u"darkviolet", 0x9400D3}, {u"deeppink", 0xFF1493},
    {u"deepskyblue", 0x00BFFF}, {u"dimgray", 0x696969}, {u"dodgerblue", 0x1E90FF},
    {u"firebrick", 0xB22222}, {u"floralwhite", 0xFFFAF0}, {u"forestgreen", 0x228B22},
    {u"gainsboro", 0xDCDCDC}, {u"ghostwhite", 0xF8F8FF}, {u"gold", 0xFFD700},
    {u"goldenrod", 0xDAA520}, {u"greenyellow", 0xADFF2F}, {u"honeydew", 0xF0FFF0},
    {u"hotpink", 0xFF69B4}, {u"indianred", 0xCD5C5C}, {u"indigo", 0x4B0082},
    {u"ivory", 0xFFFFF0}, {u"khaki", 0xF0E68C}, {u"lavender", 0xE6E6FA},
    {u"lavenderblush", 0xFFF0F5}, {u"lawngreen", 0x7CFC00}, {u"lemonchiffon", 0xFFFACD},
    {u"lightblue", 0xADD8E6}, {u"lightcoral", 0xF08080}, {u"lightcyan", 0xE0FFFF},
    {u"lightgoldenrodyellow", 0xFAFAD2}, {u"lightgreen", 0x90EE90}, {u"lightgray", 0xD3D3D3},
    {u"lightpink", 0xFFB6C1}, {u"lightsalmon", 0xFFA07A}, {u"lightseagreen", 0x20B2AA},
    {u"lightskyblue", 0x87CEFA}, {u"lightslategray", 0x778899}, {u"lightsteelblue", 0xB0C4DE},
    {u"lightyellow", 0xFFFFE0}, {u"limegreen", 0x32CD32}, {u"linen", 0xFAF0E6},
    {u"magenta", 0xFF00FF}, {u"mediumaquamarine", 0x66CDAA}, {u"mediumblue", 0x0000CD},
    {u"mediumorchid", 0xBA55D3}, {u"mediumpurple", 0x9370DB}, {u"mediumseagreen", 0x3CB371},
    {u"mediumslateblue", 0x7B68EE}, {u"mediumspringgreen", 0x00FA9A},
    {u"mediumturquoise", 0x48D1CC}, {u"mediumvioletred", 0xC71585},
    {u"midnightblue", 0x191970}, {u"mintcream", 0xF5FFFA}, {u"mistyrose", 0xFFE4E1},
    {u"moccasin", 0xFFE4B5}, {u"navajowhite", 0xFFDEAD}, {u"oldlace", 0xFDF5E6},
    {u"olivedrab", 0x6B8E23}, {u"orange", 0xFFA500}, {u"orangered", 0xFF4500},
    {u"orchid", 0xDA70D6}, {u"palegoldenrod", 0xEEE8AA}, {u"palegreen", 0x98FB98},
    {u"paleturquoise", 0xAFEEEE}, {u"palevioletred", 0xDB7093}, {u"papayawhip", 0xFFEFD5},
    {u"peachpuff", 0xFFDAB9}, {u"peru", 0xCD853F}, {u"pink", 0xFFC0CB}, {u"plum", 0xDDA0DD},
    {u"powderblue", 0xB0E0E6}, {u"rosybrown", 0xBC8F8F}, {u"royalblue", 0x4169E1},
    {u"saddlebrown", 0x8B4513}, {u"salmon", 0xFA8072}, {u"sandybrown", 0xF4A460},
    {u"seagreen", 0x2E8B57}, {u"seashell", 0xFFF5EE}, {u"sienna", 0xA0522D},
    {u"skyblue", 0x87CEEB}, {u"slateblue", 0x6A5ACD}, {u"slategray", 0x708090},
    {u"snow", 0xFFFAFA}, {u"springgreen", 0x00FF7F}, {u"steelblue", 0x4682B4},
    {u"tan", 0xD2B48C}, {u"thistle", 0xD8BFD8}, {u"tomato", 0xFF6347},
    {u"turquoise", 0x40E0D0}, {u"violet", 0xEE82EE}, {u"wheat", 0xF5DEB3},
    {u"whitesmoke", 0xF5F5F5}, {u"yellowgreen", 0x9ACD32}, {u"grey", 0x808080},
    {u"darkgrey", 0xA9A9A9}, {u"darkslategrey", 0x2F4F4F}, {u"dimgrey", 0x696969},
    {u"lightgrey", 0xD3D3D3}, {u"lightslategrey", 0x778899}, {u"slategrey", 0x708090},
    {u"background", 0xFF000001, true}, {u"activecaption", 0xFF000002, true},
    {u"inactivecaption", 0xFF000003, true}, {u"menu", 0xFF000004, true},
    {u"window", 0xFF000005, true}, {u"windowframe", 0xFF000006, true},
    {u"menutext", 0xFF000007, true}, {u"windowtext", 0xFF000008, true},
    {u"captiontext", 0xFF000009, true}, {u"activeborder", 0xFF00000A, true},
    {u"inactiveborder", 0xFF00000B, true}, {u"appworkSpace", 0xFF00000C, true},
    {u"highlight", 0xFF00000D, true}, {u"hightlighttext", 0xFF00000E, true},
    {u"buttonface", 0xFF00000F, true}, {u"buttonshadow", 0xFF000010, true},
    {u"graytext", 0xFF000011, true}, {u"buttontext", 0xFF000012, true},
    {u"inactivecaptiontext", 0xFF000013, true}, {u"buttonhighlight", 0xFF000014, true},
    {u"threeddarkshadow", 0xFF000015, true}, {u"threedlightshadow", 0xFF000014, true},
    {u"infotext", 0xFF000017, true}, {u"infobackground", 0xFF000018, true},
    {u"scrollbar", 0xFF000000, true}, {u"threedface", 0xFF00000F, true},
    {u"threedhighlight", 0xFF000016, true}, {u"threedshadow", 0xFF000010, true},
};
// clang-format on
static_assert(sizeof(Table) / sizeof(Table[0]) == 176);
}  // namespace

// The list is built once, on first use, and every caller shares the same vector. FindName in
// Colours.cpp binary-searches it, so it must stay sorted by name.
const std::vector<std::pair<String, TColor>>& ColourNameList() {
  static const std::vector<std::pair<String, TColor>> list = [] {
    std::vector<std::pair<String, TColor>> result;
    // Each of the 176 table rows gives one pair. Spellings such as "gray" and "grey" stay separate
    // entries with equal values.
    for (const TNamedColour& row : Table) {
      uint32_t v = row.Value;
      // Swaps the first and third bytes, so 0xRRGGBB becomes 0xBBGGRR. For example, "orange"
      // 0xFFA500 becomes 0x00A5FF. This is the same red-in-low-byte order that ReadRgb builds.
      if (!row.System) v = ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16);
      // Names are lower-cased here so that FindName, which searches with a lowered key, also finds
      // table names written with capitals.
      result.emplace_back(LowerCaseText(row.Name), static_cast<TColor>(v));
    }
    // Pairs compare by name first, which is the order that the lower_bound in FindName needs.
    std::sort(result.begin(), result.end());
    return result;
  }();
  return list;
}
