# The platform layer: one library per module, behind the umbrella target `platform`.
# Each helper module owns its own line; external libraries are linked on that line.
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json REQUIRED)

safari_module(plat_runtime platform/runtime DEPS nlohmann_json::nlohmann_json Threads::Threads)
safari_module(plat_serial platform/serial DEPS plat_runtime)
safari_module(plat_image platform/image DEPS plat_runtime)
safari_module(plat_render platform/render DEPS plat_image plat_runtime)
safari_module(plat_net platform/net DEPS plat_runtime)
safari_module(plat_audio platform/audio DEPS plat_runtime)

add_library(platform INTERFACE)
target_link_libraries(platform INTERFACE plat_runtime plat_serial plat_image plat_render plat_net plat_audio)
