// The reader of the services' XML answers, on small documents laid out and quoted as XML
// allows, and on broken ones.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/XmlReader.h"
#include "platform/rtl/Unicode.h"

namespace {

// A part as one line: "parent: <name a=[v]>", "parent: <name/>", "parent: </name>" or
// "parent: [text]".
std::vector<std::string> PartLines(const std::string& xml) {
  std::vector<std::string> lines;
  for (const TXmlPart& part : ReadXmlParts(Utf8ToString(xml))) {
    std::string line = StringToUtf8(part.Parent) + ": ";
    switch (part.Kind) {
      case TXmlPartKind::StartTag:
        line += "<" + StringToUtf8(part.Name);
        for (const TXmlAttribute& a : part.Attributes) line += " " + StringToUtf8(a.Name) + "=[" + StringToUtf8(a.Value) + "]";
        line += part.Empty ? "/>" : ">";
        break;
      case TXmlPartKind::EndTag:
        line += "</" + StringToUtf8(part.Name) + ">";
        break;
      case TXmlPartKind::Text:
        line += "[" + StringToUtf8(part.Text) + "]";
        break;
    }
    lines.push_back(line);
  }
  return lines;
}

struct TXmlCase {
  const char* name;
  std::string xml;
  std::vector<std::string> parts;
  friend void PrintTo(const TXmlCase& c, std::ostream* os) { *os << c.name; }
};

class XmlReaderTest : public ::testing::TestWithParam<TXmlCase> {};

TEST_P(XmlReaderTest, ReadsTheParts) { EXPECT_EQ(PartLines(GetParam().xml), GetParam().parts); }

INSTANTIATE_TEST_SUITE_P(
    Documents, XmlReaderTest,
    ::testing::Values(
        // Either quote, blanks around "=", between attributes and before "/>" or ">".
        TXmlCase{"Quoting",
                 "<a><s data='brot \"vom\" b\xC3\xA4" "cker' rank = \"1\" /><s\tdata=\"x\"\n/><t data='y' ></t></a>",
                 {": <a>", "a: <s data=[brot \"vom\" b\xC3\xA4" "cker] rank=[1]/>", "a: <s data=[x]/>", "a: <t data=[y]>",
                  "a: </t>", ": </a>"}},
        // Indentation between tags is no text; each part knows the element it stands in.
        TXmlCase{"PrettyPrinted",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<toplevel>\n  <CompleteSuggestion>\n"
                 "    <suggestion data=\"brot\"/>\n  </CompleteSuggestion>\n</toplevel>\n",
                 {": <toplevel>", "toplevel: <CompleteSuggestion>", "CompleteSuggestion: <suggestion data=[brot]/>",
                  "toplevel: </CompleteSuggestion>", ": </toplevel>"}},
        // References in texts and values, each decoded once; a tab or line break written in
        // a value is a blank, one written as a reference stays.
        TXmlCase{"References",
                 "<u v=\"a&amp;amp;b &#38; &lt;&#x3E;\tc\r\nd&#10;e\">x &amp; y &#252; &bogus; &</u>",
                 {": <u v=[a&amp;b & <> c d\ne]>", "u: [x & y \xC3\xBC &bogus; &]", ": </u>"}},
        // CDATA sections and the text around them are one text; a comment inside is none.
        TXmlCase{"CdataAndComments",
                 "<url><!-- erste -->http://a.de/?<![CDATA[a=1&b=<2>]]>&amp;c<!-- > -->=3</url><!--x-->",
                 {": <url>", "url: [http://a.de/?a=1&b=<2>&c=3]", ": </url>"}},
        // The document type's internal subset holds ">" too.
        TXmlCase{"DocumentType",
                 "<!DOCTYPE r [<!ENTITY e \"x>y\"><!ELEMENT r ANY>]><r>t</r>", {": <r>", "r: [t]", ": </r>"}},
        // Lenient as browsers: unquoted values, an attribute without "=", a "<" that opens no
        // tag, an end tag that matches nothing, an end tag closing the elements inside.
        TXmlCase{"Lenient",
                 "<a href=http://a.de/x checked b=c/>a < b <1 </z><b><i>x</b>y</a>",
                 {": <a href=[http://a.de/x] checked=[] b=[c]/>", ": [a < b <1 ]", ": </z>", ": <b>", "b: <i>",
                  "i: [x]", ": </b>", ": [y]", ": </a>"}},
        // A stray "/" or quote inside a tag is passed over.
        TXmlCase{"StrayCharacters", "<a / x=\"1\" \"y\" z='3'>", {": <a x=[1] y=[] z=[3]>"}},
        // What the text ends in ends with it.
        TXmlCase{"EndsInATag", "<r>t<s data=\"abc", {": <r>", "r: [t]", "r: <s data=[abc]>"}},
        TXmlCase{"EndsInAName", "<r><s", {": <r>", "r: <s>"}},
        TXmlCase{"EndsInAComment", "<r>a<!-- b", {": <r>", "r: [a]"}},
        TXmlCase{"EndsInCdata", "<r><![CDATA[a]]", {": <r>", "r: [a]]]"}},
        TXmlCase{"EndsInAnEndTag", "<r></r", {": <r>", ": </r>"}},
        TXmlCase{"EndsAfterLessThan", "x<", {": [x<]"}},
        TXmlCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlPartTest, AttributeGivesTheFirstValueOfItsName) {
  const std::vector<TXmlPart> parts = ReadXmlParts(u"<s data=\"a\" Data=\"b\" data=\"c\"/>");
  ASSERT_EQ(parts.size(), 1u);
  ASSERT_NE(parts[0].Attribute(u"data"), nullptr);
  EXPECT_EQ(*parts[0].Attribute(u"data"), u"a");
  EXPECT_EQ(*parts[0].Attribute(u"Data"), u"b");
  EXPECT_EQ(parts[0].Attribute(u"rank"), nullptr);
}

}  // namespace
