// Small HTML texts and the section trees the parser builds from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/html/document/parser/ParsedDocument.h"

namespace {

struct TreeCase {
  const char* Html;
  const char* Tree;
};

void ExpectTrees(const std::vector<TreeCase>& cases) {
  for (const TreeCase& c : cases) EXPECT_EQ(TreeOf(c.Html), c.Tree) << c.Html;
}

TEST(DocumentTree, BodyParagraphsAndHeadings) {
  ExpectTrees({
      {"Hello world", R"(body("Hello world"))"},
      {"<p>One<p>Two", R"(body(p("One") p("Two")))"},
      {"<p>a</p>  <p>b</p>", R"(body(p("a") p("b")))"},
      {"<p class=x id=Y>a", R"(body(p.x#y("a")))"},
      // Empty paragraphs collapse into one with the attributes of the last P.
      {"<p id=a><p id=b></p><p id=c>text", R"(body(p#c("text")))"},
      {"<h1>Title</h1>text", R"(body(h1("Title") "text"))"},
      {"<h2><center>Mid</center></h2>", R"(body(h2("Mid")))"},
      // A CENTER later in a heading ends it.
      {"<h3>a<center>b</center>", R"(body(h3("a") "b"))"},
      {"<h1>a<p>b</p>c</h1>d", R"(body(h1("a" p("b") "c") "d"))"},
      {"<h1>a<div>b</div></h1>", R"(body(h1("a" div("b"))))"},
      // Text before BODY goes with the provisional body; the BODY's attributes count.
      {"junk<body class=main>Text", R"(body("Text"))"},
      {"<p>a</p><body>b", R"(body(p("a") "b"))"},
      {"<html><head><title>T</title></head><body><p>x</body></html>", R"(body(p("x")))"},
  });
}

// A zero byte in the raw content of an element (its own reader, not the token reader) is a
// character like any other: the content ends at its end tag and the document goes on.
TEST(DocumentTree, ZeroBytesInRawContentEndNothing) {
  using namespace std::string_literals;
  const struct {
    std::string Html;
    std::string Tree;
  } cases[] = {
      {"<title>a\0b</title><p>after"s, R"(body(p("after")))"},
      {"<style>p{color:red}\0 i{color:blue}</style><p>after"s, R"(body(p("after")))"},
      {"<script>a\0b</script><p>after"s, R"(body(p("after")))"},
      {"<textarea>a\0b</textarea><p>after"s, R"(body("[control]" p("after")))"},
      {"<pre>a\0b</pre>after"s, "body(pre(pre\"a\xEF\xBF\xBD" "b\") \"after\")"},
  };
  for (const auto& c : cases) EXPECT_EQ(TreeOf(c.Html), c.Tree) << c.Html;
}

TEST(DocumentTree, Containers) {
  ExpectTrees({
      {"<div>a<div>b</div>c</div>d", R"(body(div("a" div("b") "c") "d"))"},
      {"<article>a</article><nav>b</nav><aside>c</aside><header>d</header><footer>e</footer><hgroup>f</hgroup>",
       R"(body(article("a") nav("b") aside("c") header("d") footer("e") hgroup("f")))"},
      // SECTION is no container: its content flows on.
      {"<section>a</section><section>b</section>", R"(body("ab"))"},
      {"<center>a</center>b", R"(body("a" "b"))"},
      {"<blockquote>q</blockquote>", R"(body(blockquote("q")))"},
      {"<address>x<p>y</address>z", R"(body(address("x" p("y")) "z"))"},
      {"<form>a</form><form>b<form>c</form>", R"(body(form("a") form("b") form("c")))"},
      {"<fieldset><legend>L</legend>c</fieldset>", R"(body(fieldset["L"]("c")))"},
      {"<legend>free</legend>", R"(body("free"))"},
      // A DIV inside an inline element makes no block.
      {"<span style='display:inline'>a<div style='display:inline'>b</div></span>", R"(body("a" "b"))"},
      {"a<hr>b", R"(body("a" hr "b"))"},
      {"a<page>b", R"(body("a" page "b"))"},
  });
}

TEST(DocumentTree, Lists) {
  ExpectTrees({
      {"<ul><li>one<li>two</ul>", R"(body(ul(li("one") li("two"))))"},
      {"<ol start=5><li>a<li>b<li value=10>c<li>d</ol>", R"(body(ol(li#5("a") li#6("b") li#10("c") li#11("d"))))"},
      {"<ol><li>a<ol><li>b</ol><li>c</ol>", R"(body(ol(li#1("a" ol(li#1("b"))) li#2("c"))))"},
      {"<dl><dt>term<dd>meaning</dl>", R"(body(dl(dt("term") dd("meaning"))))"},
      // An empty item keeps a no-break space for its marker.
      {"<ul><li></ul>", "body(ul(li(\"\xC2\xA0\")))"},
      // An item outside a list is ended by P.
      {"<li>x<p>y", R"(body(li("x") p("y")))"},
      {"<ul></ul>after", R"(body(ul() "after"))"},
      {"<ul><li>a<hr>b</ul>", R"(body(ul(li("a") hr "b")))"},
      {"<ul><li>a<div>b</div>c</ul>", R"(body(ul(li("a" div("b") "c"))))"},
      // A list's end tag closes that list, also in a DIV that a list end would end: the DIV
      // and the containers around it go on to their own end tags.
      {"<div><blockquote><div><ul><li>a</ul></div></blockquote>b</div>c",
       R"(body(div(blockquote(div(ul(li("a")))) "b") "c"))"},
      {"<ul><div><ol><li>a</ol>b</div><li>c</ul>", R"(body(ul(div(ol(li#1("a")) "b") li("c"))))"},
      {"<ul><div><li>a</ul>b", R"(body(ul(div() li("a")) "b"))"},
      // A list's items are its own, with blanks before the first or not, also in a DIV of an
      // outer list; in a BLOCKQUOTE, an item does not end a DIV.
      {"<ul><li>a<div><ol>\n<li>b<li>c</ol>d</div><li>e</ul>",
       R"(body(ul(li("a" div(ol(li#1("b") li#2("c")) "d")) li("e"))))"},
      {"<blockquote><div><ul>\n<li>a</ul><p>b</p></div></blockquote>c",
       R"(body(blockquote(div(ul(li("a")) p("b"))) "c"))"},
      {"<blockquote><div>a<li>b</div>c</blockquote>", R"(body(blockquote(div("a" li("b")) "c")))"},
  });
}

// Preformatted text belongs to the item it stands in, with what follows it up to the next
// item: directly after the item's text, after a paragraph of it, in a definition, in a
// nested list, and in an item outside any list.
TEST(DocumentTree, PreformattedTextStaysInItsListItem) {
  ExpectTrees({
      {"<ol><li>a<pre>x</pre>b<li>c</ol>", R"(body(ol(li#1("a" pre(pre"x") "b") li#2("c"))))"},
      {"<ul><li><p>a</p><pre>x\ny</pre><p>b</p><li>c</ul>",
       R"(body(ul(li(p("a") pre(pre"x" pre"y") p("b")) li("c"))))"},
      {"<dl><dt>t<dd>a<pre>x</pre>b<dt>u<dd>v</dl>", R"(body(dl(dt("t") dd("a" pre(pre"x") "b") dt("u") dd("v"))))"},
      {"<ol><li>a<ol><li>b<pre>x</pre>c<li>d</ol>e<li>f</ol>",
       R"(body(ol(li#1("a" ol(li#1("b" pre(pre"x") "c") li#2("d")) "e") li#2("f"))))"},
      {"<ul><li><pre>x</pre></ul>after", R"(body(ul(li(pre(pre"x"))) "after"))"},
      {"<li>a<pre>x</pre>b", R"(body(li("a" pre(pre"x") "b")))"},
      // A PRE that wraps only lends its font; its end tag does not end the item.
      {"<ul><li>a<pre wrap>x</pre>b<li>c</ul>", R"(body(ul(li("a" "xb") li("c"))))"},
  });
}

TEST(DocumentTree, InlineContent) {
  ExpectTrees({
      {"a <b>bold</b> <i>it</i>", R"(body("a bold it"))"},
      // The forced break ends the section's last line: it is not kept at its end.
      {"a<br>b", R"(body("a" "b"))"},
      {"<p>a<br><br>b", R"(body(p("a" "|" "b")))"},
      {"a<br clear=all>b", R"(body("a" "b"))"},
      {"<p>x<img src=none.png>y", R"(body(p("x[img]y")))"},
      {"<a href=x>link</a> text", R"(body("link text"))"},
      {"<a name=top></a><p>x", R"(body("" p("x")))"},
      {"a<wbr>b<nobr>c d</nobr>", R"(body("abc d"))"},
      {"a<script>document.write('<p>x')</script>b", R"(body("ab"))"},
      {"a<style>p{color:red}</style>b", R"(body("ab"))"},
      {"<!-- c -->a<!doctype html>b", R"(body("ab"))"},
      // A comment left open ends the document; what came before it stays, the run of text
      // it interrupts too.
      {"S1 before <!-- never closed", R"(body("S1 before"))"},
      {"<p>a <b>b</b> c<!-- open <p>d", R"(body(p("a b c")))"},
      {"<map name=m><area shape=rect coords=0,0,1,1 href=x></map>after", R"(body("after"))"},
      {"<object data=x>fallback</object>", R"(body("fallback"))"},
      {"<textarea>not text</textarea>after", R"(body("[control]after"))"},
      // Pictures and fields that their style does not display take no place in the text.
      {"<p>x<img src=none.png alt=alt style='display:none'>y", R"(body(p("xy")))"},
      {"<p>x<span style='display:none'>a<img src=none.png></span>y", R"(body(p("xy")))"},
      {"<p>x<input style='display:none'>y<input type=radio style='display:none'>z", R"(body(p("xyz")))"},
      {"<textarea style='display:none'>not text</textarea>after", R"(body("after"))"},
  });
}

// Nothing of an element that its style does not display takes place in the text, whatever
// the element: its text, pictures, fields and an object's fallback content, and everything
// inside it, whatever display the elements inside give themselves. The hiding ends with it.
TEST(DocumentTree, UndisplayedElementsTakeNoPlace) {
  ExpectTrees({
      {"<p>x<button style='display:none'>b</button>y", R"(body(p("xy")))"},
      {"<p>x<button>b</button>y", R"(body(p("xby")))"},
      {"<p>x<label style='display:none'>a<b>c</b></label>y", R"(body(p("xy")))"},
      {"<p>x<abbr style='display:none'>a</abbr><dfn style='display:none'>d</dfn>y", R"(body(p("xy")))"},
      {"<p>x<object data=a.svg style='display:none'>fallback</object>y", R"(body(p("xy")))"},
      {"<p>x<object data=a.svg>fallback</object>y", R"(body(p("xfallbacky")))"},
      {"<p>x<input type=image src=a.png style='display:none'>y", R"(body(p("xy")))"},
      {"<p>x<input type=image src=a.png>y", R"(body(p("x[img]y")))"},
      {"<p>x<b style='display:none'>a<i style='display:inline'>c<img src=a.png><input></i></b>y<i>z</i>",
       R"(body(p("xyz")))"},
      {"<p>x<button style='display:none'>a<input type=image src=a.png></button>y", R"(body(p("xy")))"},
      {"<pre>x<button style='display:none'>b</button>y\n<label style='display:none'>c</label>z</pre>",
       R"(body(pre(pre"xy" pre"z")))"},
      // Reached through selectors with "*" and escapes.
      {"<style>ul > li > * { display: none }</style><ul><li>a<span>b</span>c<em><b>d</b></em></ul>",
       R"(body(ul(li("ac"))))"},
      {"<style>.a\\:b, .e\\2e f { display: none }</style>"
       "<p>w<span class='a:b'>x</span><span class='e.f'>y</span><span class='e f'>z</span>",
       R"(body(p("wz")))"},
      // A line end in a class list separates two names.
      {"<style>.b { display: none }</style><p>x<span class='a\nb'>y</span>z", R"(body(p("xz")))"},
  });
}

TEST(DocumentTree, Preformatted) {
  ExpectTrees({
      {"<pre>\na  b\n  c\n</pre>d", R"(body(pre(pre"a  b" pre"  c") "d"))"},
      {"<pre>x<b>y</b>&amp;<br>z</pre>", R"(body(pre(pre"xy&" pre"z")))"},
      {"<pre>a<p>b</p>c</pre>", R"(body(pre(pre"a" p(pre"b") pre"c")))"},
      {"<pre>a<table>", R"(body(pre(pre"a")))"},
      {"<pre wrap>a   b</pre>c", R"(body("a bc"))"},
      {"<pre>1 < 2</pre>", R"(body(pre(pre"1 < 2")))"},
  });
}

}  // namespace
