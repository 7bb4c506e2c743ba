# pellowick_module(name folder deps...): a shared library of every .cpp under folder.
# Shared, so every object file is linked and self-registering components are never dropped.
# An empty folder makes an interface library, so modules can be declared before they exist.
#
# An engine module (a folder under src/engine/) sees only its own headers and those of the modules
# it links: its include root is a folder of the build tree holding one link, engine/<folder>, to
# its sources, and each module it links adds its own root. It links with undefined symbols
# refused, so calling code outside its link list fails at link time too.
function(pellowick_module name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(folder MATCHES "^src/engine/(.+)$")
    set(root ${CMAKE_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${root}/engine)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/engine/${CMAKE_MATCH_1} SYMBOLIC)
  else()
    set(root ${CMAKE_SOURCE_DIR}/src)
  endif()
  if(sources)
    add_library(${name} SHARED ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${ARGN})
    if(folder MATCHES "^src/engine/" AND PELLOWICK_NO_UNDEFINED)
      target_link_options(${name} PRIVATE -Wl,--no-undefined)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# One precompiled header for every test program: the test framework's headers are the heaviest
# part of every test file. Built once, in a small library of its own, and reused by each program.
function(pellowick_test_pch)
  set(stub ${CMAKE_BINARY_DIR}/test_pch_stub.cpp)
  if(NOT EXISTS ${stub})
    file(WRITE ${stub} "// Holds the shared precompiled test header.\n")
  endif()
  add_library(pellowick_test_pch STATIC ${stub})
  target_link_libraries(pellowick_test_pch PUBLIC GTest::gtest GTest::gmock)
  target_precompile_headers(pellowick_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h> <string> <vector>
                            <functional>)
endfunction()

# pellowick_tests(folder deps...): one GoogleTest executable of every .cpp under folder.
function(pellowick_tests folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name ${folder})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_precompile_headers(${name} REUSE_FROM pellowick_test_pch)
  target_compile_definitions(${name} PRIVATE
    PELLOWICK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PELLOWICK_SHARED_DIR="${CMAKE_SOURCE_DIR}/../shared")
  gtest_discover_tests(${name} TEST_PREFIX "${name}." WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
