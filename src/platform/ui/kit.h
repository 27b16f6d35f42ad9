#pragma once

class QQmlEngine;

namespace corvane {

/// Makes the Corvane QML module (theme and controls), the Inter fonts and the icons available to a QML
/// engine. Call it once, before any layout loads.
void InstallKit(QQmlEngine& engine);

/// The import path under which the kit's module lies, for tools that lint or load layouts.
inline constexpr const char* kKitImportPath = "qrc:/corvane/qml";

}  // namespace corvane
