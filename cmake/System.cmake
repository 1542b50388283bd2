# The system's own code: one library, `safari`, over the folders of the subsystems, and one
# test program per folder (tests/<folder>/*_test.cpp -> <folder>_tests).
safari_module(safari_testsupport tests/support DEPS plat_runtime GTest::gtest)

set(SAFARI_SYSTEM_FOLDERS common frame profiles game camera collection menus services)
set(safari_sources)
foreach(folder ${SAFARI_SYSTEM_FOLDERS})
  file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  list(FILTER folder_sources EXCLUDE REGEX ".*/(bench|fuzz)/.*")
  list(APPEND safari_sources ${folder_sources})
endforeach()
add_library(safari STATIC ${safari_sources})
target_include_directories(safari PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(safari PUBLIC platform)
target_compile_definitions(safari PUBLIC
  SAFARI_CONTENT_DIR="${SAFARI_CONTENT_DIR}" SAFARI_GENERATED_DIR="${SAFARI_GENERATED_DIR}")

foreach(folder ${SAFARI_SYSTEM_FOLDERS})
  file(GLOB_RECURSE folder_tests CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*_test.cpp")
  if(folder_tests)
    add_executable(${folder}_tests ${folder_tests})
    target_link_libraries(${folder}_tests PRIVATE safari safari_testsupport GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${folder}_tests
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      PROPERTIES ENVIRONMENT "SAFARI_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp"
      DISCOVERY_TIMEOUT 60)
  endif()
endforeach()
