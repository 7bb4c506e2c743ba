# The web build (emscripten): the engine, the game and the web front end linked into one page
# module. No tests, benchmarks, desktop window or command line. Configure with emcmake (see
# scripts/web/build.sh); the page lands in PELLOWICK_WEB_OUT.
set(PELLOWICK_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH "Bullet built for the web (scripts/web/build-bullet.sh)")
set(PELLOWICK_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "where the page is written")
set(bullet "${PELLOWICK_WEB_DEPS}/bullet")
if(NOT EXISTS "${bullet}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "No Bullet for the web in ${bullet}: run scripts/web/build-bullet.sh first")
endif()

# The header-only libraries come from the desktop's /usr/include, each folder linked in on its
# own: the whole of /usr/include would put the desktop's C library before emscripten's.
set(headers "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${headers}")
foreach(lib fmt nlohmann glm stb)
  if(NOT EXISTS "/usr/include/${lib}")
    message(FATAL_ERROR "/usr/include/${lib} is missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK "/usr/include/${lib}" "${headers}/${lib}" SYMBOLIC)
endforeach()

# Every engine module but the desktop window, the game, and the front-end pieces the page uses.
# One executable of all sources, so self-registering components are never dropped.
file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/engine/*.cpp ${CMAKE_SOURCE_DIR}/src/game/*.cpp)
list(FILTER web_sources EXCLUDE REGEX "/src/engine/desktop/")
list(APPEND web_sources
  ${CMAKE_SOURCE_DIR}/src/app/Autoplay.cpp
  ${CMAKE_SOURCE_DIR}/src/app/ContentFolder.cpp
  ${CMAKE_SOURCE_DIR}/src/app/GameStart.cpp
  ${CMAKE_SOURCE_DIR}/src/app/PageLog.cpp
  ${CMAKE_SOURCE_DIR}/src/app/PlatformSetup.cpp
  ${CMAKE_SOURCE_DIR}/src/app/ScreenTargets.cpp
  ${CMAKE_SOURCE_DIR}/src/app/WebMain.cpp)

add_executable(pellowick ${web_sources})
set_target_properties(pellowick PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PELLOWICK_WEB_OUT}")
target_include_directories(pellowick PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_include_directories(pellowick SYSTEM BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/cmake/web-include)
target_include_directories(pellowick SYSTEM PRIVATE "${headers}" "${bullet}/include/bullet")
target_compile_definitions(pellowick PRIVATE FMT_HEADER_ONLY
  PELLOWICK_VERSION="${PROJECT_VERSION}" PELLOWICK_CONTENT_DIR="/content")
# Coroutines: see cmake/web-include/coroutine.
target_compile_options(pellowick PRIVATE -fexceptions -Wno-deprecated-experimental-coroutine)
target_link_libraries(pellowick PRIVATE
  "${bullet}/lib/libBulletDynamics.a" "${bullet}/lib/libBulletCollision.a" "${bullet}/lib/libLinearMath.a")

set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
target_link_options(pellowick PRIVATE
  -fexceptions
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS
  -lopenal -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/engine/web/PersistentStorage.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${font}@${font}"
  "SHELL:--exclude-file *.md")
# The content pack is written by the link, so a changed content file relinks.
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET pellowick APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/engine/web/PersistentStorage.js ${web_content})

# The page around the module: the loading screen (on the splash picture), the manifest and icons, and a service worker
# whose cache is named after the build's files, so a new build replaces the old one.
# Runs on every build (it is cheap), so a changed page file is copied without a relink.
add_custom_target(web-page ALL
  COMMAND ${CMAKE_COMMAND} -DPAGE=${CMAKE_SOURCE_DIR}/web/page -DOUT=${PELLOWICK_WEB_OUT}
          -DSPLASH=${CMAKE_SOURCE_DIR}/content/sprites/splash.png -P ${CMAKE_SOURCE_DIR}/cmake/WebPage.cmake
  DEPENDS pellowick
  VERBATIM)
