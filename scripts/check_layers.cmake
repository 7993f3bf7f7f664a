# Fails when a file of the core (app/data, app/lesson, app/tools, app/package) includes a widget
# header: a QtGui/QtWidgets header, or one from app/ui, app/render or app/screens, or the theme.
#   cmake -DSOURCE_DIR=<repo> -P scripts/check_layers.cmake
if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

# Classes of QtGui and QtWidgets start with these; QtCore has none of them.
set(gui_headers "QtGui|QtWidgets|QImage|QPixmap|QPainter|QColor|QFont|QIcon|QWidget|QApplication|QGuiApplication|QLabel|QLayout|QBrush|QPen|QPalette|QClipboard|QTextDocument|QTextCursor|QKeyEvent|QMouseEvent|QAbstractButton|QPushButton|QComboBox|QLineEdit|QScrollArea|QAccessible|QDesktopServices|QScreen|QWindow|QShortcut|QKeySequence")
set(bad 0)
foreach(folder data lesson tools package)
  file(GLOB_RECURSE files "${SOURCE_DIR}/app/${folder}/*.h" "${SOURCE_DIR}/app/${folder}/*.cpp")
  foreach(file ${files})
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(line MATCHES "[<\"](${gui_headers})[A-Za-z/]*[>\".]"
         OR line MATCHES "\"(ui|render|screens)/"
         OR line MATCHES "\"(app_theme|main)\\.h\"")
        file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
        message(SEND_ERROR "${rel}: the core may not include a widget header: ${line}")
        math(EXPR bad "${bad} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(bad GREATER 0)
  message(FATAL_ERROR "${bad} include(s) cross from the core into the widgets")
endif()
message(STATUS "layers: the core includes no widget header")
