// The calculation sheet below the window, as the program writes it for
// the window's texts and the sheet's boxes, dated today: made again once a
// click's results or an edit are shown, once for edits that come together;
// copied as the desktop copies it, printed through the print style.
function Sheet(page, program) {
  this.page = page;
  this.program = program;
  this.due = false;
  this.said = page.sheet.querySelector('.{{class:sheet-said}}');
}

Sheet.prototype.text = function (form) {
  var page = this.page;
  var windowTexts = page.fieldNames.map(function (name) { return page.boxes[name].value; });
  var boxTexts = page.sheetBoxes.map(function (box) { return box.value; });
  return this.program.sheet(windowTexts, boxTexts, new Date(), form);
};

Sheet.prototype.refresh = function () {
  var sheet = this;
  if (sheet.due) return;
  sheet.due = true;
  setTimeout(function () {
    sheet.due = false;
    sheet.page.sheetDocument.innerHTML = sheet.text('BodyHtml');
  }, 0);
};

Sheet.prototype.copy = function () {
  var text = this.text('TabText');
  var html = this.text('PageHtml');
  var said = this.said;
  function done() { said.textContent = '已复制，可粘贴到表格或文档中'; }
  function byCommand() {
    function put(event) {
      event.clipboardData.setData('text/plain', text);
      event.clipboardData.setData('text/html', html);
      event.preventDefault();
    }
    document.addEventListener('copy', put);
    var copied = document.execCommand('copy');
    document.removeEventListener('copy', put);
    if (copied) done();
    else said.textContent = '浏览器不允许复制';
  }
  if (navigator.clipboard && navigator.clipboard.write && window.ClipboardItem) {
    navigator.clipboard.write([new window.ClipboardItem({
      'text/plain': new Blob([text], { type: 'text/plain' }),
      'text/html': new Blob([html], { type: 'text/html' }),
    })]).then(done, byCommand);
  } else {
    byCommand();
  }
};

Sheet.prototype.listen = function () {
  var sheet = this;
  var element = this.page.sheet;
  this.page.sheetBoxes.forEach(function (box) {
    box.addEventListener(box.tagName === 'SELECT' ? 'change' : 'input', function () {
      sheet.refresh(); // (after the program's box has judged the edit)
    });
  });
  element.querySelector('[{{attr:data-sheet-command}}="copy"]').addEventListener('click', function () { sheet.copy(); });
  element.querySelector('[{{attr:data-sheet-command}}="print"]').addEventListener('click', function () { window.print(); });
};
