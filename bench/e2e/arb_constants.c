/* The arb peer of the constants task: pi, 1/pi or e to n decimals, truncated, printed as
 * "3.14..." (1/pi as "0.31..."), on as many threads as the machine has cores.
 *
 *     quillaro_e2e_arb pi|invpi|e N
 *
 * Prints on stderr the seconds of the computation alone (arb_const_pi or arb_const_e, and 1/pi's
 * division), without the conversion to decimal text, as "compute <seconds>". */
#include <arb.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s pi|invpi|e N\n", argv[0]);
        return 2;
    }
    const char* name = argv[1];
    const slong n = atol(argv[2]);
    flint_set_num_threads((int)sysconf(_SC_NPROCESSORS_ONLN));
    arb_t x, scale;
    fmpz_t digits;
    arb_init(x);
    arb_init(scale);
    fmpz_init(digits);
    double seconds = 0;
    /* More bits until the floor of x 10^n is one integer (the cut is not within the ball). */
    for (slong prec = (slong)(n * 3.3219280948873623) + 64;; prec *= 2) {
        const double start = now();
        if (strcmp(name, "e") == 0) {
            arb_const_e(x, prec);
        } else {
            arb_const_pi(x, prec);
            if (strcmp(name, "invpi") == 0) {
                arb_inv(x, x, prec);
            }
        }
        seconds = now() - start;
        arb_ui_pow_ui(scale, 10, (ulong)n, prec);
        arb_mul(x, x, scale, prec);
        arb_floor(x, x, prec);
        if (arb_get_unique_fmpz(digits, x)) {
            break;
        }
    }
    char* text = fmpz_get_str(NULL, 10, digits);
    const size_t length = strlen(text);
    const size_t integer = length > (size_t)n ? length - (size_t)n : 0;
    if (integer == 0) {
        fputc('0', stdout);
    } else {
        fwrite(text, 1, integer, stdout);
    }
    fputc('.', stdout);
    for (size_t i = length - integer; i < (size_t)n; ++i) {
        fputc('0', stdout);
    }
    fwrite(text + integer, 1, length - integer, stdout);
    fputc('\n', stdout);
    fprintf(stderr, "compute %.6f\n", seconds);
    flint_free(text);
    fmpz_clear(digits);
    arb_clear(scale);
    arb_clear(x);
    flint_cleanup();
    return 0;
}
