#include "platform/gdi/fonts/FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <tuple>

#include "platform/gdi/fonts/FaceEmbedding.h"
#include "platform/rtl/MemoryRoom.h"
#include "platform/rtl/Unicode.h"

namespace {

struct TAlias {
  const char* Name;
  const char* Family;
};

// Face names of the original platform and the generic names, with the family that stands in
// for them. The Windows names appear in the installed family list when their family does.
constexpr TAlias kAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};
constexpr TAlias kGenericNames[] = {
    {"Helvetica", "Liberation Sans"}, {"Times", "Liberation Serif"}, {"Courier", "Liberation Mono"},
    {"sans-serif", "Liberation Sans"}, {"serif", "Liberation Serif"}, {"monospace", "Liberation Mono"},
    {"MS Sans Serif", "Liberation Sans"}, {"MS Shell Dlg", "Liberation Sans"},
    {"MS Shell Dlg 2", "Liberation Sans"}, {"System", "Liberation Sans"},
};

std::mutex& FcMutex() {
  static std::mutex m;
  return m;
}

// fontconfig does not survive every allocation that fails while it loads its
// configuration and font caches (and may leave a cache file empty then): it starts only
// where there is room for it.
constexpr std::size_t kFontConfigRoom = 64u << 20;

// The font folders are scanned once, here: fontconfig's check whether they changed (every
// 30 seconds by default) could scan them again in the middle of a run, where a shortage of
// memory may leave its caches empty.
FcConfig* LoadedConfig() {
  RequireMemoryRoom(kFontConfigRoom);
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config) FcConfigSetRescanInterval(config, 0);
  return config;
}

// A configuration of our own, not the process's current one: another library in the process
// (Qt) destroys the current configuration when it shuts down, and ours must stay valid. It
// lives to the end of the process and is freed then, with the font lists sorted from it
// (SortedFonts), which are kept for the life of the process too.
struct TOwnConfig {
  FcConfig* Config;
  std::map<std::tuple<String, int, bool>, FcFontSet*> Sorted;

  TOwnConfig() : Config(LoadedConfig()) {
    if (!Config) throw EFontError(u"Die Schriftkonfiguration (fontconfig) kann nicht geladen werden");
  }
  ~TOwnConfig() {
    for (const auto& entry : Sorted)
      if (entry.second) FcFontSetDestroy(entry.second);
    FcConfigDestroy(Config);
  }
  TOwnConfig(const TOwnConfig&) = delete;
  TOwnConfig& operator=(const TOwnConfig&) = delete;
};

TOwnConfig& OwnConfig() {
  static TOwnConfig config;
  return config;
}

FcConfig* Config() { return OwnConfig().Config; }

Char FoldChar(Char c) { return c >= u'A' && c <= u'Z' ? static_cast<Char>(c + 32) : c; }

String FoldCase(const String& s) {
  String r = s;
  for (Char& c : r) c = FoldChar(c);
  return r;
}

// Compares a name with its case folded to a folded name, as FoldCase(name) <=> folded does.
int CompareFolded(std::u16string_view name, const String& folded) {
  const size_t common = std::min(name.size(), folded.size());
  for (size_t k = 0; k < common; ++k)
    if (const Char c = FoldChar(name[k]); c != folded[k]) return c < folded[k] ? -1 : 1;
  return name.size() < folded.size() ? -1 : name.size() > folded.size() ? 1 : 0;
}

bool LessNoCase(const String& a, const String& b) {
  String fa = FoldCase(a), fb = FoldCase(b);
  return fa != fb ? fa < fb : a < b;
}

void AddUnique(std::vector<String>& list, const String& name) {
  String folded = FoldCase(name);
  for (const String& s : list)
    if (FoldCase(s) == folded) return;
  list.push_back(name);
}

bool IsString(FcPattern* font, const char* object, const char* value) {
  FcChar8* text = nullptr;
  return FcPatternGetString(font, object, 0, &text) == FcResultMatch &&
         std::string(reinterpret_cast<const char*>(text)) == value;
}

// A face the system draws text with: one whose outlines a PDF may embed (IsEmbeddableFace),
// asked once per face file and member.
bool IsUsableFace(FcPattern* face) {
  FcChar8* file = nullptr;
  int index = 0;
  if (!IsString(face, FC_FONTFORMAT, "TrueType") || FcPatternGetString(face, FC_FILE, 0, &file) != FcResultMatch)
    return false;
  FcPatternGetInteger(face, FC_INDEX, 0, &index);
  static std::mutex mutex;
  static std::map<std::pair<std::string, int>, bool> known;
  auto key = std::make_pair(std::string(reinterpret_cast<const char*>(file)), index);
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (auto at = known.find(key); at != known.end()) return at->second;
  }
  const bool usable = IsEmbeddableFace(key.first, index);
  std::lock_guard<std::mutex> lock(mutex);
  return known.emplace(std::move(key), usable).first->second;
}

// The families with a usable face and the Windows names, sorted without regard to case
// (Names; empty when no face is usable), and each name with its case folded (Folded, in the
// same order), so that a lookup folds only the name it looks for.
struct TFamilyList {
  std::vector<String> Names;
  std::vector<String> Folded;
};

const TFamilyList& Families() {
  static const TFamilyList families = [] {
    TFamilyList r;
    std::lock_guard<std::mutex> lock(FcMutex());
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, FC_FILE, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(Config(), pattern, objects);
    if (set) {
      for (int i = 0; i < set->nfont; ++i) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !IsUsableFace(set->fonts[i]))
          continue;
        AddUnique(r.Names, Utf8ToString(reinterpret_cast<const char*>(family)));
      }
      FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // The Windows names are drawn with their metric-compatible family or, where it is
    // missing, with fontconfig's substitute for them (ResolveFont): installed wherever a
    // usable face is.
    if (!r.Names.empty())
      for (const TAlias& a : kAliases) AddUnique(r.Names, S(a.Name));
    std::sort(r.Names.begin(), r.Names.end(), LessNoCase);
    for (const String& name : r.Names) r.Folded.push_back(FoldCase(name));
    return r;
  }();
  return families;
}

// The installed family of a name, ignoring case; nil when there is none. The folded names
// are unique and sorted (AddUnique, LessNoCase).
const String* FindInstalled(std::u16string_view name) {
  const TFamilyList& families = Families();
  const auto at = std::lower_bound(families.Folded.begin(), families.Folded.end(), name,
                                   [](const String& folded, std::u16string_view n) { return CompareFolded(n, folded) > 0; });
  if (at == families.Folded.end() || CompareFolded(name, *at) != 0) return nullptr;
  return &families.Names[static_cast<size_t>(at - families.Folded.begin())];
}

// The family to use when a name is missing or unknown, chosen by pitch and family.
String FallbackFamily(const TLogFont& font) {
  int family = font.lfPitchAndFamily & 0xF0;
  if ((font.lfPitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN) return S("Liberation Mono");
  if (family == FF_ROMAN) return S("Liberation Serif");
  return S("Liberation Sans");
}

int FcWeight(int weight) {
  if (weight <= 0) weight = FW_NORMAL;
  return FcWeightFromOpenType(std::clamp(weight, 1, 1000));
}

// The installed fonts in the order fontconfig prefers them for a family, weight and slant,
// kept for the life of the process (the caller holds FcMutex).
const FcFontSet* SortedFonts(const String& family, int weight, bool italic) {
  auto& sorted = OwnConfig().Sorted;
  auto key = std::make_tuple(FoldCase(family), weight, italic);
  auto at = sorted.find(key);
  if (at != sorted.end()) return at->second;
  FcPattern* pattern = FcPatternCreate();
  std::string utf8 = StringToUtf8(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(Config(), pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* set = FcFontSort(Config(), pattern, FcFalse, nullptr, &result);
  FcPatternDestroy(pattern);
  return sorted.emplace(key, set).first->second;
}

// The first usable face (IsUsableFace) in fontconfig's order for a family at the weight and
// slant of a logical font: the family's own TrueType face before its others, then
// fontconfig's substitutes for the family.
bool MatchFile(const String& family, const TLogFont& font, TFontLocation& out) {
  std::lock_guard<std::mutex> lock(FcMutex());
  const FcFontSet* set = SortedFonts(family, FcWeight(font.lfWeight), font.lfItalic != 0);
  for (int i = 0; set != nullptr && i < set->nfont; ++i) {
    FcPattern* face = set->fonts[i];
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    int index = 0;
    if (FcPatternGetString(face, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetString(face, FC_FAMILY, 0, &matchedFamily) != FcResultMatch || !IsUsableFace(face))
      continue;
    FcPatternGetInteger(face, FC_INDEX, 0, &index);
    out.FilePath = reinterpret_cast<const char*>(file);
    out.FaceIndex = index;
    out.FileFamily = Utf8ToString(reinterpret_cast<const char*>(matchedFamily));
    return true;
  }
  return false;
}

// The face MatchFile picks for a family at the weight and slant of a logical font, kept for
// the life of the process (text in a fallback font asks for the same few families again and
// again); nil when there is none.
const TFontLocation* StyledFace(const String& family, const TLogFont& font) {
  static std::mutex mutex;
  static std::map<std::tuple<String, int, bool>, std::optional<TFontLocation>> faces;
  const auto key = std::make_tuple(FoldCase(family), FcWeight(font.lfWeight), font.lfItalic != 0);
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (auto at = faces.find(key); at != faces.end()) return at->second ? &*at->second : nullptr;
  }
  TFontLocation location;
  std::optional<TFontLocation> found;
  if (MatchFile(family, font, location)) found = location;
  std::lock_guard<std::mutex> lock(mutex);
  const auto& stored = faces.emplace(key, std::move(found)).first->second;
  return stored ? &*stored : nullptr;
}

}  // namespace

String FallbackFamilyForChar(const TLogFont& font, char32_t codePoint) {
  String family = ResolveFamilyName(font.lfFaceName);
  if (family.empty()) family = FallbackFamily(font);
  const String folded = FoldCase(family);
  // The faces that have the character, in fontconfig's order: family, file and index.
  std::vector<std::tuple<String, std::string, int>> faces;
  {
    std::lock_guard<std::mutex> lock(FcMutex());
    const FcFontSet* set = SortedFonts(family, FcWeight(font.lfWeight), font.lfItalic != 0);
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
      FcPattern* candidate = set->fonts[i];
      FcCharSet* chars = nullptr;
      FcChar8* name = nullptr;
      FcChar8* file = nullptr;
      int index = 0;
      if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &chars) != FcResultMatch || !FcCharSetHasChar(chars, codePoint) ||
          FcPatternGetString(candidate, FC_FAMILY, 0, &name) != FcResultMatch ||
          FcPatternGetString(candidate, FC_FILE, 0, &file) != FcResultMatch || !IsUsableFace(candidate))
        continue;
      FcPatternGetInteger(candidate, FC_INDEX, 0, &index);
      String found = Utf8ToString(reinterpret_cast<const char*>(name));
      if (FoldCase(found) != folded) faces.emplace_back(found, reinterpret_cast<const char*>(file), index);
    }
  }
  // A family serves only when its face for the weight and slant asked for has the character
  // (a family's styles may cover different characters).
  for (const auto& [found, file, index] : faces) {
    const TFontLocation* location = StyledFace(found, font);
    if (location && location->FilePath == file && location->FaceIndex == index) return found;
  }
  return {};
}

String ResolveFamilyName(const String& faceName) {
  String folded = FoldCase(faceName);
  for (const TAlias& a : kAliases)
    if (FoldCase(S(a.Name)) == folded) return S(a.Family);
  for (const TAlias& a : kGenericNames)
    if (FoldCase(S(a.Name)) == folded) return S(a.Family);
  if (const String* installed = FindInstalled(faceName)) return *installed;
  return {};
}

TFontLocation ResolveFont(const TLogFont& font) {
  TFontLocation location;
  const String family = ResolveFamilyName(font.lfFaceName);
  const bool installed = !family.empty() && FindInstalled(family);
  // A family that is not installed: fontconfig's substitute for a name it knows (for the
  // Windows and generic names, the family it holds metric-compatible or of the same kind,
  // as DejaVu Serif for Times New Roman where Liberation is missing); an unknown name falls
  // back by pitch and family.
  const String asked = installed ? family : family.empty() ? FallbackFamily(font) : font.lfFaceName;
  if (!MatchFile(asked, font, location)) throw EFontError(S("Keine Schriftart installiert"));
  if (const String* name = FindInstalled(font.lfFaceName))
    location.FaceName = *name;
  else
    location.FaceName = installed ? family : location.FileFamily;
  return location;
}

const std::vector<String>& InstalledFontFamilies() { return Families().Names; }

void LoadFontConfiguration() { OwnConfig(); }

bool IsFontInstalled(std::u16string_view faceName) { return FindInstalled(faceName) != nullptr; }
