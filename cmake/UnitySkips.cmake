# The sources compiled alone, outside the batches of the unity build (CMAKE_UNITY_BUILD in
# CMakeLists.txt). Included after the libraries and their tests are defined.

# Tests that include Qt's GUI headers, in the executables whose other tests include the CSS
# property names: Qt declares the X11 type `Display` at global scope, where the CSS property
# `Display` is an enumerator.
set_source_files_properties(
  tests/html/document/forms/FormWindowsQtTest.cpp
  tests/html/document/forms/OffscreenBackend.cpp
  tests/html/document/viewer/ViewerQtInputTest.cpp
  tests/html/document/viewer/ViewerQtTest.cpp
  DIRECTORY html/document PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  tests/app/MainWindowScreenshotTest.cpp
  tests/app/PageScraperScreenshotTest.cpp
  tests/app/ReportTabScreenshotTest.cpp
  DIRECTORY app PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  tests/export/ExportWindowScreenshotTest.cpp
  DIRECTORY export PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
