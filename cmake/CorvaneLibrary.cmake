# corvane_library(<name> [DEPS <targets...>] [TEST_DEPS <targets...>])
#
# One static library per source folder: every .cpp of the folder is a source,
# every .cpp under tests/ goes into one GoogleTest binary <name>_tests that
# CTest runs test by test. Adding a file needs no change here.
#
# corvane_slow_tests(<name> <patterns...>), anywhere in the same folder's
# CMakeLists.txt, gives the tests of <name>_tests that match the patterns
# (GoogleTest filter patterns: Suite.Test, Prefix/Suite.*) the label "slow",
# so that `ctest -LE slow` leaves them out.
function(corvane_library name)
  cmake_parse_arguments(L "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(srcs)
    add_library(${name} STATIC ${srcs} ${hdrs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${L_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()

  if(CORVANE_BUILD_TESTS)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(tests)
      add_executable(${name}_tests ${tests})
      target_link_libraries(${name}_tests PRIVATE ${name} ${L_TEST_DEPS} cv_testing
                            GTest::gtest GTest::gmock)
      target_compile_definitions(${name}_tests PRIVATE
        CORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        CORVANE_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
      # Discovered once the whole folder is read, so that its slow tests are known.
      cmake_language(EVAL CODE "cmake_language(DEFER CALL _corvane_discover_tests [[${name}_tests]])")
    endif()
  endif()
endfunction()

# A sanitized Debug build runs several times slower than the normal one.
set(CORVANE_TEST_TIMEOUT 120 CACHE STRING "Seconds CTest gives each test before stopping it")

function(corvane_slow_tests name)
  if(TARGET ${name}_tests)
    set_property(TARGET ${name}_tests APPEND PROPERTY CORVANE_SLOW_TESTS ${ARGN})
  endif()
endfunction()

# The tests of a binary for CTest: the slow ones, when there are any, found
# by a second discovery of their own that labels them.
function(_corvane_discover_tests binary)
  set(discovery DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${CORVANE_TEST_TIMEOUT})
  get_property(slow TARGET ${binary} PROPERTY CORVANE_SLOW_TESTS)
  if(slow)
    list(JOIN slow ":" filter)
    gtest_discover_tests(${binary} ${discovery} TEST_FILTER "-${filter}" PROPERTIES ${properties})
    gtest_discover_tests(${binary} ${discovery} TEST_FILTER "${filter}" PROPERTIES ${properties} LABELS slow)
  else()
    gtest_discover_tests(${binary} ${discovery} PROPERTIES ${properties})
  endif()
endfunction()
