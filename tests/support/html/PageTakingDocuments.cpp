/*
 * Builds the HTML documents for the paging tests, grouped in families. Each document is a
 * TPagedDocument with a name, a body and its expected words, plus, where a case needs them, page
 * counts, Broken word pairs around a forced break, Together pairs and repeating table rows.
 * Document fills the common fields, and Rows and LastRowThenBreak build the table markup.
 * AllPageTakingDocuments gathers every family into one list.
 */
#include "tests/support/html/PageTakingDocuments.h"

#include <string>

namespace {

// mostPages stays 0 when not given; Pages, Broken, Together and Tables are left as a new
// TPagedDocument has them.
TPagedDocument Document(std::string name, std::string body, std::vector<std::string> words, int mostPages = 0) {
  TPagedDocument d;
  d.Name = std::move(name);
  d.Body = std::move(body);
  d.Words = std::move(words);
  d.MostPages = mostPages;
  return d;
}

// Rows of one cell each: prefix1 ... prefixN, with the cells' style when one is given.
std::string Rows(const std::string& prefix, int count, const std::string& cellStyle = "") {
  std::string html;
  // Rows("Ca", 3) gives <tr><td>Ca1</td></tr> through Ca3, and a style turns each <td> into <td
  // style="...">.
  for (int i = 1; i <= count; ++i)
    html += "<tr><td" + (cellStyle.empty() ? std::string() : " style=\"" + cellStyle + "\"") + ">" + prefix +
            std::to_string(i) + "</td></tr>";
  return html;
}

// Three rows of a table of the style, then what follows it; a forced break stands between the
// last row and the paragraph after the table.
TPagedDocument LastRowThenBreak(std::string name, const std::string& prefix, const std::string& table,
                                const std::string& after) {
  // The body is just the table followed by `after`. Callers put the break on the table, on its
  // last row or row group, or on the paragraph.
  TPagedDocument d = Document(std::move(name), table + after, Joined({Tokens(prefix, 3), {prefix + "p1"}}));
  // For prefix "Ca" the pair is Ca3, the last row, and Cap1, the paragraph after the break.
  d.Broken = {{prefix + "3", prefix + "p1"}};
  return d;
}

}  // namespace

// Each box is taller than the 1047 pixels that JoinedRowsThatFit gives an A4 page: 990 plus 60 of
// padding is 1050, 940 plus 240 is 1180 before the caption, 900 plus 200 is 1100, and three
// paddings of 400 make 1200. The pictures' alt texts are listed among the words.
std::vector<TPagedDocument> PicturesInPaddedBoxes() {
  return {
      Document("a screenshot almost a page tall in a quotation",
               "<p>Qb1</p><blockquote style=\"border-left:4px solid #888;padding:30px 10px\">"
               "<img alt=\"Qs1\" width=300 height=990 src=\"missing-shot.png\"></blockquote><p>Qa1</p>",
               {"Qb1", "Qs1", "Qa1"}, 3),
      Document("a picture and its caption in a bordered block",
               "<p>Bb1</p><div style=\"border:1px solid black;padding:120px 10px\">"
               "<img alt=\"Bs1\" width=300 height=940 src=\"missing-shot.png\"><p>Bc1</p></div><p>Ba1</p>",
               {"Bb1", "Bs1", "Bc1", "Ba1"}, 3),
      Document("a padded float around a picture",
               "<p>Fb1</p><div style=\"float:left;padding:100px;border:1px solid red\">"
               "<img alt=\"Fs1\" width=300 height=900 src=\"missing-shot.png\"></div><p>Ft1</p>"
               "<p style=\"clear:both\">Fa1</p>",
               {"Fb1", "Fs1", "Ft1", "Fa1"}, 3),
      Document("one word in three nested padded boxes",
               "<p>Nb1</p><div style=\"border:1px solid black;padding:200px 0\"><div style=\"border:1px solid "
               "black;padding:200px 0\"><div style=\"border:1px solid black;padding:200px 0\">Nw1</div></div></div>"
               "<p>Na1</p>",
               {"Nb1", "Nw1", "Na1"}, 3),
  };
}

std::vector<TPagedDocument> HeaderRowsTallerThanAPage() {
  // The ten body rows Hb1 to Hb10 follow every header case. The lambdas below capture this string
  // by reference and run at once, while it still lives.
  const std::string body = "<tbody>" + Rows("Hb", 10) + "</tbody></table>";
  return {
      Document("a header cell of 200 lines",
               "<table border=1><thead><tr><th>" + WordRun("Hl", 200, 1) + "</th></tr></thead>" + body,
               Joined({Tokens("Hl", 200), Tokens("Hb", 10)}), 5),
      Document("a header cell of 60 lines",
               "<table border=1><thead><tr><th>" + WordRun("Hm", 60, 1) + "</th></tr></thead>" + body,
               Joined({Tokens("Hm", 60), Tokens("Hb", 10)}), 2),
      [&] {
        std::string rows;
        // Forty-five header rows of one word each, Hr1 to Hr45.
        for (int i = 1; i <= 45; ++i) rows += "<tr><th>Hr" + std::to_string(i) + "</th></tr>";
        return Document("45 header rows", "<table border=1><thead>" + rows + "</thead>" + body,
                        Joined({Tokens("Hr", 45), Tokens("Hb", 10)}), 2);
      }(),
      [&] {
        std::string rows;
        for (int i = 0; i < 1000; ++i) rows += "<tr><th></th></tr>";
        // The header rows hold nothing and the table has no border; this case sets Pages to 1
        // rather than MostPages.
        TPagedDocument d = Document("1000 empty header rows", "<table><thead>" + rows + "</thead>" + body, Tokens("Hb", 10));
        d.Pages = 1;
        return d;
      }(),
  };
}

std::vector<TPagedDocument> LastRowsBeforeForcedBreaks() {
  // Shared openings for a collapsed table and for a paragraph that forces a new page before
  // itself.
  const std::string collapsed = "<table style=\"border-collapse:collapse\">";
  const std::string breakBefore = "<p style=\"page-break-before:always\">";
  std::vector<TPagedDocument> documents = {
      LastRowThenBreak("a collapsed table, then a block that breaks before it", "Ca",
                       collapsed + Rows("Ca", 3) + "</table>", breakBefore + "Cap1</p>"),
      LastRowThenBreak("a collapsed table that breaks after it", "Cb",
                       "<table style=\"border-collapse:collapse;page-break-after:always\">" + Rows("Cb", 3) + "</table>",
                       "<p>Cbp1</p>"),
      LastRowThenBreak("a collapsed table in blocks, then a block that breaks before it", "Cc",
                       "<div><div>" + collapsed + Rows("Cc", 3) + "</table></div></div>", breakBefore + "Ccp1</p>"),
      LastRowThenBreak("a bordered collapsed table whose last row breaks after it", "Cd",
                       "<table style=\"border-collapse:collapse;border:2px solid black\">" + Rows("Cd", 2) +
                           "<tr style=\"page-break-after:always\"><td>Cd3</td></tr></table>",
                       "<p>Cdp1</p>"),
      LastRowThenBreak("a bordered collapsed table whose last row group breaks after it", "Ce",
                       "<table style=\"border-collapse:collapse;border:2px solid black\"><tbody>" + Rows("Ce", 2) +
                           "</tbody><tbody style=\"page-break-after:always\"><tr><td>Ce3</td></tr></tbody></table>",
                       "<p>Cep1</p>"),
      LastRowThenBreak("a table of collapsed bordered cells, then a block that breaks before it", "Cf",
                       collapsed + Rows("Cf", 3, "border:1px solid black") + "</table>", breakBefore + "Cfp1</p>"),
  };
  // A cell spanning the last two rows.
  TPagedDocument spanning = Document(
      "a collapsed table with a cell spanning its last rows, then a block that breaks before it",
      collapsed + "<tr><td>Cg1</td><td>Cgx1</td></tr><tr><td rowspan=2>Cgs1</td><td>Cg2</td></tr><tr><td>Cg3</td></tr>"
                  "</table>" + breakBefore + "Cgp1</p>",
      {"Cg1", "Cgx1", "Cgs1", "Cg2", "Cg3", "Cgp1"});
  // Cgs1 spans the last two rows, so it also ends before the break and gets a pair of its own.
  spanning.Broken = {{"Cg3", "Cgp1"}, {"Cgs1", "Cgp1"}};
  documents.push_back(spanning);

  // An invoice: a head and a foot repeated, 300 rows of collapsed bordered cells, then the
  // terms on a page of their own.
  {
    const std::string cell = "<td style=\"border:1px solid #000;padding:2px\">";
    std::string rows;
    // The head and foot words come first. The loop then appends each row's item and price, 600
    // words from Iv1, Ip1 through Iv300, Ip300.
    TRepeatingRows table{{}, {"InvItem", "InvPrice", "InvTotal", "InvSum"}};
    for (int i = 1; i <= 300; ++i) {
      const std::string item = "Iv" + std::to_string(i), price = "Ip" + std::to_string(i);
      rows += "<tr>" + cell + item + "</td>" + cell + price + "</td></tr>";
      table.RowWords.insert(table.RowWords.end(), {item, price});
    }
    TPagedDocument invoice = Document(
        "an invoice of 300 rows, then its terms on a page of their own",
        "<p>Invoice1</p><table style=\"border-collapse:collapse;width:100%\"><thead><tr><th>InvItem</th><th>InvPrice</th>"
        "</tr></thead><tfoot><tr>" + cell + "InvTotal</td>" + cell + "InvSum</td></tr></tfoot><tbody>" + rows +
            "</tbody></table><h2 style=\"page-break-before:always\">Terms1</h2><p>Terms2</p>",
        Joined({{"Invoice1"}, table.RowWords, {"Terms1", "Terms2"}}));
    // The break stands between the last row and the terms.
    invoice.Broken = {{"Iv300", "Terms1"}};
    invoice.Tables = {table};
    documents.push_back(invoice);
  }
  // A conference timetable: the second day on a page of its own.
  {
    const auto day = [](const std::string& prefix) {
      std::string rows;
      for (int i = 1; i <= 8; ++i)
        rows += "<tr><td style=\"border:1px solid #999\">" + prefix + "t" + std::to_string(i) +
                "</td><td style=\"border:1px solid #999\">" + prefix + "s" + std::to_string(i) + "</td></tr>";
      // Eight rows of two bordered cells, each named prefix plus t or s plus the row number: Dat1
      // and Das1 through Dat8 and Das8 for the first day.
      return "<table style=\"border-collapse:collapse;width:100%\">" + rows + "</table>";
    };
    TPagedDocument timetable = Document(
        "a timetable whose second day breaks the page before it",
        "<h1>Conf1</h1><h2>Dayone1</h2>" + day("Da") + "<h2 style=\"page-break-before:always\">Daytwo1</h2>" + day("Db"),
        Joined({{"Conf1", "Dayone1", "Daytwo1"}, Tokens("Dat", 8), Tokens("Das", 8), Tokens("Dbt", 8), Tokens("Dbs", 8)}));
    // Das8 ends the first day's table, and Daytwo1 breaks the page before itself.
    timetable.Broken = {{"Das8", "Daytwo1"}};
    documents.push_back(timetable);
  }
  return documents;
}

std::vector<TPagedDocument> ListItemsKeptWhole() {
  std::string items;
  TPagedDocument d = Document("40 numbered items of 60 words kept whole", "", {});
  // Each item adds its list number ("7.") and its words, and pairs the number with the item's
  // first word ("Li7w1").
  for (int i = 1; i <= 40; ++i) {
    const std::string prefix = "Li" + std::to_string(i) + "w", number = std::to_string(i) + ".";
    items += "<li>" + WordRun(prefix, 60) + "</li>";
    d.Words.push_back(number);
    const std::vector<std::string> words = Tokens(prefix, 60);
    d.Words.insert(d.Words.end(), words.begin(), words.end());
    d.Together.emplace_back(number, prefix + "1");
  }
  // The body is set only after the loop has built every item. The style rule asks that no item be
  // split across pages.
  d.Body = "<style>li { page-break-inside: avoid }</style><ol>" + items + "</ol>";
  return {d};
}

std::vector<TPagedDocument> JoinedRowsThatFit() {
  // On A4 with margins of 1 cm a page holds 1047 pixels; the block and the first row leave
  // about 430 of them to the four rows the cell of 26 lines joins, which need some 480.
  TPagedDocument d = Document(
      "four rows joined by a cell spanning them, a little taller than the room left",
      "<div style=\"height:590px\">Jf1</div><table border=1><tr><td>Jr1</td><td>Jr2</td></tr><tr><td rowspan=4>" +
          WordRun("Js", 26, 1) +
          "</td><td>Jg1</td></tr><tr><td>Jg2</td></tr><tr><td>Jg3</td></tr><tr><td>Jg4</td></tr>"
          "<tr><td>Jz1</td><td>Jz2</td></tr></table>",
      Joined({{"Jf1", "Jr1", "Jr2"}, Tokens("Js", 26), Tokens("Jg", 4), {"Jz1", "Jz2"}}));
  // The spanning cell's first word is paired with its last word, and with the words of the first
  // and last rows it spans.
  d.Together = {{"Js1", "Js26"}, {"Js1", "Jg1"}, {"Js1", "Jg4"}};
  return {d};
}

std::vector<TPagedDocument> MarginsTallerThanAPage() {
  // The margin alone exceeds the 1047 pixels a page holds; Pages is set to 1.
  TPagedDocument alone = Document("a margin taller than a page above the text",
                                  "<div style=\"margin-top:1100px\"><p>Mt1</p></div>", {"Mt1"});
  alone.Pages = 1;
  // Top margins of nested first children collapse to the largest, 600, not their sum of 1100;
  // Pages is set to 1.
  TPagedDocument nested = Document(
      "margins of nested first children that collapse into one",
      "<div style=\"margin-top:600px\"><div style=\"margin-top:300px\"><div style=\"margin-top:200px\"><p>Mn1</p>"
      "</div></div></div>",
      {"Mn1"});
  nested.Pages = 1;
  // The 2300-pixel margin stands between Mg1 and Mg2, with MostPages set to 2.
  return {alone, nested,
          Document("a margin of two pages between two paragraphs",
                   "<p>Mg1</p><p style=\"margin-top:2300px\">Mg2</p>", {"Mg1", "Mg2"}, 2)};
}

std::vector<TPagedDocument> AllPageTakingDocuments() {
  std::vector<TPagedDocument> all;
  // Families are taken in this order, and each document is moved out of the vector its family
  // returns.
  for (auto family : {PicturesInPaddedBoxes, HeaderRowsTallerThanAPage, LastRowsBeforeForcedBreaks, ListItemsKeptWhole,
                      JoinedRowsThatFit, MarginsTallerThanAPage})
    for (TPagedDocument& document : family()) all.push_back(std::move(document));
  return all;
}
