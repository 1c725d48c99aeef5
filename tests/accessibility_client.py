"""Plays the screen reader: finds the calculator through AT-SPI, checks the
roles, names and descriptions of its fields and buttons, then computes once
through AT-SPI alone and presses 退出. Run by accessibility_test.sh."""
import sys
import time

import pyatspi

# Every field by the name a screen reader speaks for it: the label beside it,
# or the row and column headings of the result table.
FIELD_NAMES = [
    "砂浆配置强度MPa", "砂浆强度的标准值MPa", "砂浆现场强度标准差MPa",
    "特征系数A", "特征系数B", "富裕系数Rc", "水泥强度MPa", "砂子用量S",
    "水泥掺合料的总量Q", "水泥用量C", "掺合料D", "砂子密度：", "用水量",
    "配合比 水泥", "配合比 石灰膏", "配合比 干砂", "配合比 水",
    "材料用量Kg 水泥", "材料用量Kg 石灰膏", "材料用量Kg 干砂", "材料用量Kg 水",
]
BUTTON_NAMES = ["计算配合比", "退出"]
# The σ table without site statistics (JGJ 98-2000), as the description of
# the standard deviation reads it.
DEVIATION_LINES = [
    "M2.5：优良 0.50，一般 0.62，较差 0.75",
    "M5：优良 1.00，一般 1.25，较差 1.50",
    "M7.5：优良 1.50，一般 1.88，较差 2.25",
    "M10：优良 2.00，一般 2.50，较差 3.00",
    "M15：优良 3.00，一般 3.75，较差 4.50",
    "M20：优良 4.00，一般 5.00，较差 6.00",
]

faults = []


def check(condition, message):
    if not condition:
        faults.append(message)


def find_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(150):
        for app in desktop:
            if app is not None and app.name == "vendrasil" and app.childCount > 0:
                return app
        time.sleep(0.1)
    sys.exit("no application 'vendrasil' on the accessibility bus")


def descendants(node):
    for child in node:
        yield child
        yield from descendants(child)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


app = find_application()
windows = [child for child in app]
check(len(windows) == 1, f"{len(windows)} top-level windows")
window = windows[0]
check(window.getRoleName() == "frame", f"window role {window.getRoleName()!r}, expected 'frame'")
check(window.name == "Vendrasil", f"window name {window.name!r}")

nodes = list(descendants(window))
fields = {node.name: node for node in nodes if node.getRoleName() == "text"}
check(sorted(fields) == sorted(FIELD_NAMES), f"fields {sorted(fields)}")
for name, field in fields.items():
    description = field.description
    check(len(description) > 10, f"{name}: description {description!r}")
    check("<" not in description and ">" not in description, f"{name}: markup in {description!r}")
    check(field.getState().contains(pyatspi.STATE_EDITABLE), f"{name}: not editable")
deviation = fields.get("砂浆现场强度标准差MPa")
if deviation is not None:
    lines = deviation.description.split("\n")
    check(all(line in lines for line in DEVIATION_LINES), f"σ table in {lines}")
first = fields.get("砂浆配置强度MPa")
check(first is not None and first.getState().contains(pyatspi.STATE_FOCUSED), "first field does not hold the focus")

buttons = {node.name: node for node in nodes if node.getRoleName() == "push button"}
check(sorted(buttons) == sorted(BUTTON_NAMES), f"buttons {sorted(buttons)}")
pictures = [node for node in nodes if node.getRoleName() == "image"]
check(all(picture.name for picture in pictures), "a picture without a name")

# A screen reader's edits are judged as typed ones: letters are refused,
# full-width digits arrive as ASCII. Then one calculation through AT-SPI
# only: water 300 kg.
if not faults:
    water = fields["用水量"]
    water.queryEditableText().insertText(0, "abc", 3)
    check(text_of(water) == "280", f"after inserting 'abc': {text_of(water)!r}")
    water.queryEditableText().setTextContents("３００")
    action = buttons["计算配合比"].queryAction()
    action.doAction(0)
    deadline = time.time() + 10
    while time.time() < deadline and text_of(fields["材料用量Kg 水"]) == "":
        time.sleep(0.05)
    results = {name: text_of(fields[name]) for name in ("用水量", "材料用量Kg 水", "配合比 水", "水泥用量C")}
    # 300 / 241.69 = 1.2412...
    expected = {"用水量": "300", "材料用量Kg 水": "300", "配合比 水": "1.24", "水泥用量C": "241.69"}
    check(results == expected, f"after the click: {results}, expected {expected}")
    buttons["退出"].queryAction().doAction(0)

for fault in faults:
    print("accessibility:", fault, file=sys.stderr)
sys.exit(1 if faults else 0)
