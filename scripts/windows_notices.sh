#!/usr/bin/env bash
# Writes the licences and notices of the Windows edition: what vendrasil.exe
# contains besides the program's own code (a static Qt 5.15 with the code
# bundled in it, Qt's Chinese translation, the GCC and MinGW-w64 runtimes), where
# the source of each is, how to relink the program with another Qt, and the
# Debian copyright file of each source package with the licence texts they
# refer to, with Windows line ends. Run at build time on the machine that
# cross-builds the program.
#   windows_notices.sh OUTFILE
set -euo pipefail
out=$1
source "$(dirname "$0")/lib/windows-deps.sh" # QT_SOURCE_PACKAGE, QT_SOURCE_VERSION; project.sh
root=$PROJECT_ROOT
version=$PROJECT_VERSION

# source package and version of an installed binary package
source_of() { dpkg-query -W -f='${source:Package} ${source:Version}' "$1"; }
qt_installed=$(source_of libqt5core5a)
[ "$qt_installed" = "$QT_SOURCE_PACKAGE $QT_SOURCE_VERSION" ] \
    || { echo "windows_notices: the installed Qt is $qt_installed, the Windows Qt $QT_SOURCE_VERSION" >&2; exit 1; }
translations=$(source_of qttranslations5-l10n)
gcc_runtime=$(source_of gcc-mingw-w64-i686-posix-runtime)
mingw=$(source_of mingw-w64-i686-dev)

section() { printf '\n\n==== %s ====\n\n' "$1"; }
{
    printf '\xef\xbb\xbf' # UTF-8 byte order mark, for Notepad and the installer
    cat <<TEXT
Vendrasil $version for Windows: licences and notices
砂浆配合比计算 Windows 版：许可证与声明

中文摘要（各项许可证以后面的英文原文为准）：
- 本程序按 MIT 许可证发布：可以免费使用、复制、
  修改和分发，只须保留版权声明和许可证文本；
  程序按“原样”提供，不附带任何担保。
- vendrasil.exe 里还静态链接了 Qt ${QT_SOURCE_VERSION%%+*}
  （GNU LGPL 第 3 版）及其附带的 zlib、libpng、
  FreeType、HarfBuzz、PCRE2 等第三方代码、Qt 的
  中文翻译，以及 GCC 和 MinGW-w64 的运行库
  （GPL 第 3 版附 GCC 运行库例外等）。它们的源代码
  在下文所列的 Debian 源码包中；下文也说明了
  怎样按 LGPL 的要求用另一个 Qt 重新生成本程序。
- 本程序不联网，不收集任何信息。

vendrasil.exe is one self-contained program. Besides the program's own code
(MIT licence, first below) it contains, linked in statically:

- Qt ${QT_SOURCE_VERSION%%+*} (qtbase: QtCore, QtGui, QtWidgets and the Windows platform
  plugin) with the third-party code bundled in qtbase (zlib, libpng, FreeType,
  HarfBuzz, PCRE2, double-conversion and the others in the Qt copyright
  file below), under the GNU LGPL version 3 and the licences named there;
  built from Debian's source package $QT_SOURCE_PACKAGE $QT_SOURCE_VERSION;
- Qt's Simplified Chinese translation of its own texts (qtbase_zh_CN.qm), from
  Debian's source package $translations;
- the GCC runtime (libstdc++, libgcc; GPL version 3 with the GCC Runtime
  Library Exception) from Debian's source package $gcc_runtime, and the
  MinGW-w64 runtime (CRT, winpthreads) from Debian's source package $mingw.

Sources: Debian keeps every version of its source packages at
https://snapshot.debian.org/package/NAME/VERSION/ (for Qt:
https://snapshot.debian.org/package/$QT_SOURCE_PACKAGE/${QT_SOURCE_VERSION//+/%2B}/).

Using another Qt (GNU LGPL version 3, section 4): the program's complete
source is public under the MIT licence, with the scripts that build this
program: scripts/lib/windows-deps.sh builds the static Qt from the source package
above, and the CMake preset "windows" builds the program against the Qt found
in \$VENDRASIL_WINDOWS_DEPS. To run the program with a modified or another
Qt 5.15, build that Qt statically with MinGW-w64 for 32-bit Windows (i686),
set VENDRASIL_WINDOWS_DEPS to its install prefix and run
    cmake --preset windows && cmake --build --preset windows
TEXT
    section "Vendrasil (MIT)"
    cat "$root/LICENSE"
    section "Qt: Debian copyright file of $QT_SOURCE_PACKAGE $QT_SOURCE_VERSION"
    cat /usr/share/doc/libqt5core5a/copyright
    section "Qt's translations: Debian copyright file of $translations"
    cat /usr/share/doc/qttranslations5-l10n/copyright
    section "GCC runtime: Debian copyright file of $gcc_runtime"
    cat /usr/share/doc/gcc-mingw-w64-i686-posix-runtime/copyright
    section "MinGW-w64 runtime: Debian copyright file of $mingw"
    cat /usr/share/doc/mingw-w64-i686-dev/copyright
    # The copyright files point to /usr/share/common-licenses, which Windows lacks.
    for licence in LGPL-3 GPL-3 LGPL-2.1 GPL-2; do
        section "The text of $licence (named in the files above)"
        cat "/usr/share/common-licenses/$licence"
    done
} | sed 's/\r*$/\r/' >"$out"
