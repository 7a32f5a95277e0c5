// Layout and painting of the whole document, the tab order it gives, and the timer that
// animates its GIF images.
#include <algorithm>

#include "html/document/forms/HtmlForm.h"
#include "html/document/model/Document.h"
#include "html/document/model/TabControl.h"
#include "html/foundation/gif/GifImage.h"
#include "platform/ui/app/Timer.h"
#include "platform/ui/controls/CustomControl.h"

namespace {
// The first tick after a layout, and the ticks after it.
constexpr int FirstAnimationDelay = 50;
// AnimationTick switches the timer to this interval, so only the first tick after the timer is
// made waits FirstAnimationDelay.
constexpr int AnimationInterval = 40;
}  // namespace

int ThtDocument::DoLogic(TCanvas& canvas, int y, int width, int availableHeight, int& scrollWidth, int& cursor) {
  // availableHeight serves as both the available and the containing height, and scrollWidth
  // receives the widest content as Layout's maxWidth.
  return Layout(canvas, y, cursor, scrollWidth, availableHeight, availableHeight, width);
}

void ThtDocument::SizeFormControls(TCanvas& canvas) {
  for (int i = 0; i < FormList.Count(); ++i) FormList.Items(i)->SetSizes(canvas);
}

// Numbers the targets in list order from 0 and skips nil entries: for A, nil, B, A gets 0 and B
// gets 1. Emptying the list means the next layout does not number them again.
void ThtDocument::GiveTabOrder() {
  int number = 0;
  for (int i = 0; i < TabOrderList.Count(); ++i)
    if (auto* target = static_cast<TTabOrderTarget*>(TabOrderList.Objects(i))) target->TakeTabOrder(number++);
  TabOrderList.Clear();
}

int ThtDocument::Layout(TCanvas& canvas, int y, int& cursor, int& maxWidth, int availableHeight,
                        int containingHeight, int availableWidth) {
  ++LayoutPass;
  TableDepth = 0;
  FinalPass = false;
  // The timer stays off during layout, so no tick advances a GIF while positions are being
  // recomputed.
  if (AnimationTimer) AnimationTimer->SetEnabled(false);
  SizeFormControls(canvas);
  InlineList.NeedsConverting = true;
  if (TabOrderList.Count() > 0) GiveTabOrder();
  AbsoluteOriginWidth = availableWidth;

  const int height = TCell::Layout(canvas, y, cursor, maxWidth, availableHeight, containingHeight, availableWidth);

  // Stopping and then starting each GIF restarts its animation. A printing copy leaves every GIF
  // stopped.
  for (int i = 0; i < AnimatedImages.Count(); ++i) {
    TGIFImage& gif = *AnimatedImages.Items(i);
    gif.SetAnimating(false);
    if (!IsCopy) gif.SetAnimating(true);
  }
  if (!IsCopy) {
    // The timer is made once per screen document, disabled and with the first delay, until
    // EnableAnimationTimer decides whether it runs.
    if (!AnimationTimer) {
      AnimationTimer = std::make_unique<TTimer>(nullptr);
      AnimationTimer->SetEnabled(false);
      AnimationTimer->SetInterval(FirstAnimationDelay);
      AnimationTimer->SetOnTimer([this](TComponent*) { AnimationTick(); });
    }
    EnableAnimationTimer();
    if (AllFormControls.Count() > 0 && PaintPanel && PaintPanel->Showing()) AllFormControls.ActivateTabbing();
    // The position list is filled only when it is empty, so repeated layouts do not add the
    // sections twice.
    if (PositionList.Count() == 0) AddToPositionList();
  }
  return height;
}

void ThtDocument::EnableAnimationTimer() {
  if (AnimationTimer) AnimationTimer->SetEnabled(AnimatedImages.Count() > 0);
}

void ThtDocument::AnimationTick() {
  if (IsCopy) return;
  // The background frame is recorded before the advance; a change means the whole panel must be
  // repainted.
  const int backgroundFrame = BackgroundGif ? BackgroundGif->FrameIndex : 0;
  if (PaintPanel) {
    for (int i = 0; i < AnimatedImages.Count(); ++i) {
      TGIFImage& gif = *AnimatedImages.Items(i);
      // Only GIFs that the last Draw painted are advanced.
      if (gif.Drawn) gif.CheckAdvance(*PaintPanel);
    }
    if (BackgroundGif && BackgroundGif->FrameIndex != backgroundFrame) PaintPanel->Invalidate();
  }
  if (AnimationTimer && AnimationTimer->Interval() != AnimationInterval) AnimationTimer->SetInterval(AnimationInterval);
}

int ThtDocument::Draw(TCanvas& canvas, const TRect& clip, int width, int x, int y, int xRef, int yRef) {
  DrawnArea = clip;
  TableDepth = 0;
  if (AnimationTimer) AnimationTimer->SetEnabled(false);
  for (int i = 0; i < AnimatedImages.Count(); ++i) AnimatedImages.Items(i)->Drawn = false;
  // The background GIF is always marked drawn on screen, so every tick advances it.
  if (BackgroundGif && !IsCopy) BackgroundGif->Drawn = true;

  ImageDrawList.Clear();
  const int bottom = TCell::Draw(canvas, clip, width, x, y, xRef, yRef);
  // Images gathered in ImageDrawList during the cell drawing are painted only after all of it is
  // done.
  ImageDrawList.DrawImages();
  ImageDrawList.Clear();
  DrawnArea = {};

  if (PositionsChanged && !IsCopy && PaintPanel && PaintPanel->Showing()) AllFormControls.ActivateTabbing();
  if (PositionsChanged)
    for (int i = 0; i < PanelList.Count(); ++i) {
      TPanelObj& panel = *PanelList.Items(i);
      // SetYOffset cleared Shown, so a panel that this paint did not show again is hidden.
      if (!panel.Shown && panel.Panel) panel.Panel->Hide();
    }
  PositionsChanged = false;
  HorizontallyScrolled = false;
  EnableAnimationTimer();
  return bottom;
}

