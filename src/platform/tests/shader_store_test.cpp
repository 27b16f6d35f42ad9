#include "platform/render/shader_store.h"
#include "platform/tests/qt_test_app.h"

#include <QtShaderTools/private/qshaderbaker_p.h>
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace corvane {
namespace {

const QByteArray kShader = R"(#version 440
layout(location = 0) out vec4 colour;
layout(std140, binding = 0) uniform buf { vec4 tint; };
void main() { colour = tint; })";

/// Bakes as Quick 3D does: the targets and variants first, then the source of a stage.
QShader Bake(const QByteArray& source, int version = 330) {
  QShaderBaker baker;
  baker.setGeneratedShaders({{QShader::GlslShader, QShaderVersion(version)}});
  baker.setGeneratedShaderVariants({QShader::StandardShader});
  baker.setSourceString(source, QShader::FragmentStage);
  return baker.bake();
}

ShaderStoreCounts Since(const ShaderStoreCounts& before) {
  const ShaderStoreCounts now = ShaderStoreUse();
  return {now.stored - before.stored, now.baked - before.baked};
}

TEST(ShaderStore, AShaderBakedInOneRunIsReadBackInTheNextAndOnlyWhatDiffersIsCompiled) {
  testing::App();
  QTemporaryDir folder;
  const QString path = folder.filePath("shaders.bin");
  SetShaderStoreFile(path);
  ShaderStoreCounts start = ShaderStoreUse();
  const QShader first = Bake(kShader);
  ASSERT_TRUE(first.isValid());
  EXPECT_EQ(Since(start).baked, 1);

  // The next run: the same order comes from the store, the same shader to the byte.
  SetShaderStoreFile(path);
  start = ShaderStoreUse();
  EXPECT_EQ(Bake(kShader), first);
  // Another source, or the same one for another target, is compiled.
  EXPECT_TRUE(Bake(QByteArray(kShader).replace("tint", "shade")).isValid());
  EXPECT_TRUE(Bake(kShader, 150).isValid());
  EXPECT_EQ(Since(start).stored, 1);
  EXPECT_EQ(Since(start).baked, 2);

  // A run that stopped while it wrote leaves a cut end: what came before it still reads.
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(QByteArray("\x20\x00\x00\x00partial", 11));
  }
  SetShaderStoreFile(path);
  start = ShaderStoreUse();
  EXPECT_EQ(Bake(kShader), first);
  EXPECT_EQ(Bake(kShader, 150).isValid(), true);
  EXPECT_EQ(Since(start).stored, 2);

  // A file of another kind is started again, never read as shaders.
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("not a store of shaders");
  }
  SetShaderStoreFile(path);
  start = ShaderStoreUse();
  EXPECT_EQ(Bake(kShader), first);
  EXPECT_EQ(Since(start).baked, 1);
  SetShaderStoreFile(path);
  EXPECT_EQ(Bake(kShader), first);
  EXPECT_EQ(Since(start).stored, 1);
  SetShaderStoreFile({});
}

}  // namespace
}  // namespace corvane
