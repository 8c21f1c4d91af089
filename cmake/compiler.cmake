# How every target is compiled and linked. The flags are global so that one precompiled header serves all.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

include_directories(${PROJECT_SOURCE_DIR}/src)
add_compile_definitions(HARBORFOLD_DEVELOPER=$<BOOL:${HARBORFOLD_DEVELOPER}>)

# Fused multiply-adds would make the formulas give other results on arm64.
add_compile_options(-ffp-contract=off -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Werror)
# g++ 12 sees faults in sound std::string and std::optional code; designated initialisers may omit members.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
endif()
add_compile_options(-Wno-missing-field-initializers)

if(HARBORFOLD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
endif()
# Everything is instrumented for the fuzzers' coverage; only the fuzzers link libFuzzer's main. clang 14
# cannot emit the function-type check of a coroutine under coverage, so that one check is left out.
if(HARBORFOLD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
  add_compile_options(-fpch-preprocess)
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# A precompiled header never comes out the same twice. ccache is told what it is made of instead, so that
# checkouts share their objects.
function(precompile target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  file(CONFIGURE OUTPUT CMakeFiles/${target}.dir/cmake_pch.hxx.gch.sum
       CONTENT "@fmt_VERSION@ @glm_VERSION@ @GTest_VERSION@ @ARGN@" @ONLY)
endfunction()

add_compile_definitions(FMT_SHARED GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED)
file(CONFIGURE OUTPUT precompiled.cpp CONTENT "")
add_library(precompiled OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
precompile(precompiled
  <algorithm> <array> <cmath> <coroutine> <deque> <filesystem> <functional> <map> <memory> <optional> <span> <string>
  <unordered_map> <utility> <variant> <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
