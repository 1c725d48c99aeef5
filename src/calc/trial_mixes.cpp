/*
 * Derives trial, batch, site and bag amounts from a computed mix and checks its density against a
 * measured one. The functions share no state: each takes a mix and returns new figures, so the
 * result of SiteMixOf can go straight into PerBagOf. EachAmount applies one scale to all four
 * materials.
 */
#include "trial_mixes.h"

#include "fields.h"
#include "number_text.h"

#include <cmath>

namespace vendrasil {
namespace {

constexpr double kMoreCement = 1.1;
constexpr double kLessCement = 0.9;
constexpr double kLitresPerCubicMetre = 1000.0;
constexpr double kPercent = 100.0;
constexpr double kDensityTolerance = 0.02;
// The difference and its limit are compared as decimals: ample for a
// density typed to the milligram, and above the double's noise at 1e4.
constexpr int kComparisonPlaces = 6;

double Round(double x, int places = kResultPlaces)
{
    return RoundToPlaces(x, places);
}

template <typename Scale> MixAmounts EachAmount(const MixAmounts& mix, Scale scale)
{
    return {scale(mix.cement), scale(mix.limePaste), scale(mix.sand), scale(mix.water)};
}

} // namespace

MixAmounts ProportionOf(const MixAmounts& mix)
{
    return EachAmount(mix, [&mix](double amount) { return Round(amount / mix.cement); });
}

std::array<MixAmounts, kTrialMixCount> TrialMixesOf(const MixAmounts& base, double cementAndLimePaste)
{
    const auto withCement = [&](double factor) {
        MixAmounts mix = base;
        mix.cement = Round(base.cement * factor);
        // The total is held, so lime paste moves against the cement: 250 of 350 becomes 275 with
        // 75, or 225 with 125. It turns negative once the cement exceeds the total.
        mix.limePaste = Round(cementAndLimePaste - mix.cement);
        return mix;
    };
    return {base, withCement(kMoreCement), withCement(kLessCement)};
}

MixAmounts TrialBatchOf(const MixAmounts& mix, double litres)
{
    return EachAmount(
        mix, [litres](double amount) { return Round(amount * litres / kLitresPerCubicMetre, kBatchPlaces); });
}

MixAmounts SiteMixOf(const MixAmounts& mix, double moisturePercent)
{
    MixAmounts site = mix;
    site.sand = Round(mix.sand * (1 + moisturePercent / kPercent));
    // Starts from the rounded wet sand: 1450 at 3 % becomes 1493.5, so 43.5 comes off 280 of
    // water, leaving 236.5.
    site.water = Round(mix.water - (site.sand - mix.sand));
    return site;
}

MixAmounts PerBagOf(const MixAmounts& siteMix, double bagKilograms)
{
    return EachAmount(
        siteMix, [&](double amount) { return Round(amount * bagKilograms / siteMix.cement, kBagPlaces); });
}

DensityCheck CheckDensity(const MixAmounts& mix, double measured)
{
    DensityCheck check;
    check.calculated = Round(mix.cement + mix.limePaste + mix.sand + mix.water);
    check.difference = Round(std::fabs(measured - check.calculated), kComparisonPlaces);
    check.allowed = Round(check.calculated * kDensityTolerance, kComparisonPlaces);
    check.factor = Round(measured / check.calculated, kFactorPlaces);
    check.stands = check.difference <= check.allowed;
    // For 2080 calculated and 2130 measured, the difference 50 exceeds 41.6, so the rounded factor
    // 1.024 turns 250 of cement into 256.
    check.corrected =
        check.stands ? mix : EachAmount(mix, [&](double amount) { return Round(amount * check.factor); });
    return check;
}

} // namespace vendrasil
