// The mix proportion of cement-lime masonry mortar (JGJ 98-2000).
//
// Each step reads its inputs from the fields and writes its result back,
// rounded to two decimal places; a later step reads that rounded text, or
// whatever the user typed in its place.
#pragma once

#include "fields.h"

namespace vendrasil {

// Fills the trial strength, cement, admixture and sand fields that are empty,
// then rewrites the amounts row and the proportion row of the result table.
void CalculateMixProportion(FieldTexts& fields);

// The cement content's two terms as it divides them, each held in single
// precision: 1000 (fm,0 + B) and A x Rc x fce, from the fields as they stand.
struct CementTerms {
    float numerator;
    float denominator;
};
CementTerms CementTermsOf(const FieldTexts& fields);

// The single steps, each writing one field.
void ComputeTrialStrength(FieldTexts& fields);
void ComputeCementContent(FieldTexts& fields);
void ComputeAdmixtureContent(FieldTexts& fields);
void ComputeSandContent(FieldTexts& fields);

} // namespace vendrasil
