# selvio_precompile_headers(TARGET HEADER...): compiles HEADERs once for TARGET and includes
# them first in each of its sources, when SELVIO_PRECOMPILE_HEADERS is on. With it off every
# source is built on its own includes alone, which shows an include that is missing.
# gcc 12 on a precompiled header reports false -Warray-bounds faults in the inlined move of a
# long temporary string (std::string(n, c) + "text"): it keeps the branch that copies the
# short-string buffer although the length rules it out. The sources build such strings with
# append instead.
function(selvio_precompile_headers target)
  if(SELVIO_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# The headers of the googletest suites, and those the window's sources and tests add.
set(SELVIO_TEST_PCH_HEADERS <gtest/gtest.h> <algorithm> <filesystem> <functional> <optional>
  <string> <string_view> <vector>)
set(SELVIO_QT_PCH_HEADERS <QAction> <QApplication> <QLabel> <QLineEdit> <QObject> <QPainter>
  <QString> <QWidget>)
