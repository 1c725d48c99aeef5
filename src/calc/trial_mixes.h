// What follows a computed mix: the three trial mixes, the masses weighed
// for a trial batch, the site mix for wet sand with its batch per bag of
// cement, and the check against the measured fresh density.
//
// Every figure is rounded as the window rounds (RoundToPlaces: half away
// from zero on the shortest decimal text) and carried forward as rounded,
// so that each one can be worked again by hand from the figures shown.
#pragma once

#include <array>
#include <cstddef>

namespace vendrasil {

// The four materials, in kilograms per cubic metre of mortar (or per batch,
// or per bag), in the order the result table lists them.
struct MixAmounts {
    double cement = 0;
    double limePaste = 0;
    double sand = 0;
    double water = 0;
    friend bool operator==(const MixAmounts&, const MixAmounts&) = default;
};

// Places kept by each kind of figure.
inline constexpr int kBatchPlaces = 3;  // a trial batch, weighed to the gram
inline constexpr int kBagPlaces = 1;    // per bag of cement, on site
inline constexpr int kFactorPlaces = 3; // the density's correction factor

// Each amount over the cement, to two places: the cement's entry is 1.
MixAmounts ProportionOf(const MixAmounts& mix);

// The computed mix first, then the two whose cement is 10 % more and 10 %
// less, each with lime paste for the same total of cement and lime paste.
enum class TrialMixKind { Base, MoreCement, LessCement };
inline constexpr std::size_t kTrialMixCount = 3;
inline constexpr std::array kTrialMixKinds = {TrialMixKind::Base, TrialMixKind::MoreCement,
                                              TrialMixKind::LessCement};
std::array<MixAmounts, kTrialMixCount> TrialMixesOf(const MixAmounts& base, double cementAndLimePaste);

// The masses of a batch of `litres`, to the gram.
MixAmounts TrialBatchOf(const MixAmounts& mix, double litres);

// The mix with the sand weighed wet (its moisture in percent of dry sand)
// and the water it brings taken off the water.
MixAmounts SiteMixOf(const MixAmounts& mix, double moisturePercent);

// A site mix for one bag of `bagKilograms` of cement, to 0.1 kg.
MixAmounts PerBagOf(const MixAmounts& siteMix, double bagKilograms);

// The calculated density against the measured one: within 2 % the mix
// stands; beyond it every amount is multiplied by the factor.
struct DensityCheck {
    double calculated = 0; // the four amounts added, in the order listed
    double difference = 0; // |measured - calculated|
    double allowed = 0;    // 2 % of the calculated density
    double factor = 0;     // measured / calculated, to three places
    bool stands = false;   // difference <= allowed
    MixAmounts corrected;  // each amount times the factor; the mix itself where it stands
};
DensityCheck CheckDensity(const MixAmounts& mix, double measured);

} // namespace vendrasil
