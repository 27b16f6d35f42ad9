#pragma once

#include <QString>

namespace corvane {

/// Quick 3D writes the shaders of the materials while it draws and hands each to Qt's shader baker,
/// whose compiler, once started, keeps its tables (some 13 MB) for the rest of the process and takes
/// tens of milliseconds a shader. The baker's entry points are taken over here: a shader baked before
/// is read back from a store file, keyed by everything the baker was given, and only a new one goes to
/// the compiler and is added to the store. So from the second run on a scene's first frame starts no
/// compiler at all. A store that cannot be read is started afresh.

/// The store file: by default `shaders-QTVERSION.bin` in the program's cache folder, taken at the first
/// shader; set it before that (a test's own file), or to an empty name for no store.
void SetShaderStoreFile(const QString& path);

/// Shaders taken from the store and shaders that went to the compiler, since the start.
struct ShaderStoreCounts {
  int stored = 0;
  int baked = 0;
};
ShaderStoreCounts ShaderStoreUse();

}  // namespace corvane
