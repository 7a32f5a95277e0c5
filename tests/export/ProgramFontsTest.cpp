// The fonts of whole conversions under font configurations of the test's own (a file named by
// FONTCONFIG_FILE in a scratch folder): every font of the PDF is embedded, as pdffonts reads
// it, fonts that cannot be embedded are replaced and the text stays, and a machine without a
// usable font is told so.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tests/export/WendrelProgram.h"
#include "tests/support/FontFiles.h"
#include "tests/support/Process.h"
#include "tests/support/TempDirectory.h"

namespace {

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";
const std::string kLiberation = "/usr/share/fonts/truetype/liberation2/";
const std::string kUrwOpenType = "/usr/share/fonts/opentype/urw-base35/";  // CFF outlines

// Writes "fonts.conf" into `home`: only the fonts of `folders`, with fontconfig's usual rules
// (aliases and substitutes) when `rules` is set, and a cache in `home`. Returns its path.
std::string WriteFontConfig(const TTempDirectory& home, const std::vector<std::string>& folders, bool rules = true) {
  std::string conf = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
  for (const std::string& folder : folders) conf += "<dir>" + folder + "</dir>\n";
  if (rules) conf += "<include>/etc/fonts/conf.d</include>\n";
  conf += "<cachedir>" + home.PathOf("fontcache") + "</cachedir>\n</fontconfig>\n";
  home.WriteFile("fonts.conf", conf);
  return home.PathOf("fonts.conf");
}

// The program converting page.html into out.pdf in `home` under the font configuration.
TCommandResult Convert(const TTempDirectory& home, const std::string& fontConfig) {
  return RunScript(home, "export FONTCONFIG_FILE=" + ShellQuote(fontConfig) + "\nw page.html out.pdf");
}

struct TPdfFont {
  std::string Name;  // without a subset's tag
  bool Embedded, Subset;
};

// The fonts of the PDF as pdffonts lists them.
std::vector<TPdfFont> PdfFonts(const std::string& pdf) {
  std::istringstream in(RunTool("pdffonts " + ShellQuote(pdf)));
  std::vector<TPdfFont> fonts;
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string w; fields >> w;) words.push_back(w);
    if (words.size() < 7) continue;
    std::string name = words[0];
    if (name.size() > 7 && name[6] == '+') name = name.substr(7);
    const size_t n = words.size();
    fonts.push_back({name, words[n - 5] == "yes", words[n - 4] == "yes"});
  }
  return fonts;
}

std::string Text(const std::string& pdf) { return RunTool("pdftotext " + ShellQuote(pdf) + " -"); }

std::string Names(const std::vector<TPdfFont>& fonts) {
  std::string names;
  for (const TPdfFont& f : fonts) names += f.Name + (f.Embedded ? "" : " (not embedded)") + "; ";
  return names;
}

bool Has(const std::vector<TPdfFont>& fonts, const std::string& name) {
  for (const TPdfFont& f : fonts)
    if (f.Name == name) return true;
  return false;
}

// Only the DejaVu fonts, with fontconfig's rules: where a page asks for the Windows fonts,
// whose metric-compatible families are missing, the PDF holds the families fontconfig puts
// in their place, embedded, and the text is there.
TEST(ProgramFonts, OnlyDejaVuInstalledGivesTheFontsFontconfigMatches) {
  TTempDirectory home;
  const std::string conf = WriteFontConfig(home, {kDejaVu});
  home.WriteFile("wendrel.ini", "[Margins]\r\nPrintPage=1\r\n");
  home.WriteFile("page.html",
                 "<html><body><p>Quokka numbat</p><p style=\"font-family:Arial\">Wombat bilby</p>"
                 "<pre>Dingo echidna</pre><p style=\"font-family:monospace\">Platypus</p></body></html>");
  TCommandResult r = Convert(home, conf);
  ASSERT_EQ(r.ExitCode, 0) << r.Errors;
  EXPECT_EQ(r.Errors, "");
  const std::vector<TPdfFont> fonts = PdfFonts(home.PathOf("out.pdf"));
  for (const char* name : {"DejaVuSerif", "DejaVuSans", "DejaVuSansMono"})
    EXPECT_TRUE(Has(fonts, name)) << name << " in " << Names(fonts);
  for (const TPdfFont& f : fonts) {
    EXPECT_TRUE(f.Embedded && f.Subset) << f.Name;
    EXPECT_EQ(f.Name.rfind("DejaVu", 0), 0u) << f.Name;
  }
  const std::string text = Text(home.PathOf("out.pdf"));
  for (const char* word : {"Quokka numbat", "Wombat bilby", "Dingo echidna", "Platypus", "page.html - Page 1/1"})
    EXPECT_NE(text.find(word), std::string::npos) << word << " in " << text;
}

// Without a font a PDF can embed the program converts nothing and says why, in English.
TEST(ProgramFonts, NoUsableFontEndsWithTheReason) {
  struct TCase {
    const char* Name;
    std::string Folder;
  } cases[] = {{"no font at all", "empty"}, {"only CFF outlines", kUrwOpenType}};
  for (const TCase& c : cases) {
    TTempDirectory home;
    home.WriteFile("page.html", "<p>Quokka</p>");
    home.WriteFile("empty/.keep", "");
    const std::string folder = c.Folder.front() == '/' ? c.Folder : home.PathOf(c.Folder);
    TCommandResult r = Convert(home, WriteFontConfig(home, {folder}, false));
    EXPECT_EQ(r.ExitCode, 1) << c.Name;
    EXPECT_EQ(r.Errors,
              "wendrel: no font is installed that a PDF can embed (a TrueType font whose licence permits embedding), "
              "so nothing was converted.\n")
        << c.Name;
    EXPECT_FALSE(home.Exists("out.pdf")) << c.Name;
  }
}

// A page asks for a family installed only in a form a PDF cannot embed: the PDF holds
// another font, embedded, and the text. The font folder holds DejaVu Sans beside the case's
// files, so that a replaced family comes out in DejaVu Sans.
TEST(ProgramFonts, FontsThatCannotBeEmbeddedAreReplaced) {
  const std::string sans = ReadFontFile(kLiberation + "LiberationSans-Regular.ttf");
  struct TFile {
    std::string Name, Bytes;
  };
  struct TCase {
    const char* Name;
    std::vector<TFile> Files;
    const char* Family;    // asked for by the page
    const char* PdfFont;   // the font the PDF holds
    bool Subset;
    bool CutAfterCaching;  // the first file is cut short after fontconfig cached it
  } cases[] = {
      {"CFF outlines", {{"NimbusSans-Regular.otf", ReadFontFile(kUrwOpenType + "NimbusSans-Regular.otf")}},
       "Nimbus Sans", "DejaVuSans", true, false},
      // Of an older revision than the CFF face, the TrueType face is fontconfig's second choice.
      {"CFF outlines beside TrueType ones of the same family",
       {{"NimbusRoman-Regular.otf", ReadFontFile(kUrwOpenType + "NimbusRoman-Regular.otf")},
        {"renamed.ttf", WithFontRevision(WithFamilyName(ReadFontFile(kDejaVu + "DejaVuSerif.ttf"), "DejaVu Serif",
                                                        "Nimbus Roman"),
                                         0x8000)}},
       "Nimbus Roman", "DejaVuSerif", true, false},
      {"restricted licence", {{"LiberationSans-Regular.ttf", WithFsType(sans, 0x0002)}}, "Liberation Sans",
       "DejaVuSans", true, false},
      {"bitmap embedding only", {{"LiberationSans-Regular.ttf", WithFsType(sans, 0x0200)}}, "Liberation Sans",
       "DejaVuSans", true, false},
      {"restricted, but preview and print", {{"LiberationSans-Regular.ttf", WithFsType(sans, 0x0006)}},
       "Liberation Sans", "LiberationSans", true, false},
      {"no subsetting: embedded whole", {{"LiberationSans-Regular.ttf", WithFsType(sans, 0x0100)}},
       "Liberation Sans", "LiberationSans", false, false},
      {"a file that can no longer be read", {{"LiberationSans-Regular.ttf", sans}}, "Liberation Sans", "DejaVuSans",
       true, true},
  };
  for (const TCase& c : cases) {
    TTempDirectory home;
    home.WriteFile("fonts/DejaVuSans.ttf", ReadFontFile(kDejaVu + "DejaVuSans.ttf"));
    for (const TFile& f : c.Files) home.WriteFile("fonts/" + f.Name, f.Bytes);
    home.WriteFile("page.html", std::string("<html><body style=\"font-family:'") + c.Family +
                                    "'\"><p>Quokka numbat wombat</p></body></html>");
    const std::string conf = WriteFontConfig(home, {home.PathOf("fonts")});
    if (c.CutAfterCaching) {
      ASSERT_EQ(Convert(home, conf).ExitCode, 0) << c.Name;
      // Written in place, the folder keeps its time, and fontconfig its cache of the folder.
      const std::string path = home.PathOf("fonts/" + c.Files[0].Name);
      ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(c.Files[0].Bytes.size() / 2)), 0) << c.Name;
    }
    TCommandResult r = Convert(home, conf);
    EXPECT_EQ(r.ExitCode, 0) << c.Name << ": " << r.Errors;
    if (!home.Exists("out.pdf")) continue;
    const std::vector<TPdfFont> fonts = PdfFonts(home.PathOf("out.pdf"));
    EXPECT_FALSE(fonts.empty()) << c.Name;
    for (const TPdfFont& f : fonts) {
      EXPECT_EQ(f.Name, c.PdfFont) << c.Name << ": " << Names(fonts);
      EXPECT_TRUE(f.Embedded) << c.Name << ": " << f.Name;
      EXPECT_EQ(f.Subset, c.Subset) << c.Name << ": " << f.Name;
    }
    EXPECT_NE(Text(home.PathOf("out.pdf")).find("Quokka numbat wombat"), std::string::npos) << c.Name;
  }
}

}  // namespace
