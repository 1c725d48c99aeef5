// Makes the table of clicks (see click_table.h) from a fixed seed, with the
// texts this build's calculation leaves, and prints it; or checks a stored
// table against what it would make.
//   click_table_generator generate        the table, on standard output
//   click_table_generator check TABLE     whether TABLE is that table
//
// The inputs are made with integer arithmetic only, so that they are the same
// wherever this runs. Their kinds: what technicians type (grades, σ from the
// method's table, 32.5 and 42.5 cement, the usual Q, sand and water, in the
// forms people type them), values that put a result exactly at a tie of its
// second decimal (trial strength, cement, lime paste, the proportions), typed
// values in the four computed fields, the marks and broken or empty texts,
// and the edges of the double and float ranges.
#include "click_table.h"
#include "field_table.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vendrasil;
using click_table::Texts;

constexpr std::uint64_t kSeed = 0x6A6A'6739'382D'3230; // "jjg98-20"
constexpr std::int64_t kClicks = 40'000;

// splitmix64: the same sequence on every compiler and library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E37'79B9'7F4A'7C15);
        z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9;
        z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EB;
        return z ^ (z >> 31);
    }
    // An integer in [low, high].
    std::int64_t between(std::int64_t low, std::int64_t high)
    {
        return low + static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool percent(int chance) { return between(1, 100) <= chance; }
    template <typename T> const T& pick(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(between(0, static_cast<std::int64_t>(items.size()) - 1))];
    }

private:
    std::uint64_t state_;
};

std::int64_t PowerOfTen(int exponent)
{
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// units x 10^-places as a decimal text; trailing zeros dropped unless `keepZeros`.
std::string Decimal(std::int64_t units, int places, bool keepZeros = false)
{
    const bool negative = units < 0;
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(units + 1)) + 1 : static_cast<std::uint64_t>(units);
    std::string digits = std::to_string(magnitude);
    if (static_cast<int>(digits.size()) <= places)
        digits.insert(0, static_cast<std::size_t>(places + 1) - digits.size(), '0');
    std::string text = digits;
    if (places > 0) {
        text.insert(digits.size() - static_cast<std::size_t>(places), ".");
        if (!keepZeros) {
            while (text.back() == '0')
                text.pop_back();
            if (text.back() == '.') text.pop_back();
        }
    }
    return negative ? "-" + text : text;
}

std::string& At(Texts& texts, Field field)
{
    return texts[static_cast<std::size_t>(field)];
}

// A number as a person may type it: mostly as written, sometimes with
// blanks around it, a sign, a leading zero, a trailing point or zero.
std::string AsTyped(Random& random, std::int64_t units, int places)
{
    std::string text = Decimal(units, places);
    switch (random.between(0, 19)) {
    case 0: return " " + text;
    case 1: return text + "\u3000";
    case 2: return units >= 0 ? "+" + text : text;
    case 3: return text.find('.') == std::string::npos ? text + "." : text + "0";
    case 4: return units >= 0 ? "0" + text : text;
    case 5: return Decimal(units, places, true);
    default: return text;
    }
}

// The grades of masonry mortar (f2, tenths of MPa) and σ for each at the
// three construction levels 优良, 一般, 较差 (hundredths of MPa).
struct Grade {
    std::int64_t strength;
    std::vector<std::int64_t> deviations;
};
const std::vector<Grade> kGrades = {
    {25, {50, 62, 75}},     {50, {100, 125, 150}},  {75, {150, 188, 225}},
    {100, {200, 250, 300}}, {150, {300, 375, 450}}, {200, {400, 500, 600}},
};

// A design as a technician enters it.
Texts TypicalDesign(Random& random)
{
    Texts texts = InitialTexts();
    const Grade& grade = random.pick(kGrades);
    At(texts, Field::FmK) =
        random.percent(80) ? AsTyped(random, grade.strength, 1) : AsTyped(random, random.between(10, 300), 1);
    At(texts, Field::标准差) = random.percent(70) ? AsTyped(random, random.pick(grade.deviations), 2)
                                                  : AsTyped(random, random.between(20, 800), 2);
    if (random.percent(15)) At(texts, Field::特征系数A) = AsTyped(random, random.between(250, 350), 2);
    if (random.percent(15)) At(texts, Field::特征系数B) = AsTyped(random, random.between(1000, 2000), 2);
    if (random.percent(30))
        At(texts, Field::富裕系数RC) = random.percent(50)
                                           ? random.pick(std::vector<std::string>{"1", "1.00", "1.0"})
                                           : AsTyped(random, random.between(100, 125), 2);
    At(texts, Field::水泥强度MPa) =
        random.pick(std::vector<std::string>{"32.5", "42.5", "32.5", "42.5", "52.5", "32.50"});
    if (random.percent(60))
        At(texts, Field::掺合料Q) = random.percent(70) ? AsTyped(random, random.between(280, 360), 0)
                                                       : AsTyped(random, random.between(2800, 3600), 1);
    if (random.percent(60))
        At(texts, Field::砂子密度) = random.percent(70) ? AsTyped(random, random.between(1300, 1650), 0)
                                                        : AsTyped(random, random.between(13000, 16500), 1);
    if (random.percent(60)) At(texts, Field::用水量) = AsTyped(random, random.between(220, 330), 0);
    return texts;
}

// Scaled to millionths: f with up to three decimals, σ with up to three,
// such that f + 0.645σ is exact at a tie of the second decimal (x.xx5).
Texts TrialStrengthTie(Random& random)
{
    Texts texts = TypicalDesign(random);
    for (;;) {
        const int strengthPlaces = static_cast<int>(random.between(0, 3));
        const int deviationPlaces = static_cast<int>(random.between(0, 3));
        const bool large = random.percent(30);
        const std::int64_t strength = random.between(1, (large ? 2000 : 40) * PowerOfTen(strengthPlaces));
        const std::int64_t deviation = random.between(1, (large ? 3000 : 10) * PowerOfTen(deviationPlaces));
        const std::int64_t sum =
            strength * PowerOfTen(6 - strengthPlaces) + 645 * deviation * PowerOfTen(3 - deviationPlaces);
        if (sum % 10'000 != 5'000) continue;
        At(texts, Field::FmK) = Decimal(strength, strengthPlaces);
        At(texts, Field::标准差) = Decimal(deviation, deviationPlaces);
        return texts;
    }
}

// A, Rc and fce whose product the float holds exactly, and that product.
struct ExactStrength {
    std::string a, rc, fce;
    std::int64_t product;
};
const std::vector<ExactStrength> kExactStrengths = {
    {"3.2", "1.0", "40", 128}, {"4", "1", "32", 128},       {"2", "1.0", "32", 64},
    {"2.56", "1.0", "25", 64}, {"3.125", "1.0", "32", 100}, {"2.5", "1", "40", 100},
    {"4", "1.0", "25", 100},   {"3.2", "1.25", "25", 100},  {"2", "1.0", "50", 100},
};

// Fm0 typed so that the cement content 1000 (Fm0 + B) / (A Rc fce) is a tie:
// with a product of 100, a decimal tie; of 64 or 128, an eighth (x.125).
Texts CementTie(Random& random)
{
    Texts texts = TypicalDesign(random);
    const ExactStrength& strength = random.pick(kExactStrengths);
    At(texts, Field::特征系数A) = strength.a;
    At(texts, Field::富裕系数RC) = strength.rc;
    At(texts, Field::水泥强度MPa) = strength.fce;
    const std::int64_t b = random.percent(70) ? 1509 : random.between(1000, 2000); // hundredths
    At(texts, Field::特征系数B) = Decimal(b, 2);
    // The numerator 1000 (Fm0 + B) in tenths.
    std::int64_t numerator = 0;
    for (;;) {
        if (strength.product == 100) {
            const std::int64_t cement = random.between(5'000, 80'000) * 10 + 5; // thousandths
            numerator = cement;                                                 // x 100 / 1000 x 10
        } else {
            const std::int64_t eighths = random.between(400, 6'400) * 2 + 1;
            numerator = eighths * strength.product * 10 / 8;
        }
        if (numerator > b * 100) break;
    }
    // Fm0 = numerator / 10000 - B, in ten-thousandths.
    At(texts, Field::Fm0) = Decimal(numerator - b * 100, 4);
    return texts;
}

// Q and a typed cement content whose difference is a tie.
Texts LimePasteTie(Random& random)
{
    Texts texts = TypicalDesign(random);
    const std::int64_t cement = random.between(1'000, 40'000) * 10 + 5; // thousandths
    if (random.percent(50)) {
        At(texts, Field::掺合料Q) = Decimal(random.between(250, 400), 0);
        At(texts, Field::水泥用量C) = Decimal(cement, 3);
    } else {
        At(texts, Field::掺合料Q) = Decimal(cement + random.between(-20'000, 20'000) * 10, 3);
        At(texts, Field::水泥用量C) = Decimal(random.between(10'000, 40'000), 2);
    }
    return texts;
}

// A typed cement content and amounts whose proportions to it are ties.
Texts ProportionTie(Random& random)
{
    Texts texts = TypicalDesign(random);
    const std::int64_t cement = random.pick(std::vector<std::int64_t>{200, 40, 1000, 400, 80, 250, 125, 160});
    At(texts, Field::水泥用量C) = Decimal(cement, 0);
    for (Field amount : {Field::掺合料D, Field::砂子用量S, Field::用水量}) {
        if (random.percent(20)) continue;
        const std::int64_t proportion = random.between(1, 1'000) * 10 + 5; // thousandths
        At(texts, amount) = Decimal(cement * proportion, 3);
    }
    return texts;
}

// Typed values in the four fields the click would otherwise compute.
Texts TypedResults(Random& random)
{
    Texts texts = TypicalDesign(random);
    for (Field typed : {Field::Fm0, Field::水泥用量C, Field::掺合料D, Field::砂子用量S}) {
        if (random.percent(50)) continue;
        switch (random.between(0, 5)) {
        case 0: At(texts, typed) = " "; break;
        case 1: At(texts, typed) = "\u3000"; break;
        case 2: At(texts, typed) = AsTyped(random, random.between(-50'000, 50'000), 3); break;
        default: {
            // Drawn one after the other: the order of a call's arguments is the compiler's.
            const std::int64_t units = random.between(0, 200'000);
            const auto places = static_cast<int>(random.between(0, 3));
            At(texts, typed) = AsTyped(random, units, places);
        }
        }
    }
    return texts;
}

// Texts that put some fields out of the ordinary.
Texts WithUnusualTexts(Random& random, const std::vector<std::string>& unusual)
{
    Texts texts = TypicalDesign(random);
    const auto count = random.between(1, 3);
    for (std::int64_t i = 0; i < count; ++i) {
        const auto field =
            static_cast<std::size_t>(random.between(0, static_cast<std::int64_t>(kFieldCount) - 1));
        texts[field] = random.pick(unusual);
    }
    return texts;
}

const std::vector<std::string> kMarksAndBroken = {
    "",      "∞",   "-∞",   "非数字", "abc",  "1.2.3", "-",   ".",     "e5",  "1e",  "1e-", "非数",
    "７.５", "7,5", "+",    "1e+",    "0x10", "inf",   "nan", "-0",    "+.5", "5.",  "1e5", "--1",
    " ",     "　",  "7.5x", "∞∞",     "非",   "+∞",    ".e1", "1e2.5", "0.0", "-.0", "0e0", "00",
};

const std::vector<std::string> kRangeEdges = {
    "1.7976931348623157e308",
    "-1.7976931348623157e308",
    "1.8e308",
    "-1.8e308",
    "4.9e-324",
    "5e-324",
    "2.4e-324",
    "2.2250738585072014e-308",
    "2.225073858507201e-308",
    "1e-400",
    "-1e-400",
    "3.4028234663852886e38",
    "3.4028235677973366e38",
    "3.4028235677973362e38",
    "-3.4028235e38",
    "3.4028234663852886e35",
    "3.4028235677973366e35",
    "3.40282357e35",
    "1.1754943508222875e-38",
    "1.401298464324817e-45",
    "7e-46",
    "1e15",
    "999999999999999.9",
    "9.999999999999999e14",
    "999999999999999.99",
    "0.005",
    "-0.005",
    "0.0049999999999999999",
    "0.015",
    "1e999999999999",
    "-1e-999999999",
    "123456789012345678901234567890",
    "0.000000000000000000001",
    "1e308",
    "1e-308",
    "4503599627370496.5",
    "9007199254740993",
    "0.1e1",
};

// Leftover texts in the result table, from an earlier click or typed there.
void LeaveOldResults(Random& random, Texts& texts)
{
    const std::vector<std::string> old = {"1",    "0.24", "6", "1.16", "241.69", "58.31",
                                          "1450", "280",  "x", "∞",    " "};
    for (Field result : {Field::水泥, Field::石灰膏, Field::干砂, Field::水, Field::复泥, Field::复石,
                         Field::复砂, Field::复水})
        if (random.percent(60)) At(texts, result) = random.pick(old);
}

std::vector<click_table::Click> MakeTable(std::int64_t count)
{
    using Maker = std::function<Texts(Random&)>;
    // Kinds of click with their share in percent.
    const std::vector<std::pair<int, Maker>> kinds = {
        {30, TypicalDesign},
        {20, TrialStrengthTie},
        {9, CementTie},
        {9, LimePasteTie},
        {10, ProportionTie},
        {10, TypedResults},
        {6, [](Random& random) { return WithUnusualTexts(random, kMarksAndBroken); }},
        {6, [](Random& random) { return WithUnusualTexts(random, kRangeEdges); }},
    };
    Random random(kSeed);
    std::vector<click_table::Click> table;
    table.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t roll = random.between(1, 100);
        Texts before;
        for (const auto& [share, make] : kinds) {
            if (roll <= share) {
                before = make(random);
                break;
            }
            roll -= share;
        }
        if (random.percent(5)) LeaveOldResults(random, before);
        table.push_back({before, click_table::ClickOnce(before)});
    }
    return table;
}

int Usage()
{
    std::cerr << "usage: click_table_generator generate | check TABLE\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.empty()) return Usage();
    const std::vector<click_table::Click> table = MakeTable(kClicks);
    if (arguments[0] == "generate" && arguments.size() == 1) {
        std::string out = click_table::HeaderLine() + '\n';
        for (const click_table::Click& click : table)
            out += click_table::FormatLine(click) + '\n';
        std::fwrite(out.data(), 1, out.size(), stdout);
        return 0;
    }
    if (arguments[0] == "check" && arguments.size() == 2) {
        std::ifstream stored{std::string(arguments[1]), std::ios::binary};
        if (!stored) {
            std::cerr << "cannot read " << arguments[1] << '\n';
            return 1;
        }
        std::string line;
        std::size_t number = 0;
        auto differs = [&](const std::string& made) {
            ++number;
            if (!std::getline(stored, line)) {
                std::cerr << "the stored table ends before line " << number << '\n';
                return true;
            }
            if (line == made) return false;
            std::cerr << "line " << number << " differs:\n  stored: " << line << "\n  made:   " << made
                      << '\n';
            return true;
        };
        if (differs(click_table::HeaderLine())) return 1;
        for (const click_table::Click& click : table)
            if (differs(click_table::FormatLine(click))) return 1;
        if (std::getline(stored, line)) {
            std::cerr << "the stored table has more than " << number << " lines\n";
            return 1;
        }
        std::cout << "the stored table is the one this build makes: " << table.size() << " clicks\n";
        return 0;
    }
    return Usage();
}
