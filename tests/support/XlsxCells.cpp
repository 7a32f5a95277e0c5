/*
 * Runs an embedded Python script on the file and parses its output into maps keyed by cell
 * reference. ReadCells runs the script once per call, and each public reader keeps only the part
 * it needs.
 */
#include "tests/support/XlsxCells.h"

#include <sstream>
#include <stdexcept>

#include "platform/rtl/Unicode.h"
#include "tests/support/Process.h"

namespace {

// Prints one line per cell: the reference, then "n" for a number (no type or type n, with a value)
// or "s" otherwise, then the text's UTF-8 in hex. The hex keeps spaces and line breaks inside a
// text from splitting the line. The script exits with 3 when a zip member fails its check.
const char* const script = R"PY(
import re, sys, zipfile, xml.etree.ElementTree as ET
m = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
z = zipfile.ZipFile(sys.argv[1])
if z.testzip() is not None: sys.exit(3)
def text(node): return "".join(t.text or "" for t in node.iter(m + "t"))
def unescape(s): return re.sub(r"_x([0-9A-Fa-f]{4})_", lambda g: chr(int(g.group(1), 16)), s)
shared = []
if "xl/sharedStrings.xml" in z.namelist():
    shared = [text(si) for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall(m + "si")]
sheet = ET.fromstring(z.read("xl/worksheets/sheet%s.xml" % sys.argv[2]))
for c in sheet.iter(m + "c"):
    t, v = c.get("t"), c.find(m + "v")
    if t == "s": s = shared[int(v.text)]
    elif t == "inlineStr": s = text(c)
    else: s = v.text if v is not None else ""
    print(c.get("r"), "n" if t in (None, "n") and v is not None else "s", unescape(s).encode("utf-8").hex())
)PY";

}  // namespace

namespace {

struct TXlsxCell {
  bool Number;
  String Text;
};

std::map<std::string, TXlsxCell> ReadCells(const std::string& path, int sheet) {
  TCommandResult read = RunCommand(std::string("python3 -c ") + ShellQuote(script) + " " + ShellQuote(path) + " " +
                                       std::to_string(sheet),
                                   {}, TErrorOutput::Separate);
  // Any failure of the script, a missing sheet included, ends it with a nonzero code.
  if (read.ExitCode != 0) throw std::runtime_error("no readable .xlsx: " + path);
  std::map<std::string, TXlsxCell> cells;
  std::istringstream lines(read.Output);
  std::string ref, kind, hex;
  while (lines >> ref >> kind) {
    std::string bytes;
    // The single space before the hex is skipped. A cell without text leaves an empty hex, and so
    // an empty String.
    if (lines.peek() == ' ') lines.get();
    std::getline(lines, hex);
    // Each byte is two hex digits, so "4131" gives "A1".
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    cells[ref] = TXlsxCell{kind == "n", Utf8ToString(bytes)};
  }
  return cells;
}

}  // namespace

std::map<std::string, String> ReadXlsxCells(const std::string& path, int sheet) {
  std::map<std::string, String> texts;
  for (const auto& [ref, cell] : ReadCells(path, sheet)) texts[ref] = cell.Text;
  return texts;
}

std::map<std::string, double> ReadXlsxNumbers(const std::string& path, int sheet) {
  std::map<std::string, double> numbers;
  for (const auto& [ref, cell] : ReadCells(path, sheet))
    if (cell.Number) numbers[ref] = std::stod(StringToUtf8(cell.Text));
  return numbers;
}
