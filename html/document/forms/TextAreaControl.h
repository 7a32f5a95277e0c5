// TEXTAREA fields: a multi-line memo with rows, columns and wrapping (off, soft or hard).
#pragma once

#include <memory>
#include <vector>

#include "html/document/forms/FormControlObj.h"
#include "platform/gdi/fonts/LogFont.h"
#include "platform/ui/controls/Memo.h"

class TTextAreaFormControlObj : public TFormControlObj {
 public:
  TTextAreaFormControlObj(ThtDocument* document, TProperties& properties, TAttributeList& attributes, int sourcePos);
  ~TTextAreaFormControlObj() override;
  TWinControl* Window() const override { return Memo.get(); }
  // The element's content (the parser joins its lines with CR LF).
  void AddText(const String& text) { InitialText += text; }
  void DoOnChange() override;
  void SaveContents() override;
  // Name=text; with hard wrapping the lines as shown, joined with CR LF.
  bool GetSubmission(int index, String& line) override;
  void Draw(TCanvas& canvas, int x, int y) override;
  void CollectRows(TCanvas& canvas, int top, TPageItems& items) override;
  void DrawOnPage(TCanvas& canvas, int x, int y, const TPageCut& page) override;
  // The print image; on a printed page (page) only the rows the page holds.
  void DrawRows(TCanvas& canvas, int x, int y, const TPageCut* page);
  void ProcessProperties(TProperties& properties) override;
  void ResetToValue() override;
  void SetData(int index, const String& value) override;
  void SetHeightWidth(TCanvas& canvas) override;
  // The memo's lines as the window shows them: each line broken at blanks (inside a word
  // when the word alone is too wide) to the memo's text width, when it wraps. Made once for
  // a text, width and font; every page that shows the field draws the same lines.
  const std::vector<String>& DisplayedLines(TCanvas& canvas) const;

  std::unique_ptr<TMemo> Memo;
  uint8_t Wrap = 1;  // 0 off, 1 soft, 2 hard
  int32_t Rows = 5, Cols = 30;
  String SavedText;
  String InitialText;
  bool HasBorder = true;

 private:
  // Frame, scroll bars: what the window has beyond its text area.
  int ExtraWidth() const;
  int ExtraHeight() const;

  // The displayed lines and what they were made for (a room of 0: not made yet).
  struct TShownLines {
    String Text;
    int Room = 0;
    bool Wraps = false;
    TLogFont Font;
    std::vector<String> Lines;
  };
  mutable TShownLines shown_;
};
