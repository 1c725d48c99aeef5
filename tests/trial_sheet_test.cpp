// What follows a click: the trial mixes, the batches, the site mix, the
// density check, and the calculation sheet made of them. The expected
// figures are the method's worked example and cases worked apart from the
// program (Python floats, their shortest texts rounded half up by Decimal),
// ties at each place among them.
#include "field_table.h"
#include "mix_proportion.h"
#include "trial_mixes.h"
#include "trial_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vendrasil {

// Failures show the four amounts.
void PrintTo(const MixAmounts& mix, std::ostream* out);
// googletest finds this through the argument's type, so it has to stand in the namespace of
// MixAmounts and not in the unnamed one below. The stream writes six significant digits by
// default; amounts that differ beyond them print alike.
void PrintTo(const MixAmounts& mix, std::ostream* out)
{
    *out << mix.cement << " / " << mix.limePaste << " / " << mix.sand << " / " << mix.water;
}

namespace {

// The lime paste is what the total leaves beside the rounded cement, while sand and water stay:
// 241.69 × 1.1 gives 265.86, and 300 - 265.86 = 34.14.
TEST(TrialMixes, TenPercentMoreAndLessCementForTheSameTotal)
{
    struct Case {
        const char* name;
        MixAmounts base;
        // Cement and lime paste together, in kg: 241.69 + 58.31 = 300.
        double total;
        // In the order of kTrialMixNames: the base, 10% more cement, 10% less. The loop below
        // indexes both arrays by kTrialMixCount, so a further mix needs a further entry in each
        // case.
        std::array<MixAmounts, 3> mixes;
        std::array<MixAmounts, 3> proportions;
    };
    // A tie goes up, 275.055 to 275.06, even though a double may hold such a product slightly
    // below the half. Below zero the signs are kept: 320 × 1.1 = 352 leaves -52 of lime paste, and
    // -52 / 352 is written as -0.15.
    const Case cases[] = {
        {"the worked example",
         {241.69, 58.31, 1450, 280},
         300,
         {{{241.69, 58.31, 1450, 280}, {265.86, 34.14, 1450, 280}, {217.52, 82.48, 1450, 280}}},
         {{{1, 0.24, 6, 1.16}, {1, 0.13, 5.45, 1.05}, {1, 0.38, 6.67, 1.29}}}},
        {"ties of the cement: 275.055 and 225.045",
         {250.05, 49.95, 1450, 280},
         300,
         {{{250.05, 49.95, 1450, 280}, {275.06, 24.94, 1450, 280}, {225.05, 74.95, 1450, 280}}},
         {{{1, 0.2, 5.8, 1.12}, {1, 0.09, 5.27, 1.02}, {1, 0.33, 6.44, 1.24}}}},
        {"a tie of the less: 200.025",
         {222.25, 77.75, 1450, 280},
         300,
         {{{222.25, 77.75, 1450, 280}, {244.48, 55.52, 1450, 280}, {200.03, 99.97, 1450, 280}}},
         {{{1, 0.35, 6.52, 1.26}, {1, 0.23, 5.93, 1.15}, {1, 0.5, 7.25, 1.4}}}},
        {"cement beyond the total: lime paste below zero",
         {320, -20, 1450, 280},
         300,
         {{{320, -20, 1450, 280}, {352, -52, 1450, 280}, {288, 12, 1450, 280}}},
         {{{1, -0.06, 4.53, 0.88}, {1, -0.15, 4.12, 0.8}, {1, 0.04, 5.03, 0.97}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mixes = TrialMixesOf(c.base, c.total);
        // The proportions are taken from the mixes just made, each amount divided by the cement:
        // 1450 / 265.86 = 5.454, so 5.45.
        for (std::size_t i = 0; i < kTrialMixCount; ++i) {
            EXPECT_EQ(mixes[i], c.mixes[i]) << kTrialMixNames[i];
            EXPECT_EQ(ProportionOf(mixes[i]), c.proportions[i]) << kTrialMixNames[i];
        }
    }
}

TEST(TrialMixes, BatchesSiteMixAndBagRoundAtTheirPlaces)
{
    // A 10 L batch of the worked example, and ties at the gram.
    EXPECT_EQ(TrialBatchOf({241.69, 58.31, 1450, 280}, 10), (MixAmounts{2.417, 0.583, 14.5, 2.8}));
    // Kilograms per cubic metre times litres over 1000, to three places: 241.65 gives 2.4165 and
    // 82.45 gives 0.8245, both ties that go up, while 12.5 gives 0.125 exactly.
    EXPECT_EQ(TrialBatchOf({241.65, 58.31, 82.45, 12.5}, 10), (MixAmounts{2.417, 0.583, 0.825, 0.125}));
    EXPECT_EQ(TrialBatchOf({58.31, 58.31, 58.31, 58.31}, 15), (MixAmounts{0.875, 0.875, 0.875, 0.875}));

    // 3 % moisture on the worked example; a tie of the wet sand, 1456.455.
    const MixAmounts site = SiteMixOf({241.69, 58.31, 1450, 280}, 3);
    // The water in the wet sand comes off the mixing water: 1450 × 1.03 = 1493.5, and 280 - 43.5 =
    // 236.5. The four amounts still add up to 2030.
    EXPECT_EQ(site, (MixAmounts{241.69, 58.31, 1493.5, 236.5}));
    // Scaled by 50 / 241.69 and rounded to one place: 58.31 becomes 12.06, so 12.1, and 1493.5
    // becomes 308.97, so 309.
    EXPECT_EQ(PerBagOf(site, 50), (MixAmounts{50, 12.1, 309, 48.9}));
    const MixAmounts tie = SiteMixOf({241.69, 58.31, 1455, 280}, 0.1);
    // The water follows from the sand already rounded: 280 - (1456.46 - 1455) = 278.54. From the
    // unrounded 1456.455 it would be 278.545, which rounds to 278.55.
    EXPECT_EQ(tie, (MixAmounts{241.69, 58.31, 1456.46, 278.54}));
    EXPECT_EQ(PerBagOf(tie, 50), (MixAmounts{50, 12.1, 301.3, 57.6}));
    // Dry sand changes nothing.
    EXPECT_EQ(SiteMixOf({241.69, 58.31, 1450, 280}, 0), (MixAmounts{241.69, 58.31, 1450, 280}));
    // 4.25 kg and -4.25 kg a bag: half away from zero.
    EXPECT_EQ(PerBagOf({300, 25.5, 1450, 280}, 50), (MixAmounts{50, 4.3, 241.7, 46.7}));
    // 25.5 × 50 / 300 = 4.25. Rounding halves upwards would turn -4.25 into -4.2, so the negative
    // case tells the two rules apart.
    EXPECT_EQ(PerBagOf({300, -25.5, 1450, 280}, 50), (MixAmounts{50, -4.3, 241.7, 46.7}));
}

// The measured density is held against the sum of the four amounts; up to and including 2% of that
// sum the mix stays as it is, and beyond it the amounts are multiplied by the factor.
TEST(TrialMixes, DensityStandsWithinTwoPercentAndIsCorrectedBeyond)
{
    const MixAmounts mix{241.69, 58.31, 1450, 280}; // 2030 kg/m³, 40.6 allowed
    struct Case {
        double measured;
        double difference;
        double factor;
        bool stands;
        // Equal to the mix itself where the density stands.
        MixAmounts corrected;
    };
    // 2070.6 and 2070.61 both have the factor 1.02, yet only the first stands, so the decision
    // rests on the difference and not on the rounded factor. The correction does use the rounded
    // factor: 1450 × 1.034 = 1499.3, where 2100 / 2030 unrounded would give 1500.
    const Case cases[] = {
        {2100, 70, 1.034, false, {249.91, 60.29, 1499.3, 289.52}},
        {2050, 20, 1.01, true, mix},
        {2070.6, 40.6, 1.02, true, mix},
        {2070.61, 40.61, 1.02, false, {246.52, 59.48, 1479, 285.6}},
        {1989.4, 40.6, 0.98, true, mix},
        {1989.39, 40.61, 0.98, false, {236.86, 57.14, 1421, 274.4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.measured);
        const DensityCheck check = CheckDensity(mix, c.measured);
        EXPECT_EQ(check.calculated, 2030);
        EXPECT_EQ(check.allowed, 40.6);
        // The comparison is exact, so the small error that 2070.6 - 2030 can carry in doubles has
        // to be rounded away.
        EXPECT_EQ(check.difference, c.difference);
        EXPECT_EQ(check.factor, c.factor);
        EXPECT_EQ(check.stands, c.stands);
        EXPECT_EQ(check.corrected, c.corrected);
    }
    // A factor at a tie, 2069 / 2000 = 1.0345.
    const DensityCheck tie = CheckDensity({250, 50, 1420, 280}, 2069);
    EXPECT_EQ(tie.factor, 1.035);
    // The rounded 1.035 is what multiplies: 250 × 1.035 = 258.75 and 1420 × 1.035 = 1469.7.
    EXPECT_EQ(tie.corrected, (MixAmounts{258.75, 51.75, 1469.7, 289.8}));
}

// The window's texts after one click on the given inputs.
FieldTextArray Clicked(std::initializer_list<std::pair<Field, const char*>> typed = {})
{
    // Fields not named keep their initial texts, which are the worked example. An entry's place in
    // the array is the value of its Field, and the results are read back from `fields`, as the
    // click writes there.
    FieldTextArray texts = InitialTexts();
    for (const auto& [field, text] : typed)
        texts[static_cast<std::size_t>(field)] = text;
    MemoryFieldTexts fields(texts);
    CalculateMixProportion(fields);
    return fields.Texts();
}

// The sheet as tab-separated text, with the boxes not named left at their initial texts. The date
// is fixed, so the expected lines do not depend on the day of the run.
std::string SheetText(const FieldTextArray& window,
                      std::initializer_list<std::pair<SheetBox, const char*>> typed = {})
{
    SheetTexts boxes = InitialSheetTexts();
    for (const auto& [box, text] : typed)
        TextOf(boxes, box) = text;
    return SheetTabText(MakeTrialSheet(window, boxes, "2027年1月3日"));
}

void ExpectLines(const std::string& sheet, const std::vector<std::string>& lines)
{
    // The newline put before both the sheet and the line makes this a match of whole lines, the
    // sheet's first line included. The order of the lines and what else the sheet holds are not
    // checked.
    for (const std::string& line : lines)
        EXPECT_NE(("\n" + sheet).find("\n" + line + "\n"), std::string::npos)
            << "missing: " << line << "\nin:\n"
            << sheet;
}

void ExpectNoMarks(const std::string& sheet)
{
    // Plain substrings: a Latin text typed into a box that happens to contain "inf" or "nan" would
    // fail here too.
    for (const char* mark : {"非数字", "∞", "nan", "inf"})
        EXPECT_EQ(sheet.find(mark), std::string::npos) << mark << " in:\n" << sheet;
}

TEST(TrialSheet, TheWorkedExampleLineByLine)
{
    const std::string sheet = SheetText(Clicked(), {{SheetBox::含水率, "3"},
                                                    {SheetBox::实测表观密度, "2100"},
                                                    {SheetBox::工程名称, "某住宅楼"},
                                                    {SheetBox::使用部位, "一层砖墙"}});
    // Later steps use the rounded figures of earlier ones: 7.5 + 0.645 × 1.88 = 8.7126 is carried
    // on as 8.71, and 1000 × (8.71 + 15.09) = 23800 over 98.475 gives 241.69. One factor for the
    // four amounts leaves the corrected proportion at 1 : 0.24 : 6 : 1.16.
    ExpectLines(
        sheet, {
                   "水泥混合砂浆配合比计算书",
                   "工程名称：某住宅楼　　使用部位：一层砖墙　　日期：2027年1月3日",
                   "JGJ 98-2000《砌筑砂浆配合比设计规程》：试配强度 fm,0 = f2 + 0.645σ。",
                   "砂浆强度等级的设计强度 f2\t7.5 MPa\t现场强度标准差 σ\t1.88 MPa",
                   "1. 试配强度 fm,0 = f2 + 0.645σ = 7.5 + 0.645 × 1.88 = 8.71 MPa",
                   "2. 水泥用量 QC = 1000 (fm,0 - β) / (α·γc·fce,k) = 1000 × (8.71 + 15.09) / (3.03 × 1.0 × "
                   "32.5) = 23800 / 98.475 = 241.69 kg",
                   "3. 石灰膏用量 QD = QA - QC = 300 - 241.69 = 58.31 kg",
                   "4. 砂用量 QS = 干燥状态堆积密度 × 1 m³ = 1450 kg",
                   "6. 配合比 QC : QD : QS : QW = 241.69 : 58.31 : 1450 : 280 = 1 : 0.24 : 6 : 1.16",
                   "项目\t水泥\t石灰膏\t干砂\t水",
                   "配合比\t1\t0.24\t6\t1.16",
                   "材料用量Kg\t241.69\t58.31\t1450\t280",
                   "基准配合比\t241.69\t58.31\t1450\t280\t1 : 0.24 : 6 : 1.16",
                   "水泥用量增加10%\t265.86\t34.14\t1450\t280\t1 : 0.13 : 5.45 : 1.05",
                   "水泥用量减少10%\t217.52\t82.48\t1450\t280\t1 : 0.38 : 6.67 : 1.29",
                   "基准配合比\t2.417\t0.583\t14.5\t2.8",
                   "湿砂 = 1450 × (1 + 3%) = 1493.5 kg；用水 = 280 - (1493.5 - 1450) = 236.5 kg",
                   "每立方米砂浆\t241.69\t58.31\t1493.5\t236.5",
                   "每袋水泥 50 kg\t50\t12.1\t309\t48.9",
                   "计算表观密度 ρt = 241.69 + 58.31 + 1450 + 280 = 2030 kg/m³；实测表观密度 ρc = 2100 kg/m³",
                   "|ρc - ρt| = 70 > 2% × ρt = 40.6 kg/m³：校正系数 δ = ρc / ρt = 1.034，各材料用量乘以 δ。",
                   "校正后的配合比\t249.91\t60.29\t1499.3\t289.52\t1 : 0.24 : 6 : 1.16",
                   "基准配合比\t\t\t",
                   "选定配合比：____________________",
                   "计算：__________　试验：__________　审核：__________　日期：__________",
               });
    ExpectNoMarks(sheet);
    EXPECT_EQ(sheet.find("石灰膏用量为负"), std::string::npos) << "no note where no lime paste is below zero";
}

// A zero coefficient would be divided by in the cement formula, and a typed cement of 0 in the
// proportion; both must end in the message and not in figures.
TEST(TrialSheet, WithoutAMixItSaysSoAndNothingElse)
{
    // Before a click; after one that gives no number (an empty cement
    // strength, a zero coefficient, a text typed over the result).
    const FieldTextArray cases[] = {
        InitialTexts(),
        Clicked({{Field::水泥强度MPa, ""}}),
        Clicked({{Field::特征系数A, "0"}}),
        Clicked({{Field::水泥用量C, "0"}}),
        Clicked({{Field::用水量, ""}}),
    };
    for (const FieldTextArray& window : cases) {
        const SheetDocument sheet = MakeTrialSheet(window, InitialSheetTexts(), "2027年1月3日");
        // Asserted, not just expected, since front() below needs a block to be there. A size of 1
        // also rules out a heading or table around the message.
        ASSERT_EQ(sheet.size(), 1u);
        EXPECT_EQ(sheet.front().kind, SheetBlock::Kind::Message);
        EXPECT_EQ(sheet.front().text, kNoMixMessage);
    }
}

TEST(TrialSheet, ABadBoxIsSaidWhereItsFiguresWouldBe)
{
    struct Case {
        SheetBox box;
        const char* text;
        const char* said;
    };
    // Both ends of the ranges are here: a moisture of 100 is refused, while 0 passes further down.
    // 1e400 is too large for a double and counts as a bad box; 1e306 is still a finite number, so
    // it gets the other message, about figures out of range.
    const Case cases[] = {
        {SheetBox::试配量, "0", "试配量应填大于零的数（L），如 10。"},
        {SheetBox::试配量, "", "试配量应填大于零的数（L），如 10。"},
        {SheetBox::试配量, "-5", "试配量应填大于零的数（L），如 10。"},
        {SheetBox::试配量, "∞", "试配量应填大于零的数（L），如 10。"},
        {SheetBox::试配量, "1e400", "试配量应填大于零的数（L），如 10。"},
        {SheetBox::试配量, "1e306", "数值超出可以计算的范围，请检查所填的数。"},
        {SheetBox::含水率, "100", "含水率应填 0 或大于 0、小于 100 的数（%），如 3。"},
        {SheetBox::含水率, "-1", "含水率应填 0 或大于 0、小于 100 的数（%），如 3。"},
        {SheetBox::含水率, "非数字", "含水率应填 0 或大于 0、小于 100 的数（%），如 3。"},
        {SheetBox::每袋水泥, "0", "每袋水泥应填大于零的数（kg），如 50。"},
        {SheetBox::实测表观密度, "0", "实测表观密度应填大于零的数（kg/m³），如 2100。"},
        {SheetBox::实测表观密度, "-2100", "实测表观密度应填大于零的数（kg/m³），如 2100。"},
        {SheetBox::实测表观密度, "1e", "实测表观密度应填大于零的数（kg/m³），如 2100。"},
    };
    // One good calculation serves every case, so the box under test is the only thing that can
    // bring up a message.
    const FieldTextArray window = Clicked();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SheetBoxRowOf(c.box).name) + " " + c.text);
        const std::string sheet = SheetText(window, {{c.box, c.text}});
        ExpectLines(sheet, {c.said});
        ExpectNoMarks(sheet);
    }
    // A moisture of 0 is dry sand, not a fault; an empty density asks for one.
    const std::string dry = SheetText(window, {{SheetBox::含水率, "0"}});
    ExpectLines(dry, {"每立方米砂浆\t241.69\t58.31\t1450\t280"});
    // The density box is empty at first, so the sheet gives the calculated 2030 and goes on to ask
    // for a measurement. The line runs on past this text, hence a search and not ExpectLines.
    EXPECT_NE(dry.find("计算表观密度 ρt = 2030 kg/m³。试配时测出"), std::string::npos) << dry;
}

TEST(TrialSheet, NegativeLimePasteTypedTrialStrengthAndTheChosenMix)
{
    // M15 by the 2010 edition typed in: 1.2 x 15 = 18, cement past 300 kg.
    const std::string sheet = SheetText(Clicked({{Field::Fm0, "18"}}),
                                        {{SheetBox::选定配合比, "水泥用量减少10%"}, {SheetBox::含水率, "2"}});
    // 1000 × (18 + 15.09) / 98.475 = 336.02 is more than the total of 300, so the lime paste is
    // -36.02; even with 10% less cement, 302.42, it stays at -2.42. The site mix follows the
    // chosen mix: 1450 × 1.02 = 1479 of sand and 280 - 29 = 251 of water.
    ExpectLines(sheet, {
                           "试配强度按所填的值 fm,0 = 18 MPa（按 JGJ/T 98-2010 设计时 fm,0 = k·f2）；"
                           "水泥、石灰膏和砂的用量按 JGJ 98-2000《砌筑砂浆配合比设计规程》的公式计算。",
                           "1. 试配强度 fm,0 = 18 MPa（所填的值）",
                           "2. 水泥用量 QC = 1000 (fm,0 - β) / (α·γc·fce,k) = 1000 × (18 + 15.09) / (3.03 × "
                           "1.0 × 32.5) = 33090 / 98.475 = 336.02 kg",
                           "3. 石灰膏用量 QD = QA - QC = 300 - 336.02 = -36.02 kg",
                           "水泥用量减少10%\t302.42\t-2.42\t1450\t280\t1 : -0.01 : 4.79 : 0.93",
                           "七、施工配合比（水泥用量减少10%，按砂的含水率换算）",
                           "每立方米砂浆\t302.42\t-2.42\t1479\t251",
                           "石灰膏用量为负：水泥用量已超过水泥和掺合料的总量 "
                           "QA，只用水泥已能达到试配强度。可改用水泥砂浆，或加大 QA 后重新计算。",
                       });
    // A cement typed in is the typed value, and so is the lime paste from it.
    ExpectLines(SheetText(Clicked({{Field::水泥用量C, "250"}})),
                {"2. 水泥用量 QC = 250 kg（所填的值）", "3. 石灰膏用量 QD = QA - QC = 300 - 250 = 50 kg"});
}

TEST(TrialSheet, HtmlEscapesWhatIsTypedAndMarksSubscripts)
{
    SheetTexts boxes = InitialSheetTexts();
    TextOf(boxes, SheetBox::工程名称) = "<script>&\"";
    const std::string html = SheetPageHtml(MakeTrialSheet(Clicked(), boxes, "2027年1月3日"));
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    // The check before this would also pass if the typed text were dropped; this one shows that it
    // is there, escaped.
    EXPECT_NE(html.find("&lt;script&gt;&amp;&quot;"), std::string::npos);
    // The tab-separated text has plain fm,0; only the HTML sets the index as a subscript.
    EXPECT_NE(html.find("f<sub>m,0</sub>"), std::string::npos);
    EXPECT_NE(html.find(">水泥混合砂浆配合比计算书</p>"), std::string::npos);
    EXPECT_NE(html.find("<td align=\"center\">265.86</td>"), std::string::npos);
}

TEST(ResultTable, CopiesTheWindowsHeadingsAndBothRows)
{
    // Made from the window's texts alone, without the sheet's boxes. It is the same text that the
    // window test expects on the clipboard after Ctrl+Shift+C, so a change of layout touches both.
    EXPECT_EQ(SheetTabText(ResultTableDocument(Clicked())),
              "\t水泥\t石灰膏\t干砂\t水\n配合比\t1\t0.24\t6\t1.16\n材料用量Kg\t241.69\t58.31\t1450\t280\n");
}

} // namespace
} // namespace vendrasil
