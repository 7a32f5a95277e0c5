// The pictures a document could not show for their size, each with why (EPictureLeftOut):
// noted as they are loaded or drawn, for whoever reports them (the export's command line).
#pragma once

#include <vector>

#include "platform/rtl/Types.h"

class TLeftOutPictures {
 public:
  struct TItem {
    String Source;  // as the document names it
    String Reason;
  };
  // Notes a picture once, with the first reason given for it.
  void Note(const String& source, const String& reason);
  const std::vector<TItem>& Items() const { return items_; }
  void Clear() { items_.clear(); }

 private:
  std::vector<TItem> items_;
};
