// 计算配合比 and 退出, and Enter, which clicks 计算配合比.
function Commands(page, program, entry, sheet) {
  this.page = page;
  this.program = program;
  this.entry = entry;
  this.sheet = sheet;
}

Commands.prototype.windowTexts = function () {
  var page = this.page;
  return page.fieldNames.map(function (name) { return page.boxes[name].value; });
};

// One click: each box the program wrote shows its text from its start.
Commands.prototype.calculate = function () {
  var page = this.page;
  var entry = this.entry;
  this.program.click(this.windowTexts()).forEach(function (answer, field) {
    if (answer.written) entry.wrote(page.boxes[page.fieldNames[field]], answer.text);
  });
  this.sheet.refresh();
  showResults(page);
};

// 退出 closes the page where the browser lets a page close itself, and
// otherwise brings it back to its start, as the program starts anew.
Commands.prototype.exit = function () {
  var commands = this;
  var page = this.page;
  window.close();
  setTimeout(function () {
    if (window.closed) return;
    page.fieldNames.forEach(function (name) { commands.entry.wrote(page.boxes[name], page.initialTexts[name]); });
    page.sheetBoxes.forEach(function (box) { box.value = page.initialTexts[keyOf(box)]; });
    page.entryNames.forEach(function (name) { commands.entry.track(page.boxes[name]); });
    commands.sheet.refresh();
    focusFirstField(page);
  }, 100);
};

Commands.prototype.listen = function () {
  var commands = this;
  var page = this.page;
  page.calculateButton.addEventListener('click', function () { commands.calculate(); });
  page.exitButton.addEventListener('click', function () { commands.exit(); });
  page.window.addEventListener('keydown', function (event) {
    if (event.key !== 'Enter' || event.isComposing || event.keyCode === 229) return;
    if (event.target === page.exitButton) return; // Enter clicks the focused 退出, as Space does
    event.preventDefault();
    commands.calculate();
  });
};
