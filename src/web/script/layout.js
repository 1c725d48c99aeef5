// The narrow layout (a phone held upright) is the style's to choose: it
// keeps the buttons in a bar fixed at the foot of the screen, above an
// on-screen keyboard, and brings the results into view after a click.
function isNarrow(page) {
  return window.getComputedStyle(page.commands).position === 'fixed';
}

// The layout is drawn for the Song face: where a face standing in for it
// writes a label wider or taller than its place, the label gets a smaller
// size rather than running over its neighbours, as on the desktop. The
// narrow layout lets a label take the lines it needs instead.
function fitLabels(page) {
  var labels = page.window.querySelectorAll('.{{class:group}} .{{class:label}}');
  Array.prototype.forEach.call(labels, function (label) { label.style.fontSize = ''; });
  if (isNarrow(page)) return;
  Array.prototype.forEach.call(labels, function (label) {
    var text = label.firstElementChild;
    var size = parseFloat(window.getComputedStyle(label).fontSize);
    while (size > 11 && (text.offsetWidth > label.clientWidth || text.offsetHeight > label.clientHeight)) {
      size -= 1;
      label.style.fontSize = size + 'px';
    }
  });
}

// The labels fitted once, in the first frame before it is drawn (the layout
// they are measured in is the one that frame makes anyway, and nothing
// moves once drawn), or when the program starts, whichever comes first.
function fitLayoutOnce(page) {
  if (page.fitted) return;
  page.fitted = true;
  page.narrow = isNarrow(page);
  fitLabels(page);
}

function startLayout(page) {
  var viewport = window.visualViewport;
  page.narrow = false;
  page.fitted = false;
  window.requestAnimationFrame(function () { fitLayoutOnce(page); });
  // Where the keyboard covers the page instead of shrinking it (iOS), the
  // bar follows the visible part.
  function placeCommands() {
    var inset = 0;
    if (viewport && page.narrow) inset = Math.max(0, window.innerHeight - viewport.height - viewport.offsetTop);
    page.commands.style.bottom = inset > 0 ? inset + 'px' : '';
  }
  if (viewport) {
    viewport.addEventListener('resize', placeCommands);
    viewport.addEventListener('scroll', placeCommands);
  }
  window.addEventListener('resize', function () {
    var narrow = isNarrow(page);
    if (narrow !== page.narrow) {
      page.narrow = narrow;
      fitLabels(page);
    }
    placeCommands();
  });
}

// The results in view above the bar, after a computation on a narrow screen.
function showResults(page) {
  if (!page.narrow) return;
  var viewport = window.visualViewport;
  var rect = page.resultTable.getBoundingClientRect();
  var top = viewport ? viewport.offsetTop : 0;
  var bottom = (viewport ? viewport.offsetTop + viewport.height : window.innerHeight) -
               page.commands.getBoundingClientRect().height;
  if (rect.bottom > bottom) window.scrollBy(0, Math.min(rect.bottom - bottom + 8, rect.top - top - 8));
  else if (rect.top < top) window.scrollBy(0, rect.top - top - 8);
}
