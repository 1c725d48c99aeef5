// The technician's guide below the window: its frame made once it is
// opened (a frame in the document would cost the page's start a few
// milliseconds, for a guide most starts never open).
function startGuide() {
  var guide = document.getElementById('{{id:guide}}');
  var text;
  guide.addEventListener('toggle', function () {
    if (!guide.open || text) return;
    text = inflatedTextOf('{{id:guide-page}}');
    text.then(function (page) {
      var frame = document.createElement('iframe');
      frame.title = guide.querySelector('summary').textContent;
      frame.addEventListener('load', function () { keepGuideInFrame(frame); });
      frame.srcdoc = page;
      guide.appendChild(frame);
    });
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
