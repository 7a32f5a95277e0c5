#include "platform/gdi/fonts/FontHandle.h"

#include <atomic>
#include <mutex>

#include "platform/rtl/Unicode.h"

// The realised font is looked up once per handle. Not with std::call_once: glibc wakes the
// waiters of every once-flag it completes with a system call, and handles are many.
struct TFontHandle::TData {
  TLogFont Font;
  std::mutex Mutex;
  std::shared_ptr<const TRealizedFont> Realized;  // set once, under Mutex
  std::atomic<const TRealizedFont*> Ready{nullptr};  // Realized, once it is set
};

TFontHandle TFontHandle::Create(const TLogFont& font) {
  TFontHandle h;
  h.data_ = std::make_shared<TData>();
  h.data_->Font = font;
  return h;
}

const TLogFont& TFontHandle::LogFont() const { return data_ ? data_->Font : DefaultLogFont(); }

const TRealizedFont& TFontHandle::Realized() const {
  if (!data_) {
    static const std::shared_ptr<const TRealizedFont> defaultFont = RealizeFont(DefaultLogFont());
    return *defaultFont;
  }
  if (const TRealizedFont* ready = data_->Ready.load(std::memory_order_acquire)) return *ready;
  std::lock_guard<std::mutex> lock(data_->Mutex);
  if (!data_->Realized) {
    data_->Realized = RealizeFont(data_->Font);
    data_->Ready.store(data_->Realized.get(), std::memory_order_release);
  }
  return *data_->Realized;
}

const TLogFont& DefaultLogFont() {
  static const TLogFont font = [] {
    TLogFont f;
    f.lfHeight = 16;
    f.lfWeight = FW_BOLD;
    f.lfFaceName = S("System");
    return f;
  }();
  return font;
}
