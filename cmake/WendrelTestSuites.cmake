# Run by ctest for each test executable (see cmake/WendrelTests.cmake): lists the executable's
# test suites when it is newer than the last listing, and adds one test per suite.
#
# Set by the caller: test_executable, test_target, suites_file, working_directory,
# cmake_command, test_environment (a list of NAME=VALUE).

# A case that runs for minutes is stopped; a suite may take that long for each of its cases.
set(seconds_per_case 300)

if(NOT EXISTS "${test_executable}")
  # Not built (yet): a test that fails says so, and the other executables' tests still run.
  add_test("${test_target}_NOT_BUILT" "${test_target}_NOT_BUILT")
  return()
endif()
if(NOT EXISTS "${suites_file}" OR "${test_executable}" IS_NEWER_THAN "${suites_file}")
  # Listing the tests of a sanitized executable can take long on a loaded machine.
  execute_process(
    COMMAND "${cmake_command}" -E env ${test_environment} "${test_executable}" --gtest_list_tests
    WORKING_DIRECTORY "${working_directory}"
    TIMEOUT 120
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${test_executable} failed (${result}):\n${listing}${errors}")
  endif()

  # The listing: a suite's line "Suite." (a typed suite adds "  # TypeParam = ..."), then one
  # line per case, indented by two spaces (a parameterized case adds "  # GetParam() = ...").
  # Only the names matter here, and they hold none of ; [ ] or #.
  string(REGEX REPLACE "[;\\[\\]]" "_" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #]+)\\.( *#.*)?$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(cases_${suite})
    elseif(line MATCHES "^  ([^ #]+)" AND DEFINED suite)
      list(APPEND cases_${suite} "${CMAKE_MATCH_1}")
    endif()
  endforeach()

  set(script "")
  foreach(suite IN LISTS suites)
    list(LENGTH cases_${suite} count)
    if(count EQUAL 1)
      set(filter "${suite}.${cases_${suite}}")
    else()
      set(filter "${suite}.*")
    endif()
    math(EXPR timeout "${seconds_per_case} * ${count}")
    set(name "${filter} (${test_target})")
    string(APPEND script
      "add_test([==[${name}]==] [==[${test_executable}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${working_directory}]==]"
      " TIMEOUT ${timeout} ENVIRONMENT [==[${test_environment}]==])\n")
  endforeach()
  file(WRITE "${suites_file}" "${script}")
endif()

include("${suites_file}")
