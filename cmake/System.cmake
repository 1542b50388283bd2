# The system's own code: one library per folder, behind the umbrella target `safari`.
safari_module(safari_testsupport tests/support DEPS plat_runtime GTest::gtest)
safari_module(safari_common common DEPS plat_runtime)
safari_module(safari_frame frame DEPS safari_common platform)
safari_module(safari_profiles profiles DEPS safari_frame safari_common platform)
safari_module(safari_game game DEPS safari_profiles safari_frame safari_common platform)

add_library(safari INTERFACE)
target_link_libraries(safari INTERFACE safari_game safari_profiles safari_frame safari_common platform)
