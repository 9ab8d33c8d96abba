#pragma once
// HTTP GET on Qt Network (HTTP and HTTPS, redirects, the system's proxy),
// behind an interface a test can replace.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace plat {

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // GET of "http[s]://host[:port]/path?query": the body of a 200 reply, or the
  // empty text on any failure (bad address, refused, time-out, other status, cut
  // reply).
  virtual std::string Get(std::string_view url) = 0;
};

// The client in use: the system's (10 s for the whole request) or a test's.
HttpClient& Http();
// Installs a stand-in (not owned); nullptr restores the system's client.
void SetHttpClient(HttpClient* client);

// The system's GET with a chosen limit for the whole request. It waits in a
// local event loop that leaves the user's input for later.
std::string HttpGet(std::string_view url, std::chrono::milliseconds timeout);

constexpr std::chrono::milliseconds kHttpTimeout{10000};

// The events of a GET that runs in the background while the program goes on;
// they run on the main thread. Progress hears the bytes received so far and the
// whole (0 while not known) and ends the request by answering false. Done hears
// the body of a 200 reply, or false with the reason.
struct THttpGetEvents {
  std::function<bool(uint64_t Received, uint64_t Total)> Progress;
  std::function<void(bool Ok, const std::string& Body, const std::string& Error)> Done;
};

// Starts such a GET (the same addresses, limits and redirects as HttpGet) and
// answers its number; the main thread's event loop carries it.
int HttpGetInBackground(std::string_view url, std::chrono::milliseconds timeout, THttpGetEvents events);
// Ends a running GET; its events are not run any more.
void CancelHttpGet(int id);
// Ends every running GET (without events) and the background GETs' network
// thread; the application calls it as it ends, while its object is whole.
void EndBackgroundHttp();

}  // namespace plat
