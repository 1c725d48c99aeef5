// The page's start: the gate's hand-over, the module in the form the
// browser can run, and the program's side of the page once it runs.

// The module compiled to WebAssembly, where the browser has WebAssembly and
// it compiles; else the same compiled to JavaScript, which the page carries
// as text, run only here. (It stands after this script, and may not be
// read yet.)
function parsed() {
  if (document.readyState !== 'loading') return Promise.resolve();
  return new Promise(function (resolve) { document.addEventListener('DOMContentLoaded', resolve); });
}

function javascriptForm() {
  return parsed().then(function () {
    return inflatedTextOf('{{id:vendrasil-fallback}}');
  }).then(function (text) {
    var script = document.createElement('script');
    script.text = text;
    document.head.appendChild(script);
    document.documentElement.setAttribute('{{attr:data-form}}', 'javascript');
    return VendrasilModuleJavaScript();
  });
}

function webAssemblyForm() {
  if (typeof WebAssembly !== 'object') return javascriptForm();
  document.documentElement.setAttribute('{{attr:data-form}}', 'webassembly');
  return inflatedBytesOf('{{id:vendrasil-wasm}}').then(startWebAssembly).then(null, javascriptForm);
}

// Served as the web-app (its page names a manifest, its address is a
// server's), the page keeps itself for use offline, and asks at every start
// whether the server has a new version, to show it at the next.
function keepForOffline() {
  if (!document.querySelector('link[rel="manifest"]') || !navigator.serviceWorker ||
      !/^https?:$/.test(location.protocol)) return;
  navigator.serviceWorker.register('service-worker.js').then(function (registration) {
    return registration.update();
  }).then(null, function (error) {
    if (window.console) window.console.warn(error);
  });
}

// A click of 计算配合比 (or Enter) before the program runs is kept, and the
// button says it is busy, until the program takes it.
function holdEarlyClicks(page) {
  var held = { clicked: false };
  function hold(event) {
    if (event.type === 'keydown' && (event.key !== 'Enter' || event.target === page.exitButton)) return;
    held.clicked = true;
    page.calculateButton.setAttribute('aria-busy', 'true');
  }
  page.calculateButton.addEventListener('click', hold);
  page.window.addEventListener('keydown', hold);
  held.release = function () {
    page.calculateButton.removeEventListener('click', hold);
    page.window.removeEventListener('keydown', hold);
    page.calculateButton.removeAttribute('aria-busy');
    return held.clicked;
  };
  return held;
}

function startProgram(page, module, held) {
  var program = VendrasilProgram(module);
  var entry = new BoxEntry(page, program);
  var sheet = new Sheet(page, program);
  var commands = new Commands(page, program, entry, sheet);
  entry.listenToAll();
  sheet.listen();
  commands.listen();
  fitLayoutOnce(page);
  focusFirstField(page);
  document.documentElement.setAttribute('{{attr:data-ready}}', 'yes');
  if (held.release()) commands.calculate();
}

// The module is asked for first, so that it compiles (on the browser's
// other threads) while the page lays itself out.
function startPage() {
  var module;
  try {
    module = webAssemblyForm();
  } catch (error) {
    module = Promise.reject(error);
  }
  var page = findPageElements();
  var held = holdEarlyClicks(page);
  startLayout(page);
  startPointerTracking(page);
  startGuide();
  keepForOffline();
  module.then(function (started) { startProgram(page, started, held); }).then(null, function (error) {
    if (window.console) window.console.error(error);
    window.vendrasilCannotRun();
  });
}

// The gate found this browser unable to run the page: its message stands.
if (!document.documentElement.hasAttribute('{{attr:data-cannot-run}}')) startPage();
