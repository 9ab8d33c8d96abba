#pragma once
// A one-thread HTTP server on 127.0.0.1 for tests: answers every connection with a
// fixed raw reply (status line, headers, body), whole or in small pieces, or accepts
// and never answers.
#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

class LoopbackHttpServer {
 public:
  // `rawReply` is sent as it stands, in pieces of `pieceSize` bytes 5 ms apart when
  // that is not 0; `silent` keeps connections open without a word.
  explicit LoopbackHttpServer(std::string rawReply, bool silent = false, size_t pieceSize = 0)
      : reply_(std::move(rawReply)), silent_(silent), pieceSize_(pieceSize) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 8);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { run(); });
  }
  ~LoopbackHttpServer() {
    stop_ = true;
    thread_.join();
    for (int c : held_) ::close(c);
    ::close(fd_);
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // A reply of status 200 with `body`, the way a plain server sends it.
  static std::string Ok(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
  }

  int port() const { return port_; }
  std::string url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(port_) + target;
  }
  // The head of the last request received (request line and headers).
  std::string lastRequest() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return last_;
  }
  int requests() const { return count_; }

 private:
  void run() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      std::string head;
      char buf[4096];
      while (head.find("\r\n\r\n") == std::string::npos && !stop_) {
        pollfd q{c, POLLIN, 0};
        if (::poll(&q, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, size_t(n));
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        last_ = head;
      }
      ++count_;
      if (silent_) {
        held_.push_back(c);
        continue;
      }
      if (pieceSize_ == 0) {
        ::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
      } else {
        for (size_t i = 0; i < reply_.size(); i += pieceSize_) {
          ::send(c, reply_.data() + i, std::min(pieceSize_, reply_.size() - i), MSG_NOSIGNAL);
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
      }
      ::close(c);
    }
  }

  std::string reply_;
  bool silent_;
  size_t pieceSize_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> count_{0};
  mutable std::mutex mutex_;
  std::string last_;
  std::vector<int> held_;
  std::thread thread_;
};
