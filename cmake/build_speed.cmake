# Build speed. The Qt and standard headers that most units include are parsed once per kind of
# target (core, widgets, core tests, widget tests) instead of once per file, and ccache, where the
# machine has it, answers for every unit that did not change since any earlier build.
option(CORVESSA_PCH "Precompile the headers most units share" ON)

find_program(CORVESSA_CCACHE ccache)
if(CORVESSA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER AND NOT WIN32)
  # A precompiled header is only cacheable when ccache may ignore its time stamps.
  set(CMAKE_CXX_COMPILER_LAUNCHER
    env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CORVESSA_CCACHE})
endif()

set(CORVESSA_PCH_CORE
  <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject> <QRegularExpression>
  <QSet> <QString> <QStringList> <QVariant>
  <algorithm> <cmath> <functional> <memory> <optional> <string> <string_view> <utility> <vector>)
set(CORVESSA_PCH_WIDGETS ${CORVESSA_PCH_CORE}
  <QAbstractButton> <QAccessible> <QApplication> <QColor> <QEvent> <QFont> <QFontMetrics>
  <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QPainter> <QPainterPath> <QPixmap> <QPointer>
  <QPushButton> <QScrollArea> <QScrollBar> <QTimer> <QVBoxLayout> <QWidget>)

# Gives target the precompiled header of its kind. The test programs of one kind share one header,
# built once by an object library that links exactly what they link.
function(corvessa_precompile target kind)
  if(NOT CORVESSA_PCH)
    return()
  endif()
  if(kind STREQUAL "core")
    target_precompile_headers(${target} PRIVATE ${CORVESSA_PCH_CORE})
  elseif(kind STREQUAL "widgets")
    target_precompile_headers(${target} PRIVATE ${CORVESSA_PCH_WIDGETS})
  else()
    target_precompile_headers(${target} REUSE_FROM ${kind})
  endif()
endfunction()
