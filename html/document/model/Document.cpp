/*
 * Keeps the whole document as its root cell, together with the lists and services its sections
 * share: ids, links, tab order, positions, forms, inline border records and the image cache. The
 * copy constructor copies the settings and inline records, then clones each section. TakeOver
 * empties the source's lookup lists, moves its sections, forms and controls across, and adds
 * TakeCopy versions of the sections. GetImage looks a picture source up in the cache, then in
 * inline data, the host's bitmap and stream callbacks, and finally the file system, and caches
 * what it loads. The destructor frees the sections before it clears IdList and MapList.
 */
#include "html/document/model/Document.h"

#include "html/document/floats/FloatingObj.h"
#include "html/document/forms/HtmlForm.h"
#include "html/foundation/css/Properties.h"
#include "html/foundation/globals/TextHelpers.h"
#include "html/foundation/images/BuiltInImages.h"
#include "html/foundation/images/ImageCache.h"
#include "html/foundation/viewer/BoxBorder.h"
#include "html/foundation/viewer/ViewerBase.h"
#include "platform/gdi/canvas/Canvas.h"
#include "platform/gdi/dc/MeasureDC.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/Streams.h"
#include "platform/ui/app/Timer.h"

ThtDocument::ThtDocument(TMarkupViewerBase* viewer, TCustomControl* paintPanel)
    : TCell(nullptr),
      Viewer(viewer),
      PaintPanel(paintPanel),
      ownPropStack_(std::make_unique<THtmlPropStack>(this)),
      ownStyleList_(std::make_unique<THtmlStyleList>(this)) {
  // The base cell is built with a null document; the document's own cell points at the document
  // itself.
  TCellBasic::Document = this;
  // Quirks mode follows the viewer and is off when there is no viewer.
  UseQuirks = viewer && viewer->UseQuirks;
  ownStyleList_->QuirksMode = UseQuirks;
  PropStack = ownPropStack_.get();
  StyleList = ownStyleList_.get();
  // The tab order list stays sorted and accepts duplicate keys.
  TabOrderList.SetSorted(true);
  TabOrderList.Duplicates = dupAccept;
}

ThtDocument::ThtDocument(const ThtDocument& source) : ThtDocument(source, TWithoutSections{}) {
  // The lists exist now: the copies of the sections may file themselves in them.
  for (int i = 0; i < source.Count(); ++i) AddSection(source.Items(i)->CreateCopy(this), 0);
}

ThtDocument::ThtDocument(const ThtDocument& source, TWithoutSections)
    : TCell(nullptr),
      Viewer(source.Viewer),
      PaintPanel(source.PaintPanel),
      ImageCache(source.ImageCache),
      LeftOutPictures(source.LeftOutPictures) {
  TCellBasic::Document = this;
  // The copy's own records: converted through the source's sections they would take the
  // cursors of a source that was never laid out (one loaded only for paging) as 0.
  for (int i = 0; i < source.InlineList.Count(); ++i)
    InlineList.Add(new InlineRec(*source.InlineList.Items(i)));
  // IsCopy keeps LoadBackground from starting GIF animation in this document.
  IsCopy = true;
  UseQuirks = source.UseQuirks;
  ShowImages = source.ShowImages;
  Printing = source.Printing;
  WidenBlocksToContent = source.WidenBlocksToContent;
  YOffset = source.YOffset;
  SelectionStart = source.SelectionStart;
  SelectionEnd = source.SelectionEnd;
  VisitedColor = source.VisitedColor;
  OverLinkColor = source.OverLinkColor;
  HotSpotColor = source.HotSpotColor;
  PrintTableBackground = source.PrintTableBackground;
  PrintBackground = source.PrintBackground;
  PrintMonochromeBlack = source.PrintMonochromeBlack;
  OverLinksActive = source.OverLinksActive;
  ShowDummyCaret = source.ShowDummyCaret;
  BackgroundColor = source.BackgroundColor;
  BackgroundChanged = source.BackgroundChanged;
  PreFontName = source.PreFontName;
  PrintScaleX = source.PrintScaleX;
  PrintScaleY = source.PrintScaleY;
  OnLinkFocus = source.OnLinkFocus;
  OnLinkKey = source.OnLinkKey;
  LinkDrawn = source.LinkDrawn;
  BitmapRequest = source.BitmapRequest;
  ImageRequest = source.ImageRequest;
  ImageRequested = source.ImageRequested;
  ExpandName = source.ExpandName;
  PanelPrint = source.PanelPrint;
  TabOrderList.SetSorted(true);
  TabOrderList.Duplicates = dupAccept;
  TagName = source.TagName;
}

std::unique_ptr<ThtDocument> ThtDocument::TakeOver(ThtDocument&& source) {
  // The link, tab-order and position lists refer to the runs and sections that go: emptied
  // first, they are not searched once for every one freed.
  source.LinkList.Clear();
  source.TabOrderList.Clear();
  source.HoverLink = nullptr;
  source.PositionList.Clear();
  // TakeAll leaves the source without sections; built with TWithoutSections, the copy starts empty
  // and only the taken sections fill it.
  std::vector<std::unique_ptr<TSectionBase>> sections = source.TakeAll();
  std::unique_ptr<ThtDocument> copy(new ThtDocument(source, TWithoutSections{}));
  // The copies of the sections draw the form controls of the source's forms and print its
  // panels through their windows: the forms go over with the controls they own, and each
  // panel's window with the copy of its section (TSection::TakeCopy). The host that filled
  // a window hears of it when the copy goes.
  copy->TakeFormsOver(source);
  copy->PanelDestroy = source.PanelDestroy;
  // Adds each section's TakeCopy for this document and frees the original right after it is
  // copied.
  copy->AddTakenOver(std::move(sections));
  return copy;
}

void ThtDocument::TakeFormsOver(ThtDocument& source) {
  // Each form moves with its controls, and the controls leave the source's IdList, so that list no
  // longer holds them.
  for (std::unique_ptr<ThtmlForm>& form : source.FormList.TakeAll()) {
    form->Document = this;
    for (int i = 0; i < form->ControlList.Count(); ++i) {
      TFormControlObj* control = form->ControlList.Items(i);
      control->Document = this;
      source.IdList.RemoveObject(control);
    }
    FormList.Add(form.release());
  }
  // The control pointers are copied one by one and the source's list is emptied; the source's
  // current form is dropped as well.
  for (int i = 0; i < source.AllFormControls.Count(); ++i) AllFormControls.Add(source.AllFormControls.Items(i));
  source.AllFormControls.Clear();
  source.CurrentForm = nullptr;
}

ThtDocument::~ThtDocument() {
  // Sections, runs and images leave the lists below as they are freed: free them first.
  Clear();
  IdList.Clear();
  MapList.Clear();
}

int ThtDocument::SourceToCursor(int sourcePosition, bool backward) {
  // A source position that no section maps yields the end cursor CursorLength instead of -1.
  const int cursor = TCell::SourceToCursor(sourcePosition, backward);
  return cursor >= 0 ? cursor : CursorLength;
}

bool ThtDocument::CursorToXY(TCanvas& canvas, int cursor, int& x, int& y) {
  // At or past the end, the position is that of the last character, moved 15 to the right; an
  // empty document or a failed lookup gives false.
  if (cursor < CursorLength) return TCell::CursorToXY(canvas, cursor, x, y);
  if (CursorLength <= 0 || !TCell::CursorToXY(canvas, CursorLength - 1, x, y)) return false;
  x += 15;
  return true;
}

namespace {
// The bytes of an image written into its source ("data:image/...;base64,..."); false for
// any other source. Line breaks written as "%0A" are line breaks, which the decoder skips.
bool DataUriBytes(const String& source, std::string& bytes) {
  static const String prefix = u"data:image/", marker = u";base64,";
  if (source.compare(0, prefix.size(), prefix) != 0) return false;
  const size_t at = source.find(marker);
  if (at == String::npos || at < 10) return false;
  std::string text;
  text.reserve(source.size() - at);
  for (size_t i = at + marker.size(); i < source.size(); ++i) {
    // Each "%0A" becomes a newline and the index skips its two hex characters; characters at 0x80
    // or above are dropped, and the rest are copied as single bytes.
    if (source.compare(i, 3, u"%0A") == 0) {
      text += '\n';
      i += 2;
    } else if (source[i] < 0x80) {
      text += static_cast<char>(source[i]);
    }
  }
  // The answer is true whenever the prefix and the marker are found, even when the text decodes to
  // nothing.
  bytes = DecodeBase64(text);
  return true;
}
}  // namespace

TStream* ThtDocument::WaitStream() {
  // A fixed stream whose address alone tells GetImage that the host will deliver the image later;
  // NoImageStream's address says that there is no image.
  static TMemoryStream wait;
  return &wait;
}

TStream* ThtDocument::NoImageStream() {
  static TMemoryStream none;
  return &none;
}

std::shared_ptr<TImageObject> ThtDocument::GetImage(const String& source, uint8_t& transparency,
                                                    std::shared_ptr<TBitmap>& mask, bool& fromCache, String& key,
                                                    bool* delayed) {
  mask = nullptr;
  fromCache = false;
  if (delayed) *delayed = false;
  // The key is the trimmed source in upper case, so sources that differ only in case or
  // surrounding spaces share one cache entry.
  key = UpperCaseText(TrimText(source));
  if (key.empty() || !ImageCache) return nullptr;
  int index = ImageCache->IndexOf(key);
  if (index >= 0) {
    TBitmapItem& item = ImageCache->ItemAt(index);
    std::shared_ptr<TImageObject> image = ImageCache->AcquireImage(index);
    fromCache = true;
    if (const auto* bitmap = std::get_if<std::unique_ptr<TBitmap>>(image.get())) {
      // A cached mask-type entry sets the caller's transparency to it; a caller asking for
      // lower-left transparency on an entry without a mask gets a mask made once and stored in the
      // item for later callers.
      if (item.Transparency == itrMask) {
        transparency = item.Transparency;
      } else if (transparency == itrLowerLeft && !item.ImageMask) {
        item.ImageMask = ExtractImageMask(**bitmap, false, 0);
        if (item.ImageMask) item.Transparency = itrLowerLeft;
      }
    }
    mask = item.ImageMask;
    return image;
  }

  String fileName = TrimText(source);
  std::string inlineBytes;
  // A data: source is decoded here and never reaches the callbacks or the file system.
  const bool inlineImage = DataUriBytes(fileName, inlineBytes);
  std::unique_ptr<TBitmap> loadedMask;
  TImageObject image;
  try {
    if (inlineImage) {
      TStringStream stream(std::move(inlineBytes));
      image = ReadImageStream(&stream, transparency, loadedMask);
    } else {
      if (BitmapRequest) {
        std::unique_ptr<TBitmap> bitmap;
        TColor color = clNone;
        BitmapRequest(fileName, bitmap, color);
        if (bitmap) {
          // A transparent color from the host yields a mask of that color and switches
          // transparency to mask; without one, a lower-left request takes the mask from the
          // bitmap.
          if (color != clNone) {
            loadedMask = ExtractImageMask(*bitmap, true, color);
            transparency = itrMask;
          } else if (transparency == itrLowerLeft) {
            loadedMask = ExtractImageMask(*bitmap, false, 0);
          }
          image = std::move(bitmap);
        }
      }
      TStream* stream = nullptr;
      // The stream is requested only when BitmapRequest produced no image.
      if (IsEmptyImage(image) && ImageRequest) ImageRequest(fileName, stream);
      if (stream == WaitStream()) {
        // delayed lets LoadBackground note the image among MissingImages instead of treating it as
        // absent.
        if (delayed) *delayed = true;
        return nullptr;
      }
      if (stream == NoImageStream()) return nullptr;
      if (stream) {
        image = ReadImageStream(stream, transparency, loadedMask);
        if (ImageRequested) ImageRequested(fileName, stream);
      } else if (IsEmptyImage(image)) {
        // With neither a stream nor a bitmap, the name is resolved through the viewer, and the
        // original name is kept when resolution gives nothing; then the file is read.
        if (Viewer) {
          String resolved;
          Viewer->ResolveFileName(fileName, resolved);
          if (!resolved.empty()) fileName = resolved;
        }
        image = ReadImageFile(fileName, transparency, loadedMask);
      }
    }
  } catch (const EPictureLeftOut& e) {
    // A left-out picture is recorded under its trimmed source with the message, then ends in null
    // like the other failures.
    LeftOutPictures.Note(TrimText(source), e.Message());
    return nullptr;  // it shows the error image too
  } catch (const Exception&) {
    return nullptr;  // a broken or unreadable image shows the error image
  }
  if (IsEmptyImage(image)) return nullptr;
  // The image is added under key, then looked up again, so the caller gets the cached item's
  // shared image and mask.
  AddImageItem(*ImageCache, key, std::make_unique<TBitmapItem>(std::move(image), std::move(loadedMask), transparency));
  index = ImageCache->IndexOf(key);
  TBitmapItem& item = ImageCache->ItemAt(index);
  mask = item.ImageMask;
  return item.Image;
}

void ThtDocument::LoadBackground() {
  // Does nothing when images are hidden, when the background was already processed, when there is
  // no name, or when an image is already held.
  if (!ShowImages || BackgroundProcessed || BackgroundName.empty() || BackgroundImage) return;
  String name = BackgroundName;
  // The host callbacks get the expanded name, and GetImage then derives the cache key from that
  // name.
  if ((BitmapRequest || ImageRequest) && ExpandName) ExpandName(name);
  uint8_t transparency = itrNone;
  std::shared_ptr<TBitmap> mask;
  bool fromCache = false, delayed = false;
  String key;
  std::shared_ptr<TImageObject> image = GetImage(name, transparency, mask, fromCache, key, &delayed);
  if (image) {
    BackgroundImage = image;
    BackgroundMask = mask;
    backgroundKey_ = key;
    if (const auto* gif = std::get_if<std::unique_ptr<TGIFImage>>(image.get()); gif && !IsCopy) {
      BackgroundGif = gif->get();
      AnimatedImages.Add(BackgroundGif);
      BackgroundGif->SetAnimating(true);
    }
  } else if (delayed) {
    // A delayed image is noted under the same upper-case trimmed form that GetImage uses as its
    // key, with the document as the object.
    MissingImages.AddObject(UpperCaseText(TrimText(name)), this);
  }
  // Set even when loading fails, so a failed background is not requested again on the next call.
  BackgroundProcessed = true;
}

void ThtDocument::ForgetBackgroundImage() {
  // Releases the cache's hold under backgroundKey_ and removes the GIF from the animation list
  // before the pointers are dropped.
  if (BackgroundImage && ImageCache) ImageCache->ReleaseImage(backgroundKey_);
  if (BackgroundGif) AnimatedImages.Extract(BackgroundGif);
  BackgroundImage.reset();
  BackgroundMask.reset();
  BackgroundGif = nullptr;
  backgroundKey_.clear();
}

TBitmap& ThtDocument::ErrorImage() {
  // Built once on first use and shared by every document; IsStockImage recognizes it by its
  // address.
  static TBitmap image(BrokenImageBitmap());
  return image;
}

TBitmap& ThtDocument::ErrorMask() {
  static TBitmap mask(BrokenImageMask());
  return mask;
}

TBitmap& ThtDocument::PlaceholderImage() {
  static TBitmap image(PendingImageBitmap());
  return image;
}

bool ThtDocument::IsStockImage(const TBitmap* bitmap) {
  return bitmap && (bitmap == &ErrorImage() || bitmap == &PlaceholderImage());
}

TCanvas& ThtDocument::MeasureCanvas() {
  if (PaintPanel) return PaintPanel->Canvas();
  // Without a paint panel, a canvas on a measuring device context is made once and kept.
  if (!measureCanvas_) measureCanvas_ = std::make_unique<TCanvas>(std::make_unique<TMeasureDC>());
  return *measureCanvas_;
}

void ThtDocument::OpenInlineBorder(int sourcePosition, TProperties& properties, bool takesRoom) {
  // Records an inline box under the properties' serial number, starting at sourcePosition;
  // CloseInlineBorder later finds the record by that number.
  auto* rec = new InlineRec;
  rec->TakesRoom = takesRoom;
  rec->OwnerId = properties.SerialNumber;
  rec->StartSource = sourcePosition;
  TVMarginArray values;
  ReadBoxValues(properties, values);
  int autoCount = 0;
  // The box values are converted using the element's ex and em heights.
  ConvertBoxValues(values, 200, 200, rec->Box, autoCount, 0, properties.ExHeight, properties.EmHeight);
  if (properties.ReadVisibilityKind() == 1) {
    // A hidden element keeps the room of its box but paints neither background nor border.
    rec->Box[BoxEntry(TStylePropIndex::BackgroundColor)] = clNone;
    for (int side = BorderTopStyle; side <= BorderLeftStyle; ++side) rec->Box[BoxEntry(side)] = bssNone;
  }
  InlineList.Add(rec);
  InlineList.NeedsConverting = true;
  properties.InlineBoxOpen = true;
}

void ThtDocument::CloseInlineBorder(int sourcePosition, const TProperties& properties) {
  // Searches from the newest record back, so the latest record with this serial number gets the
  // end; when there is no match, nothing changes.
  for (int i = InlineList.Count() - 1; i >= 0; --i)
    if (InlineList.Items(i)->OwnerId == properties.SerialNumber) {
      InlineList.Items(i)->EndSource = sourcePosition;
      InlineList.NeedsConverting = true;
      InlineList.NoteEnded(i);
      return;
    }
}

void ThtDocument::ForgetSection(const TSectionBase* section) {
  IdList.RemoveObject(section);
  // Extract is repeated until it returns false, so every entry for the section is removed, not
  // just the first.
  while (PositionList.Extract(const_cast<TSectionBase*>(section))) {
  }
}

void ThtDocument::ForgetFloatingObj(const TFloatingObj* object) {
  IdList.RemoveObject(object);
  if (HoverImage == object) HoverImage = nullptr;
  // Walks backward so that deleting an entry does not skip the one after it.
  for (int i = MissingImages.Count() - 1; i >= 0; --i)
    if (MissingImages.Objects(i) == object) MissingImages.Delete(i);
}
