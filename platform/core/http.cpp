#include "platform/core/http.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <map>
#include <utility>

namespace plat {

namespace {

// Replies here are a few lines; anything this large is not what was asked for.
constexpr qint64 kMaxReply = 16 << 20;

// The proxy the system names for each address (http_proxy, no_proxy, ...).
class SystemProxies : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
    return systemProxyForQuery(query);
  }
};

class SystemHttpClient final : public HttpClient {
 public:
  std::string Get(std::string_view url) override { return HttpGet(url, kHttpTimeout); }
};

SystemHttpClient gSystemClient;
HttpClient* gClient = nullptr;

}  // namespace

HttpClient& Http() { return gClient ? *gClient : gSystemClient; }

void SetHttpClient(HttpClient* client) { gClient = client; }

namespace {

// The address as a request, or false for one that is not taken.
bool MakeRequest(std::string_view url, QNetworkRequest& request) {
  const QUrl u(QString::fromUtf8(url.data(), qsizetype(url.size())), QUrl::StrictMode);
  const QString scheme = u.scheme().toLower();
  if (!u.isValid() || u.host().isEmpty() || (scheme != "http" && scheme != "https") ||
      !u.userInfo().isEmpty() || u.port() == 0)
    return false;
  request = QNetworkRequest(u);
  // No cookies are kept or sent; redirects are followed unless they lead from
  // HTTPS to plain HTTP.
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setRawHeader("Accept", "*/*");
  request.setRawHeader("Connection", "close");
  return true;
}

// The body of a whole 200 reply.
bool ReplyBody(QNetworkReply* reply, std::string& body, std::string& error) {
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() != QNetworkReply::NoError) {
    error = reply->errorString().toStdString();
    return false;
  }
  if (status != 200) {
    error = "HTTP status " + std::to_string(status);
    return false;
  }
  const QByteArray data = reply->readAll();
  if (data.size() > kMaxReply) {
    error = "Reply too large";
    return false;
  }
  body.assign(data.constData(), size_t(data.size()));
  return true;
}

// The background GETs' manager, made on first use on the main thread and
// ended with the application (EndBackgroundHttp).
QNetworkAccessManager*& ManagerSlot() {
  static QNetworkAccessManager* m = nullptr;
  return m;
}
QNetworkAccessManager& BackgroundManager() {
  QNetworkAccessManager*& m = ManagerSlot();
  if (!m) {
    m = new QNetworkAccessManager;
    m->setProxyFactory(new SystemProxies);  // owned by the manager
  }
  return *m;
}

std::map<int, QPointer<QNetworkReply>>& Running() {
  static auto& m = *new std::map<int, QPointer<QNetworkReply>>;
  return m;
}
int gLastId = 0;

}  // namespace

int HttpGetInBackground(std::string_view url, std::chrono::milliseconds timeout, THttpGetEvents events) {
  const int id = ++gLastId;
  QNetworkRequest request;
  if (!MakeRequest(url, request)) {
    // Told later, like any other end.
    Running()[id] = nullptr;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [id, done = events.Done] {
          if (Running().erase(id) && done) done(false, {}, "Invalid address");
        },
        Qt::QueuedConnection);
    return id;
  }
  request.setTransferTimeout(int(timeout.count()));
  QNetworkReply* reply = BackgroundManager().get(request);
  Running()[id] = reply;
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                   [id, reply, progress = events.Progress](qint64 received, qint64 total) {
                     // An abort tells its progress at once: an ended GET has no events.
                     if (!Running().count(id)) return;
                     if (received > kMaxReply) reply->abort();
                     else if (progress && !progress(uint64_t(received), uint64_t(std::max<qint64>(total, 0))))
                       CancelHttpGet(id);
                   });
  QObject::connect(reply, &QNetworkReply::finished, reply, [id, reply, done = events.Done] {
    reply->deleteLater();
    if (!Running().erase(id)) return;
    std::string body, error;
    const bool ok = ReplyBody(reply, body, error);
    if (done) done(ok, body, error);
  });
  return id;
}

void CancelHttpGet(int id) {
  auto it = Running().find(id);
  if (it == Running().end()) return;
  QPointer<QNetworkReply> reply = it->second;
  Running().erase(it);
  if (reply) {
    reply->abort();
    reply->deleteLater();
  }
}

void EndBackgroundHttp() {
  std::map<int, QPointer<QNetworkReply>> running;
  running.swap(Running());
  for (auto& [id, reply] : running)
    if (reply) reply->abort();
  // The manager's network thread hands its events through the application
  // object; deleting the manager waits for that thread to end.
  delete std::exchange(ManagerSlot(), nullptr);
}

std::string HttpGet(std::string_view url, std::chrono::milliseconds timeout) {
  QNetworkRequest request;
  if (!MakeRequest(url, request)) return {};

  QNetworkAccessManager manager;
  manager.setProxyFactory(new SystemProxies);  // owned by the manager
  QNetworkReply* reply = manager.get(request);
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  limit.setTimerType(Qt::PreciseTimer);  // a coarse timer may end it early
  bool tooLong = false;
  QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
    tooLong = true;
    reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
    if (received > kMaxReply) reply->abort();
  });
  limit.start(int(timeout.count()));
  // The caller waits for the answer: the user's input waits with it. The loop
  // runs its own rounds, so an application that is ending still gets its answer.
  while (!reply->isFinished())
    loop.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);

  std::string body, error;
  if (tooLong || !ReplyBody(reply, body, error)) body.clear();
  delete reply;
  return body;
}

}  // namespace plat
