# Building for x86-64 Linux against an older system's C library and X11
# libraries (a Debian 11 root, STORMFLOW_SYSROOT), with this machine's
# compiler: the one-file program then starts on that system and any later
# one. The same file builds its static Qt (scripts/linux-qt.sh) and this
# project against it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
if(NOT STORMFLOW_SYSROOT)
    message(FATAL_ERROR "STORMFLOW_SYSROOT: the Debian 11 root to build against")
endif()
set(CMAKE_SYSROOT "${STORMFLOW_SYSROOT}")
# Try-compiles see the same root.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES STORMFLOW_SYSROOT STORMFLOW_STATIC_QT)

# The compiler's own start files and libraries are looked for beside it,
# not in the root: point it at the root's.
set(multiarch "${STORMFLOW_SYSROOT}/usr/lib/x86_64-linux-gnu")
set(CMAKE_C_FLAGS_INIT "-B${multiarch}")
set(CMAKE_CXX_FLAGS_INIT "-B${multiarch}")
# The C++ runtime goes into the program (the root's is older than the
# compiler's); the GCC runtime comes from the system, whose unwinder fits
# its C library.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-L${multiarch} -L${STORMFLOW_SYSROOT}/lib/x86_64-linux-gnu -static-libstdc++ -pthread")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-L${multiarch} -L${STORMFLOW_SYSROOT}/lib/x86_64-linux-gnu -pthread")

set(CMAKE_FIND_ROOT_PATH "${STORMFLOW_SYSROOT}")
if(STORMFLOW_STATIC_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH "${STORMFLOW_STATIC_QT}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config looks in the root only.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${STORMFLOW_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR} "${multiarch}/pkgconfig:${STORMFLOW_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
