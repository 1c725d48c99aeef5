// The edit boxes: every edit the browser makes is told to the box's editor
// in the program as an event (its route, the range it replaced, what it
// brought), and the box shows the answer; what a key does is the
// program's to say (keyAction). The editor keeps the undo and redo.
function stateOf(box) {
  var start = box.selectionStart;
  var end = box.selectionEnd;
  var backward = box.selectionDirection === 'backward';
  return { text: box.value, cursor: backward ? start : end, anchor: backward ? end : start };
}

function show(box, state) {
  box.value = state.text;
  var start = Math.min(state.cursor, state.anchor);
  var end = Math.max(state.cursor, state.anchor);
  box.setSelectionRange(start, end, state.cursor < state.anchor ? 'backward' : 'forward');
}

// The route of an edit that comes with no key, by what the browser says of it.
var routeOfInput = {
  insertFromPaste: 'Paste', insertFromDrop: 'Drop', deleteByDrag: 'Drop', deleteByCut: 'Cut',
  insertCompositionText: 'InputMethod', historyUndo: 'Undo', historyRedo: 'Redo',
};
// The route of an edit a key's action makes.
var routeOfKey = {
  Typed: 'TypedKey', DeleteBackward: 'DeleteKey', DeleteForward: 'DeleteKey', DeleteWordBackward: 'DeleteKey',
  DeleteWordForward: 'DeleteKey', Cut: 'Cut', Paste: 'Paste',
};

// The range an edit of the browser's replaced and what it brought, read
// from the text before and after.
function editBetween(before, now) {
  var old = before.text;
  var start = Math.min(before.cursor, before.anchor);
  var end = Math.max(before.cursor, before.anchor);
  var tail = old.length - end;
  if (now.length >= start + tail && now.slice(0, start) === old.slice(0, start) &&
      now.slice(now.length - tail) === old.slice(end)) {
    return { start: start, end: end, brought: now.slice(start, now.length - tail) };
  }
  start = 0;
  while (start < old.length && start < now.length && old[start] === now[start]) start++;
  var same = 0;
  while (same < old.length - start && same < now.length - start &&
         old[old.length - 1 - same] === now[now.length - 1 - same]) same++;
  return { start: start, end: old.length - same, brought: now.slice(start, now.length - same) };
}

function BoxEntry(page, program) {
  this.page = page;
  this.program = program;
  // What each box held when the edit in progress began.
  this.records = {};
}

// A box starts anew from `before` (what it holds, where not given), no
// edit in progress, nothing to undo (the program wrote it, or the page
// started).
BoxEntry.prototype.track = function (box, before) {
  var editor = editorOf(this.page, box);
  var record = { editor: editor, before: before || stateOf(box), composing: false, route: null, tapped: false };
  this.records[keyOf(box)] = record;
  this.program.forget(editor);
  return record;
};

// A box's record is made when it is first wanted: from the text the page
// started with, so that a text a tool set with no event is judged too.
BoxEntry.prototype.recordOf = function (box) {
  var key = keyOf(box);
  return this.records[key] || this.track(box, { text: this.page.initialTexts[key], cursor: 0, anchor: 0 });
};

// A text changed with no edit event seen (a tool that sets it) is judged
// as an edit; the selection is taken as it stands.
BoxEntry.prototype.remember = function (box) {
  var record = this.recordOf(box);
  if (record.composing) return;
  if (box.value !== record.before.text) this.judge(box, null);
  else record.before = stateOf(box);
};

// The box after an edit of the browser's: the program's editor takes the
// edit or leaves everything as it was.
BoxEntry.prototype.judge = function (box, route) {
  var record = this.recordOf(box);
  if (box.value === record.before.text) {
    record.before = stateOf(box);
    return;
  }
  var edit = editBetween(record.before, box.value);
  edit.route = route || record.route || 'ScreenReader';
  record.route = null;
  this.showAnswer(box, record, edit);
};

BoxEntry.prototype.showAnswer = function (box, record, edit) {
  var after = this.program.edit(record.editor, record.before, edit);
  show(box, after);
  record.before = after;
};

BoxEntry.prototype.undoOrRedo = function (box, route) {
  this.remember(box);
  this.showAnswer(box, this.recordOf(box), { route: route });
};

// The program wrote the box's text: it shows its start.
BoxEntry.prototype.wrote = function (box, text) {
  box.value = text;
  box.setSelectionRange(0, 0);
  box.scrollLeft = 0;
  this.recordOf(box).before = stateOf(box);
};

// A tap into a box selects its whole text, so that the next key replaces
// it and one delete empties it. The selection belongs to the tap: it is
// made once the browser has placed its caret, or at once where a key comes
// first, so that keys typed right after the tap all go in.
BoxEntry.prototype.selectForTap = function (box) {
  var record = this.recordOf(box);
  if (!record.tapped) return;
  record.tapped = false;
  box.setSelectionRange(0, box.value.length);
  this.remember(box);
};

// The boxes' events, heard once for all of them: on the document, on
// their way down to the box (focus and blur come no further up).
BoxEntry.prototype.on = function (type, handle) {
  var page = this.page;
  document.addEventListener(type, function (event) {
    if (isBox(page, event.target)) handle(event.target, event);
  }, true);
};

BoxEntry.prototype.listenForFocus = function () {
  var entry = this;
  var page = this.page;
  this.on('focus', function (box) {
    var byPage = page.focusByPage;
    page.focusByPage = false;
    entry.recordOf(box).tapped = byFinger(page);
    setTimeout(function () {
      if (document.activeElement !== box) return;
      entry.selectForTap(box);
      if (byPage) hideTip(page);
      else showTip(page, box);
    }, 0);
  });
  this.on('blur', function () {
    setTimeout(function () {
      if (!isBox(page, document.activeElement)) hideTip(page);
    }, 0);
  });
};

// A key's route holds for the edit it makes, which is in by its release.
BoxEntry.prototype.listenForKeys = function () {
  var entry = this;
  this.on('keydown', function (box, event) {
    entry.selectForTap(box);
    entry.remember(box);
    var action = entry.program.keyAction(event);
    entry.recordOf(box).route = routeOfKey[action] || null;
    if (action === 'Undo' || action === 'Redo') {
      event.preventDefault();
      entry.undoOrRedo(box, action);
    }
  });
  this.on('keyup', function (box) { entry.recordOf(box).route = null; });
};

BoxEntry.prototype.listenForInput = function () {
  var entry = this;
  this.on('beforeinput', function (box, event) {
    entry.selectForTap(box);
    var route = routeOfInput[event.inputType];
    // Newer browsers tell undo and redo from their menus before they act.
    if (route === 'Undo' || route === 'Redo') {
      event.preventDefault();
      entry.undoOrRedo(box, route);
    } else if (route && !entry.recordOf(box).route) {
      entry.recordOf(box).route = route;
    }
  });
  this.on('compositionstart', function (box) {
    entry.remember(box);
    entry.recordOf(box).composing = true;
  });
  this.on('compositionend', function (box) {
    entry.recordOf(box).composing = false;
    entry.judge(box, 'InputMethod');
  });
  this.on('input', function (box, event) {
    if (entry.recordOf(box).composing || event.isComposing) return;
    entry.judge(box, null);
  });
};

BoxEntry.prototype.listenToAll = function () {
  var entry = this;
  var page = this.page;
  ['focus', 'select', 'keyup', 'mouseup', 'touchend'].forEach(function (type) {
    entry.on(type, function (box) { entry.remember(box); });
  });
  this.listenForFocus();
  this.listenForKeys();
  this.listenForInput();
  document.addEventListener('selectionchange', function () {
    var active = document.activeElement;
    if (isBox(page, active)) entry.remember(active);
  });
};
