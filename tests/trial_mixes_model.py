#!/usr/bin/env python3
"""What follows a click, worked apart from the program: runs the program's
case printer (tests/trial_mixes_cases.cpp) and works every figure of every
case again from its inputs, with Python's own reading, rounding and writing
of numbers, then compares them text by text.

The rules (the method's, as the program's guide states them): each figure is
rounded half away from zero on the shortest decimal text of the double it
comes out as, and carried forward as rounded.
  the +-10 % mixes: cement x 1.1 (x 0.9), 2 places; lime paste = total - that cement
  proportion: each amount / the mix's cement, 2 places
  batch of V litres: amount x V / 1000, 3 places
  site mix, w %: wet sand = sand x (1 + w / 100), 2 places; water - (wet - dry), 2 places
  per bag of B kg: each site amount x B / cement, 1 place
  density: sum in the order cement, lime paste, sand, water, 2 places; the
  difference and 2 % of the sum to 6 places; factor measured / sum, 3 places;
  within the limit the mix stands, else each amount x factor, 2 places

  trial_mixes_model.py CASE_PRINTER
"""
import subprocess
import sys
from decimal import ROUND_HALF_UP, Decimal


def rounded(x, places):
    """Half away from zero on the shortest text that reads back as x."""
    if x == 0:
        return x
    return float(Decimal(repr(x)).quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP))


def text(x):
    """The shortest text, without a trailing '.0' and never '-0'."""
    if x == 0:
        return "0"
    written = repr(x)
    return written[:-2] if written.endswith(".0") else written


def mixes(cement, lime, sand, water, total):
    out = [(cement, lime, sand, water)]
    for factor in (1.1, 0.9):
        changed = rounded(cement * factor, 2)
        out.append((changed, rounded(total - changed, 2), sand, water))
    return out


def figures(case):
    cement, lime, sand, water, total, litres, moisture, bag, measured = map(float, case)
    shown = []
    for mix in mixes(cement, lime, sand, water, total):
        shown += mix
        shown += [rounded(amount / mix[0], 2) for amount in mix]
        shown += [rounded(amount * litres / 1000, 3) for amount in mix]
    wet = rounded(sand * (1 + moisture / 100), 2)
    site = (cement, lime, wet, rounded(water - (wet - sand), 2))
    shown += site
    shown += [rounded(amount * bag / site[0], 1) for amount in site]
    calculated = rounded(cement + lime + sand + water, 2)
    difference = rounded(abs(measured - calculated), 6)
    allowed = rounded(calculated * 0.02, 6)
    factor = rounded(measured / calculated, 3)
    stands = difference <= allowed
    texts = [text(x) for x in shown] + [text(calculated), text(difference), text(allowed), text(factor),
                                        "1" if stands else "0"]
    corrected = (cement, lime, sand, water) if stands else tuple(rounded(a * factor, 2) for a in (cement, lime, sand, water))
    return texts + [text(x) for x in corrected]


def main():
    lines = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout.splitlines()
    differing = 0
    ties = 0
    at_limit = 0
    for number, line in enumerate(lines, 1):
        columns = line.split("\t")
        expected = figures(columns[:9])
        if columns[9:] != expected:
            differing += 1
            if differing <= 5:
                print(f"case {number}: {columns[:9]}\n  program {columns[9:]}\n  model   {expected}")
        at_limit += columns[-8] == columns[-7]  # the difference and the limit
        cement = float(columns[0])
        if Decimal(repr(cement * 1.1)).as_tuple().exponent == -3 and repr(cement * 1.1).endswith("5"):
            ties += 1
    print(f"{len(lines)} cases, {differing} differing; the +10 % cement at a tie in {ties}, "
          f"the density at its 2 % limit in {at_limit}")
    return 1 if differing or not lines else 0


if __name__ == "__main__":
    sys.exit(main())
