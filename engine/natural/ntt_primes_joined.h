#pragma once
// The three primes' convolutions of one length, joined and carried into limbs. The primes run at
// once from kParallelTransformLength up to kParallelPrimesLength; below it on the caller's
// thread, beyond it one after the other (each still on all threads), so that only one prime's
// operands are held at a time.

#include <cstddef>
#include <cstdint>

#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/natural/ntt_convolve.h"
#include "engine/natural/ntt_join.h"

namespace engine::natural::ntt {

// Whether a transform of length n runs its primes one after the other.
constexpr bool PrimesInTurn(std::size_t n) {
    return n < kParallelTransformLength || n > kParallelPrimesLength;
}

// The convolutions of length n, joined and carried into out[0, outLength), out = output() asked
// for only once the first prime's convolution is done (where the primes run at once, all of
// them); returns the carry left above it. inTurn(prime, spare) is one prime's convolution, in a
// buffer of spare; atOnce(r) all three into r.
template <class InTurn, class AtOnce, class Output>
Wide JoinedConvolution(std::size_t n, std::size_t coefficients, InTurn&& inTurn, AtOnce&& atOnce,
                       Output&& output, std::size_t outLength) {
    Residues r[3];
    // Progress: a step a prime where they run one after the other; the join, one scalar pass,
    // costs about a third of a prime's transforms.
    engine::ProgressSteps steps(3.3);
    Limb* out = nullptr;
    const std::uint32_t* r0 = nullptr;  // the first prime's residues, wherever they wait
    if (PrimesInTurn(n)) {
        // The primes in turn pass their buffers on: three fresh ones in all, not six (a 10^8-digit
        // product on all threads spent 45% of its samples clearing fresh pages).
        SpareResidues spare(n);
        steps.Next(1);
        r[0] = inTurn(kPrimes[0], spare);
        out = output();
        CopyResidues(r[0].get(), coefficients, out);
        spare.Give(r[0]);
        r0 = out;
        steps.Next(1);
        r[1] = inTurn(kPrimes[1], spare);
        // The second prime's residues wait beside the last prime's convolution: what lies past
        // the coefficients is dead, and its pages go back.
        DiscardPages(r[1].get() + coefficients, (n - coefficients) * sizeof(std::uint32_t));
        steps.Next(1);
        r[2] = inTurn(kPrimes[2], spare);
    } else {
        steps.Next(3);
        atOnce(r);
        out = output();
        r0 = r[0].get();
    }
    steps.Next(0.3);
    return JoinAndCarry(r0, r[1].get(), r[2].get(), coefficients, out, outLength);
}

}  // namespace engine::natural::ntt
