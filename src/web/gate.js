// The page's gate, in the JavaScript of the oldest browsers (ECMAScript 5,
// Internet Explorer's): where the page's own script cannot run, or neither
// form of the program's module starts, the page says so where the window
// shows its results, instead of leaving a window that silently computes
// nothing.
(function () {
  var root = document.documentElement;
  function cannotRun() {
    if (root.getAttribute('{{attr:data-ready}}') === 'yes') return;
    var message = document.getElementById('{{id:cannot-run}}');
    if (message) message.removeAttribute('hidden');
    root.setAttribute('{{attr:data-cannot-run}}', 'yes');
  }
  window.vendrasilCannotRun = cannotRun;
  // What the page's script needs of the engine, and of the browser.
  var able = typeof Promise === 'function' && typeof Object.entries === 'function' &&
    typeof String.prototype.padStart === 'function' && typeof document.querySelector === 'function' &&
    typeof window.JSON === 'object' && typeof window.TextDecoder === 'function' && typeof window.atob === 'function' &&
    'dataset' in root;
  if (!able) {
    cannotRun();
    return;
  }
  // An engine that has all that and still cannot read the page's script.
  window.addEventListener('error', function (event) {
    if (event.error && event.error.name === 'SyntaxError') cannotRun();
  });
})();
