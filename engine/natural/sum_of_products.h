#pragma once
// a b + c d. Where both products go to the transform, their pointwise products are added before
// the one transform back of each prime: five transforms and one join of the primes' residues
// where two products and an addition cost six, two and a pass over the sum.

#include "engine/natural/natural.h"

namespace engine::natural {

Natural SumOfProducts(const Natural& a, const Natural& b, const Natural& c, const Natural& d);

}  // namespace engine::natural
