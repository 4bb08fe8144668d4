# slot_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [RESOURCE_LOCK name])
# One test executable, registered with ctest through gtest_discover_tests;
# tests that share a RESOURCE_LOCK never run at the same time.
include(GoogleTest)
function(slot_add_test name)
  cmake_parse_arguments(ARG "" "RESOURCE_LOCK" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(properties)
  if(ARG_RESOURCE_LOCK)
    set(properties PROPERTIES RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 ${properties})
endfunction()
