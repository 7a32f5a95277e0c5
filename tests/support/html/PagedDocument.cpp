/*
 * Builds the HTML and word lists of the paged test documents and judges a paging against them.
 * PagingFaults first maps each word's text to the pages it was found on, then runs one check per
 * kind of fault in a scope of its own. Each check uses a TFaultList that keeps five faults and, as
 * the scope closes, adds a line counting the rest. The page-count checks come last and are not
 * capped.
 */
#include "tests/support/html/PagedDocument.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace {

// Collects the faults of one kind: the first few in full, then how many more there were.
class TFaultList {
 public:
  TFaultList(std::vector<std::string>& faults, std::string kind) : faults_(faults), kind_(std::move(kind)) {}
  // Runs at the end of each check's scope in PagingFaults, so the count of the faults not shown
  // follows that kind's own faults in the list.
  ~TFaultList() {
    if (count_ > Shown) faults_.push_back(std::to_string(count_ - Shown) + " more " + kind_);
  }
  TFaultList(const TFaultList&) = delete;
  TFaultList& operator=(const TFaultList&) = delete;
  // Counts every fault but keeps only the first Shown; with eight faults of one kind the list gets
  // five sentences and then, from the destructor, "3 more <kind>".
  void Add(const std::string& fault) {
    if (++count_ <= Shown) faults_.push_back(fault);
  }

 private:
  static constexpr int Shown = 5;
  std::vector<std::string>& faults_;
  std::string kind_;
  int count_ = 0;
};

// Comma-separated in the given order, e.g. {3, 4} gives "[3,4]"; a word never found gives "[]".
std::string PageList(const std::vector<int>& pages) {
  std::string text;
  for (const int page : pages) text += (text.empty() ? "" : ",") + std::to_string(page);
  return "[" + text + "]";
}

std::string WordBox(const TPdfWord& w) {
  std::ostringstream text;
  text << "(" << w.XMin << ", " << w.YMin << ") to (" << w.XMax << ", " << w.YMax << ")";
  return text.str();
}

}  // namespace

std::string PagedHtml(const std::string& body) {
  return "<html><body style=\"margin:8px\">" + body +
         "<div style=\"width:1100px;height:1px\"></div></body></html>";
}

// Every word is followed by its separator, the last one too: WordRun("a", 3, 2) gives "a1 a2<br>a3
// ".
std::string WordRun(const std::string& prefix, int count, int perLine) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += prefix + std::to_string(i);
    text += perLine > 0 && i % perLine == 0 ? "<br>" : " ";
  }
  return text;
}

std::vector<std::string> Tokens(const std::string& prefix, int count) {
  std::vector<std::string> words;
  for (int i = 1; i <= count; ++i) words.push_back(prefix + std::to_string(i));
  return words;
}

std::vector<std::string> Joined(std::vector<std::vector<std::string>> lists) {
  std::vector<std::string> all;
  for (auto& list : lists) all.insert(all.end(), list.begin(), list.end());
  return all;
}

std::vector<std::string> PagingFaults(const TPagedDocument& document, const std::vector<TPdfWord>& words, int pages,
                                      const TPrintableArea& area) {
  std::vector<std::string> faults;
  std::map<std::string, std::vector<int>> onPages;
  std::set<int> pagesWithWords;
  {
    TFaultList edges(faults, "words at a page's edge");
    for (const TPdfWord& w : words) {
      // operator[] here and in the checks below makes an empty entry for a word the pages never
      // show, so such a word counts as found zero times.
      onPages[w.Text].push_back(w.Page);
      pagesWithWords.insert(w.Page);
      // Overhang widens the printable area by the same amount on all four sides.
      if (w.YMin < area.Top - area.Overhang || w.YMax > area.Bottom + area.Overhang ||
          w.XMin < area.Left - area.Overhang || w.XMax > area.Right + area.Overhang)
        edges.Add(w.Text + " at a page's edge on page " + std::to_string(w.Page) + ": " + WordBox(w));
    }
  }
  {
    TFaultList counts(faults, "words not on the pages once");
    for (const std::string& word : document.Words)
      if (onPages[word].size() != 1)
        counts.Add(word + " is on the pages " + std::to_string(onPages[word].size()) + " times: pages " +
                   PageList(onPages[word]));
  }
  {
    TFaultList breaks(faults, "forced breaks not between consecutive pages");
    for (const auto& [before, after] : document.Broken) {
      const std::vector<int>&a = onPages[before], &b = onPages[after];
      // Each word must be on exactly one page and the second on the next: pages [2] and [3] pass,
      // [2] and [4] or [2] and [2,3] do not.
      if (a.size() != 1 || b.size() != 1 || b[0] != a[0] + 1)
        breaks.Add(before + " (pages " + PageList(a) + ") and " + after + " (pages " + PageList(b) +
                   ") are not on consecutive pages");
    }
  }
  {
    TFaultList apart(faults, "words apart that belong on one page");
    for (const auto& [first, second] : document.Together) {
      const std::vector<int>&a = onPages[first], &b = onPages[second];
      if (a.size() != 1 || b.size() != 1 || a[0] != b[0])
        apart.Add(first + " (pages " + PageList(a) + ") and " + second + " (pages " + PageList(b) +
                  ") are not on one page");
    }
  }
  {
    TFaultList empty(faults, "pages without a word");
    for (int page = 1; page <= pages; ++page)
      if (!pagesWithWords.count(page)) empty.Add("page " + std::to_string(page) + " of " + std::to_string(pages) +
                                                 " shows no word");
  }
  {
    TFaultList repeated(faults, "repeated rows on the wrong pages");
    for (const TRepeatingRows& table : document.Tables) {
      std::set<int> showingRows;
      for (const std::string& word : table.RowWords) showingRows.insert(onPages[word].begin(), onPages[word].end());
      // The sorted distinct pages that show any row of this table; the set sorts and drops
      // duplicates.
      std::vector<int> expected(showingRows.begin(), showingRows.end());
      // A table of header or footer rows alone shows them once.
      if (table.RowWords.empty()) {
        for (const std::string& word : table.Repeated)
          if (onPages[word].size() != 1)
            repeated.Add(word + " of a table without body rows is on the pages " + PageList(onPages[word]));
        continue;
      }
      for (const std::string& word : table.Repeated) {
        std::vector<int> found = onPages[word];
        std::sort(found.begin(), found.end());
        // found keeps duplicates, so a header word shown twice on one page, e.g. [3,3] against
        // [3], is a fault just as a missing or extra page is.
        if (found != expected)
          repeated.Add(word + " is on the pages " + PageList(found) + ", its table's rows on " + PageList(expected));
      }
    }
  }
  // A zero Pages or MostPages leaves that page count unchecked.
  if (document.Pages > 0 && pages != document.Pages)
    faults.push_back(std::to_string(pages) + " pages instead of " + std::to_string(document.Pages));
  if (document.MostPages > 0 && pages > document.MostPages)
    faults.push_back(std::to_string(pages) + " pages, more than " + std::to_string(document.MostPages));
  return faults;
}
