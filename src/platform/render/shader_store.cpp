#include "platform/render/shader_store.h"

#include "engine/base/log.h"

#include <QtShaderTools/private/qshaderbaker_p.h>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>

#include <dlfcn.h>

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace corvane {

namespace {

constexpr char kMagic[8] = {'C', 'V', 'S', 'H', 'S', 'T', '0', '1'};
// A store that grew past this is started again rather than kept growing with shaders of old builds.
constexpr qint64 kMostBytes = 32 << 20;

/// What one baker has been given so far.
struct Order {
  QByteArray source;
  int stage = -1;
  QByteArray targets, variants;
  bool HasAll() const { return stage >= 0 && !targets.isEmpty() && !variants.isEmpty(); }
};

struct Store {
  std::mutex lock;
  bool opened = false;
  bool pathSet = false;
  QString path;
  QFile file;
  QHash<QByteArray, QByteArray> shaders;  // key to serialized shader
  std::unordered_map<const QShaderBaker*, Order> orders;
  ShaderStoreCounts counts;

  QString Path() {
    if (pathSet) return path;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty()) return {};
    return folder + "/shaders-" + QString::fromLatin1(qVersion()) + ".bin";
  }

  /// Reads the store once: a magic, then entries of a key and a serialized shader, each a 32-bit length
  /// and its bytes. A damaged end is cut off; a store of another kind is started again.
  void Open() {
    if (opened) return;
    opened = true;
    const QString name = Path();
    if (name.isEmpty()) return;
    QDir().mkpath(QFileInfo(name).path());
    QByteArray bytes;
    if (QFile read(name); read.open(QIODevice::ReadOnly) && read.size() <= kMostBytes) bytes = read.readAll();
    file.setFileName(name);
    // Appended to only, so that two programs that add at once each leave their entries whole.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
      LogWarning("shaders: the store {} cannot be opened", name.toStdString());
      return;
    }
    qsizetype at = sizeof kMagic, good = 0;
    if (bytes.size() >= at && std::memcmp(bytes.constData(), kMagic, sizeof kMagic) == 0) {
      good = at;
      auto take = [&](QByteArray& out) {
        quint32 length = 0;
        if (bytes.size() - at < 4) return false;
        std::memcpy(&length, bytes.constData() + at, 4);
        if (length > static_cast<quint32>(bytes.size() - at - 4)) return false;
        out = bytes.mid(at + 4, length);
        at += 4 + length;
        return true;
      };
      QByteArray key, shader;
      while (take(key) && key.size() == 32 && take(shader)) {
        shaders.insert(key, shader);
        good = at;
      }
    }
    if (good == 0) {
      file.resize(0);
      file.write(kMagic, sizeof kMagic);
    } else if (good < bytes.size()) {
      file.resize(good);
    }
  }

  void Add(const QByteArray& key, const QByteArray& shader) {
    shaders.insert(key, shader);
    if (!file.isOpen()) return;
    QByteArray entry;
    for (const QByteArray* part : {&key, &shader}) {
      const auto length = static_cast<quint32>(part->size());
      entry.append(reinterpret_cast<const char*>(&length), 4).append(*part);
    }
    // One write, so that a run that stops halfway leaves a whole entry or a cut end.
    file.write(entry);
    file.flush();
  }
};

Store& TheStore() {
  static Store* store = new Store;  // lives until the end: bakers may run while statics go
  return *store;
}

template <typename Function>
Function Next(const char* name) {
  void* next = dlsym(RTLD_NEXT, name);
  if (!next) qFatal("shaders: %s is missing", name);
  return reinterpret_cast<Function>(next);
}

QByteArray Key(const Order& order) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(QByteArrayView(qVersion()));
  hash.addData(QByteArray::number(order.stage));
  hash.addData(order.targets);
  hash.addData(order.variants);
  hash.addData(order.source);
  return hash.result();
}

}  // namespace

void SetShaderStoreFile(const QString& path) {
  Store& store = TheStore();
  std::lock_guard guard(store.lock);
  store.pathSet = true;
  store.path = path;
  store.opened = false;
  store.file.close();
  store.shaders.clear();
}

ShaderStoreCounts ShaderStoreUse() {
  Store& store = TheStore();
  std::lock_guard guard(store.lock);
  return store.counts;
}

}  // namespace corvane

// Qt's own entry points, taken over for every caller in the process. Each records what the baker was
// given and passes it on.

void QShaderBaker::setSourceString(const QByteArray& sourceString, QShader::Stage stage,
                                   const QString& fileName) {
  using Real = void (*)(QShaderBaker*, const QByteArray&, QShader::Stage, const QString&);
  static const Real real =
      corvane::Next<Real>("_ZN12QShaderBaker15setSourceStringERK10QByteArrayN7QShader5StageERK7QString");
  {
    auto& store = corvane::TheStore();
    std::lock_guard guard(store.lock);
    auto& order = store.orders[this];
    order.source = sourceString;
    order.stage = static_cast<int>(stage);
  }
  real(this, sourceString, stage, fileName);
}

void QShaderBaker::setGeneratedShaders(const QList<GeneratedShader>& v) {
  using Real = void (*)(QShaderBaker*, const QList<GeneratedShader>&);
  static const Real real = corvane::Next<Real>(
      "_ZN12QShaderBaker19setGeneratedShadersERK5QListISt4pairIN7QShader6SourceE14QShaderVersionEE");
  {
    QByteArray targets;
    for (const GeneratedShader& target : v)
      targets += QByteArray::number(target.first) + ':' + QByteArray::number(target.second.version()) + ':' +
                 QByteArray::number(int(target.second.flags())) + ';';
    auto& store = corvane::TheStore();
    std::lock_guard guard(store.lock);
    store.orders[this].targets = targets;
  }
  real(this, v);
}

void QShaderBaker::setGeneratedShaderVariants(const QList<QShader::Variant>& v) {
  using Real = void (*)(QShaderBaker*, const QList<QShader::Variant>&);
  static const Real real =
      corvane::Next<Real>("_ZN12QShaderBaker26setGeneratedShaderVariantsERK5QListIN7QShader7VariantEE");
  {
    QByteArray variants = "v";
    for (QShader::Variant variant : v) variants += QByteArray::number(variant) + ';';
    auto& store = corvane::TheStore();
    std::lock_guard guard(store.lock);
    store.orders[this].variants = variants;
  }
  real(this, v);
}

QShader QShaderBaker::bake() {
  using Real = QShader (*)(QShaderBaker*);
  static const Real real = corvane::Next<Real>("_ZN12QShaderBaker4bakeEv");
  auto& store = corvane::TheStore();
  QByteArray key;
  {
    std::lock_guard guard(store.lock);
    const auto order = store.orders.find(this);
    if (order != store.orders.end()) {
      // A baker given anything else (a file, a preamble) is not known here: it goes to the compiler.
      // One baker bakes each stage in turn with the same targets; the next stage brings its own source.
      if (order->second.HasAll()) key = corvane::Key(order->second);
      order->second.source.clear();
      order->second.stage = -1;
    }
    if (!key.isEmpty()) {
      store.Open();
      const auto stored = store.shaders.constFind(key);
      if (stored != store.shaders.constEnd()) {
        QShader shader = QShader::fromSerialized(*stored);
        if (shader.isValid()) {
          ++store.counts.stored;
          return shader;
        }
      }
    }
  }
  QShader shader = real(this);
  std::lock_guard guard(store.lock);
  ++store.counts.baked;
  if (!key.isEmpty() && shader.isValid()) store.Add(key, shader.serialized());
  return shader;
}
