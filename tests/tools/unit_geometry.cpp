// Where the window's units stand, for the scripts that drive the program with
// a mouse: read from the program's own table, so that no script keeps a copy
// of a position.
//   unit_geometry client        the client area's width and height
//   unit_geometry centre NAME   the centre of unit NAME in the client area
#include "unit_table.h"

#include <cstdio>
#include <string_view>

namespace {

// A unit inside a group box is placed from the group box's corner.
vendrasil::UnitGeometry InClientArea(const vendrasil::UnitDefinition& unit)
{
    vendrasil::UnitGeometry rect = unit.geometry;
    for (const auto* parent = vendrasil::UnitNamed(unit.parent); parent != nullptr;
         parent = vendrasil::UnitNamed(parent->parent)) {
        rect.left += parent->geometry.left;
        rect.top += parent->geometry.top;
    }
    return rect;
}

int Usage()
{
    std::fputs("usage: unit_geometry client | centre NAME\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string_view(argv[1]) == "client") {
        std::printf("%d %d\n", vendrasil::kClientWidth, vendrasil::kClientHeight);
        return 0;
    }
    if (argc != 3 || std::string_view(argv[1]) != "centre") return Usage();
    const auto* unit = vendrasil::UnitNamed(argv[2]);
    if (unit == nullptr) {
        std::fprintf(stderr, "unit_geometry: no unit named %s\n", argv[2]);
        return 1;
    }
    const vendrasil::UnitGeometry rect = InClientArea(*unit);
    std::printf("%d %d\n", rect.left + rect.width / 2, rect.top + rect.height / 2);
    return 0;
}
