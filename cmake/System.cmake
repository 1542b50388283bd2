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
target_link_libraries(safari PUBLIC platform plat_pdf)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
target_link_libraries(safari PUBLIC PkgConfig::SQLITE3)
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

# The shipped content checked against what the game asks of it (tests/content/*_test.cpp ->
# content_tests): it reads the authored files, the built facts database and the drawn pictures.
file(GLOB_RECURSE content_tests_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/content/*_test.cpp")
if(content_tests_sources)
  add_executable(content_tests ${content_tests_sources})
  target_link_libraries(content_tests PRIVATE safari safari_testsupport GTest::gmock GTest::gtest_main)
  gtest_discover_tests(content_tests
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SAFARI_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp"
    DISCOVERY_TIMEOUT 60)
endif()

# The facts database of the photo quiz: content/facts/*.sql, read in name order by the sqlite3
# tool into ${SAFARI_GENERATED_DIR}/facts/facts.db (through a .tmp file renamed over it).
find_program(SAFARI_SQLITE3 sqlite3 REQUIRED)
file(GLOB safari_facts_sql CONFIGURE_DEPENDS "${SAFARI_CONTENT_DIR}/facts/*.sql")
list(SORT safari_facts_sql)
set(safari_facts_reads)
foreach(sql ${safari_facts_sql})
  list(APPEND safari_facts_reads ".read ${sql}")
endforeach()
set(safari_facts_db "${SAFARI_GENERATED_DIR}/facts/facts.db")
add_custom_command(
  OUTPUT ${safari_facts_db}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${SAFARI_GENERATED_DIR}/facts"
  COMMAND ${CMAKE_COMMAND} -E rm -f "${safari_facts_db}.tmp"
  COMMAND ${SAFARI_SQLITE3} -bail "${safari_facts_db}.tmp" ${safari_facts_reads}
  COMMAND ${CMAKE_COMMAND} -E rename "${safari_facts_db}.tmp" "${safari_facts_db}"
  DEPENDS ${safari_facts_sql}
  COMMENT "Building the facts database ${safari_facts_db}"
  VERBATIM)
add_custom_target(safari_facts_db ALL DEPENDS ${safari_facts_db})
if(TARGET camera_tests)
  # The viewer's tests cut photos with the jigsaw masks drawn by tools/content_gen.
  add_dependencies(camera_tests safari_facts_db safari_placeholder_pictures)
endif()
if(TARGET collection_tests)
  # The photo book's tests read its covers drawn by tools/content_gen.
  add_dependencies(collection_tests safari_placeholder_pictures)
endif()
if(TARGET content_tests)
  # The pictures are drawn by tools/content_gen (tools/CMakeLists.txt).
  add_dependencies(content_tests safari_facts_db safari_placeholder_pictures)
  # The animals' pictures are read for writing by Tesseract (Debian's tesseract-ocr).
  find_program(SAFARI_TESSERACT tesseract REQUIRED)
  # The world videos are read with Debian's ffprobe and ffmpeg.
  find_program(SAFARI_FFPROBE ffprobe REQUIRED)
  find_program(SAFARI_FFMPEG_TOOL ffmpeg REQUIRED)
  target_compile_definitions(content_tests PRIVATE SAFARI_TESSERACT="${SAFARI_TESSERACT}" SAFARI_FFPROBE="${SAFARI_FFPROBE}"
                                                   SAFARI_FFMPEG_TOOL="${SAFARI_FFMPEG_TOOL}")
endif()

# The layers: no source file includes a header of a higher layer (the order is in the script
# and in docs/ARCHITECTURE.md).
add_test(NAME include_layers
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/tests/layers/include_layers_test.cmake)
