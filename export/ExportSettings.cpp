// The export window's settings file: read into the controls when the window is made,
// written from them when it goes.
#include <algorithm>
#include <cmath>
#include <new>
#include <ostream>

#include "export/ExportWindow.h"
#include "export/FileFailures.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/NativeNames.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/app/Application.h"

namespace {

constexpr const char16_t* kSettings = u"Settings";
constexpr const char16_t* kMargins = u"Margins";
constexpr double kDefaultMargin = 1;

bool TryMargin(const String& text, double& cm) { return TryParseIniFloat(text, cm) && std::isfinite(cm); }

int IndexOrDefault(int index, const TComboBox& box) { return index >= 0 && index < box.Items().Count() ? index : 0; }

}  // namespace

String ExportSettingsFileName() {
  String exe = Application ? ExtractFileName(Application->ExeName()) : String(u"wendrel");
  return ProgramFolder() + ChangeFileExt(exe, u".ini");
}

double MarginOf(const TEdit& edit, const String& which) {
  double cm = 0;
  if (!TryMargin(edit.Text(), cm))
    throw EConvertError(u"The " + which + u" margin \"" + edit.Text() + u"\" is not a number of centimetres.");
  return cm;
}

String MarginText(double cm) { return FloatToStr(cm); }

void TMainForm::ReadSettings(const TCustomIniFile& ini) {
  lbHTML->SetText(ini.ReadString(kSettings, u"HTML", u""));
  lbPDF->SetText(ini.ReadString(kSettings, u"PDF", u""));
  cxOpenAfterSave->SetChecked(ini.ReadBool(kSettings, u"OpenAfterSave", true));
  shownMargins_.clear();
  for (const auto& [key, edit] : MarginBoxes()) {
    const String stored = ini.ReadString(kMargins, key, u"");
    double cm = kDefaultMargin;
    if (!stored.empty() && !TryMargin(stored, cm)) {
      cm = kDefaultMargin;
      ReportWarning(u"The " + String(key) + u" margin \"" + stored + u"\" in [Margins] of \"" + ini.FileName() +
                    u"\" is not a number of centimetres: " + MarginText(kDefaultMargin) +
                    u" cm is used, and the value stays as it is in the file.");
    }
    edit->SetText(MarginText(cm));
    shownMargins_[key] = edit->Text();
  }
  cxPrintPage->SetChecked(ini.ReadBool(kMargins, u"PrintPage", false));
  cxScaleToFit->SetChecked(ini.ReadBool(kSettings, u"ScaleToFit", false));
  cbOrientation->SetItemIndex(IndexOrDefault(ini.ReadInteger(kSettings, u"Orientation", 0), *cbOrientation));
  cbPaperSize->SetItemIndex(IndexOrDefault(ini.ReadInteger(kSettings, u"PaperSize", 0), *cbPaperSize));
}

std::vector<std::pair<const char16_t*, TEdit*>> TMainForm::MarginBoxes() const {
  return {{u"Left", edMarginLeft}, {u"Top", edMarginTop}, {u"Right", edMarginRight}, {u"Bottom", edMarginBottom}};
}

String TMainForm::OpenSettings(const String& fileName) {
  // A pipe, a socket or a device is not opened: reading it could wait for ever or not end.
  if (String reason = NotReadableAsFile(fileName); !reason.empty()) return reason;
  try {
    IniFile = std::make_unique<TMemIniFile>(fileName);
  } catch (const EStreamError& e) {
    return ReadFailureReason(fileName, e);
  }
  return {};
}

std::vector<String> TMainForm::WriteSettings(bool complete) {
  TCustomIniFile& ini = *IniFile;
  std::vector<String> warnings = WriteFileNames(complete);
  // A setting is written when the control holds another value than the file gives it (its
  // default where the file has none or holds no such value): a run that changes nothing
  // leaves the file as it is, a margin stored as "1,5" included.
  const auto writeBool = [&](const char16_t* section, const char16_t* key, bool fallback, const TCheckBox& box) {
    if (complete || ini.ReadBool(section, key, fallback) != box.Checked()) ini.WriteBool(section, key, box.Checked());
  };
  const auto writeIndex = [&](const char16_t* key, const TComboBox& box) {
    if (complete || IndexOrDefault(ini.ReadInteger(kSettings, key, 0), box) != box.ItemIndex())
      ini.WriteInteger(kSettings, key, box.ItemIndex());
  };
  writeBool(kSettings, u"OpenAfterSave", true, *cxOpenAfterSave);
  // A box that holds no number keeps the value stored before, and so does one that still
  // shows what was read into it: the box shows no more than 15 digits of a stored value,
  // and the default for one that could not be read.
  for (const auto& [key, edit] : MarginBoxes()) {
    double cm = 0, stored = kDefaultMargin;
    const auto shown = shownMargins_.find(key);
    const bool unchanged = shown != shownMargins_.end() && shown->second == edit->Text();
    if (!TryMargin(edit->Text(), cm) || (unchanged && !complete)) continue;
    const String storedText = ini.ReadString(kMargins, key, u"");
    const bool same = (storedText.empty() || TryMargin(storedText, stored)) && stored == cm;
    if (complete || !same) ini.WriteFloat(kMargins, key, cm);
  }
  writeBool(kMargins, u"PrintPage", false, *cxPrintPage);
  writeBool(kSettings, u"ScaleToFit", false, *cxScaleToFit);
  writeIndex(u"Orientation", *cbOrientation);
  writeIndex(u"PaperSize", *cbPaperSize);
  return warnings;
}

std::vector<String> TMainForm::WriteFileNames(bool complete) {
  const std::pair<const char16_t*, const TLabel*> names[] = {{u"HTML", lbHTML}, {u"PDF", lbPDF}};
  // The two names are a pair, which "/silent" converts: a name the file could not give back
  // as the same name (or that would add lines to it) leaves both as they are stored, so
  // that a later "/silent" converts the pair of an earlier conversion, never a new page
  // into an old PDF name.
  std::vector<String> warnings;
  for (const auto& [key, label] : names)
    if (!IniValueStorable(label->Text()))
      warnings.push_back(u"The " + String(key) + u" file name \"" + label->Text() + u"\" is not kept in \"" +
                         IniFile->FileName() +
                         u"\": a name with a line break, with a blank at either end or with bytes that are not "
                         u"UTF-8 cannot be stored there. The file keeps the HTML and PDF file names it held.");
  if (!warnings.empty()) return warnings;
  for (const auto& [key, label] : names)
    if (complete || IniFile->ReadString(kSettings, key, u"") != label->Text())
      IniFile->WriteString(kSettings, key, label->Text());
  return warnings;
}

void TMainForm::FormCreate(TComponent*) {
  const String settings = ExportSettingsFileName();
  if (const String unread = OpenSettings(settings); !unread.empty()) {
    ReadSettings(TMemIniFile(String()));
    // Written at the end, the defaults would take the place of settings never seen.
    if (Command.Kind == TExportCommand::Silent) {
      ReportFailure(u"Cannot convert: the settings file \"" + settings +
                    u"\", which names the files to convert, cannot be read: " + unread);
      return;
    }
    ReportWarning(u"The settings file \"" + settings + u"\" is not read: " + unread +
                  u" The default settings are used, and the file is left as it is.");
  } else {
    ReadSettings(*IniFile);
  }
  // A conversion asked for on the command line does not load the file named in the
  // settings first: a stale name there must not stand in its way.
  if (Command.Unattended()) {
    ConvertUnattended();
    return;
  }
  // The remembered file is loaded when the window is first shown (a long document would
  // hold up every start of the program, and a stale name would greet it with an error).
  rememberedPending_ = !lbHTML->Text().empty();
}

void TMainForm::FormShow(TComponent*) { LoadRememberedHtml(); }

void TMainForm::FormDestroy(TComponent*) {
  if (!IniFile) return;
  // A conversion that failed leaves the settings file as it found it.
  if (!Command.Unattended() || ExitCode == 0) SaveSettings();
  IniFile.reset();
}

void TMainForm::SaveSettings() {
  // The conversion is done whether or not its names can be remembered. The program is
  // ending: no message box holds it up, warnings go to standard error.
  std::vector<String> warnings;
  try {
    // A new file gets every setting; one that is there only the values that changed, and
    // it is not written again when none did.
    const bool complete = !FileExists(IniFile->FileName());
    const String before = IniFile->Text();
    warnings = WriteSettings(complete);
    if (complete || IniFile->Text() != before) IniFile->UpdateFile();
  } catch (const EFileWriteError& e) {
    warnings.push_back(u"The settings could not be saved to \"" + IniFile->FileName() + u"\": " + WriteFailureReason(e));
  } catch (const std::bad_alloc&) {
    warnings.push_back(u"The settings could not be saved to \"" + IniFile->FileName() +
                       u"\": there is not enough memory left to write them.");
  }
  for (const String& warning : warnings)
    *ErrorOutput << "Warning: " << StringToUtf8(ReadableFileName(warning)) << std::endl;
}
