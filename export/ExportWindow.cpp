/*
 * Builds the export window's controls and does its work: loading an HTML file into the viewer, and
 * saving the PDF through THtml2Pdf. Failures and warnings become message boxes, or, for an
 * unattended command, lines on ErrorOutput, with ExitCode 1 on a failure. A save runs
 * btnSaveClick, then LoadRememberedHtml, then SavePdf, then WritePdf. WritePdf refuses the HTML
 * file and the settings file as target, configures THtml2Pdf from the controls, renders the pages,
 * then writes the file whole. failedSaveFolder_ and leftOutPictures_ carry what one save leaves
 * for the next Save As and for the warnings after it.
 */
#include "export/ExportWindow.h"

#include <algorithm>
#include <iostream>

#include "export/FileFailures.h"
#include "export/Html2Pdf.h"
#include "export/SameFile.h"
#include "platform/gdi/Colors.h"
#include "platform/office/Spreadsheet.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/NativeNames.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/BusyScope.h"


namespace {

// Makes a control owned by the form and places it in parent at the given bounds; an empty caption
// leaves the control's own text as it is.
template <class T>
T* Add(TMainForm* form, TWinControl* parent, const char16_t* name, int left, int top, int width, int height,
       const String& caption = String()) {
  T* c = new T(form);
  c->SetName(name);
  c->SetParent(parent);
  c->SetBounds(left, top, width, height);
  if (!caption.empty()) c->SetText(caption);
  return c;
}

// A file-name label, 17 high, centred and navy.
TLabel* PathLabel(TMainForm* form, TWinControl* parent, const char16_t* name, int left, int top, int width) {
  auto* label = Add<TLabel>(form, parent, name, left, top, width, 17);
  label->SetAlignment(TAlignment::taCenter);
  TFont font = label->Font();
  font.SetColor(clNavy);
  label->SetFont(font);
  return label;
}

// A picture as the document names it; a picture written into the document ("data:...")
// only by its kind.
String PictureName(const String& source) {
  // Returned unchanged when shorter than 5 or not starting with "data:" in any case.
  // "data:image/png;base64,AAAA" has its comma at 21, so it becomes "data:image/png;base64,...".
  // Without a comma, find gives npos, and the first 60 characters are kept.
  if (source.size() < 5 || LowerCase(source.substr(0, 5)) != u"data:") return source;
  const size_t comma = source.find(u',');
  return source.substr(0, std::min(comma, size_t{60})) + u",...";
}

}  // namespace

// ErrorOutput and Opener start as standard error and the desktop opener; both are public, so they
// can be replaced before use.
TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner), ErrorOutput(&std::cerr), Opener(OpenWithDesktop) {
  SetName(u"MainForm");
  SetCaption(u"Html2Pdf");
  SetClientWidth(800);
  SetClientHeight(600);

  auto* bar = Add<TPanel>(this, this, u"Panel1", 0, 0, 800, 100);
  bar->SetAlign(TAlign::alTop);
  bar->SetBevelOuter(TPanelBevel::bvNone);
  btnOpen = Add<TButton>(this, bar, u"btnOpen", 8, 6, 75, 25, u"Open");
  lbHTML = PathLabel(this, bar, u"lbHTML", 92, 10, 700);
  cxOpenAfterSave = Add<TCheckBox>(this, bar, u"cxOpenAfterSave", 8, 40, 110, 17, u"Open after save");
  btnSaveAs = Add<TButton>(this, bar, u"btnSaveAs", 122, 36, 75, 25, u"Save As");
  btnSave = Add<TButton>(this, bar, u"btnSave", 203, 36, 75, 25, u"Save");
  lbPDF = PathLabel(this, bar, u"lbPDF", 286, 40, 506);
  cbPaperSize = Add<TComboBox>(this, bar, u"cbPaperSize", 8, 70, 70, 21);
  cbPaperSize->SetStyle(TComboBoxStyle::csDropDownList);
  // The item order is the index stored under PaperSize and passed to ApplyPaperSize: reordering
  // the items changes what stored settings mean.
  cbPaperSize->Items().SetText(u"A4\r\nA5\r\nA3\r\nLetter\r\nLegal\r\n");
  cbPaperSize->SetItemIndex(0);
  cbOrientation = Add<TComboBox>(this, bar, u"cbOrientation", 84, 70, 90, 21);
  cbOrientation->SetStyle(TComboBoxStyle::csDropDownList);
  // Index 0 is portrait; ConfigureDocument passes ItemIndex() != 0 to SetOrientation.
  cbOrientation->Items().SetText(u"Portrait\r\nLandscape\r\n");
  cbOrientation->SetItemIndex(0);
  cxScaleToFit = Add<TCheckBox>(this, bar, u"cxScaleToFit", 182, 72, 90, 17, u"Scale to fit");
  lbMargins = Add<TLabel>(this, bar, u"lbMargins", 278, 73, 200, 17, u"Margins Left, Top, Right, Bottom:");
  edMarginLeft = Add<TEdit>(this, bar, u"edMarginLeft", 482, 70, 45, 21);
  edMarginTop = Add<TEdit>(this, bar, u"edMarginTop", 531, 70, 45, 21);
  edMarginRight = Add<TEdit>(this, bar, u"edMarginRight", 580, 70, 45, 21);
  edMarginBottom = Add<TEdit>(this, bar, u"edMarginBottom", 629, 70, 45, 21);
  cxPrintPage = Add<TCheckBox>(this, bar, u"cxPrintPage", 682, 72, 100, 17, u"with Page #");
  // Narrower, the bar would cut off the last margin boxes and "with Page #"; lower, the
  // document would have no room.
  SetConstraints({cxPrintPage->Left() + cxPrintPage->Width() + 8, bar->Height() + 150});
  SetPosition(TPosition::poMainFormCenter);

  OpenDialog = new TOpenDialog(this);
  // Two patterns: "*.htm?" would match neither name on Linux (one character more).
  OpenDialog->Filter = u"HTML Files|*.htm;*.html";
  SaveDialog = new TSaveDialog(this);
  SaveDialog->Filter = u"PDF Files|*.pdf";
  SaveDialog->DefaultExt = u".pdf";

  // Without a factory, or when it gives null, Viewer stays null and LoadHtml reports that there is
  // no viewer. viewer_ owns the view, and Viewer only points at it.
  if (HtmlViewFactory) {
    viewer_ = HtmlViewFactory(*this);
    Viewer = viewer_.get();
    if (Viewer) Viewer->Control().SetAlign(TAlign::alClient);
  }

  OnCreate = [this](TComponent* Sender) { FormCreate(Sender); };
  OnShow = [this](TComponent* Sender) { FormShow(Sender); };
  OnDestroy = [this](TComponent* Sender) { FormDestroy(Sender); };
  btnOpen->OnClick = [this](TComponent* Sender) { btnOpenClick(Sender); };
  btnSaveAs->OnClick = [this](TComponent* Sender) { btnSaveAsClick(Sender); };
  btnSave->OnClick = [this](TComponent* Sender) { btnSaveClick(Sender); };
}

TMainForm::~TMainForm() = default;

void TMainForm::ReportFailure(const String& text) {
  // Unattended, every failure sets ExitCode to 1. Otherwise, without an Application, the failure
  // is not shown at all.
  if (Command.Unattended()) {
    ExitCode = 1;
    *ErrorOutput << StringToUtf8(ReadableFileName(text)) << std::endl;
  } else if (Application) {
    Application->MessageBox(ReadableFileName(text), u"Html2Pdf", MB_OK | MB_ICONERROR);
  }
}

void TMainForm::ReportWarning(const String& text) { ReportWarnings({text}); }

void TMainForm::ReportWarnings(const std::vector<String>& texts) {
  if (texts.empty()) return;
  if (Command.Unattended()) {
    for (const String& text : texts) *ErrorOutput << "Warning: " << StringToUtf8(ReadableFileName(text)) << std::endl;
    return;
  }
  if (!Application) return;
  String all;
  // All texts are joined by line breaks into one box rather than one box each.
  for (const String& text : texts) all += (all.empty() ? u"" : u"\n") + ReadableFileName(text);
  Application->MessageBox(all, u"Html2Pdf", MB_OK | MB_ICONWARNING);
}

bool TMainForm::LoadHtml(const String& fileName) {
  // Cleared first, so that an explicit open replaces the pending remembered load, and a failed
  // load is not tried again.
  rememberedPending_ = false;
  if (Viewer == nullptr) {
    ReportFailure(u"Cannot show \"" + fileName + u"\": this program has no HTML viewer.");
    return false;
  }
  // A folder, a pipe or a device is not opened (the viewer would not find a file there).
  if (const String reason = NotReadableAsFile(fileName); !reason.empty()) {
    ReportFailure(u"Cannot read \"" + fileName + u"\": " + reason);
    return false;
  }
  String failure;
  {
    // The busy scope ends before ReportFailure, so any message box comes after the busy state.
    TBusyScope busy;
    try {
      // A conversion that shows no window lays the document out for its pages only.
      if (Command.Unattended()) Viewer->LoadDocumentFileForPaging(fileName);
      else Viewer->LoadDocumentFile(fileName);
    } catch (const EStreamError& e) {
      // The file is there (the viewer says so otherwise) but cannot be read.
      failure = u"Cannot read \"" + fileName + u"\": " + ReadFailureReason(fileName, e);
    } catch (const Exception& e) {
      failure = e.Message();
    }
  }
  if (failure.empty()) return true;
  ReportFailure(failure);
  return false;
}

// True when nothing is pending; otherwise it loads the label's file once, since LoadHtml clears
// the flag.
bool TMainForm::LoadRememberedHtml() { return !rememberedPending_ || LoadHtml(lbHTML->Text()); }

void TMainForm::btnOpenClick(TComponent*) {
  // The dialog opens at the current HTML file's folder and name.
  OpenDialog->InitialDir = ExtractFilePath(lbHTML->Text());
  OpenDialog->FileName = ExtractFileName(lbHTML->Text());
  if (!OpenDialog->Execute()) return;
  lbHTML->SetText(OpenDialog->FileName);
  LoadHtml(lbHTML->Text());
}

void TMainForm::btnSaveAsClick(TComponent* Sender) {
  String folder = ExtractFilePath(lbPDF->Text());
  // Not again where the last save could not be written: the HTML file's folder instead.
  if (!failedSaveFolder_.empty() && folder == failedSaveFolder_) folder = ExtractFilePath(lbHTML->Text());
  SaveDialog->InitialDir = folder;
  // Suggests the HTML file's name without its extension; WithDefaultExt adds ".pdf" when the user
  // gives none.
  SaveDialog->FileName = ChangeFileExt(ExtractFileName(lbHTML->Text()), u"");
  if (!SaveDialog->Execute()) return;
  lbPDF->SetText(SaveDialog->WithDefaultExt(SaveDialog->FileName));
  btnSaveClick(Sender);
}

void TMainForm::btnSaveClick(TComponent* Sender) {
  // Without a PDF name, Save As asks for one and calls back here with the label set; a cancelled
  // dialog saves nothing.
  if (lbPDF->Text().empty()) {
    btnSaveAsClick(Sender);
    return;
  }
  // The remembered page must be in the viewer before its pages are written; a failed load stops
  // the save.
  if (!LoadRememberedHtml()) return;
  // Unattended conversions never open the PDF.
  if (!SavePdf() || !cxOpenAfterSave->Checked() || Command.Unattended()) return;
  // An empty Opener skips opening; a failed open is only reported when an Application exists.
  if (Opener && !Opener(lbPDF->Text()) && Application)
    Application->MessageBox(u"The PDF file was saved as \"" + lbPDF->Text() + u"\", but no program could open it.",
                            u"Html2Pdf", MB_OK | MB_ICONINFORMATION);
}

void TMainForm::ConfigureDocument(THtml2Pdf& doc) {
  doc.Viewer = Viewer;
  // The margins are read left to right, and the first box that holds no number stops the
  // configuring.
  doc.MarginLeft = MarginOf(*edMarginLeft, u"Left");
  doc.MarginTop = MarginOf(*edMarginTop, u"Top");
  doc.MarginRight = MarginOf(*edMarginRight, u"Right");
  doc.MarginBottom = MarginOf(*edMarginBottom, u"Bottom");
  doc.ScaleToFit = cxScaleToFit->Checked();
  doc.SetOrientation(cbOrientation->ItemIndex() != 0);
  doc.ApplyPaperSize(cbPaperSize->ItemIndex());
  doc.PrintPageNumbers = cxPrintPage->Checked();
  doc.FooterFormat = FooterFormatFor(lbHTML->Text());
}

bool TMainForm::SavePdf() {
  const String pdf = lbPDF->Text();
  String failure;
  {
    TBusyScope busy;
    // Busy only while writing; the outcome is reported after the scope ends.
    failure = WritePdf(pdf);
  }
  if (failure.empty()) {
    // Left-out pictures are warnings after a successful save, so ExitCode stays 0.
    ReportWarnings(leftOutPictures_);
    return true;
  }
  ReportFailure(u"Cannot save \"" + pdf + u"\": " + failure);
  return false;
}

String TMainForm::WritePdf(const String& pdf) {
  // Writing there would overwrite the page with its own PDF, or the PDF with the settings
  // when the program ends.
  if (SameFile(pdf, lbHTML->Text()))
    return u"it is the HTML file being converted; name another file for the PDF.";
  if (SameFile(pdf, ExportSettingsFileName()))
    return u"it is the settings file of this program; name another file for the PDF.";
  // Cleared before paging, so a failed save reports no pictures of an earlier one.
  leftOutPictures_.clear();
  THtml2Pdf doc;
  try {
    ConfigureDocument(doc);
    doc.RenderPages();
  } catch (const EHtml2PdfError& e) {
    // Unattended, the margins are those of the settings file.
    if (Command.Unattended())
      return e.Message() + u" The margins are set in [Margins] of \"" + ExportSettingsFileName() + u"\".";
    return e.Message();
  } catch (const Exception& e) {
    return e.Message();
  }
  // With no pages nothing is written, and an existing file of that name stays as it was.
  if (doc.Pages().empty()) return u"there is no HTML document to convert.";
  try {
    WriteWholeFile(pdf, [&doc](TStream& file) { doc.WriteToStream(file); });
  } catch (const EFileWriteError& e) {
    // The next Save As then starts in the HTML file's folder instead; a successful write clears
    // this again below.
    failedSaveFolder_ = ExtractFilePath(pdf);
    return WriteFailureReason(e);
  } catch (const Exception& e) {
    failedSaveFolder_ = ExtractFilePath(pdf);
    return e.Message();
  }
  failedSaveFolder_.clear();
  for (const TLeftOutPictures::TItem& picture : doc.LeftOutPictures)
    leftOutPictures_.push_back(u"The picture \"" + PictureName(picture.Source) + u"\" is left out: " + picture.Reason +
                               u".");
  return String();
}
