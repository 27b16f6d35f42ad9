#pragma once

#include <string>

namespace corvane::pack {

/// Packs one bundle from its list ("path P", "template NAME", "object KIND NAME FILE DISK", "file NAME
/// DISK"): writes its index and packs everything, uncompressed, with the resource compiler.
void PackBundle(const std::string& listFile, const std::string& outFile);

/// Writes the asset server's folder: every bundle at <out>/<platform>/<path> for both platforms, an
/// empty bundle for each known path that nothing packs, and the manifest signed with the build's key.
void WriteManifest(const std::string& listFile, const std::string& knownFile,
                   const std::string& secretKeyFile, const std::string& outFolder);

}  // namespace corvane::pack
