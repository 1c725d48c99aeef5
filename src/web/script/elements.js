// The page's elements the script works with, found once. The page maker
// writes them from the window's table; the gate may have found the browser
// unable to run the page, and then its message stands.
function findPageElements() {
  var windowElement = document.getElementById('{{id:window}}');
  var sheet = document.getElementById('{{id:sheet}}');
  var page = {
    fieldNames: JSON.parse(document.getElementById('{{id:vendrasil-fields}}').textContent),
    window: windowElement,
    // The boxes that take edits as the program's: the window's fields, then
    // the sheet's number boxes, each known by a key of its own.
    boxes: {},
    entryNames: [],
    initialTexts: {},
    sheet: sheet,
    sheetBoxes: Array.prototype.slice.call(sheet.querySelectorAll('[{{attr:data-sheet-box}}]')),
    sheetDocument: document.getElementById('{{id:sheet-document}}'),
    calculateButton: windowElement.querySelector('[{{attr:data-command}}="calculate"]'),
    exitButton: windowElement.querySelector('[{{attr:data-command}}="exit"]'),
    resultTable: windowElement.querySelector('.{{class:group}}.{{class:table}}'),
    // The document is in the tab order: its first box is the first field.
    firstField: windowElement.querySelector('input[{{attr:data-unit}}]'),
  };
  page.commands = page.calculateButton.parentNode;
  var fields = {};
  Array.prototype.forEach.call(windowElement.querySelectorAll('input[{{attr:data-unit}}]'), function (box) {
    fields[box.getAttribute('{{attr:data-unit}}')] = box;
  });
  page.fieldNames.forEach(function (name) {
    page.boxes[name] = fields[name];
    page.initialTexts[name] = fields[name].value;
    page.entryNames.push(name);
  });
  page.sheetBoxes.forEach(function (box) {
    var key = keyOf(box);
    page.initialTexts[key] = box.value;
    if (!box.hasAttribute('{{attr:data-number}}')) return;
    page.boxes[key] = box;
    page.entryNames.push(key);
  });
  return page;
}

function keyOf(element) {
  return element.getAttribute('{{attr:data-unit}}') || 'sheet-' + element.getAttribute('{{attr:data-sheet-box}}');
}

function isBox(page, element) {
  return !!element && !!element.getAttribute && page.boxes[keyOf(element)] === element;
}

// The number of a box's editor in the program: the window's fields in the
// order of the enumeration, then the sheet's boxes by their index.
function editorOf(page, box) {
  var unit = box.getAttribute('{{attr:data-unit}}');
  return unit ? page.fieldNames.indexOf(unit) : page.fieldNames.length + +box.getAttribute('{{attr:data-sheet-box}}');
}
