# selvio_precompile_headers(TARGET HEADER...): compiles HEADERs once for TARGET and includes
# them first in each of its sources, when SELVIO_PRECOMPILE_HEADERS is on and the compiler is
# clang (the sanitizer builds). gcc 12 reports false array-bounds faults in <string>'s
# inlined copies in sources built on a precompiled header, which warnings as errors refuse.
# Without one every source is built on its own includes alone, which shows a missing include.
function(selvio_precompile_headers target)
  if(SELVIO_PRECOMPILE_HEADERS AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# The headers of the googletest suites, and those the window's sources and tests add.
set(SELVIO_TEST_PCH_HEADERS <gtest/gtest.h> <algorithm> <filesystem> <functional> <optional>
  <string> <string_view> <vector>)
set(SELVIO_QT_PCH_HEADERS <QAction> <QApplication> <QLabel> <QLineEdit> <QObject> <QPainter>
  <QString> <QWidget>)
