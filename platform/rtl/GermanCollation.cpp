/*
 * Builds two German ICU collators once per thread, at secondary and tertiary strength, and returns
 * the tertiary one for case-sensitive comparison and the secondary one otherwise.
 */
#include "platform/rtl/GermanCollation.h"

#include <unicode/locid.h>

#include <memory>
#include <new>

#include "platform/rtl/MemoryRoom.h"

#include "platform/rtl/Exceptions.h"

namespace {

constexpr std::size_t kCollatorRoom = 16u << 20;

}  // namespace

icu::Collator& GermanCollator(bool caseSensitive) {
  struct Collators {
    std::unique_ptr<icu::Collator> secondary, tertiary;
  };
  // If this initializer throws, the thread is not yet initialized, so its next call tries again.
  thread_local Collators c = [] {
    // ICU does not survive every allocation that fails while it makes a collator.
    RequireMemoryRoom(kCollatorRoom);
    Collators made;
    for (auto* slot : {&made.secondary, &made.tertiary}) {
      UErrorCode status = U_ZERO_ERROR;
      slot->reset(icu::Collator::createInstance(icu::Locale::getGerman(), status));
      // A failed allocation surfaces as std::bad_alloc, as the header promises; any other failure
      // raises Exception.
      if (status == U_MEMORY_ALLOCATION_ERROR) throw std::bad_alloc();
      if (U_FAILURE(status) || !*slot) throw Exception(u"Sortierfolge für Deutsch nicht verfügbar");
    }
    made.secondary->setStrength(icu::Collator::SECONDARY);
    made.tertiary->setStrength(icu::Collator::TERTIARY);
    return made;
  }();
  return caseSensitive ? *c.tertiary : *c.secondary;
}
