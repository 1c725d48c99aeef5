// The page's side of the program: the edit boxes, the two buttons, Enter,
// and what a narrow screen and a finger need: the buttons above the
// keyboard, a tap that selects, the tips shown, the results brought into
// view. The calculation and what a box does with an edit are the program's
// C++ (VendrasilModule). ECMAScript 2017 at most, for the browsers of older
// PCs.
'use strict';
(function () {
  // The gate found this browser unable to run the page: its message stands.
  if (document.documentElement.hasAttribute('data-cannot-run')) return;
  var fieldNames = JSON.parse(document.getElementById('vendrasil-fields').textContent);
  var tips = JSON.parse(document.getElementById('vendrasil-tips').textContent);
  var windowElement = document.getElementById('window');
  var boxes = {};
  var initialTexts = {};
  fieldNames.forEach(function (name) {
    boxes[name] = windowElement.querySelector('input[data-unit="' + name + '"]');
    initialTexts[name] = boxes[name].value;
  });
  // The trial sheet below the window: its number boxes take edits as the
  // window's do, each known by a key of its own.
  var sheetElement = document.getElementById('sheet');
  var sheetBoxes = Array.prototype.slice.call(sheetElement.querySelectorAll('[data-sheet-box]'));
  var sheetDocument = document.getElementById('sheet-document');
  var entryNames = fieldNames.slice();
  sheetBoxes.forEach(function (box) {
    initialTexts['sheet-' + box.dataset.sheetBox] = box.value;
    if (!box.hasAttribute('data-number')) return;
    boxes['sheet-' + box.dataset.sheetBox] = box;
    entryNames.push('sheet-' + box.dataset.sheetBox);
  });
  function keyOf(element) {
    return element.dataset.unit || 'sheet-' + element.dataset.sheetBox;
  }
  function isBox(element) {
    return !!element && !!element.dataset && boxes[keyOf(element)] === element;
  }
  var calculateButton = windowElement.querySelector('[data-command="calculate"]');
  var exitButton = windowElement.querySelector('[data-command="exit"]');
  var commands = calculateButton.parentNode;
  var resultTable = windowElement.querySelector('.group.table');
  // The document is in the tab order: its first box is the first field.
  var firstField = windowElement.querySelector('input[data-unit]');

  // The narrow layout (a phone held upright) is the style's to choose: it
  // keeps the buttons in a bar fixed at the foot of the screen.
  function isNarrow() {
    return window.getComputedStyle(commands).position === 'fixed';
  }

  // The layout is drawn for the Song face: where a face standing in for it
  // writes a label wider or taller than its place, the label gets a smaller
  // size rather than running over its neighbours, as on the desktop. The
  // narrow layout lets a label take the lines it needs instead.
  var labels = windowElement.querySelectorAll('.group .label');
  function fitLabels() {
    Array.prototype.forEach.call(labels, function (label) { label.style.fontSize = ''; });
    if (isNarrow()) return;
    Array.prototype.forEach.call(labels, function (label) {
      var text = label.firstElementChild;
      var size = parseFloat(window.getComputedStyle(label).fontSize);
      while (size > 11 && (text.offsetWidth > label.clientWidth || text.offsetHeight > label.clientHeight)) {
        size -= 1;
        label.style.fontSize = size + 'px';
      }
    });
  }
  var narrowNow = isNarrow();
  fitLabels();

  // The bar stays above an on-screen keyboard: where the keyboard covers the
  // page instead of shrinking it (iOS), the bar follows the visible part.
  var viewport = window.visualViewport;
  function placeCommands() {
    var inset = 0;
    if (viewport && narrowNow) inset = Math.max(0, window.innerHeight - viewport.height - viewport.offsetTop);
    commands.style.bottom = inset > 0 ? inset + 'px' : '';
  }
  if (viewport) {
    viewport.addEventListener('resize', placeCommands);
    viewport.addEventListener('scroll', placeCommands);
  }
  window.addEventListener('resize', function () {
    var narrow = isNarrow();
    if (narrow !== narrowNow) {
      narrowNow = narrow;
      fitLabels();
    }
    placeCommands();
  });

  // The results in view above the bar, after a computation on a narrow screen.
  function showResults() {
    if (!narrowNow) return;
    var rect = resultTable.getBoundingClientRect();
    var top = viewport ? viewport.offsetTop : 0;
    var bottom = (viewport ? viewport.offsetTop + viewport.height : window.innerHeight) -
                 commands.getBoundingClientRect().height;
    if (rect.bottom > bottom) window.scrollBy(0, Math.min(rect.bottom - bottom + 8, rect.top - top - 8));
    else if (rect.top < top) window.scrollBy(0, rect.top - top - 8);
  }

  // How the last pointer came down: a finger or a pen gets the whole text
  // selected by the tap into a box, the box's tip shown, and the buttons
  // leave the focus (and the on-screen keyboard) where it is.
  var pointerType = 'mouse';
  function noteTouch() { pointerType = 'touch'; }
  if (window.PointerEvent) {
    document.addEventListener('pointerdown', function (event) { pointerType = event.pointerType || 'mouse'; }, true);
  } else {
    document.addEventListener('touchstart', noteTouch, true);
    document.addEventListener('mousedown', function () {
      if (pointerType !== 'touch') pointerType = 'mouse';
    }, true);
    document.addEventListener('touchend', function () { setTimeout(function () { pointerType = 'mouse'; }, 600); }, true);
  }
  // A screen that is touched, not pointed at, wants the tips as well when
  // a key moves the focus; the focus the page gives its first box at the
  // start shows none.
  var touchScreen = window.matchMedia ? window.matchMedia('(hover: none) and (pointer: coarse)') : null;
  var focusByPage = false;
  function byFinger() {
    return pointerType === 'touch' || pointerType === 'pen';
  }
  [calculateButton, exitButton].forEach(function (button) {
    button.addEventListener('mousedown', function (event) {
      if (byFinger() && isBox(document.activeElement)) event.preventDefault();
    });
  });

  // The focused box's tip, as the desktop's tooltip has it, where there is
  // no hover to show that: in the narrow layout under the box's line, in
  // the window's own layout over the units below the box.
  var tipPanel = document.createElement('div');
  tipPanel.id = 'tip-panel';
  tipPanel.setAttribute('aria-hidden', 'true');
  tipPanel.hidden = true;
  function showTip(box) {
    if (!tips[keyOf(box)] || focusByPage || !(byFinger() || (touchScreen && touchScreen.matches))) {
      hideTip();
      return;
    }
    var cell = box.parentNode.className === 'row' ? box.parentNode : box;
    var group = cell.parentNode;
    if (tipPanel.parentNode) tipPanel.parentNode.removeChild(tipPanel);
    var last = cell;
    for (var next = cell.nextElementSibling; next; next = next.nextElementSibling) {
      if (next.hidden) continue;
      if (next.offsetTop !== cell.offsetTop) break;
      last = next;
    }
    tipPanel.innerHTML = tips[box.dataset.unit];
    group.insertBefore(tipPanel, last.nextSibling);
    tipPanel.style.top = box.offsetTop + box.offsetHeight + 2 + 'px';
    tipPanel.hidden = false;
  }
  function hideTip() {
    tipPanel.hidden = true;
  }
  function focusFirstField() {
    focusByPage = true;
    firstField.focus();
    setTimeout(function () { focusByPage = false; }, 0);
  }

  var guide = document.getElementById('guide');
  guide.addEventListener('toggle', function () {
    var frame = guide.querySelector('iframe');
    if (!guide.open || frame.srcdoc) return;
    frame.addEventListener('load', function () { keepGuideInFrame(frame); });
    frame.srcdoc = document.getElementById('guide-page').textContent;
  });

  // The guide in its frame is as tall as its text, so that the page scrolls
  // and not a frame inside it; its own links move within it (a frame made
  // from text would resolve "#…" against the page's address and load the
  // program again inside itself).
  function keepGuideInFrame(frame) {
    var guideDocument = frame.contentDocument;
    // The root's box holds the body and its margins, whatever the frame's
    // own height.
    function fit() {
      frame.style.height = Math.ceil(guideDocument.documentElement.getBoundingClientRect().height) + 'px';
    }
    fit();
    // Its faces load, its lines wrap anew: the frame follows its text.
    var Observer = frame.contentWindow.ResizeObserver;
    if (Observer) {
      new Observer(fit).observe(guideDocument.documentElement);
    } else {
      window.addEventListener('resize', fit);
      if (guideDocument.fonts && guideDocument.fonts.ready) guideDocument.fonts.ready.then(fit);
    }
    guideDocument.addEventListener('click', function (event) {
      var link = event.target.closest ? event.target.closest('a[href]') : null;
      if (!link) return;
      var address = link.getAttribute('href');
      if (address.charAt(0) !== '#') {
        link.target = '_blank';
        link.rel = 'noopener';
        return;
      }
      event.preventDefault();
      var target = guideDocument.getElementById(decodeURIComponent(address.slice(1)));
      if (!target) return;
      window.scrollTo(0, frame.getBoundingClientRect().top + window.pageYOffset + target.getBoundingClientRect().top);
      if (!target.hasAttribute('tabindex')) target.setAttribute('tabindex', '-1');
      target.focus({ preventScroll: true });
    });
  }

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

  function startProgram(module) {
    var click = module.cwrap('vendrasil_click', 'string', ['string']);
    var edit = module.cwrap('vendrasil_edit', 'string',
                            ['number', 'string', 'number', 'number', 'number', 'number', 'string', 'number']);
    var history = module.cwrap('vendrasil_undo', 'string', ['number', 'number']);
    var forget = module.cwrap('vendrasil_forget', null, ['number']);
    var sheet = module.cwrap('vendrasil_sheet', 'string', ['string', 'string', 'number', 'number', 'number', 'number']);
    // How an edit came in, as the program's model takes it.
    var otherEdit = 0;
    var typedCharacter = 1;
    var deleteKey = 2;
    function parseState(answer) {
      var first = answer.indexOf(' ');
      var second = answer.indexOf(' ', first + 1);
      return { text: answer.slice(second + 1), cursor: +answer.slice(0, first),
               anchor: +answer.slice(first + 1, second) };
    }

    // What the box held when the edit in progress began; the program keeps
    // its undo and redo.
    var boxStates = {};
    // (A sheet's box keeps its history after the window's fields.)
    function track(box) {
      var field = box.dataset.unit ? fieldNames.indexOf(box.dataset.unit) : fieldNames.length + +box.dataset.sheetBox;
      boxStates[keyOf(box)] = { field: field, before: stateOf(box), composing: false, how: otherEdit };
      forget(field);
    }
    // A text changed with no edit event seen (a tool that sets it) is
    // judged as an edit; the selection is taken as it stands.
    function remember(box) {
      var record = boxStates[keyOf(box)];
      if (record.composing) return;
      if (box.value !== record.before.text) judge(box);
      else record.before = stateOf(box);
    }

    // The box after an edit of the browser's: the range it replaced and what
    // it brought in are read from the text before and after, and the
    // program's box takes the edit or leaves everything as it was.
    function judge(box) {
      var record = boxStates[keyOf(box)];
      var before = record.before;
      var now = box.value;
      if (now === before.text) {
        record.before = stateOf(box);
        return;
      }
      var old = before.text;
      var how = record.how;
      record.how = otherEdit;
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
      // (A typed key the program's model drops leaves the box as it was.)
      var after = parseState(edit(record.field, old, before.cursor, before.anchor, start, end, inserted, how));
      show(box, after);
      record.before = after;
    }

    function undoOrRedo(box, redo) {
      var record = boxStates[keyOf(box)];
      var answer = history(record.field, redo ? 1 : 0);
      if (answer === '') return;
      var state = parseState(answer);
      show(box, state);
      record.before = state;
    }

    entryNames.forEach(function (name) {
      var box = boxes[name];
      track(box);
      ['focus', 'select', 'keyup', 'mouseup', 'touchend'].forEach(function (type) {
        box.addEventListener(type, function () { remember(box); });
      });
      // A tap into a box selects its whole text, so that the next key
      // replaces it and one delete empties it. The selection belongs to the
      // tap: it is made once the browser has placed its caret, or at once
      // where a key comes first, so that keys typed right after the tap all
      // go in.
      function selectForTap() {
        boxStates[name].tapped = false;
        box.setSelectionRange(0, box.value.length);
        remember(box);
      }
      box.addEventListener('focus', function () {
        boxStates[name].tapped = byFinger();
        setTimeout(function () {
          if (document.activeElement !== box) return;
          if (boxStates[name].tapped) selectForTap();
          showTip(box);
        }, 0);
      });
      box.addEventListener('beforeinput', function () {
        if (boxStates[name].tapped) selectForTap();
      });
      box.addEventListener('blur', function () {
        setTimeout(function () {
          if (!isBox(document.activeElement)) hideTip();
        }, 0);
      });
      box.addEventListener('keydown', function (event) {
        if (boxStates[name].tapped) selectForTap();
        remember(box);
        var record = boxStates[name];
        var key = (event.key || '').toLowerCase();
        var plain = !event.ctrlKey && !event.metaKey && !event.altKey;
        record.how = !plain ? otherEdit : key.length === 1 ? typedCharacter :
                     key === 'backspace' || key === 'delete' ? deleteKey : otherEdit;
        if ((event.ctrlKey || event.metaKey) && !event.altKey && (key === 'z' || key === 'y')) {
          event.preventDefault();
          undoOrRedo(box, key === 'y' || event.shiftKey);
        }
      });
      // Newer browsers tell undo and redo from their menus before they act.
      box.addEventListener('beforeinput', function (event) {
        if (event.inputType === 'historyUndo' || event.inputType === 'historyRedo') {
          event.preventDefault();
          undoOrRedo(box, event.inputType === 'historyRedo');
        }
      });
      // A key's edit is in by its release: what comes after is no key's.
      box.addEventListener('keyup', function () { boxStates[name].how = otherEdit; });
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
      if (isBox(active)) remember(active);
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
        forget(index);
      });
    }

    function windowTexts() {
      return fieldNames.map(function (name) { return boxes[name].value + '\n'; }).join('');
    }
    function calculate() {
      writeTexts(click(windowTexts()).split('\n').slice(0, fieldNames.length));
      refreshSheet();
      showResults();
    }

    // The calculation sheet, as the program writes it for the window's
    // texts and the sheet's boxes, dated today.
    var sheetBody = 0;
    var sheetText = 1;
    var sheetPage = 2;
    function sheetOf(form) {
      var today = new Date();
      var boxTexts = sheetBoxes.map(function (box) { return box.value + '\n'; }).join('');
      return sheet(windowTexts(), boxTexts, today.getFullYear(), today.getMonth() + 1, today.getDate(), form);
    }
    // Made again once the click's results or the edit are shown, and once
    // for edits that come together.
    var sheetDue = false;
    function refreshSheet() {
      if (sheetDue) return;
      sheetDue = true;
      setTimeout(function () {
        sheetDue = false;
        sheetDocument.innerHTML = sheetOf(sheetBody);
      }, 0);
    }
    sheetBoxes.forEach(function (box) {
      box.addEventListener(box.tagName === 'SELECT' ? 'change' : 'input', function () {
        refreshSheet(); // (after the program's box has judged the edit)
      });
    });
    var said = sheetElement.querySelector('.sheet-said');
    function copySheet() {
      // As the desktop copies it: the same text and the same HTML page.
      var text = sheetOf(sheetText);
      var html = sheetOf(sheetPage);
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
    }
    sheetElement.querySelector('[data-sheet-command="copy"]').addEventListener('click', copySheet);
    sheetElement.querySelector('[data-sheet-command="print"]').addEventListener('click', function () { window.print(); });

    // 退出 closes the page where the browser lets a page close itself, and
    // otherwise brings it back to its start, as the program starts anew.
    function exitProgram() {
      window.close();
      setTimeout(function () {
        if (window.closed) return;
        writeTexts(fieldNames.map(function (name) { return initialTexts[name]; }));
        sheetBoxes.forEach(function (box) { box.value = initialTexts['sheet-' + box.dataset.sheetBox]; });
        entryNames.forEach(function (name) { track(boxes[name]); });
        refreshSheet();
        focusFirstField();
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
    focusFirstField();
    document.documentElement.setAttribute('data-ready', 'yes');
  }

  // The module compiled to WebAssembly, where the browser has WebAssembly
  // and it compiles; else the same compiled to JavaScript, which the page
  // carries as text, run only here.
  // (It stands after this script, and may not be read yet.)
  function parsed() {
    if (document.readyState !== 'loading') return Promise.resolve();
    return new Promise(function (resolve) { document.addEventListener('DOMContentLoaded', resolve); });
  }
  function javascriptForm() {
    return parsed().then(function () {
      var script = document.createElement('script');
      script.text = document.getElementById('vendrasil-fallback').textContent;
      document.head.appendChild(script);
      document.documentElement.setAttribute('data-form', 'javascript');
      return VendrasilModuleJavaScript();
    });
  }
  function webAssemblyForm() {
    if (typeof WebAssembly !== 'object') return javascriptForm();
    document.documentElement.setAttribute('data-form', 'webassembly');
    try {
      return VendrasilModule().then(null, javascriptForm);
    } catch (error) {
      return javascriptForm();
    }
  }
  // Served as the web-app (its page names a manifest, its address is a
  // server's), the page keeps itself for use offline, and asks at every
  // start whether the server has a new version, to show it at the next.
  if (document.querySelector('link[rel="manifest"]') && navigator.serviceWorker && /^https?:$/.test(location.protocol)) {
    navigator.serviceWorker.register('service-worker.js').then(function (registration) {
      return registration.update();
    }).then(null, function (error) {
      if (window.console) window.console.warn(error);
    });
  }
  Promise.resolve().then(webAssemblyForm).then(startProgram).then(null, function (error) {
    if (window.console) window.console.error(error);
    window.vendrasilCannotRun();
  });
})();
