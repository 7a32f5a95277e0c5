/*
 * Builds a PDF object graph in memory and hands out its pieces. NewDoc registers the catalog, the
 * info dictionary, the root page tree and, for PDF/A-1, the output intent and metadata stream in
 * the cross-reference table, and keeps raw pointers to them. AddPage hangs each new page under the
 * root page tree and points the shared canvas at it. FreeDoc clears those pointers before the
 * table that holds their objects, and NewDoc always starts with it. The environment supplies the
 * code page, creation date and the embeddable font families, sorted here without regard to case.
 */
#include "pdf/document/PdfDocument.h"

#include <algorithm>

#include "platform/rtl/Unicode.h"
#include "pdf/helpers/AnsiConvert.h"
#include "pdf/helpers/TextHelpers.h"
#include "pdf/objects/PdfExceptions.h"

namespace {

struct TPaper {
  int32_t Width, Height;
};
// Indexed directly by paper index, so its order must follow the paper constants from psA4 up to
// just below psUserDefined.
constexpr TPaper kPapers[] = {{595, 842}, {419, 595}, {842, 1190}, {612, 792}, {612, 1008}};

const unsigned char kIccProfile[] = {
#include "pdf/document/SrgbIccProfile.inc"
};

}  // namespace

// The canvas is made before NewDoc runs, because NewDoc starts with FreeDoc, which detaches the
// canvas's page.
TPdfDocument::TPdfDocument(bool outlinesEnabled, int codePage, bool pdfA1, TPdfEnvironment environment)
    : env_(std::move(environment)), outlinesEnabled_(outlinesEnabled), pdfA1_(pdfA1) {
  // The default page factory; it can be replaced so that AddPage builds a subclass of TPdfPage.
  PageClass = [](TPdfDocument& doc) { return std::make_unique<TPdfPage>(doc); };
  // A code page of 0 means the environment's ANSI code page.
  codePage_ = codePage != 0 ? codePage : env_.AnsiCodePage;
  charSet_ = CharSetOfCodePage(codePage_);
  SelectPaperSize(psA4);
  canvas_ = std::make_unique<TPdfCanvas>(*this);

  // Without an EmbeddableFamilies function the list stays empty and no fallback family is found.
  if (env_.EmbeddableFamilies) {
    for (const String& family : env_.EmbeddableFamilies()) {
      // Empty names and vertical "@" variants are skipped.
      if (family.empty() || family[0] == u'@') continue;
      std::string utf8 = StringToUtf8(family);
      // Only exact UTF-8 duplicates are dropped; names that differ only in case are both kept.
      if (std::find(trueTypeFontNames_.begin(), trueTypeFontNames_.end(), utf8) == trueTypeFontNames_.end())
        trueTypeFontNames_.push_back(std::move(utf8));
    }
    // A stable sort keeps install order among names that compare equal when case is ignored, so
    // FindTrueTypeFont sees a fixed order.
    std::stable_sort(trueTypeFontNames_.begin(), trueTypeFontNames_.end(),
                     [](const std::string& a, const std::string& b) { return CompareAsciiNoCase(a, b) < 0; });
  }
  // When the named family is missing, the first sorted family with "Unicode" in its name
  // (case-sensitive) is used; if there is none, the index stays at FindTrueTypeFont's negative
  // result.
  fallbackFontIndex_ = FindTrueTypeFont("Arial Unicode MS");
  if (fallbackFontIndex_ < 0)
    for (size_t i = 0; i < trueTypeFontNames_.size(); ++i)
      if (trueTypeFontNames_[i].find("Unicode") != std::string::npos) {
        fallbackFontIndex_ = static_cast<int>(i);
        break;
      }
  NewDoc();
}

TPdfDocument::~TPdfDocument() { FreeDoc(); }

// Raw pointers into objects held by the cross-reference table are cleared first, and the table
// goes last, so nothing points at freed objects.
void TPdfDocument::FreeDoc() {
  canvas_->DetachPage();
  pages_.clear();
  lastOutline_ = nullptr;
  outlineRoot_ = nullptr;
  rootPages_ = nullptr;
  outputIntents_ = nullptr;
  metadata_ = nullptr;
  bookmarkNames_ = {};
  pendingLinks_ = {};
  xobjectList_.reset();
  fontList_.clear();
  outlineEntries_.clear();
  destinations_.clear();
  info_.reset();
  catalog_.reset();
  trailer_.reset();
  xref_.reset();
}

// Every stream is registered in the table and takes the current CompressStreams flag and the
// document's code page.
TPdfStream* TPdfDocument::CreateStream() { return xref_->Add<TPdfStream>(xref_.get(), CompressStreams, codePage_); }

void TPdfDocument::NewDoc() {
  FreeDoc();
  xref_ = std::make_unique<TPdfXref>();
  // PDF/A-1 needs version 1.4 and a second comment line of high bytes; other documents are written
  // as 1.3.
  header_ = pdfA1_ ? std::string("%PDF-1.4\n%\xE4\xE5\xE6\xF0\n") : std::string("%PDF-1.3\n");
  trailer_ = std::make_unique<TPdfTrailer>(xref_.get());
  xobjectList_ = std::make_unique<TPdfArray>(xref_.get());

  auto* catalogDict = xref_->Add<TPdfDictionary>(xref_.get());
  catalogDict->AddItem("Type", std::make_unique<TPdfName>("Catalog"));
  // The trailer's Root entry points at the catalog dictionary, which is registered in the table,
  // so it is written as an indirect reference.
  trailer_->Attributes.AddItem("Root", catalogDict);
  catalog_ = std::make_unique<TPdfCatalog>();
  catalog_->AttachDictionary(catalogDict);
  catalog_->SetPageLayout(plSinglePage);

  // outlineEntries_ owns the outline root; outlineRoot_ only points at it.
  if (outlinesEnabled_) {
    auto root = std::make_unique<TPdfOutlineRoot>(*this);
    outlineRoot_ = root.get();
    catalogDict->AddItem("Outlines", root->Dictionary);
    outlineEntries_.push_back(std::move(root));
  }

  auto* infoDict = xref_->Add<TPdfDictionary>(xref_.get());
  infoDict->AddItem("Producer", std::make_unique<TPdfTextString>(std::string(kProducer)));
  trailer_->Attributes.AddItem("Info", infoDict);
  info_ = std::make_unique<TPdfInfo>();
  info_->AttachDictionary(infoDict);
  // With no clock in the environment, the creation date is 0.
  info_->SetCreationDate(env_.Now ? env_.Now() : 0);

  // This must follow the catalog's creation: with a null parent, CreatePages makes the new tree
  // the catalog's Pages.
  rootPages_ = &CreatePages(nullptr);

  if (pdfA1_) {
    // PDF/A-1 documents draw missing characters with the fallback font, and get an sRGB output
    // intent, an XML metadata stream and MarkInfo.
    FallbackFontEnabled = true;
    auto* intents = catalogDict->AddItem("OutputIntents", std::make_unique<TPdfArray>(xref_.get()));
    outputIntents_ = intents;
    auto intent = std::make_unique<TPdfDictionary>(xref_.get());
    intent->AddItem("Type", std::make_unique<TPdfName>("OutputIntent"));
    intent->AddItem("S", std::make_unique<TPdfName>("GTS_PDFA1"));
    intent->AddItem("OutputConditionIdentifier", std::make_unique<TPdfText>("sRGB"));
    intent->AddItem("RegistryName", std::make_unique<TPdfText>("http://www.color.org"));
    TPdfStream* profile = CreateStream();
    // N is 3 because the embedded profile describes three colour components.
    profile->Attributes().AddItem("N", std::make_unique<TPdfNumber>(3));
    profile->Writer().Add(kIccProfile, sizeof kIccProfile);
    intent->AddItem("DestOutputProfile", profile);
    intents->AddItem(std::move(intent));

    metadata_ = CreateStream();
    metadata_->Attributes().AddItem("Subtype", std::make_unique<TPdfName>("XML"));
    metadata_->Attributes().AddItem("Type", std::make_unique<TPdfName>("Metadata"));
    // The metadata stream is kept unfiltered, so any FlateDecode that CreateStream added is
    // removed.
    if (metadata_->Filter() != nullptr) metadata_->Filter()->RemoveName("FlateDecode");
    catalogDict->AddItem("Metadata", metadata_);
    catalogDict->AddItem("MarkInfo", std::make_unique<TPdfRawText>("<</Marked true>>"));
  }
}

TPdfDictionary& TPdfDocument::CreatePages(TPdfDictionary* parent) {
  auto* pages = xref_->Add<TPdfDictionary>(xref_.get());
  pages->AddItem("Type", std::make_unique<TPdfName>("Pages"));
  pages->AddItem("Kids", std::make_unique<TPdfArray>(xref_.get()));
  pages->AddItem("Count", std::make_unique<TPdfNumber>(0));
  // A null parent, or one whose Type is not Pages, makes the new tree the catalog's root;
  // otherwise it becomes a kid of that parent.
  if (parent == nullptr || parent->TypeOf() != "Pages")
    catalog_->SetPages(pages);
  else
    AddKid(*parent, *pages);
  return *pages;
}

void TPdfDocument::AddKid(TPdfDictionary& pages, TPdfDictionary& kid) {
  auto* kids = pages.ValueAs<TPdfArray>("Kids");
  kids->AddItem(&kid);
  // Count is set to the number of direct kids; for example, after the third AddPage the root's
  // Count is 3.
  pages.ValueAs<TPdfNumber>("Count")->Value = kids->ItemCount();
}

TPdfPage& TPdfDocument::AddPage() {
  // rootPages_ is null once FreeDoc has run and before NewDoc has run again.
  if (rootPages_ == nullptr) throw EPdfInvalidOperation(S("AddPage"));
  // The page before is finished: its content is compressed now rather than held plain
  // until the save (a long document would otherwise keep every page's drawing in memory).
  if (!pages_.empty())
    if (auto* previous = pages_.back()->ValueAs<TPdfStream>("Contents")) previous->Pack();
  std::unique_ptr<TPdfPage> made = PageClass(*this);
  TPdfPage* page = made.get();
  xref_->AddObject(page);
  // Ownership goes to the table only after AddObject succeeds; if AddObject throws, the unique_ptr
  // still frees the page.
  made.release();
  pages_.push_back(page);
  AddKid(*rootPages_, *page);
  page->AddItem("Type", std::make_unique<TPdfName>("Page"));
  page->AddItem("Parent", rootPages_);
  auto resources = std::make_unique<TPdfDictionary>(xref_.get());
  resources->AddItem("Font", std::make_unique<TPdfDictionary>(xref_.get()));
  resources->AddItem("XObject", std::make_unique<TPdfDictionary>(xref_.get()));
  // Each page gets its own empty Font and XObject dictionaries, which the canvas fills as it
  // draws.
  resources->AddItem("ProcSet", TPdfArray::FromNames(xref_.get(), {"PDF", "Text", "ImageC"}));
  page->AddItem("Resources", std::move(resources));
  page->AddItem("Contents", CreateStream());
  // From now on the canvas draws into this page's Contents stream.
  canvas_->AttachPage(*page);
  return *page;
}

void TPdfDocument::SelectPaperSize(int paperIndex) {
  // An index outside the table stands for a user-defined size.
  if (paperIndex < psA4 || paperIndex > psUserDefined) paperIndex = psUserDefined;
  paperIndex_ = paperIndex;
  // For a user-defined size, the width and height already set are kept.
  if (paperIndex < psUserDefined) {
    pageWidth_ = kPapers[paperIndex].Width;
    pageHeight_ = kPapers[paperIndex].Height;
  }
}

// Setting either dimension switches the paper to user-defined, so a later
// SelectPaperSize(psUserDefined) keeps it.
void TPdfDocument::SetPageWidth(int32_t points) {
  pageWidth_ = points;
  paperIndex_ = psUserDefined;
}

void TPdfDocument::SetPageHeight(int32_t points) {
  pageHeight_ = points;
  paperIndex_ = psUserDefined;
}
