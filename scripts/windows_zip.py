#!/usr/bin/env python3
"""The Windows edition's zip, written so that Chinese file names come out right
in the extractor every Windows has.

Explorer's "Extract all" before Windows 10 ignores the zip's UTF-8 flag and reads
every name in the system's OEM code page: 936 (GBK) on a Chinese Windows. So a
name that is not ASCII is stored in code page 936 without the flag, and beside
it, in Info-ZIP's Unicode Path field (0x7075), in UTF-8, which 7-Zip, WinRAR and
Info-ZIP's unzip prefer when it is there.

  windows_zip.py write FOLDER ZIP   the folder, under its own name, into ZIP
  windows_zip.py names ZIP          each entry's name as Chinese Windows reads
                                    it, then as the Unicode Path field gives it
  windows_zip.py extract ZIP DIR    the files into DIR under the names Chinese
                                    Windows' Explorer gives them
"""
import os
import struct
import sys
import zipfile
import zlib

WINDOWS_CODE_PAGE = "cp936"
UNICODE_PATH = 0x7075
UTF8_FLAG = 0x800


class WindowsZipInfo(zipfile.ZipInfo):
    """An entry whose name is written in the Windows code page, never with
    the UTF-8 flag."""

    def _encodeFilenameFlags(self):
        return self.filename.encode(WINDOWS_CODE_PAGE), self.flag_bits & ~UTF8_FLAG


def unicode_path_field(name):
    """Info-ZIP's Unicode Path extra field: version 1, the CRC-32 of the name
    as the header stores it, the name in UTF-8."""
    utf8 = name.encode("utf-8")
    body = struct.pack("<BI", 1, zlib.crc32(name.encode(WINDOWS_CODE_PAGE))) + utf8
    return struct.pack("<HH", UNICODE_PATH, len(body)) + body


def write(folder, target):
    folder = os.path.abspath(folder)
    top = os.path.basename(folder)
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for directory, subdirectories, files in os.walk(folder):
            subdirectories.sort()
            for file in sorted(files):
                path = os.path.join(directory, file)
                name = os.path.join(top, os.path.relpath(path, folder)).replace(os.sep, "/")
                info = WindowsZipInfo.from_file(path, name)
                info.compress_type = zipfile.ZIP_DEFLATED
                if not name.isascii():
                    info.extra = unicode_path_field(name)
                with open(path, "rb") as source:
                    archive.writestr(info, source.read(), compresslevel=9)


def names(target):
    """Yields (name as Chinese Windows' Explorer reads it, name from the
    Unicode Path field or None, the UTF-8 flag) for each entry."""
    with zipfile.ZipFile(target) as archive:
        for info in archive.infolist():
            # zipfile decoded a flagless name as code page 437: the bytes back.
            raw = info.filename.encode("cp437") if not info.flag_bits & UTF8_FLAG else info.filename.encode()
            unicode_name = None
            extra = info.extra
            while len(extra) >= 4:
                tag, size = struct.unpack("<HH", extra[:4])
                body = extra[4 : 4 + size]
                if tag == UNICODE_PATH and body[0] == 1 and struct.unpack("<I", body[1:5])[0] == zlib.crc32(raw):
                    unicode_name = body[5:].decode("utf-8")
                extra = extra[4 + size :]
            yield raw.decode(WINDOWS_CODE_PAGE), unicode_name, bool(info.flag_bits & UTF8_FLAG)


def extract(target, directory):
    with zipfile.ZipFile(target) as archive:
        for info, (windows_name, _, _) in zip(archive.infolist(), names(target)):
            path = os.path.join(directory, *windows_name.split("/"))
            if info.is_dir():
                os.makedirs(path, exist_ok=True)
                continue
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with archive.open(info) as source, open(path, "wb") as copy:
                copy.write(source.read())


def main(arguments):
    if len(arguments) == 3 and arguments[0] == "write":
        write(arguments[1], arguments[2])
    elif len(arguments) == 3 and arguments[0] == "extract":
        extract(arguments[1], arguments[2])
    elif len(arguments) == 2 and arguments[0] == "names":
        for windows_name, unicode_name, utf8_flag in names(arguments[1]):
            print(f"{windows_name}\t{unicode_name or '-'}\t{'utf-8' if utf8_flag else WINDOWS_CODE_PAGE}")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
