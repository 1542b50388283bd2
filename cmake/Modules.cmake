# safari_module(<target> <folder> [DEPS targets...])
# Builds every .cpp under <folder> into a static library and, when tests/<folder> holds
# *_test.cpp files, a test program <target>_tests registered with ctest.
function(safari_module target folder)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  list(FILTER srcs EXCLUDE REGEX ".*/(bench|fuzz)/.*")
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${M_DEPS})
    set(vis PUBLIC)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
    set(vis INTERFACE)
  endif()
  target_compile_definitions(${target} ${vis}
    SAFARI_CONTENT_DIR="${SAFARI_CONTENT_DIR}" SAFARI_GENERATED_DIR="${SAFARI_GENERATED_DIR}")

  file(GLOB_RECURSE tests CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*_test.cpp")
  if(tests)
    add_executable(${target}_tests ${tests})
    target_link_libraries(${target}_tests PRIVATE ${target} safari_testsupport GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${target}_tests
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      PROPERTIES ENVIRONMENT "SAFARI_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp"
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
