# dxflib, which writes the profile's DXF: Debian's package (libdxflib-dev)
# for the programs built against the system's libraries, linked static so
# that the program needs nothing more at run time; built static here from
# Debian's own source (scripts/dxflib.sh) for the Windows and the one-file
# programs, whose compilers have no such package. Either way the target
# `dxflib`, its headers as <dxflib/dl_dxf.h>.
set(STORMFLOW_DXFLIB_SOURCE "" CACHE PATH "dxflib's unpacked Debian source, to build static; Debian's package where empty")
if(STORMFLOW_DXFLIB_SOURCE)
    file(GLOB dxflib_sources "${STORMFLOW_DXFLIB_SOURCE}/src/*.cpp")
    file(GLOB dxflib_headers "${STORMFLOW_DXFLIB_SOURCE}/src/*.h")
    if(NOT dxflib_sources)
        message(FATAL_ERROR "no dxflib source in ${STORMFLOW_DXFLIB_SOURCE}/src")
    endif()
    file(COPY ${dxflib_headers} DESTINATION "${CMAKE_BINARY_DIR}/dxflib-include/dxflib")
    add_library(dxflib STATIC ${dxflib_sources})
    target_include_directories(dxflib SYSTEM PUBLIC "${CMAKE_BINARY_DIR}/dxflib-include" PRIVATE "${STORMFLOW_DXFLIB_SOURCE}/src")
    # Its own code, not ours: built as its authors wrote it, without our warnings.
    target_compile_options(dxflib PRIVATE -w)
else()
    find_path(STORMFLOW_DXFLIB_INCLUDE dxflib/dl_dxf.h REQUIRED)
    find_library(STORMFLOW_DXFLIB_LIBRARY NAMES libdxflib.a dxflib REQUIRED)
    add_library(dxflib UNKNOWN IMPORTED)
    set_target_properties(dxflib PROPERTIES IMPORTED_LOCATION "${STORMFLOW_DXFLIB_LIBRARY}"
                          INTERFACE_INCLUDE_DIRECTORIES "${STORMFLOW_DXFLIB_INCLUDE}")
endif()
