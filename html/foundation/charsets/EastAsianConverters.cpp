// Double-byte converters of the East Asian code pages. A lead byte whose next byte is no
// valid trail gives U+FFFD and leaves that byte to be read as a character of its own; a
// valid pair without a character gives U+FFFD and consumes both bytes.
#include <array>

#include "platform/rtl/codepages/CodePageTables.h"
#include "html/foundation/charsets/Converters.h"

namespace {
// Both ends are included. Every lead and trail class below is built from these ranges.
constexpr bool InRange(uint32_t v, uint32_t from, uint32_t to) { return v >= from && v <= to; }
// 7F is no Shift_JIS trail, so the column count in NextChar skips it.
constexpr bool IsSjisTrail(uint32_t t) { return InRange(t, 0x40, 0x7E) || InRange(t, 0x80, 0xFC); }
bool IsGbkTrail(uint32_t t) { return InRange(t, 0x40, 0x7E) || InRange(t, 0x80, 0xFE); }
// The UHC trails: two letter ranges plus 81..FE. NextChar applies them only to leads up to C6.
bool IsUhcTrail(uint32_t t) { return InRange(t, 0x41, 0x5A) || InRange(t, 0x61, 0x7A) || InRange(t, 0x81, 0xFE); }
bool IsBig5Trail(uint32_t t) { return InRange(t, 0x40, 0x7E) || InRange(t, 0xA1, 0xFE); }
bool IsEucTrail(uint32_t t) { return InRange(t, 0xA1, 0xFE); }
// The second and fourth bytes of a GB18030 four-byte sequence are ASCII digits.
bool IsDigitByte(uint32_t b) { return InRange(b, 0x30, 0x39); }
}  // namespace

// ---------------------------------------------------------------- Shift-JIS (932, 943)

Char TBuffConvShiftJis932::NextChar() {
  Char ch;
  // A unit left over from an earlier call is handed out before any new byte is read.
  if (TakePending(ch)) return ch;
  uint32_t lead = ReadUnit();
  // Single-byte half-width katakana. Adding 0xFEC0 maps A1 to U+FF61 and DF to U+FF9F.
  if (InRange(lead, 0xA1, 0xDF)) return static_cast<Char>(lead + 0xFEC0);
  bool jis = InRange(lead, 0x81, 0x86) || InRange(lead, 0x88, 0x9F) || InRange(lead, 0xE0, 0xEA);
  bool ext = lead == 0x87 || lead == 0xED || lead == 0xEE || InRange(lead, 0xFA, 0xFC);
  bool user = InRange(lead, 0xF0, 0xF9);
  // The bytes of no class are ASCII below 80. Otherwise they are U+FFFD on their own: 80, A0, EB,
  // EC, EF and FD..FF.
  if (!jis && !ext && !user) return lead < 0x80 ? static_cast<Char>(lead) : Char(0xFFFD);
  uint32_t trail = PeekUnit();
  // The trail was only peeked, so a bad trail stays unread and is decoded next as a character of
  // its own.
  if (!IsSjisTrail(trail)) return 0xFFFD;
  ReadUnit();
  // Example: trail 40 gives column 0, 7E gives 62, 80 gives 63 and FC gives 187, so each lead has
  // 188 columns.
  uint32_t column = trail < 0x80 ? trail - 0x40 : trail - 0x41;  // 0..187
  // Ten leads of 188 give 1880 private-use points from U+E000. For example, lead F1 with trail 40
  // gives U+E0BC.
  if (user) return static_cast<Char>(0xE000 + 188 * (lead - 0xF0) + column);
  if (ext) return LookupCp932Extension(lead, trail);
  // Each lead covers two JIS rows. Leads 81..9F give the odd rows 21..5D. E0 subtracts C1 and
  // continues at row 5F, right after 9F's second row 5E.
  uint32_t row = 2 * (lead < 0xE0 ? lead - 0x81 : lead - 0xC1) + 0x21;
  // Columns 94..187 belong to the lead's second row. Example: lead 81 with trail 9F is column 94,
  // which becomes row 22, column 21.
  if (column > 93) {
    ++row;
    column -= 94;
  }
  return DecodeJisX0208(static_cast<int>(row), static_cast<int>(column + 0x21));
}

namespace {

// 189 slots per lead for trails 40..FC, including the unused 7F slot.
constexpr int kSjisTrails = 0xFD - 0x40;

// The JIS X 0208 character of every Shift_JIS lead 81..EA and trail 40..FC, worked out once
// as NextChar does; the pairs NextChar does not take this way are never looked up.
const std::array<Char, (0xEB - 0x81) * kSjisTrails>& SjisJisPairs() {
  // A function-local static, so the table is built once on first use, even when callers arrive
  // concurrently.
  static const auto table = [] {
    std::array<Char, (0xEB - 0x81) * kSjisTrails> t{};
    for (uint32_t lead = 0x81; lead <= 0xEA; ++lead)
      for (uint32_t trail = 0x40; trail <= 0xFC; ++trail) {
        // Skips lead 87 and A0..DF, so only the leads that NextChar sends to DecodeJisX0208 are
        // filled. Every other slot stays zero.
        if (!IsSjisTrail(trail) || lead == 0x87 || InRange(lead, 0xA0, 0xDF)) continue;
        uint32_t column = trail < 0x80 ? trail - 0x40 : trail - 0x41;
        uint32_t row = 2 * (lead < 0xE0 ? lead - 0x81 : lead - 0xC1) + 0x21;
        if (column > 93) {
          ++row;
          column -= 94;
        }
        t[(lead - 0x81) * kSjisTrails + (trail - 0x40)] =
            DecodeJisX0208(static_cast<int>(row), static_cast<int>(column + 0x21));
      }
    return t;
  }();
  return table;
}

// What the block decoder makes of a Shift_JIS byte that is not ASCII: half-width katakana,
// the lead of a JIS X 0208 pair (as NextChar decodes it through DecodeJisX0208), or
// anything else, left to NextChar.
enum : uint8_t { kSjisOther, kSjisKana, kSjisJisLead };
// Classifies all 256 bytes at compile time, so the block loop makes one lookup instead of several
// range tests. ASCII bytes fall in kSjisOther.
constexpr std::array<uint8_t, 256> kSjisLeads = [] {
  std::array<uint8_t, 256> t{};
  for (uint32_t b = 0; b < 256; ++b)
    t[b] = InRange(b, 0xA1, 0xDF)                                                         ? kSjisKana
           : InRange(b, 0x81, 0x86) || InRange(b, 0x88, 0x9F) || InRange(b, 0xE0, 0xEA) ? kSjisJisLead
                                                                                          : kSjisOther;
  return t;
}();
constexpr std::array<bool, 256> kSjisTrailBytes = [] {
  std::array<bool, 256> t{};
  for (uint32_t b = 0; b < 256; ++b) t[b] = IsSjisTrail(b);
  return t;
}();

}  // namespace

int TBuffConvShiftJis932::DecodeBlock(Char* chars, int32_t* ends, int capacity, const uint8_t* base) {
  const auto& jisPairs = SjisJisPairs();
  // When ReadsBytes does not hold or a unit is pending, every character goes through NextChar via
  // DecodeEach.
  if (!ReadsBytes() || HasPending()) return DecodeEach<TBuffConvShiftJis932, true>(*this, chars, ends, capacity, base);
  // Straight from the bytes: ASCII, half-width katakana and the JIS X 0208 pairs.
  return DecodeStraight(*this, chars, ends, capacity, base, [&jisPairs](const uint8_t*& p, const uint8_t* end, Char& ch) {
    const uint32_t lead = *p;
    const uint8_t kind = kSjisLeads[lead];
    if (kind == kSjisKana) {
      ch = static_cast<Char>(lead + 0xFEC0);
      ++p;
      return true;
    }
    // Requires two bytes left before reading p[1]. A lead at the very end or with a bad trail
    // returns false.
    if (kind == kSjisJisLead && end - p >= 2 && kSjisTrailBytes[p[1]]) {
      // Example: lead 81 with trail 40 is slot 0, and lead 82 with trail 40 is slot 189.
      ch = jisPairs[(lead - 0x81) * kSjisTrails + (p[1] - 0x40)];
      p += 2;
      return true;
    }
    return false;
  });
}

// ---------------------------------------------------------------- GBK (936)

namespace {
Char DecodeGbkPair(uint32_t lead, uint32_t trail) { return LookupGbk(lead, trail); }
}  // namespace

Char TBuffConvIBM936::NextChar() {
  Char ch;
  if (TakePending(ch)) return ch;
  uint32_t lead = ReadUnit();
  if (lead < 0x80) return static_cast<Char>(lead);
  // A lone 80 byte is the euro sign.
  if (lead == 0x80) return 0x20AC;
  if (lead == 0xFF) return 0xFFFD;
  uint32_t trail = PeekUnit();
  if (!IsGbkTrail(trail)) return 0xFFFD;
  ReadUnit();
  return DecodeGbkPair(lead, trail);
}

int TBuffConvIBM936::DecodeBlock(Char* chars, int32_t* ends, int capacity, const uint8_t* base) {
  return DecodeEach<TBuffConvIBM936, true>(*this, chars, ends, capacity, base);
}

// ---------------------------------------------------------------- Unified Hangul Code (949)

Char TBuffConvHangeul949::NextChar() {
  Char ch;
  if (TakePending(ch)) return ch;
  uint32_t lead = ReadUnit();
  if (lead < 0x80) return static_cast<Char>(lead);
  // 80 and FF begin no pair.
  if (lead == 0x80 || lead == 0xFF) return 0xFFFD;
  uint32_t trail = PeekUnit();
  // Lead FE is the user-defined row: trail A1 gives U+E000 and FE gives U+E05D.
  if (lead == 0xFE) {
    // User-defined row: private-use points for the trails A1..FE.
    if (!IsEucTrail(trail)) return 0xFFFD;
    ReadUnit();
    return static_cast<Char>(0xE000 + trail - 0xA1);
  }
  // Leads up to C6 take the wider UHC trails. Leads C7..FD take only A1..FE.
  if (lead <= 0xC6 ? !IsUhcTrail(trail) : !IsEucTrail(trail)) return 0xFFFD;
  ReadUnit();
  // This pair gives U+FFFD, and both of its bytes are consumed.
  if (lead == 0xA2 && trail == 0xE8) return 0xFFFD;
  if (lead <= 0xC6) return LookupUhc(lead, trail);
  // Subtracting 0x80 turns both bytes into the KS C 5601 row and column, 21..7E.
  return DecodeKsc5601(static_cast<int>(lead - 0x80), static_cast<int>(trail - 0x80));
}

int TBuffConvHangeul949::DecodeBlock(Char* chars, int32_t* ends, int capacity, const uint8_t* base) {
  return DecodeEach<TBuffConvHangeul949, true>(*this, chars, ends, capacity, base);
}

// ---------------------------------------------------------------- Big5 (950, 51950)

Char TBuffConvBig5CP950::NextChar() {
  Char ch;
  if (TakePending(ch)) return ch;
  uint32_t lead = ReadUnit();
  if (lead < 0x80) return static_cast<Char>(lead);
  // Only leads A1..F9 begin a pair. Any other byte at 80 or above is U+FFFD alone.
  if (!InRange(lead, 0xA1, 0xF9)) return 0xFFFD;
  uint32_t trail = PeekUnit();
  if (!IsBig5Trail(trail)) return 0xFFFD;
  ReadUnit();
  uint32_t code = lead << 8 | trail;
  // The pair A3E1 is the euro sign.
  if (code == 0xA3E1) return 0x20AC;
  if (InRange(code, 0xC6A1, 0xC6FE) || InRange(code, 0xC800, 0xC8FE)) return 0xFFFD;
  return LookupBig5(lead, trail);
}

int TBuffConvBig5CP950::DecodeBlock(Char* chars, int32_t* ends, int capacity, const uint8_t* base) {
  return DecodeEach<TBuffConvBig5CP950, true>(*this, chars, ends, capacity, base);
}

// ---------------------------------------------------------------- EUC-JP (51932)

Char TBuffConvEUC_JP::NextChar() {
  Char ch;
  if (TakePending(ch)) return ch;
  uint32_t lead = ReadUnit();
  if (lead < 0x80) return static_cast<Char>(lead);
  // SS2: an 8E byte followed by A1..DF is half-width katakana, using the same 0xFEC0 offset as
  // Shift_JIS.
  if (lead == 0x8E) {
    uint32_t t = PeekUnit();
    if (!InRange(t, 0xA1, 0xDF)) return 0xFFFD;
    ReadUnit();
    return static_cast<Char>(t + 0xFEC0);
  }
  // SS3: three bytes of JIS X 0212. A bad second byte stays unread. A bad third byte gives U+FFFD
  // after the second has already been consumed.
  if (lead == 0x8F) {
    uint32_t a = PeekUnit();
    if (!IsEucTrail(a)) return 0xFFFD;
    ReadUnit();
    uint32_t b = PeekUnit();
    if (!IsEucTrail(b)) return 0xFFFD;
    ReadUnit();
    if (a <= 0xF4) return DecodeJisX0212(static_cast<int>(a - 0x80), static_cast<int>(b - 0x80));
    // Rows F5..FE continue the private-use area where the two-byte user rows end. Ten rows of 94
    // add up to 940, which is 0x3AC, so these start at U+E3AC.
    return static_cast<Char>(0xE3AC + 94 * (a - 0xF5) + b - 0xA1);
  }
  if (!InRange(lead, 0xA1, 0xFE)) return 0xFFFD;
  uint32_t trail = PeekUnit();
  if (!IsEucTrail(trail)) return 0xFFFD;
  ReadUnit();
  // User-defined rows of 94 points each: F5A1 gives U+E000 and F6A1 gives U+E05E.
  if (lead >= 0xF5) return static_cast<Char>(0xE000 + 94 * (lead - 0xF5) + trail - 0xA1);
  return DecodeJisX0208(static_cast<int>(lead - 0x80), static_cast<int>(trail - 0x80));
}

int TBuffConvEUC_JP::DecodeBlock(Char* chars, int32_t* ends, int capacity, const uint8_t* base) {
  return DecodeEach<TBuffConvEUC_JP, true>(*this, chars, ends, capacity, base);
}

// ---------------------------------------------------------------- GB18030 (54936)

Char TBuffConvGB18030::NextChar() {
  Char ch;
  if (TakePending(ch)) return ch;
  uint32_t lead = ReadUnit();
  if (lead < 0x80) return static_cast<Char>(lead);
  if (lead == 0x80 || lead == 0xFF) return 0xFFFD;
  uint32_t second = PeekUnit();
  if (IsDigitByte(second)) {
    // Four bytes: lead, digit, 81..FE, digit. A broken sequence gives U+FFFD and leaves
    // the byte that broke it to be read again.
    ReadUnit();
    uint32_t third = PeekUnit();
    if (!InRange(third, 0x81, 0xFE)) return 0xFFFD;
    ReadUnit();
    uint32_t fourth = PeekUnit();
    if (!IsDigitByte(fourth)) return 0xFFFD;
    ReadUnit();
    // Each lead spans 10 * 126 * 10 = 12600 sequences. For example, 81 30 81 30 gives 0, 81 30 81
    // 31 gives 1, and 81 31 81 30 gives 1260.
    uint32_t linear = 10 * (126 * (10 * (lead - 0x81) + (second - 0x30)) + (third - 0x81)) + (fourth - 0x30);
    // Leads 81..84 index the BMP table, and only indexes below 39420 are looked up.
    if (lead <= 0x84) return linear < 39420 ? LookupGb18030FourByte(linear) : Char(0xFFFD);
    if (lead >= 0x90 && lead <= 0xE3) {
      // Subtracts the 15 leads 81..8F, 189000 indexes in all, so 90 30 81 30 gives U+10000.
      uint32_t supplementary = linear - 10 * 126 * 10 * (0x90 - 0x81);
      // An offset up to 0xFFFFF gives at most U+10FFFF. Emit receives the whole code point above
      // U+FFFF.
      if (supplementary <= 0xFFFFF) return Emit(0x10000 + supplementary);
    }
    return 0xFFFD;
  }
  if (!IsGbkTrail(second)) return 0xFFFD;
  ReadUnit();
  uint32_t code = lead << 8 | second;
  // The GB18030-specific two-byte table is tried first. Otherwise the pair is decoded as GBK.
  if (LookupGb18030TwoByte(code, ch)) return ch;
  return DecodeGbkPair(lead, second);
}

int TBuffConvGB18030::DecodeBlock(Char* chars, int32_t* ends, int capacity, const uint8_t* base) {
  return DecodeEach<TBuffConvGB18030, true>(*this, chars, ends, capacity, base);
}
