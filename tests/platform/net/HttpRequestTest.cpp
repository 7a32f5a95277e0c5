#include <gtest/gtest.h>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpSettings.h"
#include "platform/rtl/Unicode.h"
#include "tests/support/TestHttpServer.h"

TEST(HttpRequest, DefaultHeaders) {
  TTestHttpServer server;
  server.Answer("/", THttpAnswer("x"));
  TIdHTTP http;
  http.Get(server.Url("/?url=http://example.com/"));
  const TRecordedRequest r = server.LastRequest();
  EXPECT_EQ(r.Method, "GET");
  EXPECT_EQ(r.Header("Accept"), "text/html, */*");
  EXPECT_EQ(r.Header("User-Agent"), "Mozilla/5.0 (compatible; Wendrel)");
  EXPECT_EQ(r.Header("Host"), "127.0.0.1:" + std::to_string(server.Port()));
  EXPECT_FALSE(r.HasHeader("Authorization"));
  EXPECT_FALSE(r.HasHeader("Cookie"));
}

TEST(HttpRequest, CustomHeadersHostAndUserAgentArriveAsSet) {
  TTestHttpServer server;
  server.Answer("/1.1/search/tweets.json", THttpAnswer("{}"));
  TIdHTTP http;
  http.Request.Host = u"api.tweets.test";
  http.Request.UserAgent = u"Sucher/2.0";
  http.Request.CustomHeaders = {
      u"Authorization: Bearer AAAA-BBBB",
      u"X-Zähler: 1",
      // not header lines: none of these is sent
      u"GET /1.1/search/tweets.json?q=%23freebandnames HTTP/1.1",
      u"\"User-Agent: Zitiert\"",
      u"X-Injected: a\r\nX-Evil: b",
      u": no name",
  };
  http.Get(server.Url("/1.1/search/tweets.json?q=%23freebandnames"));
  const TRecordedRequest r = server.LastRequest();
  EXPECT_EQ(r.Header("Host"), "api.tweets.test");
  EXPECT_EQ(r.Header("User-Agent"), "Sucher/2.0");
  EXPECT_EQ(r.Header("Authorization"), "Bearer AAAA-BBBB");
  EXPECT_EQ(r.Header("X-Zähler"), "");  // not a header token: not sent
  EXPECT_FALSE(r.HasHeader("X-Evil"));
  EXPECT_FALSE(r.HasHeader("X-Injected"));
  EXPECT_EQ(r.Params.at("q"), "#freebandnames");
  for (const auto& [name, value] : r.Headers) {
    EXPECT_EQ(name.find("GET"), std::string::npos) << name;
    EXPECT_EQ(name.find('"'), std::string::npos) << name;
  }
}

TEST(HttpRequest, CustomLineReplacesTheBuiltInHeaderOfTheSameName) {
  TTestHttpServer server;
  server.Answer("/", THttpAnswer("x"));
  TIdHTTP http;
  http.Request.CustomHeaders = {u"accept: application/json", u"User-Agent: Eigen"};
  http.Get(server.Url("/"));
  const TRecordedRequest r = server.LastRequest();
  int accepts = 0;
  for (const auto& [name, value] : r.Headers) accepts += name == "Accept" || name == "accept";
  EXPECT_EQ(accepts, 1);
  EXPECT_EQ(r.Header("Accept"), "application/json");
  EXPECT_EQ(r.Header("User-Agent"), "Eigen");
}

TEST(HttpRequest, BasicAuthenticationOnlyWhenSwitchedOnAndCustomAuthorizationWins) {
  TTestHttpServer server;
  server.Answer("/", THttpAnswer("x"));
  TIdHTTP http;
  http.Request.Username = u"nutzer";
  http.Request.Password = u"geheim";
  http.Get(server.Url("/"));
  EXPECT_FALSE(server.LastRequest().HasHeader("Authorization"));
  http.Request.BasicAuthentication = true;
  http.Get(server.Url("/"));
  EXPECT_EQ(server.LastRequest().Header("Authorization"), "Basic bnV0emVyOmdlaGVpbQ==");  // base64 -w0 <<< nutzer:geheim
  http.Request.CustomHeaders = {u"Authorization: Bearer token"};
  http.Get(server.Url("/"));
  EXPECT_EQ(server.LastRequest().Header("Authorization"), "Bearer token");
}

TEST(HttpRequest, PostSendsTheBodyAsGivenAndReturnsTheAnswer) {
  TTestHttpServer server;
  server.Answer("/form", [](const TRecordedRequest& r) { return THttpAnswer("got " + std::to_string(r.Body.size())); });
  struct Case {
    std::string body;
    String contentType;
  };
  const Case cases[] = {
      {"", u""},
      {"name=Gr%C3%BC%C3%9Fe&x=1", u"application/x-www-form-urlencoded; charset=utf-8"},
      {std::string("bin\0\xFF\x80 data", 11), u"application/octet-stream"},
      {std::string(200 * 1024, 'z'), u"application/octet-stream"},
  };
  TIdHTTP http;
  for (const auto& c : cases) {
    http.Request.ContentType = c.contentType;
    EXPECT_EQ(http.Post(server.Url("/form"), c.body), Utf8ToString("got " + std::to_string(c.body.size())));
    const TRecordedRequest r = server.LastRequest();
    EXPECT_EQ(r.Method, "POST");
    EXPECT_EQ(r.Body, c.body);
    // Without a content type of its own a POST says it is form data.
    EXPECT_EQ(r.Header("Content-Type"),
              c.contentType.empty() ? "application/x-www-form-urlencoded" : StringToUtf8(c.contentType));
    EXPECT_EQ(r.Header("Content-Length"), std::to_string(c.body.size()));
    EXPECT_FALSE(r.HasHeader("Expect"));
  }
}

TEST(HttpRequest, PostOfNoBodyAtAllSendsAnEmptyBody) {
  TTestHttpServer server;
  server.Answer("/1.1/search/tweets.json", THttpAnswer());
  TIdHTTP http;
  EXPECT_EQ(http.Post(server.Url("/1.1/search/tweets.json?q=%23freebandnames"), std::string_view()), u"");
  EXPECT_EQ(server.LastRequest().Header("Content-Length"), "0");
}

TEST(HttpRequest, PostFailuresRaiseLikeGet) {
  TTestHttpServer server;
  server.Answer("/form", THttpAnswer("nein").WithStatus(403));
  TIdHTTP http;
  try {
    http.Post(server.Url("/form"), "a=1");
    FAIL();
  } catch (const EIdHTTPProtocolException& e) {
    EXPECT_EQ(e.ErrorCode(), 403);
    EXPECT_NE(std::string(e.what()).find("POST " + server.BaseUrl() + "/form"), std::string::npos);
  }
}

TEST(HttpCookies, SentBackOnlyOnceAManagerIsAttached) {
  TTestHttpServer server;
  server.Answer("/trends/fetchComponent", THttpAnswer("trend").WithHeader("Set-Cookie", "NID=abc123; Path=/"));
  server.Answer("/complete/search", THttpAnswer("suggest"));
  TIdHTTP http;
  http.Get(server.Url("/trends/fetchComponent?q=a"));
  http.Get(server.Url("/complete/search?q=a"));
  EXPECT_TRUE(server.LastRequest().Cookies.empty()) << "no manager: cookies are neither kept nor sent";

  TIdCookieManager cookies;
  http.CookieManager = &cookies;
  http.Get(server.Url("/trends/fetchComponent?q=b"));
  EXPECT_TRUE(server.LastRequest().Cookies.empty());
  EXPECT_FALSE(cookies.IsEmpty());
  http.Get(server.Url("/complete/search?q=b"));
  EXPECT_EQ(server.LastRequest().Cookies, (std::map<std::string, std::string>{{"NID", "abc123"}}));

  // The manager, not the client, keeps them: a second client with it sends them too.
  TIdHTTP other;
  other.CookieManager = &cookies;
  other.Get(server.Url("/complete/search?q=c"));
  EXPECT_EQ(server.LastRequest().Cookies.at("NID"), "abc123");

  cookies.Clear();
  http.Get(server.Url("/complete/search?q=d"));
  EXPECT_TRUE(server.LastRequest().Cookies.empty());
}

TEST(HttpCookies, ServerCanReplaceAndExpireCookiesAndPathsAreHonoured) {
  TTestHttpServer server;
  server.Answer("/set", THttpAnswer().WithHeader("Set-Cookie", "a=1; Path=/").WithHeader("Set-Cookie", "p=9; Path=/only"));
  server.Answer("/change", THttpAnswer().WithHeader("Set-Cookie", "a=2; Path=/"));
  server.Answer("/expire", THttpAnswer().WithHeader("Set-Cookie", "a=; Path=/; Expires=Thu, 01 Jan 1970 00:00:00 GMT"));
  server.Answer("/echo", THttpAnswer());
  server.Answer("/only/here", THttpAnswer());
  // Cookies set with an error answer are kept as well.
  server.Answer("/fail", THttpAnswer().WithStatus(500).WithHeader("Set-Cookie", "f=x; Path=/"));
  TIdCookieManager cookies;
  TIdHTTP http;
  http.CookieManager = &cookies;
  http.Get(server.Url("/set"));
  http.Get(server.Url("/echo"));
  EXPECT_EQ(server.LastRequest().Cookies, (std::map<std::string, std::string>{{"a", "1"}}));
  http.Get(server.Url("/only/here"));
  EXPECT_EQ(server.LastRequest().Cookies, (std::map<std::string, std::string>{{"a", "1"}, {"p", "9"}}));
  http.Get(server.Url("/change"));
  EXPECT_THROW(http.Get(server.Url("/fail")), EIdHTTPProtocolException);
  http.Get(server.Url("/echo"));
  EXPECT_EQ(server.LastRequest().Cookies, (std::map<std::string, std::string>{{"a", "2"}, {"f", "x"}}));
  http.Get(server.Url("/expire"));
  http.Get(server.Url("/echo"));
  EXPECT_EQ(server.LastRequest().Cookies, (std::map<std::string, std::string>{{"f", "x"}}));
}

class HttpIdle : public ::testing::Test {
 protected:
  void TearDown() override { SetHttpIdleHandler(nullptr); }
};

TEST_F(HttpIdle, HandlerRunsWhileTheAnswerIsAwaited) {
  TTestHttpServer server;
  server.Answer("/slow", THttpAnswer("spät").WithDelay(std::chrono::milliseconds(400)));
  int calls = 0;
  SetHttpIdleHandler([&] { ++calls; });
  TIdHTTP http;
  EXPECT_EQ(http.Get(server.Url("/slow")), u"spät");
  EXPECT_GE(calls, 3);
}

TEST_F(HttpIdle, ExceptionOfTheHandlerEndsTheRequest) {
  TTestHttpServer server;
  server.Answer("/slow", THttpAnswer("spät").WithDelay(std::chrono::seconds(20)));
  SetHttpIdleHandler([] { throw EAbort(u"Abgebrochen"); });
  TIdHTTP http;
  EXPECT_THROW(http.Get(server.Url("/slow")), EAbort);
  // The client is free again.
  SetHttpIdleHandler(nullptr);
  server.Answer("/fast", THttpAnswer("ok"));
  EXPECT_EQ(http.Get(server.Url("/fast")), u"ok");
}

TEST_F(HttpIdle, SameClientCannotStartASecondRequestFromTheHandlerButAnotherCan) {
  TTestHttpServer server;
  server.Answer("/slow", THttpAnswer("langsam").WithDelay(std::chrono::milliseconds(300)));
  server.Answer("/fast", THttpAnswer("schnell"));
  TIdHTTP http;
  TIdHTTP second;
  bool tried = false;
  String nested;
  SetHttpIdleHandler([&] {
    if (tried) return;
    tried = true;
    EXPECT_THROW(http.Get(server.Url("/fast")), EIdSocketError);
    nested = second.Get(server.Url("/fast"));
  });
  EXPECT_EQ(http.Get(server.Url("/slow")), u"langsam");
  EXPECT_TRUE(tried);
  EXPECT_EQ(nested, u"schnell");
}
