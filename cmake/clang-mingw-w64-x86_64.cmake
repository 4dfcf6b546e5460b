# Cross-compiling the Windows programs on Linux with clang: a second compiler for the same targets, against
# MinGW-w64's headers and libraries and GCC's C++ library for them (posix threads flavour), linked by MinGW-w64's ld.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
# The clang given (-DCLANG_CXX=/path/to/clang++), else the first on the PATH; its C compiler beside it.
if(NOT CLANG_CXX)
    set(CLANG_CXX clang++)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CLANG_CXX)
set(CMAKE_CXX_COMPILER ${CLANG_CXX})
string(REGEX REPLACE "clang\\+\\+([^/]*)$" "clang\\1" CMAKE_C_COMPILER ${CLANG_CXX})
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})
set(CMAKE_RC_COMPILER ${triple}-windres)

# Debian keeps GCC's C++ library for MinGW-w64 in a folder named after its threads flavour, where clang does not
# look: named here, with the winpthreads that its exception handling needs when linked statically.
file(GLOB gcc_folders /usr/lib/gcc/${triple}/*-posix)
list(SORT gcc_folders COMPARE NATURAL ORDER DESCENDING)
list(GET gcc_folders 0 gcc)
set(CMAKE_C_FLAGS_INIT "--sysroot=/usr/${triple}")
set(CMAKE_CXX_FLAGS_INIT
    "--sysroot=/usr/${triple} -isystem ${gcc}/include/c++ -isystem ${gcc}/include/c++/${triple} -isystem ${gcc}/include/c++/backward")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${gcc}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-L${gcc}")
set(CMAKE_CXX_STANDARD_LIBRARIES "-lstdc++ -lgcc_eh -lpthread -lkernel32 -luser32 -lgdi32 -ladvapi32" CACHE STRING
    "Libraries linked into every C++ program")

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
