# Qt 6, found once for the platform layer, the app and the tools.

find_package(Qt6 6.4 REQUIRED COMPONENTS
  Core Gui Qml Quick Quick3D QuickControls2 Svg Multimedia Sensors Network ShaderTools)

# The Qt modules that the platform layer publishes to the targets above it.
set(CORVANE_QT_LIBRARIES
  Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick Qt6::Quick3D Qt6::QuickControls2 Qt6::Svg Qt6::Multimedia
  Qt6::Sensors Qt6::Network)
