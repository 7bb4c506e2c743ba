# cmake -DPAGE=web/page -DOUT=build/web -DSPLASH=content/sprites/splash.png -P cmake/WebPage.cmake
# Copies the page files and the splash picture (the loading screen's) beside the built module and
# stamps the service worker with a hash of everything it caches.
file(GLOB files RELATIVE "${PAGE}" "${PAGE}/*")
file(COPY_FILE "${SPLASH}" "${OUT}/splash.png" ONLY_IF_DIFFERENT)
set(stamp "")
foreach(f pellowick.js pellowick.wasm pellowick.data splash.png ${files})
  if(NOT f STREQUAL "sw.js")
    if(EXISTS "${PAGE}/${f}")
      file(COPY "${PAGE}/${f}" DESTINATION "${OUT}")
    endif()
    file(SHA256 "${OUT}/${f}" h)
    string(APPEND stamp "${h}")
  endif()
endforeach()
string(SHA256 version "${stamp}")
string(SUBSTRING "${version}" 0 16 PELLOWICK_BUILD)
configure_file("${PAGE}/sw.js" "${OUT}/sw.js" @ONLY)
