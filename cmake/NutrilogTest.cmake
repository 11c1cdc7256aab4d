# One test executable per test class: nutrilog_add_gtest(<name> SOURCES <files...> LIBS <targets...>)
# builds <name> from the sources, links GoogleTest's main and registers it with CTest. Every test
# gets a fresh home, runtime and documents folder of its own, so that none touches the real home.
function(nutrilog_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} nutrilog_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# QtTest executables for widgets and flows, one per test class: nutrilog_add_qtest(<name> SOURCES
# <files...> LIBS <targets...>). They run on the offscreen platform in UTC, with the same private home
# as every other test.
function(nutrilog_add_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} nutrilog_testsupport Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=UTC" TIMEOUT 300)
endfunction()
