#pragma once

#include <QUrl>

class QQmlEngine;

namespace corvane {

/// Makes the Corvane QML module (theme and controls), the Inter fonts and the icons available to a QML
/// engine. Call it once, before any layout loads.
void InstallKit(QQmlEngine& engine);

/// The address of a picture multiplied by a colour (components 0..1); white leaves it as it is. Pictures
/// from the web are never tinted.
QUrl TintedPicture(const QUrl& source, float r, float g, float b, float a = 1);

/// The import path under which the kit's module lies, for tools that lint or load layouts.
inline constexpr const char* kKitImportPath = "qrc:/corvane/qml";

}  // namespace corvane
