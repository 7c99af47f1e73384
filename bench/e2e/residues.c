/* Residues of long decimal numbers, for run_e2e.py's checks of results no peer computes in time.
 *
 *   quillaro_e2e_residues FILE
 *
 * For each line of FILE (a decimal number, perhaps with a point): one output line with the number
 * of digits after the point, then the residues of its digits read as one integer (the point left
 * out) modulo each of the primes below, separated by spaces.
 */
#include <stdint.h>
#include <stdio.h>

static const uint64_t kPrimes[] = {4294967291u, 4294967279u, 4294967231u, 4294967197u};
enum { kPrimeCount = sizeof kPrimes / sizeof kPrimes[0] };

int main(int argc, char** argv) {
    if (argc != 2) {
        fputs("usage: quillaro_e2e_residues FILE\n", stderr);
        return 2;
    }
    FILE* in = fopen(argv[1], "rb");
    if (!in) {
        perror(argv[1]);
        return 1;
    }
    static char buffer[1 << 20];
    uint64_t residue[kPrimeCount] = {0};
    uint64_t chunk = 0, chunkScale = 1; /* digits not yet folded in, and 10^their count */
    long long fraction = -1;            /* digits after the point; -1 before one is seen */
    int any = 0;
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, in)) > 0) {
        for (size_t i = 0; i < got; ++i) {
            const char c = buffer[i];
            if (c >= '0' && c <= '9') {
                chunk = chunk * 10 + (uint64_t)(c - '0');
                chunkScale *= 10;
                fraction += fraction >= 0;
                any = 1;
                if (chunkScale == 1000000000u) {
                    for (int p = 0; p < kPrimeCount; ++p) {
                        residue[p] = (residue[p] * chunkScale + chunk) % kPrimes[p];
                    }
                    chunk = 0;
                    chunkScale = 1;
                }
            } else if (c == '.') {
                fraction = 0;
            } else if (c == '\n' && any) {
                printf("%lld", fraction < 0 ? 0 : fraction);
                for (int p = 0; p < kPrimeCount; ++p) {
                    printf(" %llu", (unsigned long long)((residue[p] * chunkScale + chunk) %
                                                         kPrimes[p]));
                    residue[p] = 0;
                }
                printf("\n");
                chunk = 0;
                chunkScale = 1;
                fraction = -1;
                any = 0;
            }
        }
    }
    if (any) {
        fputs("the last line has no line feed\n", stderr);
        return 1;
    }
    fclose(in);
    return 0;
}
