// The page scraper window shown through Qt (offscreen) after a crawl; the screenshot is
// compared with a reviewed picture.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QWidget>

#include <fstream>
#include <sstream>

#include "platform/net/ServiceEndpoints.h"
#include "platform/ui/qt/QtBackend.h"
#include "platform/ui/qt/QtPeer.h"
#include "tests/app/AppFixture.h"
#include "tests/support/PictureReference.h"
#include "tests/support/QtPictures.h"

namespace {

// argc counts only the program name, and argv ends with a null pointer as C argument vectors do;
// both are handed to the Qt backend below.
int argc = 1;
char arg0[] = "app_tests";
char* argv[] = {arg0, nullptr};

// Looks up the Qt peer of a control and casts its widget to W. The result is null both when the
// control has no peer and when the widget is not a W, so one ASSERT_NE covers both cases.
template <class W>
W* ScraperWidgetOf(const TControl* c) {
  TQtPeer* peer = TQtPeer::Of(c);
  return peer ? qobject_cast<W*>(peer->Widget()) : nullptr;
}

TEST_F(AppFixture, PageScraperShowsTheMessagesOfACrawl) {
  std::ifstream in(std::string(WENDREL_FIXTURES) + "/app/page_feed.json", std::ios::binary);
  std::ostringstream feed;
  feed << in.rdbuf();
  // The feed is answered for the page "seite", the name typed into the scraper window further
  // down.
  Server().Answer("/seite/feed", THttpAnswer(feed.str(), "application/json"));
  home.PointServiceAt(TWebService::PageFeed, server->BaseUrl());
  // The backend is set before Start().
  app.SetBackend(std::make_unique<TQtBackend>(argc, argv));
  Start();
  Form1->Show();
  Form1->Button22->Click();
  app.ProcessMessages();
  Form4->fb_site->SetText(u"seite");
  Form4->Button1->Click();
  app.ProcessMessages();

  auto* memo = ScraperWidgetOf<QPlainTextEdit>(Form4->Memo1);
  ASSERT_NE(memo, nullptr);
  EXPECT_TRUE(memo->isVisible());
  // trimmed() drops the final line break, so three messages give three parts; without it,
  // "a\nb\nc\n" would split into four, the last one empty.
  EXPECT_EQ(memo->toPlainText().trimmed().split('\n').size(), 3);
  EXPECT_TRUE(memo->toPlainText().startsWith(QString::fromUtf8("Grüße aus Köln, Été Übung")));
  EXPECT_GT(memo->width(), 400);
  // The window is the peer of the form itself, not of one of its controls.
  auto* window = ScraperWidgetOf<QWidget>(Form4);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("FB-Page-Scraper"));
  // Qt anti-aliases its text: its grey edges may shift a little with another FreeType.
  EXPECT_TRUE(MatchesReference(PictureOf(window->grab().toImage()), "app/page_scraper", {.Channel = 48, .Pixels = 300}));
}

}  // namespace
