# The web build's libraries (Emscripten): SDL2 and SQLite built from Debian's source packages into
# the build folder by scripts/lib/web.sh, and the header-only libraries from Debian's own folders.
# Only the libraries' folders are named, never /usr/include itself, whose C library is not the
# web's.
set(CHUTE_WEB_PREFIX ${CMAKE_BINARY_DIR} CACHE PATH "Where scripts/lib/web.sh built SDL2 and SQLite for the web")
set(headers ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${headers})
foreach(library nlohmann glm stb)
  if(NOT EXISTS ${headers}/${library})
    file(CREATE_LINK /usr/include/${library} ${headers}/${library} SYMBOLIC)
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${headers})
# GLM is found where the desktop finds it, beside the others.
include_directories(SYSTEM ${headers})

# The stb implementations are compiled in by the web program (stb/StbImplementations.cpp).
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE ${headers} /usr/include/stb)

# Interface targets, so that the layers' whole-archive linking leaves them out: the linker takes
# only the parts of these libraries that the game calls.
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_link_libraries(SQLite::SQLite3 INTERFACE ${CHUTE_WEB_PREFIX}/sqlite/lib/libsqlite3.a)
target_include_directories(SQLite::SQLite3 SYSTEM INTERFACE ${CHUTE_WEB_PREFIX}/sqlite/include)

add_library(SDL2::SDL2 INTERFACE IMPORTED)
target_link_libraries(SDL2::SDL2 INTERFACE ${CHUTE_WEB_PREFIX}/sdl2/lib/libSDL2.a)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE ${CHUTE_WEB_PREFIX}/sdl2/include)
foreach(library sqlite/lib/libsqlite3.a sdl2/lib/libSDL2.a)
  if(NOT EXISTS ${CHUTE_WEB_PREFIX}/${library})
    message(FATAL_ERROR "${CHUTE_WEB_PREFIX}/${library} is missing: scripts/lib/web.sh builds it (scripts/run --web)")
  endif()
endforeach()

# Every layer is linked whole (cmake/ChuteLayer.cmake); CMake knows no such feature for
# Emscripten, whose linker (wasm-ld) takes the usual flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Expected here: coroutines come from <experimental/coroutine> (engine/core/Coroutine.h), and
# EM_ASM's JavaScript names its arguments $0, $1...
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
