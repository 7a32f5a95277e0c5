/*
 * Builds images from IMG attributes, loads their pictures through the document, sizes them and
 * answers hit and hover queries. MeasureBox is the entry point: it fetches the picture the first
 * time images are shown, gets the scaled size from ComputeImageSize, and leaves the placeholder
 * and box sizes to ComputeBox. Draw relies on those fields. Picture points into LoadedImage, into
 * ownGif_ or at a stock image, so those holders keep it valid. The destructor undoes the object's
 * ties: the form control's back pointer, the draw and animation lists, and the cache entry.
 */
#include "html/document/floats/ImageObj.h"

#include "html/document/forms/InputControls.h"

#include <algorithm>
#include <cstdlib>

#include "html/document/floats/ImageSizing.h"
#include "html/document/model/Document.h"
#include "html/foundation/css/PropertyIndex.h"
#include "html/foundation/globals/TextHelpers.h"
#include "html/foundation/images/ImageCache.h"
#include "platform/gdi/canvas/Canvas.h"
#include "platform/gdi/dc/GdiConstants.h"
#include "platform/ui/controls/CustomControl.h"

namespace {

// A size attribute: a percentage from 0 to 100 with "%", otherwise pixels.
void TakeSizeAttribute(const TAttribute& attribute, int32_t& specified, bool& isPercent) {
  // A percentage outside 0 to 100 leaves the earlier value and kind as they were; for example,
  // width="150%" keeps SpecWidth at -1. Pixel values are taken as given.
  if (attribute.ValueText.find(u'%') != String::npos) {
    if (attribute.IntValue >= 0 && attribute.IntValue <= 100) {
      specified = attribute.IntValue;
      isPercent = true;
    }
  } else {
    specified = attribute.IntValue;
    isPercent = false;
  }
}
}  // namespace

void SelectAltFont(TCanvas& canvas) {
  TFont& font = canvas.Font();
  font.SetName(u"Arial");
  font.SetSize(8);
  font.SetStyle(font.Style() & ~fsBold);
}

TImageObj::TImageObj(ThtDocument* document, const TAttributeList& attributes, int charPos) : TFloatingObj(document) {
  CharPos = charPos;
  bool hspaceGiven = false;
  // Attributes are read in order, so a later duplicate overrides an earlier one.
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = *attributes.AttributeAt(i);
    switch (a.Symbol) {
      case ActiveAttrSy: HoverAnimated = true; break;
      case AlignAttrSy: {
        // The match ignores case. An unknown value keeps the defaults, inline and bottom-aligned.
        // LEFT and RIGHT also set the vertical kind to 0.
        const String align = UpperCaseText(a.ValueText);
        if (align == u"TOP") VertAlignKind = 1;
        else if (align == u"MIDDLE" || align == u"ABSMIDDLE") VertAlignKind = 2;
        else if (align == u"LEFT" || align == u"RIGHT") {
          FloatSide = align == u"LEFT" ? 5 : 6;
          VertAlignKind = 0;
        }
        break;
      }
      case AltAttrSy:
        SetAlt(a.ValueText);
        // The alternative text also serves as the title. A TITLE attribute, read after the loop,
        // wins whatever its position.
        TitleText = AltText;
        break;
      case BorderAttrSy:
        // Only an explicit 0 sets NoBorder. The size is clamped to 0 to 10, so border=25 gives 10.
        // border=-3 gives 0 without NoBorder, so a linked image still gets a 1-pixel border in
        // ComputeBox.
        NoBorder = a.IntValue == 0;
        BorderSize = std::clamp(a.IntValue, 0, 10);
        break;
      case HeightAttrSy: TakeSizeAttribute(a, SpecHeight, HeightIsPercent); break;
      case WidthAttrSy: TakeSizeAttribute(a, SpecWidth, WidthIsPercent); break;
      case HSpaceAttrSy:
        SpaceLeft = SpaceFromAttribute(a.IntValue);
        hspaceGiven = true;
        break;
      case VSpaceAttrSy: SpaceTop = SpaceFromAttribute(a.IntValue); break;
      case IsMapAttrSy: IsMap = true; break;
      case NameAttrSy:
        if (Document) Document->IdList.Register(a.ValueText, this);
        break;
      case SrcAttrSy: Source = TrimText(a.ValueText); break;
      case TranspAttrSy: Transparent = 1; break;
      case UseMapAttrSy:
        UsesMap = true;
        MapName = UpperCaseText(TrimText(a.ValueText));
        // "#map" becomes "MAP". A lone "#" is kept, since the name must be longer than one
        // character.
        if (MapName.size() > 1 && MapName[0] == u'#') MapName.erase(0, 1);
        break;
      default: break;
    }
  }
  TAttribute* attribute = nullptr;
  if (attributes.FindSymbol(TitleAttrSy, attribute)) TitleText = attribute->ValueText;
  if (attributes.FindSymbol(IdAttrSy, attribute) && Document) Document->IdList.Register(attribute->ValueText, this);
  // In quirks mode, a float with no HSPACE gets 3 pixels on the side facing the text and none on
  // the other side.
  if (!hspaceGiven && Document && Document->UseQuirks) {
    if (FloatSide == 5) {
      SpaceRight = 3;
      SpaceLeft = 0;
    } else if (FloatSide == 6) {
      SpaceLeft = 3;
      SpaceRight = 0;
    }
  }
}

TImageObj::TImageObj(ThtDocument* document, const String& source) : TFloatingObj(document) {
  NoBorder = true;
  Source = source;
}

// The copy shares LoadedImage, Mask and ownGif_, so its Picture stays valid. cacheKey_ is not
// copied, so the copy's destructor releases no cache entry; only the source's does.
TImageObj::TImageObj(ThtDocument* document, const TImageObj& source)
    : TFloatingObj(document, source),
      Picture(source.Picture),
      PlaceholderHeight(source.PlaceholderHeight),
      PlaceholderWidth(source.PlaceholderWidth),
      ScaledHeight(source.ScaledHeight),
      ScaledWidth(source.ScaledWidth),
      Source(source.Source),
      LoadedImage(source.LoadedImage),
      Mask(source.Mask),
      Transparent(source.Transparent),
      IsMap(source.IsMap),
      ownGif_(source.ownGif_),
      stock_(source.stock_),
      error_(source.error_) {
  SizeKnown = source.SizeKnown;
  SpecWidth = source.SpecWidth;
  SpecHeight = source.SpecHeight;
  WidthIsPercent = source.WidthIsPercent;
  HeightIsPercent = source.HeightIsPercent;
}

TImageObj::~TImageObj() {
  // The form control's back pointer is cleared only while it still points at this object.
  if (auto* control = dynamic_cast<TImageFormControlObj*>(FormControl); control && control->ImageObj == this)
    control->ImageObj = nullptr;
  if (!Document) return;
  Document->ImageDrawList.RemoveImage(this);
  // Extraction repeats until it fails, so no entry for this animation stays in the list, however
  // many times it was added.
  if (ownGif_)
    while (Document->AnimatedImages.Extract(ownGif_.get())) {
    }
  if (LoadedImage && !cacheKey_.empty() && Document->ImageCache)
    Document->ImageCache->ReleaseImage(cacheKey_);
}

bool TImageObj::ShowsStockImage() const { return stock_; }

void TImageObj::UsePicture(const TImageObject& image) {
  // Picture takes a raw pointer into the shared image, which LoadedImage keeps alive. A GIF
  // instead gets an animation of its own, made from the cached one. A hover-animated GIF starts
  // still; any other GIF joins the document's animated list.
  if (const auto* bitmap = std::get_if<std::unique_ptr<TBitmap>>(&image)) Picture = bitmap->get();
  else if (const auto* gp = std::get_if<std::unique_ptr<TGpImage>>(&image)) Picture = gp->get();
  else if (const auto* meta = std::get_if<std::unique_ptr<ThtMetaFile>>(&image)) Picture = meta->get();
  else if (const auto* large = std::get_if<std::unique_ptr<TLargePicture>>(&image)) Picture = large->get();
  else if (const auto* gif = std::get_if<std::unique_ptr<TGIFImage>>(&image)) {
    ownGif_ = TGIFImage::CreateFrom(**gif);  // each image animates on its own
    Picture = ownGif_.get();
    if (HoverAnimated) ownGif_->SetAnimating(false);
    else Document->AnimatedImages.Add(ownGif_.get());
  }
}

void TImageObj::FetchPicture() {
  const String key = UpperCaseText(TrimText(Source));
  // A source already listed as missing is treated as delayed without asking the document again.
  if (!key.empty() && Document->MissingImages.IndexOf(key) >= 0) Delayed = true;
  if (!Delayed) {
    uint8_t transparency = Transparent;
    std::shared_ptr<TBitmap> mask;
    bool fromCache = false;
    bool comesLater = false;
    String key;
    std::shared_ptr<TImageObject> image = Document->GetImage(Source, transparency, mask, fromCache, key, &comesLater);
    if (image) {
      cacheKey_ = key;
      LoadedImage = image;
      UsePicture(*image);
      Mask = mask;
      // A bitmap whose transparency comes as a mask is marked 2.
      if (transparency == itrMask && std::holds_alternative<TBitmap*>(Picture)) Transparent = 2;
      return;
    }
    // With no image returned, comesLater decides between the waiting placeholder and the error
    // image.
    Delayed = comesLater;
  }
  if (!Delayed) {
    Picture = &ThtDocument::ErrorImage();
    // The aliasing constructor with an empty owner makes Mask point at the stock error mask
    // without owning it, so a reset never deletes it.
    Mask = std::shared_ptr<TBitmap>(std::shared_ptr<TBitmap>(), &ThtDocument::ErrorMask());  // not owned: stock
    Transparent = 1;
    stock_ = error_ = true;
    return;
  }
  // While the image is delayed, it shows the placeholder with no mask and is recorded in
  // MissingImages under the trimmed, upper-cased source.
  Picture = &ThtDocument::PlaceholderImage();
  Mask.reset();
  stock_ = true;
  Document->MissingImages.AddObject(key, static_cast<TFloatingObj*>(this));
}

TSize TImageObj::PictureSize() const {
  // With images turned off, the placeholder image's size is used whatever the picture is.
  if (!Document->ShowImages) {
    const TBitmap& placeholder = ThtDocument::PlaceholderImage();
    return {placeholder.Width(), placeholder.Height()};
  }
  struct {
    TSize operator()(std::monostate) const { return {0, 0}; }
    TSize operator()(TBitmap* b) const { return {b->Width(), b->Height()}; }
    TSize operator()(TGIFImage* g) const { return {g->FrameWidth, g->FrameHeight}; }
    TSize operator()(TGpImage* g) const { return {g->GetWidth(), g->GetHeight()}; }
    TSize operator()(ThtMetaFile* m) const { return {m->Width(), m->Height()}; }
    TSize operator()(TLargePicture* l) const { return l->Size(); }
  } sizeOf;
  return std::visit(sizeOf, Picture);
}

void TImageObj::MeasureBox(TCanvas& canvas, int availableHeight, int availableWidth, TFontObj* fontRun) {
  if (!Document) return;
  // Picture stays empty until the first measure made with images shown.
  if (Document->ShowImages && std::holds_alternative<std::monostate>(Picture)) FetchPicture();

  // The size is recomputed until SizeKnown is set. It is also recomputed on every call for
  // percentage sizes, since those depend on the room available.
  if (!SizeKnown || WidthIsPercent || HeightIsPercent) {
    const TSize own = PictureSize();
    TImageSizeRequest request;
    request.ImageWidth = own.cx;
    request.ImageHeight = own.cy;
    request.SpecWidth = SpecWidth;
    request.SpecHeight = SpecHeight;
    request.WidthIsPercent = WidthIsPercent;
    request.HeightIsPercent = HeightIsPercent;
    // The border is taken off both sides in 64-bit arithmetic, floored at 0: 100 available with
    // border 10 gives 80. AutoSentinel passes through unchanged.
    request.AvailableWidth = static_cast<int32_t>(std::max<int64_t>(0, int64_t{availableWidth} - 2 * BorderSize));
    request.AvailableHeight = availableHeight == AutoSentinel
                                  ? AutoSentinel
                                  : static_cast<int32_t>(std::max<int64_t>(0, int64_t{availableHeight} - 2 * BorderSize));
    const TImageSize size = ComputeImageSize(request);
    ScaledWidth = size.Width;
    ScaledHeight = size.Height;
    const bool bothGiven = SpecWidth >= 0 && SpecHeight >= 0;
    // The size is fixed only when ComputeImageSize says so and either both dimensions are given or
    // a real picture is shown. A placeholder's own size does not fix it, so the image is measured
    // again later.
    if (size.Fixed && (bothGiven || !(stock_ || !Document->ShowImages))) SizeKnown = true;
  }
  ComputeBox(canvas, fontRun);
}

void TImageObj::ComputeBox(TCanvas& canvas, TFontObj* fontRun) {
  int32_t width = ScaledWidth, height = ScaledHeight;
  // A placeholder takes the given size. Failing that, it fits the alternative text as measured by
  // DT_CALCRECT: 26 pixels are added to the width and the height is at least 24, so text of 60 by
  // 14 gives 86 by 24. Failing both, it is at least 24 by 24.
  if (!Document->ShowImages || stock_) {
    if (SpecWidth >= 0 || SpecHeight >= 0) {
      PlaceholderWidth = ScaledWidth;
      PlaceholderHeight = ScaledHeight;
    } else if (!AltText.empty()) {
      SelectAltFont(canvas);
      canvas.TextExtent(String());  // selects the font
      TRect rect{0, 0, 0, 0};
      canvas.Handle().DrawText(AltText + u"\r\n", rect, DT_CALCRECT | DT_NOPREFIX);
      PlaceholderWidth = rect.Right - rect.Left + 26;
      PlaceholderHeight = std::max(rect.Bottom - rect.Top, 24);
    } else {
      PlaceholderWidth = std::max(ScaledWidth, 24);
      PlaceholderHeight = std::max(ScaledHeight, 24);
    }
    width = PlaceholderWidth;
    height = PlaceholderHeight;
  }
  // A linked image gets a border of at least 1 pixel unless BORDER=0 was given.
  if (fontRun && !fontRun->GetUrl().empty() && !NoBorder) BorderSize = std::max(BorderSize, 1);
  // The sums are done in 64 bits and capped at INT32_MAX, so a huge scaled size cannot overflow
  // the box.
  BoxWidth = static_cast<int32_t>(std::min<int64_t>(int64_t{width} + 2 * BorderSize, INT32_MAX));
  BoxHeight = static_cast<int32_t>(std::min<int64_t>(int64_t{height} + 2 * BorderSize, INT32_MAX));
}

bool TImageObj::HitsPicture(int x, int y, int& imageX, int& imageY) const {
  imageX = x - DrawLeft;
  imageY = y - DrawTop;
  // The hit area is the box less the border on each side, measured from DrawLeft and DrawTop,
  // which Draw sets to the picture's corner. With DrawLeft 50, BoxWidth 22 and border 1, x from 50
  // to 69 hits.
  return imageX >= 0 && imageX < BoxWidth - 2 * BorderSize && imageY >= 0 && imageY < BoxHeight - 2 * BorderSize;
}

TBitmap* TImageObj::GetBitmap() {
  if (error_) return nullptr;
  if (auto* gif = std::get_if<TGIFImage*>(&Picture)) return (*gif)->GetStillBitmap();
  if (auto* bitmap = std::get_if<TBitmap*>(&Picture)) {
    // The copy is made on the first call and kept; later calls return that same copy.
    if (!BitmapCopy) BitmapCopy = std::make_unique<TBitmap>(**bitmap);
    return BitmapCopy.get();
  }
  if (auto* gp = std::get_if<TGpImage*>(&Picture)) {
    // Only GDI+ bitmaps that have a loaded image can give a copy.
    if (!dynamic_cast<TGpBitmap*>(*gp) || !LoadedImage) return nullptr;
    if (!BitmapCopy) BitmapCopy = ImageToBitmap(*LoadedImage, (*gp)->GetWidth(), (*gp)->GetHeight());
    return BitmapCopy.get();
  }
  if (auto* meta = std::get_if<ThtMetaFile*>(&Picture)) return (*meta)->GetWhiteBitmap();
  return nullptr;
}

void TImageObj::SetHover(uint8_t state) {
  if (state == HoverState) return;
  HoverState = state;
  if (!HoverAnimated || !ownGif_ || !Document) return;
  TGIFImage& gif = *ownGif_;
  // A two-frame GIF shows frame 2 while hovered. A three-frame GIF shows frame 3 while the button
  // is down and frame 2 otherwise. A longer GIF animates, joining the document's list once.
  if (state != 0) {
    if (gif.FrameCount == 2) gif.SetFrameIndex(2);
    else if (gif.FrameCount == 3) gif.SetFrameIndex(state == 2 ? 3 : 2);
    else {
      gif.SetAnimating(true);
      if (Document->AnimatedImages.IndexOf(&gif) < 0) Document->AnimatedImages.Add(&gif);
    }
  } else {
    // On leaving, the animation stops, GIFs of up to three frames go back to frame 1, and every
    // list entry for it is removed.
    gif.SetAnimating(false);
    if (gif.FrameCount <= 3) gif.SetFrameIndex(1);
    while (Document->AnimatedImages.Extract(&gif)) {
    }
  }
  // The panel is repainted so the new frame or animation state shows.
  if (Document->PaintPanel) Document->PaintPanel->Invalidate();
}
