// Finds the font file for a logical font through fontconfig. Windows face names resolve to
// their metric-compatible families (Arial to Liberation Sans, Times New Roman to Liberation
// Serif, Courier New to Liberation Mono), or to fontconfig's substitute for them where those
// are missing; unknown names fall back by the requested pitch and family.
//
// Only usable faces count as installed: those whose outlines a PDF may embed
// (IsEmbeddableFace: TrueType outlines in a readable file whose licence bits permit
// embedding). A family whose faces are all unusable (OpenType with CFF outlines, Type 1,
// restricted licences, unreadable files) is not installed, and a name asking for it gets a
// usable family instead, so that the screen, the page layout and the PDF draw text alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/fonts/LogFont.h"
#include "platform/rtl/Exceptions.h"

WENDREL_DECLARE_EXCEPTION(EFontError, Exception);

struct TFontLocation {
  std::string FilePath;
  int FaceIndex = 0;     // member of a font collection; 0 for a single font file
  String FaceName;       // the name GetTextFace reports: the requested name when it is installed
                         // (IsFontInstalled), the family a generic name stands for when that
                         // is installed, else the family used
  String FileFamily;     // the family name inside the font file
};

// Loads the font configuration now, where it would otherwise load at the first use of a
// font. Raises std::bad_alloc when there is not enough memory for it, and EFontError when
// it cannot be loaded.
void LoadFontConfiguration();

// The file and face for a logical font; raises EFontError when no usable font is installed.
TFontLocation ResolveFont(const TLogFont& font);

// The family a face name stands for on this machine ("Arial" gives "Liberation Sans"); empty
// when the name is neither an alias nor installed.
String ResolveFamilyName(const String& faceName);

// The installed family fontconfig prefers for a character that the logical font's own
// family lacks (its order for the family, weight and slant asked for): the first family
// other than that one whose usable face for the weight and slant asked for has the
// character. Empty when there is none.
String FallbackFamilyForChar(const TLogFont& font, char32_t codePoint);

// Installed families (those with a usable face) and the Windows names Arial, Times New Roman
// and Courier New, sorted without regard to case. Empty when no usable font is installed.
const std::vector<String>& InstalledFontFamilies();

// True when a face name is in InstalledFontFamilies, ignoring case.
bool IsFontInstalled(std::u16string_view faceName);
