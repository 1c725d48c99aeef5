#!/usr/bin/env python3
"""Fails on what a Windows program imports that Windows 7 SP1 lacks.

    windows7_imports.py FILE.exe...

Windows refuses to start a program that imports a DLL or a function the
system does not have. Every import of each file (as objdump reads its import
table) is checked three ways:

- its DLL must be one Windows 7 SP1 has (SYSTEM_DLLS): API sets
  (api-ms-win-*), SHCORE and the other DLLs of Windows 8 and later are not;
- a function of a system DLL must be declared by MinGW-w64's headers for
  Windows 7 (_WIN32_WINNT and WINVER 0x0601): those headers declare a
  function of a later Windows only when asked for that Windows;
- and must not be one of the later functions that those headers declare
  for every Windows (UNGUARDED).

The C runtime (msvcrt.dll, which every Windows since 2000 has) is checked
by its DLL only. The headers are those of 32-bit Windows, the program's:
in a 64-bit program, kernel32's unwinding functions (RtlVirtualUnwind and
the like, 64-bit only) would show as lacking too. Prints each file's DLLs
and the count of its functions, and each import Windows 7 SP1 lacks; the
exit code is 1 if there is one.
"""

import os
import re
import subprocess
import sys
import tempfile

SYSTEM_DLLS = {
    "advapi32.dll", "authz.dll", "bcrypt.dll", "cfgmgr32.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll",
    "d2d1.dll", "d3d11.dll", "d3d9.dll", "dwmapi.dll", "dwrite.dll", "dxgi.dll", "gdi32.dll",
    "gdiplus.dll", "imm32.dll", "iphlpapi.dll", "kernel32.dll", "mpr.dll", "msimg32.dll",
    "msvcrt.dll", "netapi32.dll", "ntdll.dll", "ole32.dll", "oleacc.dll", "oleaut32.dll",
    "psapi.dll", "rpcrt4.dll", "secur32.dll", "setupapi.dll", "shell32.dll", "shlwapi.dll",
    "user32.dll", "userenv.dll", "usp10.dll", "uxtheme.dll", "version.dll", "winmm.dll",
    "winspool.drv", "ws2_32.dll", "wtsapi32.dll",
}
C_RUNTIME = {"msvcrt.dll"}

# Functions of Windows 8 and later that MinGW-w64's headers declare whatever
# Windows they are asked for.
UNGUARDED = {
    "CreateDXGIFactory2",  # dxgi.dll, Windows 8.1
    "GetDisplayAutoRotationPreferences",  # user32.dll, Windows 8
    "SetDisplayAutoRotationPreferences",  # user32.dll, Windows 8
    "SetCoalescableTimer",  # user32.dll, Windows 8
    "WaitOnAddress",  # api-ms-win-core-synch-l1-2-0.dll, Windows 8
    "WakeByAddressAll",
    "WakeByAddressSingle",
}

# Every header that declares a function of a DLL above.
HEADERS = """
#define _WIN32_WINNT 0x0601
#define WINVER 0x0601
#define NTDDI_VERSION 0x06010000
#define SECURITY_WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <aclapi.h>
#include <authz.h>
#include <bcrypt.h>
#include <cfgmgr32.h>
#include <commctrl.h>
#include <commdlg.h>
#include <d2d1.h>
#include <d3d11.h>
#include <d3d9.h>
#include <dwmapi.h>
#include <dwrite.h>
#include <dxgi.h>
#include <imm.h>
#include <iphlpapi.h>
#include <lm.h>
#include <mmsystem.h>
#include <oleacc.h>
#include <psapi.h>
#include <rpc.h>
#include <security.h>
#include <setupapi.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <userenv.h>
#include <usp10.h>
#include <uxtheme.h>
#include <winnetwk.h>
#include <winspool.h>
#include <wtsapi32.h>
"""


def imports(path):
    """The (DLL, function) pairs a PE file imports; a function by ordinal is '#N'."""
    listing = subprocess.run(["objdump", "-p", path], capture_output=True, text=True, check=True).stdout
    pairs, dll = [], None
    for line in listing.splitlines():
        if m := re.match(r"\tDLL Name: (\S+)", line):
            dll = m.group(1).lower()
        elif dll and (m := re.match(r"\t[0-9a-f]+\s+(\d+)\s+(\S+)$", line)):
            pairs.append((dll, m.group(2)))
        elif dll and (m := re.match(r"\t[0-9a-f]+\s+<none>\s+([0-9a-f]+)$", line)):
            pairs.append((dll, "#%d" % int(m.group(1), 16)))
        elif line and not line.startswith("\t"):
            dll = None  # the next part of the listing
    return pairs


def undeclared_for_windows7(functions):
    """Those of the functions MinGW-w64's headers do not declare for Windows 7."""
    functions = sorted(functions)
    if not functions:
        return set()
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "probe.cpp")
        with open(source, "w") as out:
            out.write(HEADERS)
            for name in functions:
                out.write("auto* probe_%s = &%s;\n" % (name, name))
        result = subprocess.run(
            ["i686-w64-mingw32-g++-posix", "-fsyntax-only", "-fmax-errors=0", "-w", source],
            capture_output=True, text=True, env=dict(os.environ, LC_ALL="C"))
    errors = [line for line in result.stderr.splitlines() if ": error: " in line]
    undeclared = re.compile(r".*: error: '(\w+)' was not declared in this scope")
    found = {m.group(1) for line in errors if (m := undeclared.match(line))}
    if len(found) != len(errors) or (result.returncode != 0 and not errors):
        sys.exit("windows7_imports: the header probe failed:\n" + result.stderr[-3000:])
    return found


def main(paths):
    lacking = 0
    for path in paths:
        pairs = imports(path)
        if not pairs:
            sys.exit("windows7_imports: no imports read from %s" % path)
        dlls = sorted({dll for dll, _ in pairs})
        print("%s: %d functions from %d DLLs: %s" % (path, len(pairs), len(dlls), " ".join(dlls)))
        faults = []
        for dll in dlls:
            if dll not in SYSTEM_DLLS:
                names = [name for d, name in pairs if d == dll]
                faults.append("%s (not a DLL of Windows 7 SP1): %s" % (dll, " ".join(names)))
        api = {name for dll, name in pairs if dll in SYSTEM_DLLS and dll not in C_RUNTIME}
        hidden = undeclared_for_windows7(n for n in api if not n.startswith("#"))
        for dll, name in pairs:
            if dll not in SYSTEM_DLLS or dll in C_RUNTIME:
                continue
            if name.startswith("#"):
                faults.append("%s!%s (by ordinal: unknown)" % (dll, name))
            elif name in hidden:
                faults.append("%s!%s (declared only for a later Windows)" % (dll, name))
            elif name in UNGUARDED:
                faults.append("%s!%s (of a later Windows)" % (dll, name))
        for fault in faults:
            print("  lacking on Windows 7 SP1: " + fault)
        lacking += len(faults)
    return 1 if lacking else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
