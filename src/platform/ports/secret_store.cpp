/*
 * Keeps a map of secrets in memory and mirrors the whole of it, as one JSON text, to the system
 * keyring or to a file. The constructor settles which of the two is used and fills the map; after
 * that, lookups read memory alone. Set, Remove and Clear change the map first and then call
 * Save(), which rewrites the entire entry.
 */
#include "platform/ports/secret_store.h"

#include "engine/base/log.h"
#include "platform/ports/data_folder.h"

#include <qt6keychain/keychain.h>
#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QVariant>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <cstdlib>

namespace corvane {

namespace {

constexpr const char* kEntry = "secrets";
constexpr int kKeyringWaitMs = 3000;

// Values are stored in Base64 so that any bytes survive the JSON text. This is an encoding, not a
// protection: the file's owner-only mode is what keeps others out.
std::string Encode(const std::map<std::string, std::string, std::less<>>& secrets) {
  // A secret "hi" under the key "a" becomes {"a":"aGk="}.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [key, value] : secrets)
    json[key] = QByteArray::fromStdString(value).toBase64().toStdString();
  return json.dump();
}

bool Decode(std::string_view text, std::map<std::string, std::string, std::less<>>& out) {
  // With exceptions off, text that does not parse gives a discarded value, which is not an object,
  // so damaged or empty text returns false and leaves `out` untouched.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return false;
  for (const auto& [key, value] : json.items()) {
    if (!value.is_string()) continue;
    out[key] = QByteArray::fromBase64(QByteArray::fromStdString(value.get<std::string>())).toStdString();
  }
  return true;
}

// Without a session bus address on desktop Linux the constructor goes straight to the file and
// spends no time waiting for a keyring.
bool SessionBusRuns() {
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return bus && *bus;
#else
  return true;
#endif
}

}  // namespace

SecretStore::SecretStore(std::string service, std::string fallbackFile, bool tryKeyring)
    : service_(std::move(service)), file_(std::move(fallbackFile)) {
  if (tryKeyring && SessionBusRuns() && LoadFromKeyring()) {
    backend_ = Backend::Keyring;
    return;
  }
  backend_ = Backend::File;
  LoadFromFile();
}

bool SecretStore::LoadFromKeyring() {
  QKeychain::ReadPasswordJob job(QString::fromStdString(service_));
  // The job lives on the stack, so it must not delete itself when it finishes.
  job.setAutoDelete(false);
  job.setKey(kEntry);
  // The job answers through a signal, so a local event loop holds the constructor here until it
  // finishes or 3000 ms have passed.
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(kKeyringWaitMs, &loop, &QEventLoop::quit);
  job.start();
  loop.exec();
  // A keyring that has no entry yet still counts as usable: the map starts empty and the first
  // Save() creates the entry.
  if (job.error() == QKeychain::EntryNotFound) return true;
  if (job.error() != QKeychain::NoError) {
    Log("secrets: no keyring ({}), using an owner-only file", job.errorString().toStdString());
    return false;
  }
  if (!Decode(job.textData().toStdString(), secrets_)) LogWarning("secrets: the keyring entry is damaged");
  return true;
}

void SecretStore::LoadFromFile() {
  QFile file(QString::fromStdString(file_));
  if (!file.exists()) return;
  // Tighten a file that someone made readable by others.
  ::chmod(file_.c_str(), 0600);
  if (!file.open(QIODevice::ReadOnly)) {
    LogWarning("secrets: cannot read {}", file_);
    return;
  }
  if (!Decode(file.readAll().toStdString(), secrets_)) {
    LogWarning("secrets: {} is damaged and was set aside", file_);
    file.close();
    // QFile::rename does not replace an existing file, so an earlier damaged copy has to go first;
    // only the latest is kept.
    QFile::remove(QString::fromStdString(file_ + ".damaged"));
    QFile::rename(QString::fromStdString(file_), QString::fromStdString(file_ + ".damaged"));
  }
}

void SecretStore::Save() {
  const std::string text = Encode(secrets_);
  if (backend_ == Backend::File) {
    if (!WriteFileAtomically(file_, text, 0600)) LogError("secrets: could not be saved");
    return;
  }
  // Finished jobs are dropped here and not in their own handler, where the job would be destroyed
  // while still emitting its signal.
  std::erase_if(writes_, [](const std::unique_ptr<QObject>& j) { return j->property("done").toBool(); });
  auto job = std::make_unique<QKeychain::WritePasswordJob>(QString::fromStdString(service_));
  job->setAutoDelete(false);
  job->setKey(kEntry);
  job->setTextData(QString::fromStdString(text));
  QObject::connect(job.get(), &QKeychain::Job::finished, [](QKeychain::Job* j) {
    j->setProperty("done", true);
    if (j->error() != QKeychain::NoError)
      LogError("secrets: keyring write failed: {}", j->errorString().toStdString());
  });
  job->start();
  writes_.push_back(std::move(job));
}

std::optional<std::string> SecretStore::Get(std::string_view key) const {
  auto it = secrets_.find(key);
  if (it == secrets_.end()) return std::nullopt;
  return it->second;
}

void SecretStore::Set(std::string_view key, std::string_view value) {
  auto it = secrets_.find(key);
  // Storing an unchanged value costs no write.
  if (it != secrets_.end() && it->second == value) return;
  secrets_.insert_or_assign(std::string(key), std::string(value));
  Save();
}

void SecretStore::Remove(std::string_view key) {
  auto it = secrets_.find(key);
  if (it == secrets_.end()) return;
  secrets_.erase(it);
  Save();
}

void SecretStore::Clear() {
  secrets_.clear();
  Save();
}

}  // namespace corvane
