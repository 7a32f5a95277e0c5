#include "html/document/paging/PagePlanner.h"

#include <algorithm>
#include <limits>

namespace {
using TKind = TPageItems::TKind;
using TPart = TPageItems::TPart;

constexpr int32_t kNothing = std::numeric_limits<int32_t>::min();

// A unit that moves whole only low on a page starts in its lowest third.
bool StartsLow(int32_t top, int32_t pageTop, int32_t room) {
  return int64_t{top} > int64_t{pageTop} + 2 * int64_t{room} / 3;
}
}  // namespace

TPagePlanner::TPagePlanner(const TPageItems& items) : items_(items), pageHeight_(items.PageHeight()) {
  const auto& all = items_.Items();
  const size_t n = all.size();
  ownInk_.assign(n, false);
  inkInside_.assign(n, 0);
  inkTop_.assign(n, std::numeric_limits<int32_t>::max());
  // A unit's own ink counts where no leaf inside it prints: a row of empty bordered cells.
  for (size_t i = n; i-- > 0;) {
    const TPageItems::TItem& item = all[i];
    int32_t inside = 0, insideTop = std::numeric_limits<int32_t>::max();
    for (auto j = static_cast<int32_t>(i) + 1; j < item.End; j = all[static_cast<size_t>(j)].End) {
      inside += inkInside_[static_cast<size_t>(j)];
      insideTop = std::min(insideTop, inkTop_[static_cast<size_t>(j)]);
    }
    ownInk_[i] = item.Kind == TKind::Leaf || (item.Kind == TKind::Unit && item.Ink && inside == 0);
    inkInside_[i] = inside + (ownInk_[i] ? 1 : 0);
    inkTop_[i] = ownInk_[i] || item.Kind == TKind::Across ? item.Top : std::min(insideTop, item.BoxTop);
  }
  TStream roots;
  for (int32_t i = 0; i < static_cast<int32_t>(n); i = all[static_cast<size_t>(i)].End) roots.Items.push_back(i);
  std::stable_sort(roots.Items.begin(), roots.Items.end(),
                   [&](int32_t a, int32_t b) { return all[static_cast<size_t>(a)].Top < all[static_cast<size_t>(b)].Top; });
  streams_.push_back(std::move(roots));
  pageOf_.resize(n);
  headerPage_.resize(items_.Tables().size());
  pendingBody_.resize(items_.Tables().size());
  Rewind();
}

void TPagePlanner::Rewind() noexcept {
  const auto& all = items_.Items();
  const auto& tables = items_.Tables();
  std::fill(pageOf_.begin(), pageOf_.end(), Pending);
  streams_.erase(streams_.begin() + 1, streams_.end());
  streams_.front().Next = 0;
  waiting_.clear();
  std::fill(headerPage_.begin(), headerPage_.end(), -1);
  std::fill(pendingBody_.begin(), pendingBody_.end(), 0);
  pendingInk_ = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    pendingInk_ += ownInk_[i] ? 1 : 0;
    if (all[i].Kind != TKind::Leaf) continue;
    TPart part = all[i].Part;
    for (int32_t t = all[i].Table; t >= 0; t = tables[static_cast<size_t>(t)].Parent) {
      if (part == TPart::Body) ++pendingBody_[static_cast<size_t>(t)];
      part = tables[static_cast<size_t>(t)].PartInParent;
    }
  }
  page_ = 0;
  lastBottom_ = kNothing;
  shownBefore_ = kNothing;
  bandsBottom_ = kNothing;
  acrossInkBottom_ = kNothing;
  done_ = false;
}

void TPagePlanner::Took(int32_t item, TOutcome& outcome) const {
  const auto& all = items_.Items();
  const auto& tables = items_.Tables();
  const TPageItems::TItem& taken = all[static_cast<size_t>(item)];
  outcome.Whole.push_back(item);
  outcome.Lowest = std::max(outcome.Lowest, taken.Bottom);
  outcome.Ink += inkInside_[static_cast<size_t>(item)];
  // What it holds: the rows of the tables inside it, and whether it prints more than rows
  // that repeat.
  for (int32_t i = item; i < taken.End; ++i) {
    const TPageItems::TItem& it = all[static_cast<size_t>(i)];
    if (it.Kind == TKind::Leaf && it.Part != TPart::Header && it.Part != TPart::Footer) outcome.PrintsAbove = true;
    TPart part = it.Part;
    for (int32_t t = it.Table; t >= 0; t = tables[static_cast<size_t>(t)].Parent) {
      if (part == TPart::Body) {
        int32_t& lowest = outcome.TableLowest[static_cast<size_t>(t)];
        lowest = std::max(lowest, it.Bottom);
      }
      part = tables[static_cast<size_t>(t)].PartInParent;
    }
  }
}

void TPagePlanner::Consider(int32_t item, int32_t top, int32_t room, TOutcome& outcome) const {
  const auto& all = items_.Items();
  const TPageItems::TItem& it = all[static_cast<size_t>(item)];
  if (pageOf_[static_cast<size_t>(item)] != Pending) return;
  const int32_t bottom = outcome.Bottom;
  const auto considerInside = [&] {
    for (int32_t j = item + 1; j < it.End; j = all[static_cast<size_t>(j)].End)
      if (all[static_cast<size_t>(j)].Top < bottom) Consider(j, top, room, outcome);
  };
  if (it.Kind == TKind::Across) {
    outcome.OneByOne.push_back(item);
    considerInside();
    return;
  }
  if (it.Top >= bottom) {
    outcome.Waiting.push_back(item);
    return;
  }
  if (it.Bottom <= bottom) {
    Took(item, outcome);
    return;
  }
  // Cut by the page's bottom.
  const int64_t height = int64_t{it.Bottom} - it.Top;
  if (it.Kind == TKind::Leaf) {
    if (height > room && it.Top <= top) outcome.Stuck = true;
    outcome.Waiting.push_back(item);
    return;
  }
  const bool movesWhole = !it.Broken && height <= room && (!it.WholeOnlyLow || StartsLow(it.Top, top, room));
  if (movesWhole) {
    outcome.Waiting.push_back(item);
    return;
  }
  outcome.OneByOne.push_back(item);
  if (ownInk_[static_cast<size_t>(item)]) ++outcome.Ink;
  considerInside();
}

TPagePlanner::TOutcome TPagePlanner::Assign(int32_t bottom, int32_t top, int32_t room) const {
  TOutcome outcome;
  outcome.Bottom = bottom;
  outcome.Lowest = kNothing;
  outcome.TableLowest.assign(items_.Tables().size(), kNothing);
  const auto& all = items_.Items();
  for (const TStream& stream : streams_)
    for (size_t j = stream.Next; j < stream.Items.size() && all[static_cast<size_t>(stream.Items[j])].Top < bottom; ++j)
      Consider(stream.Items[j], top, room, outcome);
  for (const int32_t item : waiting_) Consider(item, top, room, outcome);
  return outcome;
}

bool TPagePlanner::InBodyOf(int32_t item, int32_t table) const {
  const auto& tables = items_.Tables();
  const TPageItems::TItem& it = items_.Items()[static_cast<size_t>(item)];
  TPart part = it.Part;
  for (int32_t t = it.Table; t >= 0; t = tables[static_cast<size_t>(t)].Parent) {
    if (t == table) return part == TPart::Body;
    part = tables[static_cast<size_t>(t)].PartInParent;
  }
  return false;
}

std::vector<int32_t> TPagePlanner::CutTables(const TOutcome& outcome) const {
  std::vector<int32_t> cut;
  const auto& all = items_.Items();
  const auto& tables = items_.Tables();
  for (size_t t = 0; t < tables.size(); ++t) {
    if (tables[t].FooterHeight <= 0 || outcome.TableLowest[t] == kNothing) continue;
    const auto table = static_cast<int32_t>(t);
    // Its body goes on after the page, or the page ends above its own footer rows.
    bool goesOn = tables[t].BodyBottom > outcome.Bottom;
    for (size_t w = 0; !goesOn && w < outcome.Waiting.size(); ++w) goesOn = InBodyOf(outcome.Waiting[w], table);
    const int32_t footer = tables[t].FooterFirst;
    if (footer >= 0 && pageOf_[static_cast<size_t>(footer)] == Pending &&
        all[static_cast<size_t>(footer)].Bottom > outcome.Bottom)
      goesOn = true;
    if (goesOn) cut.push_back(table);
  }
  return cut;
}

int32_t TPagePlanner::DepthAmong(int32_t table, const std::vector<int32_t>& tables) const {
  int32_t depth = 0;
  for (int32_t t = items_.Tables()[static_cast<size_t>(table)].Parent; t >= 0;
       t = items_.Tables()[static_cast<size_t>(t)].Parent)
    if (std::find(tables.begin(), tables.end(), t) != tables.end()) ++depth;
  return depth;
}

int32_t TPagePlanner::StackHeight(const std::vector<int32_t>& tables, bool headers) const {
  std::vector<int32_t> levels;
  for (const int32_t t : tables) {
    const auto depth = static_cast<size_t>(DepthAmong(t, tables));
    if (levels.size() <= depth) levels.resize(depth + 1, 0);
    const TPageItems::TTable& table = items_.Tables()[static_cast<size_t>(t)];
    levels[depth] = std::max(levels[depth], headers ? table.HeaderHeight : table.FooterHeight);
  }
  int32_t height = 0;
  for (const int32_t level : levels) height += level;
  return height;
}

TPagePlanner::TChoice TPagePlanner::Choose(int32_t top) const {
  const auto& tables = items_.Tables();
  TChoice choice;
  // Repeated header rows: the tables whose header a page before printed and whose body goes on.
  std::vector<int32_t>& headers = choice.Headers;
  std::vector<int32_t>& footers = choice.Footers;
  for (size_t t = 0; t < tables.size(); ++t)
    if (tables[t].HeaderHeight > 0 && headerPage_[t] >= 0 && headerPage_[t] < page_ && pendingBody_[t] > 0)
      headers.push_back(static_cast<int32_t>(t));
  TOutcome& outcome = choice.Outcome;
  bool bands = true;
  for (;;) {
    int32_t room = pageHeight_;
    if (bands) room -= StackHeight(headers, true) + StackHeight(footers, false);
    if (room < items_.LeastRoom()) {
      bands = false;
      room = pageHeight_;
    }
    const auto limit = static_cast<int32_t>(std::min<int64_t>(int64_t{top} + room, std::numeric_limits<int32_t>::max()));
    outcome = Assign(limit, top, room);
    if (outcome.Stuck && bands) {
      // A line too tall for the room the repeated rows leave: this page repeats none.
      bands = false;
      continue;
    }
    // The first forced break below the page's top, and below the bottom of the page before,
    // that something printed stands above and something left for later below.
    const auto& breaks = items_.ForcedBreaks();
    for (auto b = std::upper_bound(breaks.begin(), breaks.end(), std::max(top, lastBottom_));
         b != breaks.end() && *b < limit; ++b) {
      TOutcome broken = Assign(*b, top, room);
      const bool above = broken.PrintsAbove || items_.BoxBetween(top, *b);
      const bool below = pendingInk_ > broken.Ink || items_.BoxFrom(*b);
      if (above && below) {
        outcome = std::move(broken);
        break;
      }
    }
    if (!bands) break;
    bool more = false;
    for (const int32_t t : CutTables(outcome))
      if (std::find(footers.begin(), footers.end(), t) == footers.end()) {
        footers.push_back(t);
        more = true;
      }
    if (!more) break;
  }
  if (!bands) headers.clear(), footers.clear();
  KeepHeadersWithBody(outcome, top);
  // Rows repeat only on a page that prints a row of their table's body.
  std::erase_if(headers, [&](int32_t t) { return outcome.TableLowest[static_cast<size_t>(t)] == kNothing; });
  const std::vector<int32_t> cut = bands ? CutTables(outcome) : std::vector<int32_t>{};
  std::erase_if(footers, [&](int32_t t) { return std::find(cut.begin(), cut.end(), t) == cut.end(); });
  return choice;
}

bool TPagePlanner::PrintsItems(const TOutcome& outcome) const {
  if (outcome.Ink > 0) return true;
  const auto& all = items_.Items();
  return std::any_of(outcome.OneByOne.begin(), outcome.OneByOne.end(), [&](int32_t item) {
    return all[static_cast<size_t>(item)].Kind == TKind::Across && all[static_cast<size_t>(item)].Top < outcome.Bottom;
  });
}

int32_t TPagePlanner::FirstInkFrom(int32_t top) const {
  // An item a page before began to show across pages goes on from the top.
  if (acrossInkBottom_ > top) return top;
  const auto& all = items_.Items();
  // Where the items no page took begin to print (rows of empty cells print nothing). A
  // stream is in the order of the items' tops, and an item prints from its top down.
  const auto inkTop = [&](int32_t item) {
    return pageOf_[static_cast<size_t>(item)] == Pending ? inkTop_[static_cast<size_t>(item)]
                                                         : std::numeric_limits<int32_t>::max();
  };
  int32_t first = std::numeric_limits<int32_t>::max();
  for (const TStream& stream : streams_)
    for (size_t j = stream.Next; j < stream.Items.size() && all[static_cast<size_t>(stream.Items[j])].Top < first; ++j)
      first = std::min(first, inkTop(stream.Items[j]));
  for (const int32_t item : waiting_) first = std::min(first, inkTop(item));
  // A box prints before them where its edge does: a box whole above them, or the end of a
  // box a page before began. The top edge of a box around the first item that no page can
  // take with it (a picture almost a page tall in a padded box), or the sides of a box
  // reaching down to it, make no page of their own.
  first = std::min(first, items_.WholeBoxFrom(top, first));
  return items_.BoxEndsBetween(top, first) ? top : std::max(top, first);
}

TPageWindow TPagePlanner::Next() {
  const auto& all = items_.Items();
  TPageWindow window;
  window.Index = page_;
  int32_t top = page_ == 0 ? 0 : lastBottom_;
  for (const int32_t item : waiting_) top = std::min(top, all[static_cast<size_t>(item)].Top);
  TChoice choice = Choose(top);
  const auto takesNothing = [&] { return choice.Outcome.Whole.empty() && choice.Outcome.OneByOne.empty(); };
  // A page that would print nothing starts where something prints: a margin, the room below
  // a float or the top of a unit whose first line waits is no page of its own.
  if (!PrintsItems(choice.Outcome)) {
    if (const int32_t first = FirstInkFrom(top); first > top) {
      top = first;
      choice = Choose(top);
    }
  }
  const TOutcome& outcome = choice.Outcome;
  window.Top = top;
  Commit(outcome);
  TakeFootersIntoBand(choice.Footers);
  window.Bottom = outcome.Bottom;
  int32_t nextTop = outcome.Bottom;
  for (const int32_t item : waiting_) nextTop = std::min(nextTop, all[static_cast<size_t>(item)].Top);
  window.PaintBottom = std::min(outcome.Bottom, std::max(nextTop, outcome.Lowest));
  window.ShownBefore = shownBefore_;
  PlaceBands(window, choice.Headers, choice.Footers, outcome);
  shownBefore_ = window.PaintBottom;
  lastBottom_ = outcome.Bottom;
  ++page_;
  // Every page takes an item, or the next one starts below it. An item waiting at a page's
  // top fits there (a leaf is shorter than a page, a unit that waits fits the room), so a
  // page that takes none leaves none waiting above its bottom, and the next page starts at
  // that bottom: the pages are bounded by the items and the depth of the document. A page
  // that could not go on so ends the document rather than repeat itself.
  const bool advances = !takesNothing() || nextTop > top;
  // What is left makes a page only when something of it prints: an item, a picture or a
  // unit's boxes going on across pages, or a box (beyond the footer rows a band showed below a table's last rows).
  done_ = !advances || (pendingInk_ <= 0 && std::max(items_.AcrossBottom(), acrossInkBottom_) <= window.PaintBottom &&
                        items_.BoxesBottom() <= std::max(window.PaintBottom, bandsBottom_));
  return window;
}

void TPagePlanner::PlaceBands(TPageWindow& window, const std::vector<int32_t>& headers,
                              const std::vector<int32_t>& footers, const TOutcome& outcome) const {
  const auto& tables = items_.Tables();
  // Header bands: each level below the levels of the tables around it.
  std::vector<int32_t> levelTops{0};
  std::vector<int32_t> levelHeights;
  for (const int32_t t : headers) {
    const auto depth = static_cast<size_t>(DepthAmong(t, headers));
    if (levelHeights.size() <= depth) levelHeights.resize(depth + 1, 0);
    levelHeights[depth] = std::max(levelHeights[depth], tables[static_cast<size_t>(t)].HeaderHeight);
  }
  for (const int32_t height : levelHeights) levelTops.push_back(levelTops.back() + height);
  for (const int32_t t : headers) {
    const TPageItems::TTable& table = tables[static_cast<size_t>(t)];
    window.Headers.push_back({t, table.HeaderTop, table.HeaderHeight,
                              levelTops[static_cast<size_t>(DepthAmong(t, headers))]});
  }
  window.BodyY = levelTops.back();
  // Footer bands: right below the last body row of their table the page prints, below the
  // footer bands of the tables inside it.
  std::vector<int32_t> order = footers;
  std::sort(order.begin(), order.end(),
            [&](int32_t a, int32_t b) { return DepthAmong(a, footers) > DepthAmong(b, footers); });
  std::vector<int32_t> pageY(tables.size(), kNothing);
  for (const int32_t t : order)
    pageY[static_cast<size_t>(t)] =
        std::max(pageY[static_cast<size_t>(t)],
                 window.BodyY + (outcome.TableLowest[static_cast<size_t>(t)] - window.Top));
  for (const int32_t t : order) {
    const TPageItems::TTable& table = tables[static_cast<size_t>(t)];
    window.Footers.push_back({t, table.FooterTop, table.FooterHeight, pageY[static_cast<size_t>(t)]});
    for (int32_t around = table.Parent; around >= 0; around = tables[static_cast<size_t>(around)].Parent)
      if (std::find(footers.begin(), footers.end(), around) != footers.end()) {
        int32_t& y = pageY[static_cast<size_t>(around)];
        y = std::max(y, pageY[static_cast<size_t>(t)] + table.FooterHeight);
        break;
      }
  }
}

void TPagePlanner::KeepHeadersWithBody(TOutcome& outcome, int32_t top) const {
  const auto& all = items_.Items();
  const auto& tables = items_.Tables();
  // A header group the page would print without a row of its table's body below it (its
  // start was too tall to move whole) waits for the next page, unless it starts this one.
  const auto alone = [&](int32_t item) {
    const TPageItems::TItem& it = all[static_cast<size_t>(item)];
    return it.Part == TPart::Header && it.Top > top && it.Table >= 0 &&
           tables[static_cast<size_t>(it.Table)].HeaderHeight > 0 &&
           outcome.TableLowest[static_cast<size_t>(it.Table)] == kNothing;
  };
  for (const int32_t item : outcome.Whole)
    if (alone(item)) outcome.Waiting.push_back(item);
  std::erase_if(outcome.Whole, alone);
}

void TPagePlanner::TakeFootersIntoBand(const std::vector<int32_t>& footers) {
  const auto& all = items_.Items();
  for (const int32_t t : footers) {
    const TPageItems::TTable& table = items_.Tables()[static_cast<size_t>(t)];
    if (pendingBody_[static_cast<size_t>(t)] > 0 || table.FooterFirst < 0) continue;
    bandsBottom_ = std::max(bandsBottom_, table.FooterTop + table.FooterHeight);
    for (int32_t i = table.FooterFirst; i < table.FooterEnd; ++i)
      if (pageOf_[static_cast<size_t>(i)] == Pending && all[static_cast<size_t>(i)].Kind != TKind::Across) {
        pageOf_[static_cast<size_t>(i)] = InBand;
        if (ownInk_[static_cast<size_t>(i)]) --pendingInk_;
      }
  }
  std::erase_if(waiting_, [&](int32_t item) { return pageOf_[static_cast<size_t>(item)] != Pending; });
}

void TPagePlanner::TakeWhole(int32_t item) {
  const auto& all = items_.Items();
  const auto& tables = items_.Tables();
  for (int32_t i = item; i < all[static_cast<size_t>(item)].End; ++i) {
    const TPageItems::TItem& it = all[static_cast<size_t>(i)];
    if (pageOf_[static_cast<size_t>(i)] != Pending || it.Kind == TKind::Across) continue;
    pageOf_[static_cast<size_t>(i)] = page_;
    if (ownInk_[static_cast<size_t>(i)]) --pendingInk_;
    if (it.Kind != TKind::Leaf) continue;
    TPart part = it.Part;
    for (int32_t t = it.Table; t >= 0; t = tables[static_cast<size_t>(t)].Parent) {
      if (part == TPart::Body) --pendingBody_[static_cast<size_t>(t)];
      if (part == TPart::Header && headerPage_[static_cast<size_t>(t)] < 0) headerPage_[static_cast<size_t>(t)] = page_;
      part = tables[static_cast<size_t>(t)].PartInParent;
    }
  }
}

void TPagePlanner::StreamOf(int32_t parent, int32_t below) {
  const auto& all = items_.Items();
  TStream stream;
  for (int32_t j = parent + 1; j < all[static_cast<size_t>(parent)].End; j = all[static_cast<size_t>(j)].End)
    if (all[static_cast<size_t>(j)].Top >= below) stream.Items.push_back(j);
  if (stream.Items.empty()) return;
  std::stable_sort(stream.Items.begin(), stream.Items.end(), [&](int32_t a, int32_t b) {
    return all[static_cast<size_t>(a)].Top < all[static_cast<size_t>(b)].Top;
  });
  streams_.push_back(std::move(stream));
}

void TPagePlanner::Commit(const TOutcome& outcome) {
  const auto& all = items_.Items();
  for (const int32_t item : outcome.Whole) TakeWhole(item);
  for (const int32_t item : outcome.OneByOne) {
    pageOf_[static_cast<size_t>(item)] = OneByOne;
    const TPageItems::TItem& it = all[static_cast<size_t>(item)];
    if (it.Kind == TKind::Across) acrossInkBottom_ = std::max(acrossInkBottom_, it.Bottom);
    if (!ownInk_[static_cast<size_t>(item)]) continue;
    --pendingInk_;
    acrossInkBottom_ = std::max(acrossInkBottom_, it.Bottom);
  }
  // What the page looked at leaves its stream; the items inside a unit gone one by one that
  // lie below the page form a stream of their own.
  for (TStream& stream : streams_)
    while (stream.Next < stream.Items.size() && all[static_cast<size_t>(stream.Items[stream.Next])].Top < outcome.Bottom)
      ++stream.Next;
  for (const int32_t item : outcome.OneByOne) StreamOf(item, outcome.Bottom);
  streams_.erase(std::remove_if(streams_.begin() + 1, streams_.end(),
                                [](const TStream& stream) { return stream.Next >= stream.Items.size(); }),
                 streams_.end());
  waiting_ = outcome.Waiting;
}
