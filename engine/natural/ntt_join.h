#pragma once
// The Chinese remainder theorem's join of the three primes' residues into limbs, and the carry
// pass.

#include <cstddef>
#include <cstdint>

#include "engine/natural/limb_ops.h"
#include "engine/natural/ntt_primes.h"

namespace engine::natural::ntt {

// The join by ranges on all threads, then each range's carry added in order of position:
// out[0, outLength) holds the coefficients' sum in base kBase below kBase^outLength, and the
// return value what is left above it. r0 may be out itself: each place is read before it is
// written.
Wide JoinAndCarry(const std::uint32_t* r0, const std::uint32_t* r1, const std::uint32_t* r2,
                  std::size_t coefficients, Limb* out, std::size_t outLength);

// Where the primes run in turn, the first one's residues wait in the output until the join reads
// them there (JoinRange), so that only two primes' residues of the transform's length are held
// beside the last one's operands: the output, of the product's length, is shorter.
void CopyResidues(const std::uint32_t* r, std::size_t count, Limb* out);
void MoveResiduesTo(Residues& r, std::size_t count, Limb* out);

}  // namespace engine::natural::ntt
