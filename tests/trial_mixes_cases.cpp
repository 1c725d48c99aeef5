// Prints what follows a click for a fixed, seeded set of designs, one line a
// case, for tests/trial_mixes_model.py to work out apart and compare: the
// inputs as texts, then every figure as the sheet writes it. The inputs come
// from integer arithmetic alone, with two decimals where a technician types
// them, so that a tie of the rounding comes up in about one case in ten at
// each step.
#include "fields.h"
#include "number_text.h"
#include "trial_mixes.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using namespace vendrasil;

// A 64-bit linear congruential generator (Knuth's MMIX constants).
class Seeded {
public:
    std::uint64_t Next(std::uint64_t below)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return (state_ >> 33) % below;
    }
    // A value from `low` to `high` in steps of 10^-places, as its text reads.
    double Decimal(std::uint64_t low, std::uint64_t high, int places)
    {
        std::uint64_t scale = 1;
        for (int i = 0; i < places; ++i)
            scale *= 10;
        const std::uint64_t units = low * scale + Next((high - low) * scale + 1);
        return TextToNumber(std::to_string(units / scale) + "." +
                            std::to_string(scale + units % scale).substr(1));
    }

private:
    std::uint64_t state_ = 20270103;
};

void Print(const MixAmounts& mix)
{
    for (double figure : {mix.cement, mix.limePaste, mix.sand, mix.water})
        std::printf("\t%s", NumberToText(figure).c_str());
}

} // namespace

int main()
{
    constexpr int kCases = 20000;
    Seeded seeded;
    for (int i = 0; i < kCases; ++i) {
        const MixAmounts base{seeded.Decimal(150, 340, 2), 0,
                              seeded.Decimal(1200, 1650, seeded.Next(3) == 0 ? 2 : 0),
                              seeded.Decimal(200, 320, seeded.Next(4) == 0 ? 1 : 0)};
        const double total = seeded.Decimal(280, 360, seeded.Next(3) == 0 ? 1 : 0);
        const double litres = seeded.Decimal(1, 30, seeded.Next(2) == 0 ? 1 : 0);
        const double moisture = seeded.Decimal(0, 12, seeded.Next(3) == 0 ? 2 : 1);
        const double bag = seeded.Next(4) == 0 ? 25 : seeded.Decimal(40, 50, seeded.Next(4) == 0 ? 1 : 0);
        double measured = seeded.Decimal(1750, 2350, seeded.Next(3) == 0 ? 2 : 0);
        MixAmounts withLime = base;
        withLime.limePaste = RoundToPlaces(total - base.cement, kResultPlaces);
        // One case in eight measured at the 2 % limit itself, above or below.
        const std::uint64_t atLimit = seeded.Next(16);
        if (atLimit < 2) {
            const double sum = RoundToPlaces(
                withLime.cement + withLime.limePaste + withLime.sand + withLime.water, kResultPlaces);
            measured = RoundToPlaces(sum * (atLimit == 0 ? 1.02 : 0.98), 6);
        }
        std::printf("%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s", NumberToText(withLime.cement).c_str(),
                    NumberToText(withLime.limePaste).c_str(), NumberToText(withLime.sand).c_str(),
                    NumberToText(withLime.water).c_str(), NumberToText(total).c_str(),
                    NumberToText(litres).c_str(), NumberToText(moisture).c_str(), NumberToText(bag).c_str());
        std::printf("\t%s", NumberToText(measured).c_str());
        for (const MixAmounts& mix : TrialMixesOf(withLime, total)) {
            Print(mix);
            Print(ProportionOf(mix));
            Print(TrialBatchOf(mix, litres));
        }
        const MixAmounts site = SiteMixOf(withLime, moisture);
        Print(site);
        Print(PerBagOf(site, bag));
        const DensityCheck check = CheckDensity(withLime, measured);
        std::printf("\t%s\t%s\t%s\t%s\t%d", NumberToText(check.calculated).c_str(),
                    NumberToText(check.difference).c_str(), NumberToText(check.allowed).c_str(),
                    NumberToText(check.factor).c_str(), check.stands ? 1 : 0);
        Print(check.corrected);
        std::printf("\n");
    }
    return 0;
}
