# ORV_PDF_DEFLATE_LEVEL_OVERRIDE: whether the Qt backend defines zlib's
# deflateInit_ so that the printing thread's PDF streams are deflated at a
# lower level (platform/qt/pdf_streams.h, docs/dev/platform.md).
#
# The definition takes the place of zlib's own only where zlib is a shared
# library: linked statically, zlib's object file that holds deflateInit2_
# holds deflateInit_ too, and the link fails on the duplicate. And it
# reaches the PDF engine only when Qt deflates with the system's zlib: a Qt
# built on its own copy calls that copy's deflateInit_, never ours. So the
# option is off by default in both cases, and asking for it there fails
# the configuration instead of a link or of nothing happening.
#
# Call after find_package(ZLIB) and find_package(Qt6).
function(orv_pdf_deflate_level_option)
    set(static_zlib OFF)
    if(ZLIB_USE_STATIC_LIBS)
        set(static_zlib ON)
    endif()
    foreach(library IN LISTS ZLIB_LIBRARIES ZLIB_LIBRARY ZLIB_LIBRARY_RELEASE)
        if(library MATCHES "\\.a$")
            set(static_zlib ON)
        endif()
    endforeach()
    get_target_property(qt_features Qt6::Core QT_ENABLED_PRIVATE_FEATURES)
    set(qt_system_zlib OFF)
    if(qt_features AND "system_zlib" IN_LIST qt_features)
        set(qt_system_zlib ON)
    endif()

    set(usable ON)
    if(static_zlib)
        set(usable OFF)
        set(reason "zlib is linked statically (${ZLIB_LIBRARIES})")
    elseif(NOT qt_system_zlib)
        set(usable OFF)
        set(reason "Qt deflates with its own copy of zlib")
    endif()
    option(ORV_PDF_DEFLATE_LEVEL_OVERRIDE
           "Deflate the printing thread's PDF streams at a lower level (shared system zlib only)"
           ${usable})
    if(ORV_PDF_DEFLATE_LEVEL_OVERRIDE AND NOT usable)
        message(FATAL_ERROR
                "ORV_PDF_DEFLATE_LEVEL_OVERRIDE cannot work here: ${reason}. "
                "Configure with -DORV_PDF_DEFLATE_LEVEL_OVERRIDE=OFF.")
    endif()
    if(NOT usable)
        message(STATUS "PDF streams at zlib's default level: ${reason}")
    endif()
endfunction()
