# slot_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One test executable, registered with ctest through gtest_discover_tests.
include(GoogleTest)
function(slot_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
