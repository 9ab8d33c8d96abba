#pragma once
// HTTP GET over HTTP/1.0, behind an interface a test can replace.
#include <chrono>
#include <string>
#include <string_view>

namespace plat {

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // GET of "http://host[:port]/path?query": the body of a 200 reply, or the empty
  // text on any failure (bad address, refused, time-out, other status, cut reply).
  virtual std::string Get(std::string_view url) = 0;
};

// The client in use: the system's (10 s connect and read time-outs) or a test's.
HttpClient& Http();
// Installs a stand-in (not owned); nullptr restores the system's client.
void SetHttpClient(HttpClient* client);

// The system's GET with a chosen time-out, used for connecting and again for the
// whole of the reply.
std::string HttpGet(std::string_view url, std::chrono::milliseconds timeout);

constexpr std::chrono::milliseconds kHttpTimeout{10000};

}  // namespace plat
