/*
 * Writes the trial-mix sheet as a SheetDocument from the window's texts and the sheet's own boxes.
 * MakeTrialSheet first reads the mix with WindowMix; without a usable one the document is a single
 * message. Otherwise a SheetWriter derives the trial mixes once and adds nine numbered sections to
 * document_ in order. ReadBox checks a number box against kBoxRules, and a value that does not fit
 * puts a sentence in place of its figures while the other sections go on. IsComputed decides
 * whether a step is printed with its formula or as a typed value.
 */
#include "trial_sheet.h"

#include "field_table.h"
#include "mix_proportion.h"
#include "number_rule.h"
#include "number_text.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

namespace vendrasil {
namespace {

using Kind = SheetBlock::Kind;

// The parts one after another: one call where a chain of + would be
// written out in full at each place (the page carries every byte of it).
std::string Cat(std::initializer_list<std::string_view> parts)
{
    // The views may point into temporaries such as the result of Figure. Those live until the end
    // of the calling expression, and their text is copied here before that.
    std::string joined;
    for (std::string_view part : parts)
        joined += part;
    return joined;
}

constexpr std::string_view kNegativeLimePasteNote =
    "石灰膏用量为负：水泥用量已超过水泥和掺合料的总量 Q_{A}，只用水泥已能达到试配强度。"
    "可改用水泥砂浆，或加大 Q_{A} 后重新计算。";
// Said where the inputs pass their own checks but the figures made from them are not finite, or
// where the calculated density is not above zero.
constexpr std::string_view kOutOfRangeMessage = "数值超出可以计算的范围，请检查所填的数。";
constexpr std::string_view kBlank = "__________";

// What a number box must hold, and what is said where it does not.
struct BoxRule {
    SheetBox box;
    bool zeroAllowed;
    double below; // the value must be less than this
    std::string_view message;
};
// Every finite value is less than infinity, so this switches the upper bound off. Infinity itself
// is refused by the isfinite test in ReadBox.
constexpr double kNoLimit = INFINITY;
// ReadBox uses the row it finds without testing for the end, so a box read as a number must have a
// row here. A box of free text, such as the project's name, has none and must not be passed to it.
constexpr std::array kBoxRules = {
    BoxRule{SheetBox::试配量, false, kNoLimit, "试配量应填大于零的数（L），如 10。"},
    BoxRule{SheetBox::含水率, true, 100, "含水率应填 0 或大于 0、小于 100 的数（%），如 3。"},
    BoxRule{SheetBox::每袋水泥, false, kNoLimit, "每袋水泥应填大于零的数（kg），如 50。"},
    BoxRule{SheetBox::实测表观密度, false, kNoLimit, "实测表观密度应填大于零的数（kg/m³），如 2100。"},
};

// A number box's value, or the sentence said in place of its figures.
struct BoxNumber {
    double value = 0;
    // Empty when value may be used. Otherwise value is 0 and means nothing, so callers test this
    // first. It points at a literal in kBoxRules and stays valid.
    std::string_view problem;
};

BoxNumber ReadBox(const SheetTexts& boxes, SheetBox box)
{
    const BoxRule& rule =
        *std::find_if(kBoxRules.begin(), kBoxRules.end(), [box](const BoxRule& r) { return r.box == box; });
    const double value = TextToNumber(TextOf(boxes, box));
    // A moisture of 0 fits because its rule allows zero, while 100 fails 100 < 100. Text that
    // reads as NaN or infinity fails isfinite.
    const bool fits =
        std::isfinite(value) && (value > 0 || (rule.zeroAllowed && value == 0)) && value < rule.below;
    return fits ? BoxNumber{value, {}} : BoxNumber{0, rule.message};
}

std::string Figure(double x)
{
    return NumberToText(x);
}

// A single-precision value with the fewest decimals that narrow back to it.
std::string FloatFigure(float x)
{
    constexpr int kMostPlaces = 12;
    for (int places = 0; places < kMostPlaces; ++places) {
        // 2.3 held as a float widens to about 2.29999995. Zero places give 2, which narrows to
        // another float; one place gives 2.3, which narrows back, so 2.3 is printed. The loop
        // tries 0 to 11 places, and a value that none of them restores is printed as it widens.
        const double rounded = RoundToPlaces(static_cast<double>(x), places);
        if (NarrowToFloat(rounded) == x) return Figure(rounded);
    }
    return Figure(static_cast<double>(x));
}

bool IsFinite(const MixAmounts& mix)
{
    return std::isfinite(mix.cement) && std::isfinite(mix.limePaste) && std::isfinite(mix.sand) &&
           std::isfinite(mix.water);
}

std::string_view WindowText(const FieldTextArray& window, Field field)
{
    return TrimBlanks(window[static_cast<std::size_t>(field)]);
}

double WindowNumber(const FieldTextArray& window, Field field)
{
    return TextToNumber(window[static_cast<std::size_t>(field)]);
}

// The mix of the window's result table; none where it shows none.
std::optional<MixAmounts> WindowMix(const FieldTextArray& window)
{
    const MixAmounts mix{WindowNumber(window, Field::复泥), WindowNumber(window, Field::复石),
                         WindowNumber(window, Field::复砂), WindowNumber(window, Field::复水)};
    // The total of cement and admixture is required too, because the trial mixes are derived from
    // it. The sign of the lime paste is not tested: a negative amount is kept and explained by a
    // note on the sheet.
    if (!IsFinite(mix) || !(mix.cement > 0) || !std::isfinite(WindowNumber(window, Field::掺合料Q)))
        return std::nullopt;
    return mix;
}

// Whether the field holds what its step of the calculation makes of the
// window's other texts, rather than a value typed in its place.
bool IsComputed(const FieldTextArray& window, Field field, void (*step)(FieldTexts&))
{
    MemoryFieldTexts texts(window);
    // The field is emptied first because a filled one would be taken as typed and not computed.
    // The comparison below is between numbers, so “5” and “5.0” agree, and a typed value equal to
    // the computed one counts as computed.
    texts.SetUnitText(field, "");
    step(texts);
    return TextToNumber(texts.GetUnitText(field)) == WindowNumber(window, field);
}

std::vector<std::string> MixCells(std::string_view name, const MixAmounts& mix)
{
    return {std::string(name), Figure(mix.cement), Figure(mix.limePaste), Figure(mix.sand),
            Figure(mix.water)};
}

// A table of mixes: what its rows are, the four materials, and their
// proportion where it has one.
std::vector<std::string> MixHeading(std::string_view rows, bool withProportion, std::string_view sand = "砂")
{
    std::vector<std::string> heading{std::string(rows), "水泥", "石灰膏", std::string(sand), "水"};
    // MixCells fills the first five columns. A caller that asks for this sixth one must add
    // ProportionText to each row itself.
    if (withProportion) heading.emplace_back("水泥 : 石灰膏 : 砂 : 水");
    return heading;
}

std::string ProportionText(const MixAmounts& proportion)
{
    return Cat({Figure(proportion.cement), " : ", Figure(proportion.limePaste), " : ",
                Figure(proportion.sand), " : ", Figure(proportion.water)});
}

// Serves for one sheet: the constructor fixes the mixes, and Write fills the document and hands it
// over. The window's texts and the boxes are held by reference and must outlive the writer.
class SheetWriter {
public:
    SheetWriter(const FieldTextArray& window, const SheetTexts& boxes, const MixAmounts& base)
        : window_(window), boxes_(boxes), mixes_(TrialMixesOf(base, WindowNumber(window, Field::掺合料Q)))
    {
        const std::string& chosen = TextOf(boxes, SheetBox::选定配合比);
        const auto* found = std::find(kTrialMixNames.begin(), kTrialMixNames.end(), chosen);
        // A name that matches none of the trial mixes falls back to index 0, so chosen_ is a valid
        // index in either case.
        chosen_ =
            found == kTrialMixNames.end() ? 0 : static_cast<std::size_t>(found - kTrialMixNames.begin());
    }

    SheetDocument Write(std::string_view date)
    {
        // The headings carry their section numbers as fixed text, so changing the order of these
        // calls means renumbering them.
        Add(Kind::Title, std::string(kSheetDocumentTitle));
        AddHeader(date);
        AddBasis();
        AddInputs();
        AddCalculation();
        AddResultTable();
        AddTrialMixes();
        AddTrialBatches();
        AddSiteMix();
        AddDensityCheck();
        AddTrialResults();
        // document_ is a member, so without the move it would be copied. The move takes the
        // writer's document away, so Write is good for one call.
        return std::move(document_);
    }

private:
    void Add(Kind kind, std::string text) { document_.push_back({kind, std::move(text), {}}); }
    void AddTable(SheetTable table) { document_.push_back({Kind::Table, {}, std::move(table)}); }
    void AddMessage(std::string_view text) { Add(Kind::Message, std::string(text)); }
    void AddNoteOnLimePaste(const MixAmounts& mix)
    {
        if (mix.limePaste < 0) Add(Kind::Note, std::string(kNegativeLimePasteNote));
    }
    std::string_view Chosen() const { return kTrialMixNames[chosen_]; }
    const MixAmounts& ChosenMix() const { return mixes_[chosen_]; }

    std::string BoxOrBlank(SheetBox box) const
    {
        // Blanks alone count as empty, so the sheet then gets a line to write on by hand.
        const std::string_view text = TrimBlanks(TextOf(boxes_, box));
        return text.empty() ? std::string(kBlank) : std::string(text);
    }

    // An input of the window as it reads: its text, or what stands there instead.
    std::string Input(Field field, std::string_view unit) const
    {
        const std::string_view text = WindowText(window_, field);
        // Tested before the number, so that an empty box reads as not filled in and not as a wrong
        // number. A number is shown as typed, so “7.50” keeps its zero, and only a number gets the
        // unit.
        if (text.empty()) return "（未填）";
        if (!std::isfinite(WindowNumber(window_, field))) return "（不是数）";
        std::string shown(text);
        if (!unit.empty()) shown.append(" ").append(unit);
        return shown;
    }
    std::string Text(Field field) const { return std::string(WindowText(window_, field)); }

    void AddHeader(std::string_view date)
    {
        Add(Kind::Line, Cat({"工程名称：", BoxOrBlank(SheetBox::工程名称), "　　使用部位：",
                             BoxOrBlank(SheetBox::使用部位), "　　日期：", date}));
    }

    void AddBasis()
    {
        Add(Kind::Heading, "一、设计依据");
        // The 2000 formula is cited for the strength only if it gives the value in the window. A
        // strength typed by hand, for instance one worked out as k·f_{2}, gets the other wording,
        // which names that standard for the material amounts alone.
        if (IsComputed(window_, Field::Fm0, ComputeTrialStrength))
            Add(Kind::Line, "JGJ 98-2000《砌筑砂浆配合比设计规程》：试配强度 f_{m,0} = f_{2} + 0.645σ。");
        else
            Add(Kind::Line,
                Cat({"试配强度按所填的值 f_{m,0} = ", Text(Field::Fm0),
                     " MPa（按 JGJ/T 98-2010 设计时 f_{m,0} = k·f_{2}）；"
                     "水泥、石灰膏和砂的用量按 JGJ 98-2000《砌筑砂浆配合比设计规程》的公式计算。"}));
    }

    void AddInputs()
    {
        Add(Kind::Heading, "二、设计要求和计算参数");
        AddTable({{"项目", "数值", "项目", "数值"},
                  {{"砂浆强度等级的设计强度 f_{2}", Input(Field::FmK, "MPa"), "现场强度标准差 σ",
                    Input(Field::标准差, "MPa")},
                   {"特征系数 α", Input(Field::特征系数A, ""), "特征系数 β（输入正数，公式中相加）",
                    Input(Field::特征系数B, "")},
                   {"水泥强度富余系数 γ_{c}", Input(Field::富裕系数RC, ""), "水泥强度等级值 f_{ce,k}",
                    Input(Field::水泥强度MPa, "MPa")},
                   {"水泥和掺合料的总量 Q_{A}", Input(Field::掺合料Q, "kg/m³"), "砂的干燥状态堆积密度",
                    Input(Field::砂子密度, "kg/m³")},
                   {"用水量 Q_{W}", Input(Field::用水量, "kg/m³"), "", ""}}});
    }

    void AddCalculation()
    {
        Add(Kind::Heading, "三、计算");
        // Inputs and results are printed as the window's own texts, so the sheet agrees with the
        // screen digit for digit. Each step is tested by itself: a typed cement content can be
        // followed by a lime paste amount that is still shown as Q_{A} - Q_{C}.
        const std::string fm0 = Text(Field::Fm0);
        if (IsComputed(window_, Field::Fm0, ComputeTrialStrength))
            Add(Kind::Line, Cat({"1. 试配强度 f_{m,0} = f_{2} + 0.645σ = ", Text(Field::FmK), " + 0.645 × ",
                                 Text(Field::标准差), " = ", fm0, " MPa"}));
        else
            Add(Kind::Line, Cat({"1. 试配强度 f_{m,0} = ", fm0, " MPa（所填的值）"}));
        if (IsComputed(window_, Field::水泥用量C, ComputeCementContent)) {
            MemoryFieldTexts texts(window_);
            // The two terms are fetched to show the quotient before its result. β is entered as a
            // positive number, so the line with figures adds it where the formula has a minus:
            // 15.09 prints as “+ 15.09”.
            const CementTerms terms = CementTermsOf(texts);
            Add(Kind::Line,
                Cat({"2. 水泥用量 Q_{C} = 1000 (f_{m,0} - β) / (α·γ_{c}·f_{ce,k}) = 1000 × (", fm0, " + ",
                     Text(Field::特征系数B), ") / (", Text(Field::特征系数A), " × ", Text(Field::富裕系数RC),
                     " × ", Text(Field::水泥强度MPa), ") = ", FloatFigure(terms.numerator), " / ",
                     FloatFigure(terms.denominator), " = ", Text(Field::水泥用量C), " kg"}));
        } else {
            Add(Kind::Line, Cat({"2. 水泥用量 Q_{C} = ", Text(Field::水泥用量C), " kg（所填的值）"}));
        }
        if (IsComputed(window_, Field::掺合料D, ComputeAdmixtureContent))
            Add(Kind::Line, Cat({"3. 石灰膏用量 Q_{D} = Q_{A} - Q_{C} = ", Text(Field::掺合料Q), " - ",
                                 Text(Field::水泥用量C), " = ", Text(Field::掺合料D), " kg"}));
        else
            Add(Kind::Line, Cat({"3. 石灰膏用量 Q_{D} = ", Text(Field::掺合料D), " kg（所填的值）"}));
        if (IsComputed(window_, Field::砂子用量S, ComputeSandContent))
            Add(Kind::Line,
                Cat({"4. 砂用量 Q_{S} = 干燥状态堆积密度 × 1 m³ = ", Text(Field::砂子用量S), " kg"}));
        else
            Add(Kind::Line, Cat({"4. 砂用量 Q_{S} = ", Text(Field::砂子用量S), " kg（所填的值）"}));
        Add(Kind::Line,
            Cat({"5. 用水量 Q_{W} = ", Text(Field::复水), " kg（按稠度选用，不含石灰膏中的水）"}));
        // The amounts come from the boxes of the result table and not from the fields of steps 2
        // to 4, because WindowMix read the base of mixes_ from those same boxes. The proportion
        // then belongs to the amounts printed beside it.
        Add(Kind::Line, Cat({"6. 配合比 Q_{C} : Q_{D} : Q_{S} : Q_{W} = ", Text(Field::复泥), " : ",
                             Text(Field::复石), " : ", Text(Field::复砂), " : ", Text(Field::复水), " = ",
                             ProportionText(ProportionOf(mixes_[0]))}));
    }

    void AddResultTable()
    {
        Add(Kind::Heading, "四、计算配合比（每立方米砂浆）");
        // front() is the one block that ResultTableDocument returns. WindowMix has already
        // required numbers in the boxes of its second row, so the dash below can only land in the
        // first. The replacement starts at begin() + 1 because the row's label is not a number
        // either and would be lost.
        SheetBlock table = ResultTableDocument(window_).front();
        table.table.heading.front() = "项目"; // the window's table has no corner heading; a printed one does
        // A box of the table holding no number (typed there since the click) prints none.
        for (auto& cells : table.table.rows)
            std::replace_if(
                cells.begin() + 1, cells.end(),
                [](const std::string& cell) { return !std::isfinite(TextToNumber(cell)); }, std::string("—"));
        document_.push_back(std::move(table));
        AddNoteOnLimePaste(mixes_[0]);
    }

    void AddTrialMixes()
    {
        Add(Kind::Heading, "五、试配配合比（水泥用量 ±10%，水泥和石灰膏总量不变；kg/m³）");
        SheetTable table{MixHeading("配合比", true), {}};
        for (std::size_t i = 0; i < kTrialMixCount; ++i) {
            table.rows.push_back(MixCells(kTrialMixNames[i], mixes_[i]));
            table.rows.back().push_back(ProportionText(ProportionOf(mixes_[i])));
        }
        AddTable(std::move(table));
        // By the heading's rule a mix with more cement can go below zero where the base does not:
        // with a total of 300, cement of 280 leaves 20, but 308 leaves -8. One note serves for the
        // table, however many mixes are negative.
        if (std::any_of(mixes_.begin(), mixes_.end(),
                        [](const MixAmounts& mix) { return mix.limePaste < 0; }))
            Add(Kind::Note, std::string(kNegativeLimePasteNote));
    }

    void AddTrialBatches()
    {
        const BoxNumber litres = ReadBox(boxes_, SheetBox::试配量);
        // The heading is written before the check, with a dash for a quantity that cannot be used,
        // so the section keeps its place on the sheet.
        Add(Kind::Heading, Cat({"六、试配用量（每次试拌 ",
                                (litres.problem.empty() ? Figure(litres.value) : std::string("—")),
                                " L：各材料用量 × 试配量 ÷ 1000，kg，称量到 1 g）"}));
        if (!litres.problem.empty()) return AddMessage(litres.problem);
        SheetTable table{MixHeading("配合比", false), {}};
        bool finite = true;
        for (std::size_t i = 0; i < kTrialMixCount; ++i) {
            const MixAmounts batch = TrialBatchOf(mixes_[i], litres.value);
            // One amount out of range drops the whole table, not just its row. In range, a batch
            // of 10 L turns 280 kg/m³ of cement into 280 × 10 ÷ 1000 = 2.8 kg.
            finite = finite && IsFinite(batch);
            table.rows.push_back(MixCells(kTrialMixNames[i], batch));
        }
        if (!finite) return AddMessage(kOutOfRangeMessage);
        AddTable(std::move(table));
    }

    void AddSiteMix()
    {
        Add(Kind::Heading, Cat({"七、施工配合比（", Chosen(), "，按砂的含水率换算）"}));
        const BoxNumber moisture = ReadBox(boxes_, SheetBox::含水率);
        // Both boxes are read before any return, so two wrong entries are reported together. Only
        // the moisture ends the section; a wrong bag size costs no more than the row per bag.
        const BoxNumber bag = ReadBox(boxes_, SheetBox::每袋水泥);
        if (!moisture.problem.empty()) AddMessage(moisture.problem);
        if (!bag.problem.empty()) AddMessage(bag.problem);
        if (!moisture.problem.empty()) return;
        const MixAmounts& mix = ChosenMix();
        // The water in the damp sand is taken off the mixing water. Sand of 1450 at 3 % becomes
        // 1493.5, so water of 300 drops by 43.5 to 256.5.
        const MixAmounts site = SiteMixOf(mix, moisture.value);
        if (!IsFinite(site)) return AddMessage(kOutOfRangeMessage);
        Add(Kind::Line, Cat({"湿砂 = ", Figure(mix.sand), " × (1 + ", Figure(moisture.value),
                             "%) = ", Figure(site.sand), " kg；用水 = ", Figure(mix.water), " - (",
                             Figure(site.sand), " - ", Figure(mix.sand), ") = ", Figure(site.water), " kg"}));
        SheetTable table{MixHeading("kg", false, "湿砂"), {MixCells("每立方米砂浆", site)}};
        const MixAmounts perBag = bag.problem.empty() ? PerBagOf(site, bag.value) : MixAmounts{};
        // With an unusable bag size perBag is a default MixAmounts, which says nothing about the
        // mix, so the problem is tested along with the amounts.
        const bool bagShown = bag.problem.empty() && IsFinite(perBag);
        if (bagShown) table.rows.push_back(MixCells(Cat({"每袋水泥 ", Figure(bag.value), " kg"}), perBag));
        AddTable(std::move(table));
        // Said for a bag size that was accepted but led out of range. An unusable one already has
        // its own sentence above the table.
        if (bag.problem.empty() && !bagShown) AddMessage(kOutOfRangeMessage);
        AddNoteOnLimePaste(site);
        if (site.water < 0) Add(Kind::Note, "用水为负：砂中所含的水已多于配合比的用水量，请核对含水率。");
    }

    void AddDensityCheck()
    {
        Add(Kind::Heading, Cat({"八、表观密度校正（", Chosen(), "，JGJ/T 98-2010）"}));
        const MixAmounts& mix = ChosenMix();
        // An empty box is the usual state before the trial and not an error, so it is handled
        // before ReadBox, which would report it. CheckDensity gets 0 as the measured density
        // because only the calculated one is used here.
        if (TrimBlanks(TextOf(boxes_, SheetBox::实测表观密度)).empty()) {
            Add(Kind::Line, Cat({"计算表观密度 ρ_{t} = ", Figure(CheckDensity(mix, 0).calculated),
                                 " kg/m³。试配时测出砂浆拌合物的表观密度，填入“实测表观密度”后校正。"}));
            return;
        }
        const BoxNumber measured = ReadBox(boxes_, SheetBox::实测表观密度);
        if (!measured.problem.empty()) return AddMessage(measured.problem);
        const DensityCheck check = CheckDensity(mix, measured.value);
        // The factor divides by the calculated density, and a negative lime paste amount can pull
        // that sum to zero or below, so the sum is checked as well as the results.
        if (!(check.calculated > 0) || !std::isfinite(check.factor) || !IsFinite(check.corrected))
            return AddMessage(kOutOfRangeMessage);
        Add(Kind::Line, Cat({"计算表观密度 ρ_{t} = ", Figure(mix.cement), " + ", Figure(mix.limePaste), " + ",
                             Figure(mix.sand), " + ", Figure(mix.water), " = ", Figure(check.calculated),
                             " kg/m³；实测表观密度 ρ_{c} = ", Figure(measured.value), " kg/m³"}));
        // Amounts of 280, 20, 1450 and 300 add up to 2050, and 2 % of that is 41. A measured 2080
        // differs by 30 and the mix stands; 2100 differs by 50, so the amounts are multiplied by
        // 2100 / 2050, about 1.024.
        const std::string comparison =
            Cat({"|ρ_{c} - ρ_{t}| = ", Figure(check.difference), check.stands ? " ≤ " : " > ",
                 "2% × ρ_{t} = ", Figure(check.allowed), " kg/m³"});
        if (check.stands) {
            Add(Kind::Line, Cat({comparison, "：配合比不需校正。"}));
            return;
        }
        Add(Kind::Line, Cat({comparison, "：校正系数 δ = ρ_{c} / ρ_{t} = ", Figure(check.factor),
                             "，各材料用量乘以 δ。"}));
        AddTable({MixHeading("kg/m³", true), {MixCells("校正后的配合比", check.corrected)}});
        // MixCells leaves the sixth column open, so the proportion is added to the table just
        // stored. Nothing may be added to document_ between the two lines, or back() would be
        // another block.
        document_.back().table.rows.back().push_back(ProportionText(ProportionOf(check.corrected)));
        AddNoteOnLimePaste(check.corrected);
    }

    void AddTrialResults()
    {
        Add(Kind::Heading, "九、试配结果");
        SheetTable table{{"配合比", "稠度（mm）", "分层度（mm）或保水率（%）", "28 d 抗压强度（MPa）"}, {}};
        // The result cells stay empty, to be written in by hand after the tests.
        for (std::string_view name : kTrialMixNames)
            table.rows.push_back({std::string(name), "", "", ""});
        AddTable(std::move(table));
        Add(Kind::Signature, Cat({"选定配合比：", kBlank, kBlank}));
        Add(Kind::Signature,
            Cat({"计算：", kBlank, "　试验：", kBlank, "　审核：", kBlank, "　日期：", kBlank}));
    }

    const FieldTextArray& window_;
    const SheetTexts& boxes_;
    // In the order of kTrialMixNames, so that chosen_ indexes both. Index 0 serves as the window's
    // own mix in the calculation and in the note under the result table.
    std::array<MixAmounts, kTrialMixCount> mixes_;
    std::size_t chosen_ = 0;
    SheetDocument document_;
};

} // namespace

SheetTexts InitialSheetTexts()
{
    SheetTexts texts;
    // Each text is placed by the row's box and not by the row's position in the list.
    for (const SheetBoxRow& row : kSheetBoxes)
        TextOf(texts, row.box) = row.initialText;
    return texts;
}

const SheetBoxRow& SheetBoxRowOf(SheetBox box)
{
    // The enum value is the index, so kSheetBoxes must list its rows in the order of SheetBox.
    return kSheetBoxes[static_cast<std::size_t>(box)];
}

std::string& TextOf(SheetTexts& texts, SheetBox box)
{
    return texts[static_cast<std::size_t>(box)];
}

// Gives read access to boxes held as const, as the writer holds them. In both overloads the enum
// value is the index and is not checked against the array's size.
const std::string& TextOf(const SheetTexts& texts, SheetBox box)
{
    return texts[static_cast<std::size_t>(box)];
}

std::string DateText(int year, int month, int day)
{
    // The numbers are written as given, with no leading zeros and no range check: month 3 gives
    // “3月”.
    return Cat({std::to_string(year), "年", std::to_string(month), "月", std::to_string(day), "日"});
}

SheetDocument MakeTrialSheet(const FieldTextArray& window, const SheetTexts& boxes, std::string_view date)
{
    const std::optional<MixAmounts> base = WindowMix(window);
    // SheetWriter needs a usable mix from its constructor on, so this return has to come before it
    // is made.
    if (!base) return {{Kind::Message, std::string(kNoMixMessage), {}}};
    return SheetWriter(window, boxes, *base).Write(date);
}

SheetDocument ResultTableDocument(const FieldTextArray& window)
{
    SheetTable table;
    // The empty first cell stands above the row labels. Without it the column labels would sit one
    // column too far to the left.
    table.heading.emplace_back();
    for (Field field : {Field::水泥, Field::石灰膏, Field::干砂, Field::水})
        table.heading.emplace_back(TextOfUnit(RowOf(field).columnLabel));
    // Both rows share the column labels taken from the first set of fields, so the two sets must
    // list the materials in the same order. Cells take the window's text as it is and may be empty
    // or hold no number; AddResultTable puts dashes for those in its own copy.
    for (const auto& row : {std::array{Field::水泥, Field::石灰膏, Field::干砂, Field::水},
                            std::array{Field::复泥, Field::复石, Field::复砂, Field::复水}}) {
        std::vector<std::string> cells{std::string(TextOfUnit(RowOf(row.front()).label))};
        for (Field field : row)
            cells.emplace_back(window[static_cast<std::size_t>(field)]);
        table.rows.push_back(std::move(cells));
    }
    return {{Kind::Table, {}, std::move(table)}};
}

} // namespace vendrasil
