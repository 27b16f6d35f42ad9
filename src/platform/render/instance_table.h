#pragma once

#include <QByteArray>
#include <QQuick3DInstancing>

namespace corvane {

/// The per-instance transforms, colours and data of one batch, filled by the renderer each frame.
class InstanceTable : public QQuick3DInstancing {
  Q_OBJECT

 public:
  using QQuick3DInstancing::QQuick3DInstancing;

  /// Takes the entries of this frame; the picture updates only when they changed.
  void SetEntries(QByteArray entries, int count) {
    if (count == count_ && entries == entries_) return;
    entries_ = std::move(entries);
    count_ = count;
    markDirty();
  }
  int Count() const { return count_; }

 protected:
  QByteArray getInstanceBuffer(int* instanceCount) override {
    if (instanceCount) *instanceCount = count_;
    return entries_;
  }

 private:
  QByteArray entries_;
  int count_ = 0;
};

}  // namespace corvane
