// The page's side of the program: the edit boxes, the two buttons, Enter,
// and the window scaled to a narrow screen. The calculation and what a box
// does with an edit are the program's C++ (VendrasilModule). ECMAScript 2017
// at most, for the browsers of older PCs.
'use strict';
(function () {
  var fieldNames = JSON.parse(document.getElementById('vendrasil-fields').textContent);
  var windowElement = document.getElementById('window');
  var stage = document.getElementById('stage');
  var boxes = {};
  var initialTexts = {};
  fieldNames.forEach(function (name) {
    boxes[name] = windowElement.querySelector('input[data-unit="' + name + '"]');
    initialTexts[name] = boxes[name].value;
  });
  var calculateButton = windowElement.querySelector('[data-unit="按钮1"]');
  var exitButton = windowElement.querySelector('[data-unit="按钮3"]');
  var firstField = windowElement.querySelector('[tabindex="1"]');

  // The window at its own size where it fits, scaled down to the width of a
  // narrow screen otherwise: no sideways scrolling, and pinch zoom stays.
  function fitToScreen() {
    var width = windowElement.offsetWidth;
    var height = windowElement.offsetHeight;
    var available = document.documentElement.clientWidth;
    var scale = Math.min(1, available / width);
    var transform = scale < 1 ? 'scale(' + scale + ')' : '';
    windowElement.style.webkitTransform = transform;
    windowElement.style.transform = transform;
    stage.style.width = Math.floor(width * scale) + 'px';
    stage.style.height = Math.ceil(height * scale) + 'px';
  }
  var guide = document.getElementById('guide');
  guide.addEventListener('toggle', function () {
    var frame = guide.querySelector('iframe');
    if (guide.open && !frame.srcdoc) frame.srcdoc = document.getElementById('guide-page').textContent;
  });

  window.addEventListener('resize', fitToScreen);
  fitToScreen();

  // The layout is drawn for the Song face: where a face standing in for it
  // writes a label wider or taller than its place, the label gets a smaller
  // size rather than running over its neighbours, as on the desktop.
  Array.prototype.forEach.call(windowElement.querySelectorAll('.group .label'), function (label) {
    var text = label.firstElementChild;
    var size = parseFloat(window.getComputedStyle(label).fontSize);
    while (size > 11 && (text.offsetWidth > label.clientWidth || text.offsetHeight > label.clientHeight)) {
      size -= 1;
      label.style.fontSize = size + 'px';
    }
  });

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

  function sameState(a, b) {
    return a.text === b.text && a.cursor === b.cursor && a.anchor === b.anchor;
  }

  function startProgram(module) {
    var click = module.cwrap('vendrasil_click', 'string', ['string']);
    var edit = module.cwrap('vendrasil_edit', 'string', ['string', 'number', 'number', 'number', 'number', 'string']);

    // What the box held when the edit in progress began, its undo and redo steps.
    var boxStates = {};
    function track(box) {
      boxStates[box.dataset.unit] = { before: stateOf(box), composing: false, undo: [], redo: [] };
    }
    // A text changed with no edit event seen (a tool that sets it) is
    // judged as an edit; the selection is taken as it stands.
    function remember(box) {
      var record = boxStates[box.dataset.unit];
      if (record.composing) return;
      if (box.value !== record.before.text) judge(box);
      else record.before = stateOf(box);
    }

    // The box after an edit of the browser's: the range it replaced and what
    // it brought in are read from the text before and after, and the
    // program's box takes the edit or leaves everything as it was.
    function judge(box) {
      var record = boxStates[box.dataset.unit];
      var before = record.before;
      var now = box.value;
      if (now === before.text) {
        record.before = stateOf(box);
        return;
      }
      var old = before.text;
      var typed = record.typed;
      record.typed = false;
      var start = Math.min(before.cursor, before.anchor);
      var end = Math.max(before.cursor, before.anchor);
      var tail = old.length - end;
      var inserted;
      if (now.length >= start + tail && now.slice(0, start) === old.slice(0, start) &&
          now.slice(now.length - tail) === old.slice(end)) {
        inserted = now.slice(start, now.length - tail);
      } else {
        start = 0;
        while (start < old.length && start < now.length && old[start] === now[start]) start++;
        var same = 0;
        while (same < old.length - start && same < now.length - start &&
               old[old.length - 1 - same] === now[now.length - 1 - same]) same++;
        end = old.length - same;
        inserted = now.slice(start, now.length - same);
      }
      // A typed blank is dropped, and the key with it: a selection stays.
      if (typed && /^[ \t\u3000]+$/.test(inserted)) {
        show(box, before);
        return;
      }
      var answer = edit(old, before.cursor, before.anchor, start, end, inserted);
      var first = answer.indexOf(' ');
      var second = answer.indexOf(' ', first + 1);
      var after = { text: answer.slice(second + 1), cursor: +answer.slice(0, first),
                    anchor: +answer.slice(first + 1, second) };
      show(box, after);
      if (!sameState(after, before) && after.text !== before.text) {
        record.undo.push(before);
        record.redo = [];
      }
      record.before = after;
    }

    function undoOrRedo(box, from, to) {
      var record = boxStates[box.dataset.unit];
      if (from.length === 0) return;
      var state = from.pop();
      to.push(stateOf(box));
      show(box, state);
      record.before = state;
    }

    fieldNames.forEach(function (name) {
      var box = boxes[name];
      track(box);
      ['focus', 'select', 'keyup', 'mouseup', 'touchend'].forEach(function (type) {
        box.addEventListener(type, function () { remember(box); });
      });
      box.addEventListener('keydown', function (event) {
        remember(box);
        var record = boxStates[name];
        var key = (event.key || '').toLowerCase();
        record.typed = key.length === 1 && !event.ctrlKey && !event.metaKey && !event.altKey;
        if ((event.ctrlKey || event.metaKey) && !event.altKey && (key === 'z' || key === 'y')) {
          event.preventDefault();
          if (key === 'z' && !event.shiftKey) undoOrRedo(box, record.undo, record.redo);
          else undoOrRedo(box, record.redo, record.undo);
        }
      });
      // Newer browsers tell undo and redo from their menus before they act.
      box.addEventListener('beforeinput', function (event) {
        var record = boxStates[name];
        if (event.inputType === 'historyUndo' || event.inputType === 'historyRedo') {
          event.preventDefault();
          if (event.inputType === 'historyUndo') undoOrRedo(box, record.undo, record.redo);
          else undoOrRedo(box, record.redo, record.undo);
        }
      });
      box.addEventListener('compositionstart', function () {
        remember(box);
        boxStates[name].composing = true;
      });
      box.addEventListener('compositionend', function () {
        boxStates[name].composing = false;
        judge(box);
      });
      box.addEventListener('input', function (event) {
        if (boxStates[name].composing || event.isComposing) return;
        judge(box);
      });
    });
    document.addEventListener('selectionchange', function () {
      var active = document.activeElement;
      if (active && boxes[active.dataset && active.dataset.unit] === active) remember(active);
    });

    // A text the program wrote shows its start.
    function writeTexts(texts) {
      fieldNames.forEach(function (name, index) {
        var box = boxes[name];
        if (box.value === texts[index]) return;
        box.value = texts[index];
        box.setSelectionRange(0, 0);
        box.scrollLeft = 0;
        boxStates[name].before = stateOf(box);
      });
    }

    function calculate() {
      var texts = fieldNames.map(function (name) { return boxes[name].value + '\n'; }).join('');
      writeTexts(click(texts).split('\n').slice(0, fieldNames.length));
    }

    // 退出 closes the page where the browser lets a page close itself, and
    // otherwise brings it back to its start, as the program starts anew.
    function exitProgram() {
      window.close();
      setTimeout(function () {
        if (window.closed) return;
        writeTexts(fieldNames.map(function (name) { return initialTexts[name]; }));
        fieldNames.forEach(function (name) { track(boxes[name]); });
        firstField.focus();
      }, 100);
    }

    calculateButton.addEventListener('click', calculate);
    exitButton.addEventListener('click', exitProgram);
    windowElement.addEventListener('keydown', function (event) {
      if (event.key !== 'Enter' || event.isComposing || event.keyCode === 229) return;
      if (event.target === exitButton) return; // Enter clicks the focused 退出, as Space does
      event.preventDefault();
      calculate();
    });
    firstField.focus();
    document.documentElement.setAttribute('data-ready', 'yes');
  }

  VendrasilModule().then(startProgram);
})();
