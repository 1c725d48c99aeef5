// Every click of the stored table (see click_table.h) leaves, on this CPU and
// with this compiler, the texts the table holds for it.
#include "click_table.h"
#include "field_table.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>

namespace vendrasil::click_table {
namespace {

// Where the build put the table, decompressed.
constexpr const char* kTablePath = VENDRASIL_CLICK_TABLE;
// The table is tens of thousands of clicks; fewer means it was cut short.
constexpr std::size_t kLeastClicks = 30'000;
constexpr int kDifferencesShown = 20;

TEST(ClickTable, EveryClickLeavesTheStoredTexts)
{
    std::ifstream table(kTablePath, std::ios::binary);
    ASSERT_TRUE(table) << "cannot read " << kTablePath;
    std::string line;
    ASSERT_TRUE(std::getline(table, line));
    ASSERT_EQ(line, HeaderLine()) << "the table's columns are not the fields";

    std::size_t clicks = 0;
    std::size_t differing = 0;
    while (std::getline(table, line)) {
        ++clicks;
        const std::optional<Click> click = ParseLine(line);
        ASSERT_TRUE(click) << "line " << clicks + 1 << " has not 42 columns";
        const Texts after = ClickOnce(click->before);
        if (after == click->after) continue;
        if (++differing > kDifferencesShown) continue;
        for (const FieldRow& row : kFieldRows) {
            const auto column = static_cast<std::size_t>(row.field);
            EXPECT_EQ(after[column], click->after[column])
                << "line " << clicks + 1 << ", " << row.unitName << ", before the click: " << line;
        }
    }
    EXPECT_EQ(differing, 0u) << "clicks that leave other texts than the table's, of " << clicks;
    EXPECT_GE(clicks, kLeastClicks);
}

} // namespace
} // namespace vendrasil::click_table
