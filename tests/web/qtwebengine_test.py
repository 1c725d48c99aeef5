#!/usr/bin/python3
"""The page in an old Chromium: Debian's QtWebEngine 5.15 (Chromium 87), the
engine of many desktop programs and of the browsers of older 统信 UOS and
银河麒麟 releases. Chromium before 97 knows no 'wasm-unsafe-eval', so the page's
policy keeps it from compiling WebAssembly: the page must start its
JavaScript form and give the same figures, the worked example and a tie.

  qtwebengine_test.py PAGE     (offscreen; exit code 0 when every check holds)
"""
import json
import os
import sys

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
# Chromium's sandbox does not start for root.
if hasattr(os, "geteuid") and os.geteuid() == 0:
    os.environ["QTWEBENGINE_CHROMIUM_FLAGS"] = os.environ.get("QTWEBENGINE_CHROMIUM_FLAGS", "") + " --no-sandbox"

from PyQt5.QtCore import QTimer, QUrl  # noqa: E402
from PyQt5.QtWebEngineWidgets import QWebEnginePage, QWebEngineView  # noqa: E402
from PyQt5.QtWidgets import QApplication  # noqa: E402

# Sets boxes as a tool that fills them would (an input event each, which the
# page judges as an edit), clicks 计算配合比 and answers the boxes asked for.
COMPUTE = """(function (typed, asked) {
  Object.keys(typed).forEach(function (name) {
    var box = document.querySelector('input[data-unit="' + name + '"]');
    box.focus();
    box.value = typed[name];
    box.dispatchEvent(new Event('input'));
  });
  document.querySelector('[data-command="calculate"]').click();
  var answer = {};
  asked.forEach(function (name) { answer[name] = document.querySelector('input[data-unit="' + name + '"]').value; });
  return answer;
})(%s, %s)"""

CHECKS = [
    ("the engine", "navigator.userAgent", lambda agent: "Chrome/87." in agent),
    ("the page started, in its JavaScript form",
     "[document.documentElement.dataset.ready, document.documentElement.dataset.form]",
     lambda started: started == ["yes", "javascript"]),
    ("the worked example",
     COMPUTE % ("{}", json.dumps(["Fm0", "水泥用量C", "掺合料D", "复砂", "石灰膏", "干砂", "水"])),
     lambda shown: shown == {"Fm0": "8.71", "水泥用量C": "241.69", "掺合料D": "58.31", "复砂": "1450",
                             "石灰膏": "0.24", "干砂": "6", "水": "1.16"}),
    # 3.05 + 0.645 x 7 = 7.565 exactly in decimals: computed step by step, it rounds up.
    ("a design at a tie",
     COMPUTE % (json.dumps({"FmK": "3.05", "标准差": "7", "Fm0": "", "水泥用量C": "", "掺合料D": ""}),
                json.dumps(["Fm0", "水泥用量C"])),
     lambda shown: shown == {"Fm0": "7.57", "水泥用量C": "230.11"}),
]


def main():
    app = QApplication(sys.argv[:1])
    view = QWebEngineView()
    page = QWebEnginePage(view)
    view.setPage(page)
    view.resize(800, 700)
    failures = []

    def check(index=0):
        if index == len(CHECKS):
            app.quit()
            return
        what, script, holds = CHECKS[index]

        def judged(result):
            print(f"qtwebengine: {what}: {json.dumps(result, ensure_ascii=False)}")
            if not holds(result):
                failures.append(what)
            check(index + 1)

        page.runJavaScript(script, judged)

    def loaded(ok):
        if not ok:
            failures.append("the page did not load")
            app.quit()
            return
        # Started once its module is ready; asked again until then (10 s at most).
        waited = [0]

        def ready():
            def answered(state):
                if state or waited[0] >= 100:
                    check()
                else:
                    waited[0] += 1
                    QTimer.singleShot(100, ready)

            page.runJavaScript("document.documentElement.hasAttribute('data-ready')", answered)

        ready()

    page.loadFinished.connect(loaded)
    page.load(QUrl.fromLocalFile(os.path.abspath(sys.argv[1])))
    QTimer.singleShot(60000, lambda: (failures.append("no answer within 60 s"), app.quit()))
    app.exec_()
    for failure in failures:
        print(f"qtwebengine_test: {failure} does not hold", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
