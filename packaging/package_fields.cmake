# What both Debian packages say of themselves, the native one (packaging/
# CMakeLists.txt) and the self-contained one (packaging/portable.cmake): one
# table of their control data, the fields where they differ beside each other.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VENDOR "The Vendrasil developers")
set(CPACK_PACKAGE_CONTACT "Vendrasil developers <vendrasil@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(vendrasil_package_about
    "A small desktop calculator for the mix proportion of cement-lime masonry\n\
mortar by the design method of the Chinese standard JGJ 98-2000.")
if(VENDRASIL_PORTABLE_PACKAGE)
    set(CPACK_PACKAGE_NAME vendrasil-portable)
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mix proportion of cement-lime masonry mortar (self-contained)")
    set(CPACK_PACKAGE_DESCRIPTION "${vendrasil_package_about}\n\
Every library it loads is under /opt/vendrasil, for systems older than its\n\
own package needs (Debian 10 and 11, UOS V20, Kylin V10). The texts are in\n\
Chinese. The licences of the libraries are in /opt/vendrasil/share/doc.")
    # One calculator on a system: it replaces the native package.
    set(CPACK_DEBIAN_PACKAGE_CONFLICTS vendrasil)
    set(CPACK_DEBIAN_PACKAGE_REPLACES vendrasil)
    set(CPACK_DEBIAN_PACKAGE_PROVIDES vendrasil)
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-arphic-uming | fonts-noto-cjk")
else()
    set(CPACK_PACKAGE_NAME vendrasil)
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mix proportion of cement-lime masonry mortar")
    set(CPACK_PACKAGE_DESCRIPTION "${vendrasil_package_about} It computes\n\
the trial strength, the cement, lime-paste, sand and water amounts per cubic\n\
metre and their proportion by mass to cement. The texts are in Chinese.")
endif()
