// The technician's guide below the window: made into its frame once opened.
function startGuide() {
  var guide = document.getElementById('{{id:guide}}');
  guide.addEventListener('toggle', function () {
    var frame = guide.querySelector('iframe');
    if (!guide.open || frame.srcdoc) return;
    frame.addEventListener('load', function () { keepGuideInFrame(frame); });
    frame.srcdoc = inflatedTextOf('{{id:guide-page}}');
  });
}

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
  guideDocument.addEventListener('click', function (event) { followGuideLink(frame, event); });
}

function followGuideLink(frame, event) {
  var link = event.target.closest ? event.target.closest('a[href]') : null;
  if (!link) return;
  var address = link.getAttribute('href');
  if (address.charAt(0) !== '#') {
    link.target = '_blank';
    link.rel = 'noopener';
    return;
  }
  event.preventDefault();
  var target = frame.contentDocument.getElementById(decodeURIComponent(address.slice(1)));
  if (!target) return;
  window.scrollTo(0, frame.getBoundingClientRect().top + window.pageYOffset + target.getBoundingClientRect().top);
  if (!target.hasAttribute('tabindex')) target.setAttribute('tabindex', '-1');
  target.focus({ preventScroll: true });
}
