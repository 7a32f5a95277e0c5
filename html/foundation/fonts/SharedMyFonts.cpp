/*
 * Keeps one copy of each distinct measured font in a map keyed by all its properties and measures.
 * Share looks the key up and copies the font in only on a miss, so equal fonts come back as the
 * same object.
 */
#include "html/foundation/fonts/SharedMyFonts.h"

TSharedMyFonts::TKey TSharedMyFonts::KeyOf(const TMyFont& font) {
  return {font.Name(),         font.Height(),        font.Color(),          font.Style(),         font.Charset(),
          font.Pitch(),        font.Orientation(),   font.BackColor,        font.TextHeight,      font.DescentPixels,
          font.ExternalLeading, font.AverageWidth,   font.MaximumWidth,     font.RealisedCharset, font.SpacingPixels,
          font.EmPixels,       font.ExPixels,        font.Shadow.Colour,    font.Shadow.X,        font.Shadow.Y};
}

TMyFont& TSharedMyFonts::Share(const TMyFont& font) {
  // operator[] inserts an empty pointer for a key not yet filed, and the check below fills it.
  std::unique_ptr<TMyFont>& shared = fonts_[KeyOf(font)];
  if (!shared) {
    shared = std::make_unique<TMyFont>();
    shared->Assign(font);
  }
  return *shared;
}
