#include "platform/core/http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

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

std::string HttpGet(std::string_view url, std::chrono::milliseconds timeout) {
  const QUrl u(QString::fromUtf8(url.data(), qsizetype(url.size())), QUrl::StrictMode);
  const QString scheme = u.scheme().toLower();
  if (!u.isValid() || u.host().isEmpty() || (scheme != "http" && scheme != "https") ||
      !u.userInfo().isEmpty() || u.port() == 0)
    return {};

  QNetworkAccessManager manager;
  manager.setProxyFactory(new SystemProxies);  // owned by the manager
  QNetworkRequest request(u);
  // No cookies are kept or sent; redirects are followed unless they lead from
  // HTTPS to plain HTTP.
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setRawHeader("Accept", "*/*");
  request.setRawHeader("Connection", "close");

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

  std::string body;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (!tooLong && reply->error() == QNetworkReply::NoError && status == 200) {
    const QByteArray data = reply->readAll();
    if (data.size() <= kMaxReply) body.assign(data.constData(), size_t(data.size()));
  }
  delete reply;
  return body;
}

}  // namespace plat
