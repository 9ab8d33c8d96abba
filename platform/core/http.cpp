#include "platform/core/http.h"

#include "platform/core/text.h"

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;

struct Url {
  std::string host, port = "80", target = "/";
};

bool parseUrl(std::string_view url, Url& out) {
  constexpr std::string_view kScheme = "http://";
  if (url.size() < kScheme.size() || !SameText(url.substr(0, kScheme.size()), kScheme)) return false;
  url.remove_prefix(kScheme.size());
  const size_t slash = url.find_first_of("/?");
  std::string_view authority = url.substr(0, slash);
  if (slash != std::string_view::npos) {
    out.target = std::string(url.substr(slash));
    if (out.target[0] == '?') out.target.insert(0, "/");
  }
  if (authority.find('@') != std::string_view::npos) return false;
  std::string_view host = authority;
  if (!authority.empty() && authority[0] == '[') {  // [v6]:port
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(1, close - 1);
    std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest[0] != ':') return false;
      out.port = std::string(rest.substr(1));
    }
  } else if (const size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    out.port = std::string(authority.substr(colon + 1));
  }
  int port;
  if (host.empty() || !TryStrToInt(out.port, port) || port < 1 || port > 65535) return false;
  out.host = std::string(host);
  out.port = std::to_string(port);
  for (char c : out.target)
    if (static_cast<unsigned char>(c) <= ' ') return false;  // would break the request line
  return true;
}

int remainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? int(left.count()) : 0;
}

// Waits for `events` on `fd` until `deadline`; false on time-out or error.
bool waitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int ms = remainingMs(deadline);
    if (ms == 0) return false;
    const int r = ::poll(&p, 1, ms);
    if (r > 0) return true;
    if (r == 0 || errno != EINTR) return false;
  }
}

// Name lookup on a thread of its own, so that a slow resolver counts against the
// connect time-out; a lookup still running at the deadline finishes unattended.
addrinfo* resolve(const Url& url, Clock::time_point deadline) {
  struct Lookup {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    addrinfo* list = nullptr;
    bool abandoned = false;
  };
  auto lookup = std::make_shared<Lookup>();
  std::thread([lookup, host = url.host, port = url.port] {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &list) != 0) list = nullptr;
    std::lock_guard<std::mutex> lock(lookup->mutex);
    if (lookup->abandoned) {
      if (list) ::freeaddrinfo(list);
    } else {
      lookup->list = list;
    }
    lookup->finished = true;
    lookup->done.notify_one();
  }).detach();
  std::unique_lock<std::mutex> lock(lookup->mutex);
  if (!lookup->done.wait_until(lock, deadline, [&] { return lookup->finished; })) {
    lookup->abandoned = true;
    return nullptr;
  }
  return lookup->list;
}

int connectTo(const Url& url, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  addrinfo* list = resolve(url, deadline);
  if (!list) return -1;
  int fd = -1;
  for (addrinfo* ai = list; ai && fd < 0; ai = ai->ai_next) {
    fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) continue;
    bool ok = ::connect(fd, ai->ai_addr, ai->ai_addrlen) == 0;
    if (!ok && errno == EINPROGRESS && waitFor(fd, POLLOUT, deadline)) {
      int err = 0;
      socklen_t len = sizeof err;
      ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
    }
    if (!ok) {
      ::close(fd);
      fd = -1;
    }
  }
  ::freeaddrinfo(list);
  return fd;
}

bool sendAll(int fd, std::string_view data, Clock::time_point deadline) {
  while (!data.empty()) {
    const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n > 0) {
      data.remove_prefix(size_t(n));
    } else if (n < 0 && errno == EINTR) {
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!waitFor(fd, POLLOUT, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// Replies here are a few lines; anything this large is not what was asked for.
constexpr size_t kMaxReply = 16u << 20;

// Reads until the server closes; false on time-out or error.
bool receiveAll(int fd, std::string& reply, Clock::time_point deadline) {
  char buf[16384];
  for (;;) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n > 0) {
      reply.append(buf, size_t(n));
      if (reply.size() > kMaxReply) return false;
    } else if (n == 0) {
      return true;
    } else if (errno == EINTR) {
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!waitFor(fd, POLLIN, deadline)) return false;
    } else {
      return false;
    }
  }
}

// The body of a complete 200 reply, or empty.
std::string bodyOf(const std::string& reply) {
  size_t headEnd = reply.find("\r\n\r\n");
  size_t bodyStart = headEnd == std::string::npos ? std::string::npos : headEnd + 4;
  if (const size_t lf = reply.find("\n\n"); lf != std::string::npos && lf < headEnd) {
    headEnd = lf;
    bodyStart = lf + 2;
  }
  if (headEnd == std::string::npos) return {};
  const std::string_view head(reply.data(), headEnd);
  // Status line: HTTP/1.x 200 ...
  const size_t sp = head.find(' ');
  if (head.substr(0, 5) != "HTTP/" || sp == std::string_view::npos ||
      head.substr(sp + 1, 3) != "200" || (head.size() > sp + 4 && head[sp + 4] != ' ' && head[sp + 4] != '\r'))
    return {};
  std::string body = reply.substr(bodyStart);
  // A stated length shorter than what came means the reply was cut.
  size_t pos = 0;
  while ((pos = head.find('\n', pos)) != std::string_view::npos) {
    ++pos;
    std::string_view line = head.substr(pos, head.find('\n', pos) - pos);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || !SameText(Trim(line.substr(0, colon)), "Content-Length"))
      continue;
    int64_t len;
    if (!TryStrToInt64(Trim(line.substr(colon + 1)), len) || len < 0) return {};
    if (uint64_t(len) > body.size()) return {};
    body.resize(size_t(len));
  }
  return body;
}

class SystemHttpClient final : public HttpClient {
 public:
  std::string Get(std::string_view url) override { return HttpGet(url, kHttpTimeout); }
};

SystemHttpClient gSystemClient;
HttpClient* gClient = nullptr;

}  // namespace

HttpClient& Http() { return gClient ? *gClient : gSystemClient; }

void SetHttpClient(HttpClient* client) { gClient = client; }

std::string HttpGet(std::string_view url, std::chrono::milliseconds timeout) {
  Url u;
  if (!parseUrl(url, u)) return {};
  const int fd = connectTo(u, timeout);
  if (fd < 0) return {};
  const auto deadline = Clock::now() + timeout;
  const bool v6 = u.host.find(':') != std::string::npos;
  const std::string request = "GET " + u.target + " HTTP/1.0\r\nHost: " + (v6 ? "[" + u.host + "]" : u.host) +
                              (u.port == "80" ? "" : ":" + u.port) +
                              "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
  std::string reply;
  const bool ok = sendAll(fd, request, deadline) && receiveAll(fd, reply, deadline);
  ::close(fd);
  return ok ? bodyOf(reply) : std::string();
}

}  // namespace plat
