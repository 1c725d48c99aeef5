#!/usr/bin/env python3
"""The table of clicks against a model of the calculation written apart from
the program, in Python: every text a click leaves, in every one of the
table's clicks, must be the model's. Also counts the clicks whose rounding
lies at an exact tie of the second decimal, step by step.

    click_table_model.py TABLE

The model, as the calculator is specified: a field's text without the
blanks around it (space, tab, U+3000) is a decimal number (sign, digits with
a point, an exponent) or one of the marks ∞, -∞, 非数字; anything else reads as
not a number. Trial strength f + σ × 0.645, each operation rounded to a
double; cement (Fm0 + B) × 1000 and A × Rc × fce each narrowed to a float,
their quotient a double; lime paste Q − C; sand the density; the amounts row
copied as text; the proportions divided by the cement amount. Every computed
value is rounded to two decimals, half away from zero, on the shortest
decimal that reads back as it, and written as that shortest decimal (in
exponent form from 1e15 on), never "-0". A step runs only when its field is
empty, and reads the texts the earlier steps left.
"""
import math
import re
import struct
import sys
from decimal import ROUND_HALF_UP, Decimal, localcontext

FIELDS = ["Fm0", "FmK", "标准差", "特征系数A", "特征系数B", "富裕系数RC", "水泥强度MPa", "砂子用量S",
          "掺合料Q", "水泥用量C", "掺合料D", "砂子密度", "用水量",
          "水泥", "石灰膏", "干砂", "水", "复泥", "复石", "复砂", "复水"]
BLANKS = " \t\u3000"
# ASCII digits only: Python's own reader would take full-width ones too.
DECIMAL = re.compile(r"[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?\Z")
MARKS = {"∞": math.inf, "-∞": -math.inf, "非数字": math.nan}
FLOAT_MAX = struct.unpack("<f", b"\xff\xff\x7f\x7f")[0]


def text_to_number(text):
    text = text.strip(BLANKS)
    if text in MARKS:
        return MARKS[text]
    if not DECIMAL.match(text):
        return math.nan
    return float(text)  # overflow to ±inf, underflow to ±0, as a correctly rounded reader does


def shortest(x):
    """The shortest decimal that reads back as the finite x."""
    return Decimal(repr(x))


def round_to_places(x):
    if not math.isfinite(x) or x == 0:
        return x
    with localcontext() as context:
        context.prec = 1000
        rounded = float(shortest(x).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP))
    return 0.0 if rounded == 0 else rounded


def number_to_text(x):
    if math.isnan(x):
        return "非数字"
    if math.isinf(x):
        return "∞" if x > 0 else "-∞"
    if x == 0:
        return "0"
    digits = shortest(x).normalize()
    if abs(x) < 1e15:
        return format(digits, "f")
    sign, coefficient, exponent = digits.as_tuple()
    mantissa = "".join(map(str, coefficient))
    power = exponent + len(mantissa) - 1
    text = mantissa[0] + ("." + mantissa[1:] if len(mantissa) > 1 else "")
    return ("-" if sign else "") + text + "e" + ("-" if power < 0 else "+") + "%02d" % abs(power)


def narrow_to_float(x):
    if math.isnan(x) or math.isinf(x):
        return x
    # Halfway between FLT_MAX and the next power of two: from there on, infinity.
    if abs(x) >= FLOAT_MAX + 2.0 ** 103:
        return math.copysign(math.inf, x)
    if abs(x) > FLOAT_MAX:
        return math.copysign(FLOAT_MAX, x)
    return struct.unpack("<f", struct.pack("<f", x))[0]


def is_tie(x):
    """Whether rounding x to two decimals is decided by an exact 5 in the third."""
    if not math.isfinite(x):
        return False
    exponent = shortest(x).normalize().as_tuple().exponent
    return exponent == -3 and str(shortest(x).normalize()).endswith("5")


class Click:
    def __init__(self, texts):
        self.texts = dict(zip(FIELDS, texts))
        self.ties = set()

    def read(self, field):
        return text_to_number(self.texts[field])

    def write(self, field, value, step):
        if is_tie(value):
            self.ties.add(step)
        self.texts[field] = number_to_text(round_to_places(value))

    def run(self):
        t = self.texts
        if t["Fm0"] == "":
            f, sigma = self.read("FmK"), self.read("标准差")
            self.write("Fm0", f + sigma * 0.645, "trial strength")
        if t["水泥用量C"] == "":
            numerator = narrow_to_float((self.read("Fm0") + self.read("特征系数B")) * 1000.0)
            denominator = narrow_to_float(self.read("特征系数A") * self.read("富裕系数RC") * self.read("水泥强度MPa"))
            self.write("水泥用量C", divide(numerator, denominator), "cement")
        if t["掺合料D"] == "":
            self.write("掺合料D", self.read("掺合料Q") - self.read("水泥用量C"), "lime paste")
        if t["砂子用量S"] == "":
            self.write("砂子用量S", self.read("砂子密度"), "sand")
        for source, target in [("用水量", "复水"), ("砂子用量S", "复砂"), ("掺合料D", "复石"), ("水泥用量C", "复泥")]:
            t[target] = t[source]
        for numerator, target in [("复泥", "水泥"), ("复砂", "干砂"), ("复石", "石灰膏"), ("复水", "水")]:
            self.write(target, divide(self.read(numerator), self.read("复泥")), "proportions")
        return [t[field] for field in FIELDS]


def divide(a, b):
    """IEEE division, as with floating-point exceptions masked."""
    if b == 0 or math.isnan(a) or math.isnan(b):
        if math.isnan(a) or math.isnan(b) or a == 0:
            return math.nan
        return math.copysign(math.inf, a) * math.copysign(1.0, b)
    return a / b


def main():
    with open(sys.argv[1], encoding="utf-8", newline="\n") as table:
        header = table.readline().rstrip("\n").split("\t")
        expected_header = ["before:" + f for f in FIELDS] + ["after:" + f for f in FIELDS]
        if header != expected_header:
            sys.exit("the table's columns are not the fields")
        differing = 0
        clicks = 0
        ties = {}
        for number, line in enumerate(table, start=2):
            columns = line.rstrip("\n").split("\t")
            if len(columns) != 2 * len(FIELDS):
                sys.exit(f"line {number} has {len(columns)} columns")
            clicks += 1
            click = Click(columns[: len(FIELDS)])
            made = click.run()
            for step in click.ties:
                ties[step] = ties.get(step, 0) + 1
            for field, mine, stored in zip(FIELDS, made, columns[len(FIELDS):]):
                if mine != stored:
                    differing += 1
                    if differing <= 20:
                        print(f"line {number}, {field}: the model writes {mine!r}, the table holds {stored!r}")
    print(f"{clicks} clicks; at an exact tie: " + ", ".join(f"{step} {n}" for step, n in sorted(ties.items())),
          flush=True)
    if differing:
        sys.exit(f"{differing} texts differ from the model's")
    if clicks < 30000:
        sys.exit(f"only {clicks} clicks")


if __name__ == "__main__":
    main()
