# Cross-build for 64-bit Windows with Debian's mingw-w64 (the -posix compilers, whose C++ library
# has std::thread and std::jthread), the tests run under Wine:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUILLARO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUILLARO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUILLARO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QUILLARO_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUILLARO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's own libraries (libgcc, libstdc++, winpthread) linked in, so that an .exe needs
# only the DLLs of Windows itself. No link time in the PE header, so that a rebuild is the same.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")

# Tests run under Wine, in a prefix of this build's own; cmake/with-wine.sh readies it.
find_program(QUILLARO_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all
                                   ${QUILLARO_WINE})
