# The release lab as tests, each labelled by what it takes: web (the page in
# browsers), guide (the technician's guide in an edition), bundle (the
# self-contained Linux editions, made and tried in Debian roots), emulation
# (those of the other CPUs, under qemu), root (the steps that need root, by
# an ordinary user with sudo), wine (the Windows edition under Wine). A test
# whose tool is missing is skipped and says which (tests/lab_run.sh).
#   ctest --preset wasm -L web          the page's suites
#   ctest --preset editions             the Linux editions (-L emulation: the
#                                       other CPUs only; -L root: as a user)
#   ctest --preset windows              the Windows edition under Wine
#   ctest --preset <any> -L guide       the guide wherever that build has one
set(lab_run ${CMAKE_CURRENT_SOURCE_DIR}/lab_run.sh)

# vendrasil_lab_test(NAME LABELS label... NEEDS need... COMMAND command...
#                    [ENVIRONMENT var=value...] [SETS_UP fixture] [REQUIRES fixture...] [TIMEOUT seconds])
function(vendrasil_lab_test name)
    cmake_parse_arguments(PARSE_ARGV 1 lab "" "SETS_UP;TIMEOUT" "LABELS;NEEDS;COMMAND;ENVIRONMENT;REQUIRES")
    add_test(NAME ${name} COMMAND ${lab_run} ${lab_NEEDS} -- ${lab_COMMAND})
    if(NOT lab_TIMEOUT)
        set(lab_TIMEOUT 1800)
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "${lab_LABELS}" SKIP_RETURN_CODE 77 TIMEOUT ${lab_TIMEOUT}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    if(lab_ENVIRONMENT)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${lab_ENVIRONMENT}")
    endif()
    if(lab_SETS_UP)
        set_tests_properties(${name} PROPERTIES FIXTURES_SETUP ${lab_SETS_UP})
    endif()
    if(lab_REQUIRES)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${lab_REQUIRES}")
    endif()
endfunction()

set(lab_guide ${VENDRASIL_GUIDE})
set(lab_scripts ${PROJECT_SOURCE_DIR}/scripts)

if(EMSCRIPTEN)
    # The page: its file, its guide, and its suites in Chromium and Firefox
    # (with WebAssembly, and without: its JavaScript form), in QtWebEngine's
    # old Chromium, and in WebKitGTK, the engine of every iPhone's browsers.
    vendrasil_edition_name(lab_page page)
    vendrasil_edition_name(lab_web_app web-app)
    set(web ${CMAKE_CURRENT_SOURCE_DIR}/web)
    set(page_environment PAGE=${CMAKE_BINARY_DIR}/${lab_page} WEB_APP=${CMAKE_BINARY_DIR}/${lab_web_app}
        MODULE=${CMAKE_BINARY_DIR}/src/web/vendrasil_module.js LAYOUT=${CMAKE_CURRENT_SOURCE_DIR}/data/window_as_drawn.tsv
        SCREENSHOTS=${CMAKE_BINARY_DIR})
    vendrasil_lab_test(web_packages LABELS web NEEDS npm COMMAND sh -c "cd '${web}' && npm ci --no-audit --no-fund --loglevel=error"
        SETS_UP web_packages TIMEOUT 600)
    vendrasil_lab_test(web_page_file LABELS web NEEDS node COMMAND node ${web}/page_file_check.js ${CMAKE_BINARY_DIR}/${lab_page})
    vendrasil_lab_test(web_guide LABELS web guide NEEDS iconv
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/guide_test.sh ${lab_guide} ${CMAKE_BINARY_DIR}/${lab_page} ${CMAKE_BINARY_DIR}/${lab_web_app})
    vendrasil_lab_test(web_browsers LABELS web NEEDS node /usr/bin/chromium /usr/bin/firefox-esr
        COMMAND node --test ${web}/page_test.js ${web}/phone_test.js ${web}/sheet_test.js ${web}/audit_test.js
            ${web}/fallback_test.js ${web}/webapp_test.js ${web}/runtime_test.js
        ENVIRONMENT ${page_environment} REQUIRES web_packages)
    vendrasil_lab_test(web_javascript_form LABELS web NEEDS node /usr/bin/chromium /usr/bin/firefox-esr
        COMMAND node --test ${web}/page_test.js ${web}/phone_test.js ${web}/sheet_test.js
        ENVIRONMENT ${page_environment} BROWSERS=chrome-jitless,firefox-nowasm REQUIRES web_packages)
    vendrasil_lab_test(web_qtwebengine LABELS web NEEDS python3 /usr/lib/python3/dist-packages/PyQt5/QtWebEngineWidgets.abi3.so
        COMMAND ${web}/qtwebengine_test.py ${CMAKE_BINARY_DIR}/${lab_page})
    vendrasil_lab_test(web_webkit LABELS web NEEDS node xvfb-run
        COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" node --test ${web}/webkit_test.js
        ENVIRONMENT ${page_environment} REQUIRES web_packages)
elseif(WIN32 AND CMAKE_HOST_UNIX)
    # The Windows edition on this machine: what it imports against Windows 7
    # SP1, its guide, and the program and installer under 32- and 64-bit Wine.
    vendrasil_edition_name(lab_installer windows-installer)
    vendrasil_edition_name(lab_zip windows-zip)
    vendrasil_lab_test(windows7_imports LABELS wine NEEDS python3
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows7_imports.py ${CMAKE_BINARY_DIR}/src/shell/vendrasil.exe
            ${CMAKE_BINARY_DIR}/${lab_installer})
    vendrasil_lab_test(windows_guide LABELS wine guide NEEDS python3
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/guide_test.sh ${lab_guide} ${CMAKE_BINARY_DIR}/${lab_zip})
    vendrasil_lab_test(wine LABELS wine NEEDS /usr/lib/wine/wine Xvfb xdotool COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wine_test.sh ${CMAKE_BINARY_DIR})
    vendrasil_lab_test(wine64 LABELS wine NEEDS /usr/lib/wine/wine64 Xvfb xdotool
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wine64_test.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(wine wine64 PROPERTIES RUN_SERIAL ON)
elseif(VENDRASIL_PACKAGE_TEST AND VENDRASIL_QT_MAJOR EQUAL 6 AND NOT CMAKE_CROSSCOMPILING)
    # The self-contained Linux editions, made of this build (and, for the
    # other CPUs, cross-built in their Debian roots), each tried where it
    # must run, with its guide; then the steps that need root, by an
    # ordinary user. Run by the editions preset, one after another.
    set(bundles ${CMAKE_BINARY_DIR}/../bundle)
    execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE lab_arch OUTPUT_STRIP_TRAILING_WHITESPACE)
    vendrasil_edition_name(lab_native_deb native-deb ${lab_arch})
    set(lab_native_deb ${CMAKE_BINARY_DIR}/package/${lab_native_deb})
    vendrasil_edition_name(native_archive linux ${lab_arch})
    vendrasil_edition_name(native_portable portable-deb ${lab_arch})
    foreach(arch IN ITEMS ${lab_arch} arm64 loong64 mips64el)
        vendrasil_edition_name(archive linux ${arch})
        vendrasil_edition_name(portable portable-deb ${arch})
        set(archive ${bundles}/${archive})
        set(portable ${bundles}/${portable})
        if(arch STREQUAL lab_arch)
            set(labels bundle)
            vendrasil_lab_test(bundle_${arch}_make LABELS bundle NEEDS dpkg-deb dpkg-architecture
                COMMAND ${lab_scripts}/make_bundle.sh ${CMAKE_BINARY_DIR} ${bundles} SETS_UP bundle_${arch} TIMEOUT 3600)
            set(guide_of ${lab_native_deb} ${archive} ${portable})
            # (The roots are made the first time, which takes minutes of downloading.)
            set(roots_of "\"$(${lab_scripts}/debian_root.sh bullseye)\" \"$(${lab_scripts}/debian_root.sh trixie)\"")
        else()
            set(labels bundle emulation)
            vendrasil_lab_test(bundle_${arch}_make LABELS ${labels} NEEDS debootstrap
                COMMAND ${lab_scripts}/make_bundle_foreign.sh ${arch} ${bundles} SETS_UP bundle_${arch} TIMEOUT 3600)
            set(guide_of ${archive} ${portable})
            set(roots_of "")
        endif()
        vendrasil_lab_test(bundle_${arch}_guide LABELS ${labels} guide NEEDS tar
            COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/guide_test.sh ${lab_guide} ${guide_of} REQUIRES bundle_${arch})
        vendrasil_lab_test(bundle_${arch} LABELS ${labels} NEEDS chroot
            COMMAND bash -c "exec '${CMAKE_CURRENT_SOURCE_DIR}/bundle_test.sh' '${archive}' '${portable}' ${roots_of}"
            REQUIRES bundle_${arch})
    endforeach()
    # (Of the editions made before, by this preset's other tests: run alone,
    # it does not make them again.)
    vendrasil_lab_test(ordinary_user LABELS root NEEDS useradd ${bundles}/${native_archive} ${bundles}/${native_portable}
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/ordinary_user_test.sh ${bundles}/${native_archive} ${bundles}/${native_portable}
        TIMEOUT 3600)
endif()
