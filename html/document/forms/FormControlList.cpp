/*
 * Looks up form controls by character position through shared list helpers, gives layout their
 * size and margins, and moves positions back after a deletion. ActivateTabbing shows, off-screen,
 * the windows of controls that the last paint left unplaced.
 */
#include "html/document/forms/FormControlList.h"

#include "html/document/forms/FormControlObj.h"
#include "html/document/model/PlaceholderLookup.h"
#include "platform/ui/WinControl.h"

TFormControlObj* TFormControlObjList::ControlAt(int position) const { return ObjectAt(*this, position); }

int TFormControlObjList::ControlHeightAt(int position, int& verticalAlign) const {
  const TFormControlObj* control = ControlAt(position);
  // On -1, verticalAlign is left untouched, so callers must check the result first.
  if (!control) return -1;
  verticalAlign = control->VerticalAlign;
  return control->GetHeight();
}

int TFormControlObjList::ControlWidthAt(int position, int& leftMargin, int& rightMargin) const {
  const TFormControlObj* control = ControlAt(position);
  if (!control) return -1;
  leftMargin = control->HSpaceLeft;
  rightMargin = control->HSpaceRight;
  return control->GetWidth();
}

int TFormControlObjList::DistanceToNextControl(int position) const {
  return DistanceToObject(*this, position, 9999);
}

void TFormControlObjList::ShiftAfterDelete(int position) { MoveObjectsAfter(*this, position); }

void TFormControlObjList::ActivateTabbing() {
  for (int i = 0; i < Count(); ++i) {
    TFormControlObj& control = *Items(i);
    TWinControl* window = control.Window();
    if (control.Shown || !window || !control.Displayed) continue;
    // At -4000 the window is out of sight but can still take the keyboard focus.
    window->SetLeft(-4000);
    window->Show();
  }
}
