#include "platform/gdi/metafile/MetafileCanvas.h"

#include <exception>

TMetafileCanvas::TMetafileCanvas(TMetafile& metafile, const TDeviceContext* reference)
    : TCanvas(static_cast<TDeviceContext*>(nullptr)),
      metafile_(metafile),
      recorder_(reference),
      unwindingAtStart_(std::uncaught_exceptions()) {
  SetHandle(&recorder_);
}

TMetafileCanvas::~TMetafileCanvas() {
  // A canvas left by an exception (a drawing that failed for want of memory) does not
  // finish the metafile: finishing takes memory too, and a destructor may not raise. Its
  // owner is left by the same exception.
  if (!recorder_.Finished() && std::uncaught_exceptions() == unwindingAtStart_) Close();
}

void TMetafileCanvas::Close() {
  const int width = metafile_.Width(), height = metafile_.Height();
  metafile_.SetData(recorder_.Finish(width, height));
  if (width > 0 && height > 0) {
    // The frame is stored in hundredths of a millimetre; keep the size exactly as given.
    metafile_.SetWidth(width);
    metafile_.SetHeight(height);
  }
}
