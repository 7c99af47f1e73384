/* The whole-process peer of bench/e2e/run_e2e.py: one task on GMP, from decimal text to decimal
 * text, as a program of its own.
 *
 *   quillaro_e2e_gmp TASK N [INPUT]
 *
 * INPUT holds the task's operands, one decimal integer a line. The result goes to stdout as
 * decimal text with a point where it has fraction digits, truncated, never rounded:
 *   T1  a * b                      T2a 1/7 to N fraction digits
 *   T2b a / b to N fraction digits T3  N!
 *   T4  2^N                        T5  sqrt(a) to 50 fraction digits
 *   T6  a, read and printed
 */
#include <gmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The whole input, read in one go, zero terminated. */
static char* ReadAll(FILE* in) {
    size_t size = 0;
    size_t capacity = 1 << 20;
    char* text = malloc(capacity);
    size_t got;
    while (text && (got = fread(text + size, 1, capacity - size - 1, in)) > 0) {
        size += got;
        if (size + 1 == capacity) {
            capacity *= 2;
            text = realloc(text, capacity);
        }
    }
    if (!text) {
        fputs("out of memory\n", stderr);
        exit(1);
    }
    text[size] = '\0';
    return text;
}

/* The next line of *input as an integer; *input moves past it. */
static void ReadOperand(mpz_t x, char** input) {
    char* line = *input;
    char* end = strchr(line, '\n');
    if (end) {
        *end = '\0';
        *input = end + 1;
    } else {
        *input = line + strlen(line);
    }
    if (mpz_set_str(x, line, 10) != 0) {
        fputs("bad operand\n", stderr);
        exit(1);
    }
}

/* x / 10^places with the point placed, leading zeros of the fraction kept. */
static void PrintScaled(const mpz_t x, size_t places) {
    char* digits = mpz_get_str(NULL, 10, x);
    size_t n = strlen(digits);
    if (places == 0) {
        fwrite(digits, 1, n, stdout);
    } else if (n > places) {
        fwrite(digits, 1, n - places, stdout);
        putchar('.');
        fwrite(digits + n - places, 1, places, stdout);
    } else {
        fputs("0.", stdout);
        for (size_t i = n; i < places; ++i) {
            putchar('0');
        }
        fwrite(digits, 1, n, stdout);
    }
    putchar('\n');
    free(digits);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fputs("usage: quillaro_e2e_gmp TASK N [INPUT]\n", stderr);
        return 2;
    }
    const char* task = argv[1];
    const unsigned long n = strtoul(argv[2], NULL, 10);
    char* input = NULL;
    if (argc > 3) {
        FILE* file = fopen(argv[3], "r");
        if (!file) {
            perror(argv[3]);
            return 1;
        }
        input = ReadAll(file);
        fclose(file);
    }
    char* in = input;
    mpz_t a, b, r;
    mpz_inits(a, b, r, NULL);
    size_t places = 0;
    if (strcmp(task, "T1") == 0) {
        ReadOperand(a, &in);
        ReadOperand(b, &in);
        mpz_mul(r, a, b);
    } else if (strcmp(task, "T2a") == 0) {
        mpz_ui_pow_ui(r, 10, n);
        mpz_tdiv_q_ui(r, r, 7);
        places = n;
    } else if (strcmp(task, "T2b") == 0) {
        ReadOperand(a, &in);
        ReadOperand(b, &in);
        mpz_ui_pow_ui(r, 10, n);
        mpz_mul(a, a, r);
        mpz_tdiv_q(r, a, b);
        places = n;
    } else if (strcmp(task, "T3") == 0) {
        mpz_fac_ui(r, n);
    } else if (strcmp(task, "T4") == 0) {
        mpz_ui_pow_ui(r, 2, n);
    } else if (strcmp(task, "T5") == 0) {
        ReadOperand(a, &in);
        mpz_ui_pow_ui(r, 10, 100);
        mpz_mul(a, a, r);
        mpz_sqrt(r, a);
        places = 50;
    } else if (strcmp(task, "T6") == 0) {
        ReadOperand(r, &in);
    } else {
        fprintf(stderr, "unknown task %s\n", task);
        return 2;
    }
    free(input);
    PrintScaled(r, places);
    return 0;
}
