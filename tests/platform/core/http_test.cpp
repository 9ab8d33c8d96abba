/*
 * Tests the plat HTTP helpers against a LoopbackHttpServer on 127.0.0.1. The blocking HttpGet and
 * Http().Get return the body, or an empty string for any failure: an error status, a short or
 * malformed reply, silence past the timeout, a refused connection or an address it rejects.
 * SetHttpClient swaps the client that Http() returns. Background GETs return an id at once and
 * report through the Progress and Done callbacks of THttpGetEvents while the Qt event loop is
 * pumped; a cancel, or EndBackgroundHttp, ends them without any further callback.
 */
#include "platform/core/http.h"
#include "tests/support/loopback_http_server.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <chrono>

using namespace std::chrono_literals;

TEST(Http, GetReturnsBodyAndSendsThePlainRequest) {
  LoopbackHttpServer server(LoopbackHttpServer::Ok("VER. 1.004"));
  // The path and query reach the request line verbatim, the Host header carries the server's port,
  // and no Cookie header is sent.
  EXPECT_EQ(plat::Http().Get(server.url("/home/download/GetversionSW.asp?nomesw=KT52M18")), "VER. 1.004");
  const std::string req = server.lastRequest();
  EXPECT_EQ(req.substr(0, req.find("\r\n")), "GET /home/download/GetversionSW.asp?nomesw=KT52M18 HTTP/1.1");
  EXPECT_NE(req.find("Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"), std::string::npos);
  EXPECT_EQ(req.find("Cookie"), std::string::npos);
}

TEST(Http, RedirectsAreFollowed) {
  LoopbackHttpServer target(LoopbackHttpServer::Ok("VER. 1.005"));
  // The 302 also sets a cookie; the follow-up request to the Location must not carry it.
  LoopbackHttpServer moved("HTTP/1.1 302 Found\r\nLocation: " + target.url("/new") +
                           "\r\nSet-Cookie: a=b\r\nContent-Length: 0\r\n\r\n");
  EXPECT_EQ(plat::HttpGet(moved.url("/old"), 20s), "VER. 1.005");
  EXPECT_EQ(target.lastRequest().rfind("GET /new HTTP/1.1\r\n", 0), 0u);
  EXPECT_EQ(target.lastRequest().find("Cookie"), std::string::npos);
}

TEST(Http, ReplyShapes) {
  // Each reply is served once (pieces above 0 splits it); the body comes back only for a complete
  // 2xx reply: a 404 body, a reply cut short of its Content-Length, or one with no status line all
  // give an empty string, while an HTTP/1.0 reply without a length is read until the connection
  // closes.
  struct Case {
    std::string reply;
    size_t pieces;
    std::string body;
  } cases[] = {
      {LoopbackHttpServer::Ok("a\r\nb"), 3, "a\r\nb"},             // arrives in pieces
      {"HTTP/1.0 200 OK\r\n\r\nno length", 0, "no length"},        // ends at close
      {"HTTP/1.0 200 OK\r\nContent-Length: 20\r\n\r\ncut", 0, ""},  // cut short
      {"HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nnot", 0, ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", 0, ""},
      {"garbage without head", 0, ""},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    LoopbackHttpServer server(c.reply, false, c.pieces);
    EXPECT_EQ(plat::HttpGet(server.url("/"), 20s), c.body) << c.reply;
  }
}

TEST(Http, SilentServerAndNoServerGiveEmptyWithinTimeout) {
  // The silent server takes the request but never answers, so HttpGet waits out the whole 300 ms
  // and returns empty; one request counted means no retry.
  LoopbackHttpServer silent("", true);
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(plat::HttpGet(silent.url("/x"), 300ms), "");
  const auto took = std::chrono::steady_clock::now() - t0;
  EXPECT_GE(took, 300ms);
  EXPECT_LT(took, 30s);  // not stuck
  EXPECT_EQ(silent.requests(), 1);

  // The server is destroyed at the end of this block, so its port refuses connections and HttpGet
  // fails fast with an empty result.
  int freePort;
  {
    LoopbackHttpServer gone("");
    freePort = gone.port();
  }
  EXPECT_EQ(plat::HttpGet("http://127.0.0.1:" + std::to_string(freePort) + "/", 1s), "");
}

TEST(Http, BadAddressesGiveEmpty) {
  // An empty address, a non-http scheme, no host, port 0 or above 65535, a space in the path and
  // user info in the authority are each rejected with an empty result.
  for (const char* url : {"", "ftp://127.0.0.1/", "http://", "http://127.0.0.1:0/", "http://127.0.0.1:99999/",
                          "http://127.0.0.1:1/a b", "http://user@127.0.0.1/"})
    EXPECT_EQ(plat::HttpGet(url, 1s), "") << url;
}

TEST(Http, TestCanReplaceTheClient) {
  struct Fake : plat::HttpClient {
    std::string Get(std::string_view url) override { return "got " + std::string(url); }
  } fake;
  // The fake lives on this test's stack, so the client is reset to nullptr before it goes out of
  // scope.
  plat::SetHttpClient(&fake);
  EXPECT_EQ(plat::Http().Get("http://x/"), "got http://x/");
  plat::SetHttpClient(nullptr);
}

namespace {
// Runs the event loop until the background GET has ended (the deadline only
// keeps a broken build from hanging).
template <class Done>
void RunUntil(Done done) {
  // The loop wakes at least every 50 ms to check done, and gives up after 20 s.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!done() && std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}
}  // namespace

TEST(Http, BackgroundGetHandsItsBodyAndProgressOnOrItsReason) {
  struct Case {
    std::string reply;
    bool ok;
    std::string body;
  };
  const Case cases[] = {
      {LoopbackHttpServer::Ok("picture bytes"), true, "picture bytes"},
      {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", false, ""},
  };
  for (const Case& c : cases) {
    LoopbackHttpServer server(c.reply);
    // ok starts as the opposite of the expected value, so the check proves Done really set it.
    bool done = false, ok = !c.ok;
    std::string body, error;
    uint64_t lastGot = 0, lastTotal = 0;
    plat::THttpGetEvents ev;
    ev.Progress = [&](uint64_t got, uint64_t total) {
      lastGot = got;
      lastTotal = total;
      return true;
    };
    ev.Done = [&](bool o, const std::string& b, const std::string& e) {
      done = true;
      ok = o;
      body = b;
      error = e;
    };
    plat::HttpGetInBackground(server.url("/pic.png"), 10s, ev);
    EXPECT_FALSE(done);  // the caller goes on at once
    RunUntil([&] { return done; });
    ASSERT_TRUE(done);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(body, c.body);
    if (c.ok) {
      // On success the last progress call reports both the bytes received and the total as the
      // body's length.
      EXPECT_EQ(lastGot, c.body.size());
      EXPECT_EQ(lastTotal, c.body.size());
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(Http, BackgroundGetEndedByItsProgressOrByCancelTellsNothingMore) {
  LoopbackHttpServer server(LoopbackHttpServer::Ok(std::string(4000, 'x')), false, 1000);
  int progress = 0, doneCalls = 0;
  plat::THttpGetEvents ev;
  // ++progress < 1 is false on the first call, so the first Progress already asks to stop; the GET
  // then ends with no Done call.
  ev.Progress = [&](uint64_t, uint64_t) { return ++progress < 1; };
  ev.Done = [&](bool, const std::string&, const std::string&) { ++doneCalls; };
  plat::HttpGetInBackground(server.url("/a"), 10s, ev);
  // A cancelled GET, and an address refused, end with one of them told.
  bool refusedDone = false;
  plat::THttpGetEvents bad;
  bad.Done = [&](bool ok, const std::string&, const std::string& e) {
    refusedDone = true;
    EXPECT_FALSE(ok);
    EXPECT_FALSE(e.empty());
  };
  // A rejected address still ends with Done, reporting failure and a reason.
  plat::HttpGetInBackground("ftp://127.0.0.1/x", 10s, bad);
  // The cancelled GET shares ev, so a stray Progress from it would push progress past 1.
  const int cancelled = plat::HttpGetInBackground(server.url("/b"), 10s, ev);
  plat::CancelHttpGet(cancelled);
  RunUntil([&] { return refusedDone && progress > 0; });
  // The rest of the reply would have arrived by now.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(refusedDone);
  EXPECT_EQ(progress, 1);
  EXPECT_EQ(doneCalls, 0);
}

// A cancel tells nothing, not even the progress its abort reports at once.
// Ending the background GETs (as the application ends) ends the running ones
// without events; a GET started after that still runs.
TEST(Http, CancelAndTheEndOfTheBackgroundGetsTellNothing) {
  LoopbackHttpServer slow(LoopbackHttpServer::Ok(std::string(4000, 'x')), false, 1000);
  int events = 0;
  plat::THttpGetEvents ev;
  ev.Progress = [&](uint64_t, uint64_t) {
    ++events;
    return true;
  };
  ev.Done = [&](bool, const std::string&, const std::string&) { ++events; };
  // Cancelling right after the start reports nothing, not even the progress the abort itself
  // produces.
  plat::CancelHttpGet(plat::HttpGetInBackground(slow.url("/a"), 10s, ev));
  EXPECT_EQ(events, 0);
  const int running = plat::HttpGetInBackground(slow.url("/b"), 10s, ev);
  // EndBackgroundHttp ends the running GET; pumping events afterwards must still produce no
  // callback.
  plat::EndBackgroundHttp();
  EXPECT_EQ(events, 0);
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(events, 0);
  plat::CancelHttpGet(running);

  LoopbackHttpServer server(LoopbackHttpServer::Ok("after"));
  bool done = false;
  std::string body;
  plat::THttpGetEvents again;
  again.Done = [&](bool ok, const std::string& b, const std::string&) {
    done = ok;
    body = b;
  };
  // A GET started after EndBackgroundHttp still runs to its Done with the body.
  plat::HttpGetInBackground(server.url("/c"), 10s, again);
  RunUntil([&] { return done; });
  EXPECT_EQ(body, "after");
}
