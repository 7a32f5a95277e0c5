# wendrel_add_gtests(<target>)
#
# Registers a GoogleTest executable with ctest as one test per test suite: ctest starts one
# process for the cases of a suite (`--gtest_filter=<Suite>.*`) instead of one per case, so
# that a sanitized executable's start-up (loading its libraries, the sanitizers' own set-up,
# the leak check at exit) is paid once per suite. A failure names the failing cases in the
# test's output. A suite of one case is registered by the case's name. Every test is named
# after its executable as well, since two executables may hold suites of the same name.
#
# The suites are listed when ctest starts, each time the executable has changed since the
# last listing (cmake/WendrelTestSuites.cmake), so that building is not held up by running
# what it builds.
function(wendrel_add_gtests target)
  set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(test_executable [==[$<TARGET_FILE:${target}>]==])
set(test_target [==[${target}]==])
set(suites_file [==[${suites_file}]==])
set(working_directory [==[${PROJECT_BINARY_DIR}]==])
set(cmake_command [==[${CMAKE_COMMAND}]==])
set(test_environment [==[${WENDREL_TEST_ENVIRONMENT}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/WendrelTestSuites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# wendrel_test_build(<target>)
#
# How a test executable's own sources are compiled. Most of their code is what the test
# macros expand to, and optimising it is what compiling them costs most, while the tests
# spend their time in the libraries, which stay optimised as the build says: the test
# sources are compiled without optimisation (the sanitizers stay on). They are batched in
# twice the batches of the libraries: what they share (GoogleTest, GoogleMock and the headers
# of the library they test) is most of what compiling one of them parses.
function(wendrel_test_build target)
  target_compile_options(${target} PRIVATE -O0)
  set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE 16)
  # GCC takes a test source included into a batch for a header, and warns when a fixture's
  # cases derive from a class in the source's anonymous namespace: in a batch that is no fault.
  # The libraries and sources compiled alone keep the warning.
  if(CMAKE_UNITY_BUILD)
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()
