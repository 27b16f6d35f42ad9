#include "platform/ports/qt_http.h"

#include "engine/base/guarded.h"
#include "engine/base/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <deque>
#include <memory>

namespace corvane {

namespace {

bool IsLoopback(const QUrl& url) {
  const QString host = url.host();
  if (host.compare("localhost", Qt::CaseInsensitive) == 0) return true;
  QHostAddress address;
  return address.setAddress(host) && address.isLoopback();
}

/// Above this a reply's announced length is not trusted as the room to keep for its body.
constexpr qint64 kLargestReserve = qint64{256} << 20;

/// Moves what has arrived of a reply onto the end of its body. Taken as it comes, the reply's own
/// buffer holds only the latest piece, and the body is the one copy of a download in memory.
void TakeArrived(QNetworkReply& reply, std::string& body) {
  if (body.empty()) {
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > 0 && length.toLongLong() <= kLargestReserve)
      body.reserve(static_cast<size_t>(length.toLongLong()));
  }
  for (qint64 available = reply.bytesAvailable(); available > 0; available = reply.bytesAvailable()) {
    const size_t had = body.size();
    body.resize(had + static_cast<size_t>(available));
    const qint64 read = reply.read(body.data() + had, available);
    body.resize(had + static_cast<size_t>(std::max<qint64>(read, 0)));
    if (read <= 0) break;
  }
}

/// The most of a reply that waits unread in memory, and the piece a download is written to its file
/// in. Qt stops taking from the network while a reply holds this much, so a download of megabytes
/// passes through memory a piece at a time however long the thread is kept from reading it.
constexpr qint64 kReadPiece = qint64{64} << 10;

/// A reply's body on its way to a file.
struct FileSink {
  QFile file;
  std::unique_ptr<char[]> piece;
  bool failed = false;  // a piece was refused: what follows is not written, and the download fails
};

/// Writes what has arrived of a reply to the end of its file; false once the file has refused any of it.
bool WriteArrived(QNetworkReply& reply, FileSink& sink) {
  if (sink.failed || !sink.file.isOpen()) {
    sink.failed = true;
    return false;
  }
  if (!sink.piece) sink.piece = std::make_unique<char[]>(kReadPiece);
  while (reply.bytesAvailable() > 0) {
    const qint64 read = reply.read(sink.piece.get(), kReadPiece);
    if (read <= 0) break;
    if (sink.file.write(sink.piece.get(), read) != read) {
      sink.failed = true;
      return false;
    }
  }
  return true;
}

}  // namespace

bool HttpAddressAllowed(std::string_view url, const HttpSettings& settings) {
  const QUrl parsed(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())), QUrl::StrictMode);
  if (!parsed.isValid() || parsed.host().isEmpty()) return false;
  const QString scheme = parsed.scheme().toLower();
  if (scheme == "https") return true;
  if (scheme == "http") return settings.allowPlainHttp || IsLoopback(parsed);
  return false;
}

struct QtHttp::Impl {
  struct Done {
    HttpResponse response;
    Callback callback;
  };
  HttpSettings settings;
  QNetworkAccessManager manager;
  std::vector<QPointer<QNetworkReply>> inFlight;
  std::deque<Done> completed;

  void Finish(QNetworkReply* reply, std::string body, FileSink* file, const Callback& callback) {
    HttpResponse response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    response.status = status.isValid() ? status.toInt() : 0;
    if (file) {
      if (!WriteArrived(*reply, *file) || !file->file.flush()) {
        response.status = 0;
        response.error = "could not write " + file->file.fileName().toStdString();
      }
      file->file.close();
    } else {
      TakeArrived(*reply, body);
      response.body = std::move(body);
    }
    for (const auto& [name, value] : reply->rawHeaderPairs())
      response.headers[name.toLower().toStdString()] = value.toStdString();
    if (response.status == 0 && response.error.empty()) {
      response.error = reply->errorString().toStdString();
      if (response.error.empty()) response.error = "no reply";
    }
    completed.push_back({std::move(response), callback});
    std::erase_if(inFlight, [reply](const QPointer<QNetworkReply>& r) { return !r || r == reply; });
    reply->deleteLater();
  }
};

QtHttp::QtHttp(HttpSettings settings) : impl_(std::make_unique<Impl>()) {
  impl_->settings = settings;
  // Never follow a redirect from https to http.
  impl_->manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QtHttp::~QtHttp() {
  // Replies that complete after the port is gone must not reach their callbacks.
  for (const QPointer<QNetworkReply>& reply : impl_->inFlight) {
    if (!reply) continue;
    reply->disconnect();
    reply->abort();
    reply->deleteLater();
  }
}

void QtHttp::Send(HttpRequest request, Callback done) {
  if (!HttpAddressAllowed(request.url, impl_->settings)) {
    LogWarning("http: refused {} {}: only https, or http on the loopback", request.method, request.url);
    HttpResponse refused;
    refused.error = "address refused: plain http or not a web address";
    impl_->completed.push_back({std::move(refused), std::move(done)});
    return;
  }
  QNetworkRequest qrequest(QUrl(QString::fromStdString(request.url)));
  for (const auto& [name, value] : request.headers)
    qrequest.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
  if (request.timeoutSeconds > 0)
    qrequest.setTransferTimeout(static_cast<int>(request.timeoutSeconds * 1000));
  const QByteArray body = QByteArray::fromStdString(request.body);

  QNetworkReply* reply = nullptr;
  const std::string& method = request.method;
  if (method == "GET") {
    reply = impl_->manager.get(qrequest);
  } else if (method == "HEAD") {
    reply = impl_->manager.head(qrequest);
  } else if (method == "POST") {
    reply = impl_->manager.post(qrequest, body);
  } else if (method == "PUT") {
    reply = impl_->manager.put(qrequest, body);
  } else if (method == "DELETE") {
    reply = impl_->manager.deleteResource(qrequest);
  } else {
    reply = impl_->manager.sendCustomRequest(qrequest, QByteArray::fromStdString(method), body);
  }
  reply->setReadBufferSize(kReadPiece);
  impl_->inFlight.emplace_back(reply);
  Impl* impl = impl_.get();
  auto arrived = std::make_shared<std::string>();
  // A body bound for a file goes there piece by piece and never lies whole in memory.
  std::shared_ptr<FileSink> file;
  if (!request.bodyFile.empty()) {
    file = std::make_shared<FileSink>();
    file->file.setFileName(QString::fromStdString(request.bodyFile));
    QDir().mkpath(QFileInfo(file->file).absolutePath());
    if (!file->file.open(QIODevice::WriteOnly | QIODevice::Truncate))
      LogWarning("http: cannot write {}", request.bodyFile);
  }
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, arrived, file] {
    if (!file) {
      TakeArrived(*reply, *arrived);
    } else if (!WriteArrived(*reply, *file)) {
      // Nothing more of it can be kept, and a full read buffer would hold the reply open: end it
      // once this signal is done with it. It finishes as a failure to write.
      QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    }
  });
  QObject::connect(reply, &QNetworkReply::finished, reply,
                   [impl, reply, arrived, file, callback = std::move(done)] {
                     impl->Finish(reply, std::move(*arrived), file.get(), callback);
                   });
}

void QtHttp::Deliver() {
  // Callbacks may send again; those replies come with a later delivery.
  std::deque<Impl::Done> ready = std::move(impl_->completed);
  impl_->completed.clear();
  // A handler that fails loses its own reply only, not the others of this delivery.
  for (Impl::Done& d : ready)
    if (d.callback) RunGuarded([&] { d.callback(d.response); }, [&] { return "the handler of a web reply"; });
}

int QtHttp::Outstanding() const {
  int flying = 0;
  for (const auto& r : impl_->inFlight)
    if (r) ++flying;
  return flying + static_cast<int>(impl_->completed.size());
}

}  // namespace corvane
