# The Windows program's resources: the icon made from the PNG sizes kept in
# packaging/icons, the version resource and the manifest.
find_program(STORMFLOW_ICOTOOL icotool REQUIRED)

function(stormflow_add_windows_resources target)
    set(dir "${PROJECT_SOURCE_DIR}/packaging/windows")
    # 256 pixels stay PNG inside the .ico, as Windows expects; the rest are bitmaps.
    set(small_icons ${STORMFLOW_ICON_FILES})
    list(FILTER small_icons EXCLUDE REGEX "256x256")
    add_custom_command(OUTPUT "${STORMFLOW_ICO}"
        COMMAND "${STORMFLOW_ICOTOOL}" -c -o "${STORMFLOW_ICO}" ${small_icons}
                "--raw=${PROJECT_SOURCE_DIR}/packaging/icons/256x256.png"
        DEPENDS ${STORMFLOW_ICON_FILES} VERBATIM)

    set(STORMFLOW_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
    set(STORMFLOW_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
    set(STORMFLOW_FILE_DESCRIPTION "${STORMFLOW_PRODUCT_NAME} по СНиП 2.04.03-85")
    set(STORMFLOW_MANIFEST "${CMAKE_CURRENT_BINARY_DIR}/stormflow.manifest")
    configure_file("${dir}/stormflow.manifest" "${STORMFLOW_MANIFEST}" @ONLY)
    configure_file("${dir}/stormflow.rc.in" "${CMAKE_CURRENT_BINARY_DIR}/stormflow.rc" @ONLY)
    target_sources(${target} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/stormflow.rc" "${STORMFLOW_ICO}")
    set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/stormflow.rc" PROPERTIES
        OBJECT_DEPENDS "${STORMFLOW_ICO};${STORMFLOW_MANIFEST}")
endfunction()
