#!/usr/bin/env python3
"""Makes the page's boundary with the program's C++ from its one declaration.

  make_boundary.py DECLARATION OUT_DIR

writes, into OUT_DIR:
  boundary.h     the C functions (vendrasil_NAME) entry.cpp defines, and
                 checks that each enumeration is the C++ one, value by value;
  boundary.js    vendrasilBoundary(module): each function by its name, typed
                 as declared, with each enumeration's names;
  exports.txt    the module's exported functions, for the link.
"""
import json
import os
import re
import sys

C_TYPES = {"int": "int", "bool": "int", "string": "const char*", "void": "void"}
WRAP_TYPES = {"int": "'number'", "bool": "'number'", "string": "'string'", "void": "null"}


def c_name(name):
    return "vendrasil_" + re.sub(r"(?<!^)([A-Z])", r"_\1", name).lower()


def kind(declared, enums):
    if declared in enums:
        return "int"
    if declared not in C_TYPES:
        raise SystemExit(f"make_boundary: no type {declared}")
    return declared


def header(declaration):
    enums = declaration["enums"]
    lines = ["// Made by make_boundary.py from boundary.json: edit that, not this.", "#pragma once", "",
             "#include \"edit_event.h\"", "#include \"sheet_document.h\"", "", "#include <emscripten/emscripten.h>",
             "", "extern \"C\" {"]
    for function in declaration["functions"]:
        params = ", ".join(f"{C_TYPES[kind(t, enums)]} {n}" for n, t in function["takes"])
        gives = C_TYPES[kind(function["gives"], enums)]
        lines.append(f"EMSCRIPTEN_KEEPALIVE {gives} {c_name(function['name'])}({params});")
    lines += ["}", ""]
    for enum, declared in enums.items():
        for value, name in enumerate(declared["names"]):
            lines.append(f"static_assert(static_cast<int>({declared['cpp']}::{name}) == {value}, "
                         f"\"boundary.json's {enum} is not the program's\");")
    return "\n".join(lines) + "\n"


def script(declaration):
    enums = declaration["enums"]
    lines = ["// Made by make_boundary.py from boundary.json: the program's C functions,",
             "// typed as declared there, and the names of its enumerations.",
             "function vendrasilBoundary(module) {",
             "  function answersBoolean(call) {",
             "    return function () { return call.apply(null, arguments) !== 0; };",
             "  }",
             "  return {"]
    for function in declaration["functions"]:
        takes = ", ".join(WRAP_TYPES[kind(t, enums)] for _, t in function["takes"])
        gives = WRAP_TYPES[kind(function["gives"], enums)]
        wrapped = f"module.cwrap('{c_name(function['name'])}', {gives}, [{takes}])"
        if kind(function["gives"], enums) == "bool":
            wrapped = f"answersBoolean({wrapped})"
        lines.append(f"    {function['name']}: {wrapped},")
    lines += ["  };", "}", "var vendrasilEnums = {"]
    for enum, declared in enums.items():
        lines.append(f"  {enum}: {json.dumps(declared['names'])},")
    lines += ["};"]
    return "\n".join(lines) + "\n"


def write(path, text):
    # Left as it is where it would not change, so that nothing rebuilds.
    if os.path.exists(path) and open(path, encoding="utf-8").read() == text:
        return
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    declaration = json.load(open(sys.argv[1], encoding="utf-8"))
    out = sys.argv[2]
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "boundary.h"), header(declaration))
    write(os.path.join(out, "boundary.js"), script(declaration))
    exports = ",".join("_" + c_name(f["name"]) for f in declaration["functions"])
    write(os.path.join(out, "exports.txt"), exports + "\n")


main()
