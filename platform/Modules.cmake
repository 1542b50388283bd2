# The platform layer: one library per module, behind the umbrella target `platform`.
# Each helper module owns its own line; external libraries are linked on that line.
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json REQUIRED)

pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
safari_module(plat_runtime platform/runtime DEPS nlohmann_json::nlohmann_json Threads::Threads PkgConfig::ZLIB)
safari_module(plat_serial platform/serial DEPS plat_runtime)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
safari_module(plat_image platform/image DEPS plat_runtime PkgConfig::PNG PkgConfig::JPEG Threads::Threads)
# The scene-side render system keeps the touch input on the main camera: plat_input and
# plat_render need each other (static libraries; CMake repeats them on the link line).
safari_module(plat_render platform/render DEPS plat_image plat_runtime plat_input)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
safari_module(plat_text platform/text DEPS plat_render plat_image plat_runtime PkgConfig::FREETYPE)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
# plat_assets for the content-pack fetcher interface that the HTTP fetcher implements.
safari_module(plat_net platform/net DEPS plat_runtime plat_assets PkgConfig::CURL nlohmann_json::nlohmann_json)
if(TARGET plat_net_tests)
  # The content server's tests read back the card books the build wrote.
  target_compile_definitions(plat_net_tests PRIVATE SAFARI_GENERATED_DIR="${SAFARI_GENERATED_DIR}")
endif()
safari_module(plat_audio platform/audio DEPS plat_runtime nlohmann_json::nlohmann_json)
safari_module(plat_tween platform/tween DEPS plat_runtime)
# PDF documents through libharu (Debian libhpdf-dev); its text fonts are Debian font packages.
# Files from outside are checked through poppler (Debian libpoppler-cpp-dev).
find_library(HPDF_LIBRARY hpdf REQUIRED)
pkg_check_modules(POPPLER_CPP REQUIRED IMPORTED_TARGET poppler-cpp)
safari_module(plat_pdf platform/pdf DEPS plat_runtime ${HPDF_LIBRARY} PkgConfig::POPPLER_CPP)
if(TARGET plat_pdf_tests)
  # The tests draw their pictures with the image codecs.
  target_link_libraries(plat_pdf_tests PRIVATE plat_image)
endif()
safari_module(plat_input platform/input DEPS plat_render plat_runtime)
safari_module(plat_ui platform/ui DEPS plat_input plat_tween plat_render plat_text plat_image plat_runtime)
safari_module(plat_assets platform/assets DEPS plat_audio plat_image plat_render plat_runtime nlohmann_json::nlohmann_json)
# Video playback: FFmpeg decodes, converts into our render targets and gives the sound track to
# the mixer; remote addresses are fetched through plat_net.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
safari_module(plat_video platform/video DEPS plat_render plat_audio plat_net plat_runtime PkgConfig::FFMPEG)
# The embedded web view: its interface and the headless backend, which fetches pages through
# plat_net.
safari_module(plat_web platform/web DEPS plat_net plat_runtime nlohmann_json::nlohmann_json)
# The ad network: its interface and the simulated network served by the content server.
safari_module(plat_ads platform/ads DEPS plat_net plat_runtime nlohmann_json::nlohmann_json)
# The desktop web view on WebKitGTK (Debian libwebkit2gtk-4.1-dev), when the machine has it; the
# application keeps the headless view without it. Outside the umbrella: app/ picks it.
pkg_check_modules(WEBKIT IMPORTED_TARGET webkit2gtk-4.1)
if(WEBKIT_FOUND)
  safari_module(plat_webkit platform/webkit DEPS plat_web plat_runtime PkgConfig::WEBKIT)
  if(TARGET plat_webkit_tests)
    # A real view on a display of its own (Xvfb) against hostile pages served on loopback.
    # The child's taps go through the display's test extension (Debian libxtst-dev).
    pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
    pkg_check_modules(XTST REQUIRED IMPORTED_TARGET xtst x11)
    target_link_libraries(plat_webkit_tests PRIVATE PkgConfig::HTTPLIB PkgConfig::XTST Threads::Threads)
    add_dependencies(plat_webkit_tests content_server)
  endif()
endif()
# The desktop backend (SDL2): a window, its input, the sound device and the microphone, driving
# the same frame loop as headless runs. Outside the umbrella `platform`: the game never sees it;
# the composition root (app/) and the tools pick it.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
safari_module(plat_desktop platform/desktop DEPS plat_ui plat_render plat_input plat_audio plat_image plat_net plat_runtime PkgConfig::SDL2)
if(TARGET plat_desktop_tests)
  # The window and headless-run tests run the game's executable (on a virtual display, and
  # against the local content server).
  add_dependencies(plat_desktop_tests safari_app content_server)
  target_compile_definitions(plat_desktop_tests PRIVATE SAFARI_APP_EXECUTABLE="$<TARGET_FILE:safari_app>")
endif()

add_library(platform INTERFACE)
target_link_libraries(platform INTERFACE plat_runtime plat_serial plat_image plat_render plat_text plat_net plat_audio plat_assets plat_tween plat_input plat_ui plat_video plat_web plat_ads)
