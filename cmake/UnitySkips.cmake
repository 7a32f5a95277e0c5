# The sources compiled alone, outside the batches of the unity build (CMAKE_UNITY_BUILD in
# CMakeLists.txt). Included after the libraries and their tests are defined.

# Tests of html/document/, each of which defines a local name (a helper, a constant, a case
# type) that another source of the same target defines too.
set(wendrel_unity_skips
  tests/html/document/ScenesTest.cpp
  tests/html/document/blocks/BlockPaintTest.cpp
  tests/html/document/blocks/FlowDepthTest.cpp
  tests/html/document/floats/ImageObjTest.cpp
  tests/html/document/forms/FormPrintTest.cpp
  tests/html/document/inline/LineBreakingTest.cpp
  tests/html/document/inline/ObjectsInLinesTest.cpp
  tests/html/document/model/DocumentTest.cpp
  tests/html/document/model/PlaceholderLookupTest.cpp
  tests/html/document/paging/PageEndsTest.cpp
  tests/html/document/paging/RealDocumentsTest.cpp
  tests/html/document/paging/TakeOverTest.cpp
  tests/html/document/parser/TableElementsTest.cpp
  tests/html/document/tables/CaptionedTableTest.cpp
  tests/html/document/viewer/ViewerLinksTest.cpp)
set_source_files_properties(${wendrel_unity_skips} DIRECTORY html/document PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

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
