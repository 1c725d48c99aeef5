// The program as the page's script and its tests see it: values in, values
// out, over the typed functions boundary.js makes of its declaration. The
// enumerations cross by their names (vendrasilEnums).
function VendrasilProgram(module) {
  var c = vendrasilBoundary(module);
  function numberOf(enumeration, name) {
    var number = vendrasilEnums[enumeration].indexOf(name);
    if (number < 0) throw new Error('no ' + enumeration + ' ' + name);
    return number;
  }
  function answeredBox() {
    return { text: c.answerText(), cursor: c.answerCursor(), anchor: c.answerAnchor() };
  }
  function putWindowTexts(texts) {
    texts.forEach(function (text, field) { c.setWindowText(field, text); });
  }
  return {
    // What a key (a KeyboardEvent) does in a box: a name of KeyAction.
    keyAction: function (event) {
      return vendrasilEnums.KeyAction[c.keyAction(event.key || '', event.ctrlKey ? 1 : 0, event.shiftKey ? 1 : 0,
                                                  event.altKey ? 1 : 0, event.metaKey ? 1 : 0)];
    },
    // The box numbered `box` (-1: none, no history) after `edit` ({ route:
    // a name of EditRoute, start, end, brought }) of the box `before`
    // ({ text, cursor, anchor }).
    edit: function (box, before, edit) {
      c.applyEdit(box, before.text, before.cursor, before.anchor, numberOf('EditRoute', edit.route),
                  edit.start || 0, edit.end || 0, edit.brought || '');
      return answeredBox();
    },
    // The box numbered `box` forgets its edits.
    forget: function (box) { c.forgetEdits(box); },
    // One click over the window's texts: each field's text after it, and
    // whether the click wrote it (its box then forgets its edits).
    click: function (texts) {
      putWindowTexts(texts);
      c.click();
      return texts.map(function (text, field) { return { text: c.windowText(field), written: c.written(field) }; });
    },
    // The trial sheet for the window's texts and the sheet's boxes' texts,
    // dated `date`, in `form` (a name of SheetForm).
    sheet: function (windowTexts, sheetTexts, date, form) {
      putWindowTexts(windowTexts);
      sheetTexts.forEach(function (text, box) { c.setSheetText(box, text); });
      return c.sheet(date.getFullYear(), date.getMonth() + 1, date.getDate(), numberOf('SheetForm', form));
    },
  };
}
