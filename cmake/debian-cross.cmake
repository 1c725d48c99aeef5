# Cross-compiling for another Debian architecture (arm64, loong64, mips64el)
# with Debian's cross compilers, against that architecture's packages
# installed beside this machine's own (multiarch). The GNU triplet comes from
# the environment, VENDRASIL_CROSS=aarch64-linux-gnu, so that CMake's
# compiler checks see it too.
set(triplet "$ENV{VENDRASIL_CROSS}")
if(triplet STREQUAL "")
    message(FATAL_ERROR "VENDRASIL_CROSS names no target (aarch64-linux-gnu, ...)")
endif()
set(CMAKE_SYSTEM_NAME Linux)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${triplet}")
set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${triplet})
# Only the target's .pc files, never this machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${triplet}/pkgconfig:/usr/share/pkgconfig)
# Qt's build tools (moc, rcc) are this machine's.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake)
