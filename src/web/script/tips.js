// How the last pointer came down: a finger or a pen gets the whole text
// selected by the tap into a box, the box's tip shown, and the buttons
// leave the focus (and the on-screen keyboard) where it is.
function startPointerTracking(page) {
  page.pointerType = 'mouse';
  if (window.PointerEvent) {
    document.addEventListener('pointerdown', function (event) { page.pointerType = event.pointerType || 'mouse'; }, true);
  } else {
    document.addEventListener('touchstart', function () { page.pointerType = 'touch'; }, true);
    document.addEventListener('mousedown', function () {
      if (page.pointerType !== 'touch') page.pointerType = 'mouse';
    }, true);
    document.addEventListener('touchend', function () {
      setTimeout(function () { page.pointerType = 'mouse'; }, 600);
    }, true);
  }
  [page.calculateButton, page.exitButton].forEach(function (button) {
    button.addEventListener('mousedown', function (event) {
      if (byFinger(page) && isBox(page, document.activeElement)) event.preventDefault();
    });
  });
  // A screen that is touched, not pointed at, wants the tips as well when
  // a key moves the focus; the focus the page gives its first box at the
  // start shows none.
  page.touchScreen = window.matchMedia ? window.matchMedia('(hover: none) and (pointer: coarse)') : null;
  page.focusByPage = false;
  page.tipPanel = document.createElement('div');
  page.tipPanel.id = '{{id:tip-panel}}';
  page.tipPanel.setAttribute('aria-hidden', 'true');
  page.tipPanel.hidden = true;
}

function byFinger(page) {
  return page.pointerType === 'touch' || page.pointerType === 'pen';
}

// The focused box's tip, as the desktop's tooltip has it, where there is
// no hover to show that: in the narrow layout under the box's line, in
// the window's own layout over the units below the box.
function showTip(page, box) {
  // (The tips are read from the page when one is first wanted.)
  if (!page.tips) page.tips = JSON.parse(document.getElementById('{{id:vendrasil-tips}}').textContent);
  var tip = page.tips[keyOf(box)];
  if (!tip || !(byFinger(page) || (page.touchScreen && page.touchScreen.matches))) {
    hideTip(page);
    return;
  }
  var panel = page.tipPanel;
  var cell = box.parentNode.className === '{{class:row}}' ? box.parentNode : box;
  if (panel.parentNode) panel.parentNode.removeChild(panel);
  var last = cell;
  for (var next = cell.nextElementSibling; next; next = next.nextElementSibling) {
    if (next.hidden) continue;
    if (next.offsetTop !== cell.offsetTop) break;
    last = next;
  }
  panel.innerHTML = tip;
  cell.parentNode.insertBefore(panel, last.nextSibling);
  panel.style.top = box.offsetTop + box.offsetHeight + 2 + 'px';
  panel.hidden = false;
}

function hideTip(page) {
  page.tipPanel.hidden = true;
}

// The page's own focus on its first box (at its start, after 退出) shows
// no tip. The mark is taken by the focus event this brings, whenever that
// comes: a page whose window does not have the focus has it only once the
// window has.
function focusFirstField(page) {
  if (document.activeElement === page.firstField) return;
  page.focusByPage = true;
  page.firstField.focus();
}
