"""The whole-process peer of run_e2e.py on Python's decimal module: one task, from decimal text to
decimal text, in a process of its own.

    decimal_tasks.py TASK N [INPUT]

The tasks, the input and the output are those of gmp_tasks.c.
"""
import decimal
import sys
from decimal import ROUND_DOWN, Context, Decimal

EXACT = Context(prec=decimal.MAX_PREC, Emax=decimal.MAX_EMAX, Emin=decimal.MIN_EMIN)


def product(first, last):
    """first * (first + 1) * ... * last, halves multiplied apart."""
    if last - first < 16:
        result = Decimal(1)
        for k in range(first, last + 1):
            result = EXACT.multiply(result, k)
        return result
    middle = (first + last) // 2
    return EXACT.multiply(product(first, middle), product(middle + 1, last))


def quotient(a, b, places):
    """a / b truncated to places fraction digits."""
    scaled = EXACT.divide_int(EXACT.scaleb(a, places), b)
    return EXACT.scaleb(scaled, -places)


def main():
    task, n = sys.argv[1], int(sys.argv[2])
    operands = []
    if len(sys.argv) > 3:
        with open(sys.argv[3]) as f:
            operands = [Decimal(line) for line in f.read().split()]
    if task == "T1":
        result = EXACT.multiply(operands[0], operands[1])
    elif task == "T2a":
        result = Context(prec=n, rounding=ROUND_DOWN).divide(Decimal(1), Decimal(7))
    elif task == "T2b":
        result = quotient(operands[0], operands[1], n)
    elif task == "T3":
        result = product(1, n) if n > 1 else Decimal(1)
    elif task == "T4":
        result = EXACT.power(Decimal(2), n)
    elif task == "T5":
        a = operands[0]
        # sqrt rounds half-even: take ten digits more, then truncate to 50.
        root = Context(prec=a.adjusted() // 2 + 62, Emax=decimal.MAX_EMAX).sqrt(a)
        result = root.quantize(Decimal(1).scaleb(-50), rounding=ROUND_DOWN, context=EXACT)
    elif task == "T6":
        result = operands[0]
    else:
        sys.exit("unknown task " + task)
    # Every result has an exponent of 0 or its fraction digits, so str prints it without one.
    sys.stdout.write(str(result))
    sys.stdout.write("\n")


main()
