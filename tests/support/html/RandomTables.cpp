#include "tests/support/html/RandomTables.h"

#include <algorithm>
#include <string>
#include <vector>

int TSeededChoices::Below(int below) {
  state_ += 0x9E3779B97F4A7C15ULL;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  return static_cast<int>(z % static_cast<uint64_t>(below));
}

namespace {

const char* const ForcedBreakBefore = "page-break-before:always";
const char* const ForcedBreakAfter = "page-break-after:always";

// Builds one document: the words it holds, its tables with repeating rows.
class TTableDocumentMaker {
 public:
  explicit TTableDocumentMaker(TChoices& choices) : c_(choices) {}

  TPagedDocument Make();

 private:
  // A table named by prefix; its words go into `table` (rows) and, for its header and footer
  // rows, into table.Repeated. With `headed`, it has header rows whatever the choices.
  std::string Table(const std::string& prefix, TRepeatingRows& table, bool headed);
  // One cell's content: one or two words, on one or two lines, or two words with a forced
  // break between them when `mayBreak`.
  std::string CellText(const std::string& prefix, std::vector<std::string>& words, bool mayBreak);
  std::string Paragraph(const std::string& prefix);
  // A table whose rows are words of the document; tables with header or footer rows are
  // listed with the document's tables. Answers its HTML.
  std::string ListedTable(const std::string& prefix, std::vector<std::string>& rowWords, bool headed);

  // A picture almost a page tall (of the paper at full size) in a padded box: a quotation
  // with a left border, a bordered block with a caption, or a float; a paragraph after it.
  std::string PictureInPaddedBox(const std::string& prefix, int pagePixels);
  // A numbered list of items kept whole, numbered on from the lists before it: each number
  // on the page of its item's first word.
  std::string ListKeptWhole(const std::string& prefix);

  TChoices& c_;
  TPagedDocument d_;
  int rowsLeft_ = 160;
  int listNumber_ = 1;
  // The word of the first column of the last row the last table made: nothing but that row
  // stands beside it.
  std::string lastRowWord_;
};

std::string TTableDocumentMaker::CellText(const std::string& prefix, std::vector<std::string>& words, bool mayBreak) {
  const std::string first = prefix + "a", second = prefix + "b";
  switch (c_.Below(mayBreak ? 6 : 5)) {
    case 0:
    case 1:
    case 2: words.push_back(first); return first;
    case 3: words.insert(words.end(), {first, second}); return first + " " + second;
    case 4: words.insert(words.end(), {first, second}); return first + "<br>" + second;
    default:
      words.insert(words.end(), {first, second});
      return "<div>" + first + "</div><div style=\"" + ForcedBreakBefore + "\">" + second + "</div>";
  }
}

std::string TTableDocumentMaker::Paragraph(const std::string& prefix) {
  const int count = 5 + c_.Below(60);
  const std::vector<std::string> words = Tokens(prefix + "w", count);
  d_.Words.insert(d_.Words.end(), words.begin(), words.end());
  const char* style = c_.OneIn(5) ? ForcedBreakBefore : c_.OneIn(6) ? ForcedBreakAfter : "";
  return std::string("<p style=\"") + style + "\">" + WordRun(prefix + "w", count) + "</p>";
}

std::string TTableDocumentMaker::Table(const std::string& prefix, TRepeatingRows& table, bool headed) {
  lastRowWord_.clear();
  const int columns = 1 + c_.Below(4);
  const int headerRows = headed ? 1 + c_.Below(2) : c_.Below(3);
  const int footerRows = c_.OneIn(3) ? 1 : 0;
  const bool rowHeaders = c_.OneIn(3);
  const bool headerBreak = headerRows > 0 && c_.OneIn(8);
  // A header cell of 160 lines, taller than the page of any paper shrunk to fit: header rows
  // that leave a page too little room repeat nowhere, and print once like body rows.
  const bool tallHeader = headerRows > 0 && c_.OneIn(10);
  // Collapsed borders, of the table or of its cells; cells padded, so that the words of
  // neighbouring cells never touch.
  const bool collapsed = c_.OneIn(4);
  const std::string cellStyle =
      collapsed ? std::string(" style=\"padding:4px") + (c_.OneIn(2) ? ";border:1px solid #000" : "") + "\"" : "";
  std::vector<bool> spanning(static_cast<size_t>(columns), false);
  for (int column = 1; column < columns; ++column) spanning[static_cast<size_t>(column)] = c_.OneIn(2);

  std::string html = "<table border=" + std::to_string(c_.Below(2)) + " cellspacing=" + std::to_string(2 * c_.Below(2));
  std::string style = collapsed ? "border-collapse:collapse;" : "";
  if (c_.OneIn(8)) style += c_.OneIn(2) ? ForcedBreakBefore : ForcedBreakAfter;
  if (!style.empty()) html += " style=\"" + style + "\"";
  html += ">";
  // Header and footer rows: their words repeat, unless the header is too tall to.
  std::vector<std::string>& repeated = tallHeader ? table.RowWords : table.Repeated;
  const auto repeatedRows = [&](const char* tag, const std::string& kind, int rows, bool withBreak) {
    if (rows == 0) return;
    html += std::string("<") + tag + ">";
    for (int r = 1; r <= rows; ++r) {
      html += "<tr>";
      for (int column = 1; column <= columns; ++column) {
        const std::string word = prefix + kind + std::to_string(r) + "c" + std::to_string(column);
        const std::string open = (kind == "h" ? "<th" : "<td") + cellStyle + ">";
        const std::string close = kind == "h" ? "</th>" : "</td>";
        repeated.push_back(word);
        if (tallHeader && kind == "h" && r == 1 && column == 1) {
          const std::vector<std::string> lines = Tokens(word + "l", 160);
          repeated.insert(repeated.end(), lines.begin(), lines.end());
          html += open + word + "<br>" + WordRun(word + "l", 160, 1) + close;
        } else if (withBreak && r == 1 && column == 1) {
          repeated.push_back(word + "z");
          html += open + word + "<div style=\"" + ForcedBreakBefore + "\">" + word + "z</div>" + close;
        } else {
          html += open + word + close;
        }
      }
      html += "</tr>";
    }
    html += std::string("</") + tag + ">";
  };
  repeatedRows("thead", "h", headerRows, headerBreak);
  repeatedRows("tfoot", "f", footerRows, false);

  const int groups = 1 + c_.Below(3);
  int row = 0;
  for (int g = 0; g < groups && rowsLeft_ > 0; ++g) {
    const int rows = std::min(rowsLeft_, 3 + c_.Below(30));
    rowsLeft_ -= rows;
    const char* groupStyle = c_.OneIn(6) ? ForcedBreakBefore : c_.OneIn(8) ? ForcedBreakAfter : "";
    html += std::string("<tbody style=\"") + groupStyle + "\">";
    std::vector<int> covered(static_cast<size_t>(columns), 0);
    for (int r = 0; r < rows; ++r) {
      ++row;
      html += std::string("<tr") + (c_.OneIn(25) ? std::string(" style=\"") + ForcedBreakBefore + "\"" : "") + ">";
      for (int column = 0; column < columns; ++column) {
        int& left = covered[static_cast<size_t>(column)];
        if (left > 0) {
          --left;
          continue;
        }
        const std::string name = prefix + "r" + std::to_string(row) + "c" + std::to_string(column + 1);
        const bool header = column == 0 && rowHeaders;
        std::string cell = (header ? "<th" : "<td") + cellStyle;
        if (spanning[static_cast<size_t>(column)]) {
          const int span = 1 + c_.Below(std::min(3, rows - r));
          cell += " rowspan=" + std::to_string(span) + " style=\"vertical-align:top\"";
          left = span - 1;
        }
        cell += ">" + CellText(name, table.RowWords, c_.OneIn(12)) + (header ? "</th>" : "</td>");
        if (column == 0) lastRowWord_ = table.RowWords.back();
        html += cell;
      }
      html += "</tr>";
    }
    html += "</tbody>";
  }
  return html + "</table>";
}

std::string TTableDocumentMaker::ListedTable(const std::string& prefix, std::vector<std::string>& rowWords,
                                             bool headed) {
  TRepeatingRows table;
  const std::string html = Table(prefix, table, headed);
  d_.Words.insert(d_.Words.end(), table.RowWords.begin(), table.RowWords.end());
  rowWords = Joined({rowWords, table.RowWords, table.Repeated});
  if (!table.Repeated.empty()) d_.Tables.push_back(table);
  return html;
}

std::string TTableDocumentMaker::PictureInPaddedBox(const std::string& prefix, int pagePixels) {
  const std::string alt = prefix + "pic", after = prefix + "after";
  const int height = pagePixels * (70 + c_.Below(30)) / 100;
  const int padding = c_.Below(pagePixels / 4);
  const std::string picture =
      "<img alt=\"" + alt + "\" width=200 height=" + std::to_string(height) + " src=\"missing-picture.png\">";
  const std::string pad = std::to_string(padding) + "px";
  d_.Words.push_back(alt);
  std::string html;
  switch (c_.Below(3)) {
    case 0:
      html = "<blockquote style=\"border-left:4px solid #888;padding:" + pad + " 10px\">" + picture + "</blockquote>";
      break;
    case 1:
      html = "<div style=\"border:1px solid #000;padding:" + pad + " 10px\">" + picture + "<p>" + prefix + "cap</p></div>";
      d_.Words.push_back(prefix + "cap");
      break;
    default:
      html = "<div style=\"float:left;border:1px solid #000;padding:" + pad + "\">" + picture + "</div>";
      break;
  }
  d_.Words.push_back(after);
  return html + "<p style=\"clear:both\">" + after + "</p>";
}

std::string TTableDocumentMaker::ListKeptWhole(const std::string& prefix) {
  std::string html = "<ol start=" + std::to_string(listNumber_) + ">";
  const int items = 3 + c_.Below(10);
  for (int i = 1; i <= items; ++i, ++listNumber_) {
    const std::string item = prefix + "i" + std::to_string(i) + "w", number = std::to_string(listNumber_) + ".";
    const int count = 5 + c_.Below(80);
    const std::vector<std::string> words = Tokens(item, count);
    d_.Words.push_back(number);
    d_.Words.insert(d_.Words.end(), words.begin(), words.end());
    d_.Together.emplace_back(number, words.front());
    html += "<li style=\"page-break-inside:avoid\">" + WordRun(item, count) + "</li>";
  }
  return html + "</ol>";
}

TPagedDocument TTableDocumentMaker::Make() {
  // A4, A5 and Letter in points, upright.
  const struct {
    int Index;
    double Width, Height;
  } papers[] = {{0, 595.28, 841.89}, {1, 419.53, 595.28}, {3, 612, 792}};
  const auto& paper = papers[c_.Below(3)];
  d_.Paper = paper.Index;
  d_.Landscape = c_.OneIn(2);
  const double margins[] = {0, 0.5, 1, 2, 3.5, 5};
  int margin = c_.Below(6);
  // Pages at least 300 points high hold the tallest row, a header, a footer and a nested
  // table's header and footer above and below it.
  const double height = d_.Landscape ? paper.Width : paper.Height;
  // At full size content wider than the page is cut at the right margin: pages at least 300
  // points wide hold a table of four columns, at least 600 points tables side by side.
  const double fullWidth = d_.Landscape ? paper.Height : paper.Width;
  while (margin > 0 && (height - 2 * margins[margin] * 72 / 2.54 < 300 || fullWidth - 2 * margins[margin] * 72 / 2.54 < 300))
    --margin;
  d_.Margin = margins[margin];
  const double width = fullWidth - 2 * d_.Margin * 72 / 2.54;
  const bool sideBySide = width >= 600;
  const int pagePixels = static_cast<int>((height - 2 * d_.Margin * 72 / 2.54) * 96 / 72);

  const int parts = 1 + c_.Below(3);
  // The word of the part before that a forced break before the next part follows: the last
  // row of a table, a paragraph's last word.
  std::string before;
  for (int p = 1; p <= parts; ++p) {
    const std::string prefix = "P" + std::to_string(p);
    std::vector<std::string> rowWords;
    int kind = c_.Below(8);
    if (kind == 1 && !sideBySide) kind = 3;
    std::string last;
    switch (kind) {
      case 0: {
        const std::string paragraph = Paragraph(prefix);
        if (!before.empty() && paragraph.find(ForcedBreakBefore) != std::string::npos)
          d_.Broken.emplace_back(before, prefix + "w1");
        d_.Body += paragraph;
        last = d_.Words.back();
        break;
      }
      case 1: {
        // Tables side by side in a layout table.
        const int count = 2 + c_.Below(2);
        d_.Body += "<table><tr>";
        for (int t = 0; t < count; ++t)
          d_.Body += "<td style=\"vertical-align:top\">" +
                     ListedTable(prefix + static_cast<char>('a' + t), rowWords, false) + "</td>";
        d_.Body += "</tr></table>";
        break;
      }
      case 2: {
        // A headed table in a cell of a headed table, between two rows of its own.
        TRepeatingRows outer{{prefix + "oa", prefix + "ob"}, {prefix + "oh"}};
        const std::string inner = ListedTable(prefix + "i", outer.RowWords, c_.OneIn(2));
        d_.Body += "<table border=1><thead><tr><th>" + prefix + "oh</th></tr></thead><tbody><tr><td>" + prefix +
                   "oa</td></tr><tr><td>" + inner + "</td></tr><tr><td>" + prefix + "ob</td></tr></tbody></table>";
        d_.Words.insert(d_.Words.end(), {prefix + "oa", prefix + "ob"});
        d_.Tables.push_back(outer);
        break;
      }
      case 5: d_.Body += PictureInPaddedBox(prefix, pagePixels); break;
      case 6: d_.Body += ListKeptWhole(prefix); break;
      default:
        d_.Body += ListedTable(prefix, rowWords, false);
        last = lastRowWord_;
        break;
    }
    before = last;
  }
  return d_;
}

}  // namespace

TPagedDocument RandomTableDocument(TChoices& choices) { return TTableDocumentMaker(choices).Make(); }
