// What the page's tests share: the page alone in an empty folder, the
// desktop window's layout as written out apart from the program, the
// program's model of an edit, the browsers and how a page is opened in them.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const vm = require('node:vm');
const assert = require('node:assert/strict');
const http = require('node:http');
const { execFileSync } = require('node:child_process');
const puppeteer = require('puppeteer-core');

const executables = { chrome: '/usr/bin/chromium', firefox: '/usr/bin/firefox-esr' };
const browsers = (process.env.BROWSERS || 'chrome,firefox').split(',');
const screenshots = process.env.SCREENSHOTS || '';

// The page alone in an empty folder, as a technician receives it.
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vendrasil-page-'));
const pageFile = path.join(folder, path.basename(process.env.PAGE));
fs.copyFileSync(process.env.PAGE, pageFile);
const pageUrl = 'file://' + pageFile;

// The desktop window as drawn, written out apart from the program's tables.
function readLayout() {
  const units = [];
  for (const line of fs.readFileSync(process.env.LAYOUT, 'utf8').split('\n')) {
    if (line === '' || line.startsWith('#')) continue;
    const [kind, name, parent, left, top, width, height, text = ''] = line.split('\t');
    units.push({ kind, name, parent, left: +left, top: +top, width: +width, height: +height, text });
  }
  if (units.length < 40) throw new Error(`only ${units.length} units in ${process.env.LAYOUT}`);
  return units;
}
const layout = readLayout();

// An edition's file name, or of what travels in one, as packaging/editions.tsv
// writes them once (the version left as a pattern where `version` is not given).
function editionName(what, version) {
  const table = fs.readFileSync(path.join(__dirname, '..', '..', 'packaging', 'editions.tsv'), 'utf8');
  const line = table.split('\n').find((row) => row.split('\t')[0] === what);
  if (!line) throw new Error(`packaging/editions.tsv names no edition ${what}`);
  return line.split('\t')[1].replace('{version}', version || '{version}');
}

// The program as the page's script has it (program.js over the boundary
// made from boundary.json, the WebAssembly under runtime.js), for the model
// of an edit: the box before it, the range it replaces and what it brings
// in; the box after it.
let program;
let modelEdit;
async function loadProgram() {
  if (program) return program;
  const script = path.join(__dirname, '..', '..', 'src', 'web', 'script');
  const sources = [path.join(path.dirname(path.resolve(process.env.MODULE)), 'boundary', 'boundary.js'),
    path.join(script, 'program.js'), path.join(script, 'runtime.js')];
  for (const source of sources) vm.runInThisContext(fs.readFileSync(source, 'utf8'), { filename: source });
  // The WebAssembly beside the module's script, as the build leaves it (the page carries it inside).
  const wasm = fs.readFileSync(path.resolve(process.env.MODULE).replace(/\.js$/, '.wasm'));
  program = global.VendrasilProgram(await global.startWebAssembly(new Uint8Array(wasm)));
  // An edit of no box's, kept in no history.
  modelEdit = (state, start, end, inserted) =>
    program.edit(-1, state, { route: 'Paste', start, end, brought: inserted });
  return program;
}
async function loadModel() {
  await loadProgram();
}

// The browsers, and the variants run without WebAssembly, as enterprise
// policies, iOS's Lockdown Mode and engines without a JIT for their CPU
// leave them: V8 without its JIT, Firefox with WebAssembly switched off.
const variants = {
  chrome: { browser: 'chrome', form: 'webassembly' },
  firefox: { browser: 'firefox', form: 'webassembly' },
  'chrome-jitless': { browser: 'chrome', form: 'javascript', args: ['--js-flags=--jitless'] },
  'firefox-nowasm': { browser: 'firefox', form: 'javascript', prefs: { 'javascript.options.wasm': false } },
};
const browserOf = (name) => variants[name].browser;
// The module's form the page runs in that browser.
const formOf = (name) => variants[name].form;

async function launch(name, prefs) {
  const variant = variants[name];
  const options = { browser: variant.browser, executablePath: executables[variant.browser], headless: true };
  if (variant.browser === 'chrome') {
    options.args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-sync',
      '--disable-background-networking', '--disable-component-update', ...(variant.args || [])];
    // Chromium's sandbox does not start for root.
    if (process.getuid && process.getuid() === 0) options.args.push('--no-sandbox');
  } else {
    options.extraPrefsFirefox = { ...(variant.prefs || {}), ...(prefs || {}) };
  }
  return puppeteer.launch(options);
}

// Opens the page; every request it makes besides itself is recorded.
async function open(browser, viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport || { width: 800, height: 700 });
  const requests = [];
  page.on('request', (request) => {
    if (request.url() !== pageUrl && !request.url().startsWith('data:')) requests.push(request.url());
  });
  await page.goto(pageUrl);
  await page.waitForSelector('html[data-ready]');
  return { page, requests };
}

const box = (name) => `input[data-unit="${name}"]`;
const valueOf = (page, name) => page.$eval(box(name), (element) => element.value);
async function stateOf(page, name) {
  return page.$eval(box(name), (element) => {
    const backward = element.selectionDirection === 'backward';
    return { text: element.value, cursor: backward ? element.selectionStart : element.selectionEnd,
      anchor: backward ? element.selectionEnd : element.selectionStart };
  });
}
async function typeInto(page, name, text) {
  await page.focus(box(name));
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.press('Delete');
  await page.keyboard.type(text);
}

// The narrow layout, measured and judged the same way in every engine.
// What a finger needs (Apple's 44 points, Android's 48 dp a target with 8 dp
// between), and text no smaller than 16 pixels.
const kTarget = 44;
const kButton = 48;
const kApart = 8;
const kText = 16;

// The result table as the window heads it: each column heading over two
// boxes, each row heading before four.
const columns = { 标签14: ['水泥', '复泥'], 标签15: ['石灰膏', '复石'], 标签16: ['干砂', '复砂'], 标签17: ['水', '复水'] };
const rows = { 标签18: ['水泥', '石灰膏', '干砂', '水'], 标签19: ['复泥', '复石', '复砂', '复水'] };

function measure() {
  const rectOf = (element) => {
    const rect = element.getBoundingClientRect();
    return { left: rect.left + window.scrollX, top: rect.top + window.scrollY, right: rect.right + window.scrollX,
      bottom: rect.bottom + window.scrollY, width: rect.width, height: rect.height };
  };
  const units = {};
  for (const element of document.querySelectorAll('#window [data-unit]')) {
    const style = window.getComputedStyle(element);
    units[element.dataset.unit] = Object.assign(rectOf(element), {
      kind: element.tagName, font: parseFloat(style.fontSize), shown: style.display !== 'none' && style.visibility !== 'hidden',
      fixed: !!element.closest('.commands') && window.getComputedStyle(element.closest('.commands')).position === 'fixed',
      text: element.tagName === 'INPUT' ? element.value : (element.querySelector(':scope > .title') || element).textContent.trim(),
    });
  }
  const transformed = [];
  for (const element of document.querySelectorAll('body, body *'))
    if (window.getComputedStyle(element).transform !== 'none') transformed.push(element.dataset.unit || element.tagName);
  const labels = {};
  for (const label of document.querySelectorAll('#window label[for]')) labels[label.htmlFor.slice(4)] = label.dataset.unit;
  return { units, labels, transformed, scrollWidth: document.documentElement.scrollWidth,
    clientWidth: document.documentElement.clientWidth, scale: window.visualViewport ? window.visualViewport.scale : 1 };
}

const apart = (a, b) => Math.max(b.left - a.right, a.left - b.right, b.top - a.bottom, a.top - b.bottom);

// Every unit shown, each box and button big enough for a finger and apart
// from the others, its text big enough to read, nothing scrolled sideways
// or scaled; each box beside or under its own label.
function assertLaidOutForAFinger(drawn) {
  assert.ok(drawn.scrollWidth <= drawn.clientWidth, `scrolls sideways: ${drawn.scrollWidth} > ${drawn.clientWidth}`);
  assert.deepEqual(drawn.transformed, [], 'nothing is scaled');
  assert.equal(drawn.scale, 1);
  const boxes = layout.filter((unit) => unit.kind === 'EditBox').map((unit) => unit.name);
  const buttons = layout.filter((unit) => unit.kind === 'Button').sort((a, b) => a.left - b.left).map((unit) => unit.name);
  for (const unit of layout) {
    const shown = drawn.units[unit.name];
    assert.ok(shown && shown.shown && shown.width > 0 && shown.height > 0, `${unit.name} is not shown`);
    if (unit.kind !== 'PictureBox') assert.equal(shown.text, unit.text, unit.name);
    assert.ok(shown.right <= drawn.clientWidth + 0.5, `${unit.name} ends at ${shown.right}`);
  }
  for (const unit of [...boxes, ...buttons]) {
    const shown = drawn.units[unit];
    const least = buttons.includes(unit) ? kButton : kTarget;
    assert.ok(shown.width >= kTarget && shown.height >= least, `${unit}: ${shown.width} x ${shown.height}`);
    assert.ok(shown.font >= kText, `${unit}: text of ${shown.font} px`);
  }
  for (const unit of layout.filter((u) => u.kind === 'Label' && u.parent !== ''))
    assert.ok(drawn.units[unit.name].font >= kText, `${unit.name}: text of ${drawn.units[unit.name].font} px`);
  const targets = [...boxes, ...buttons];
  for (let i = 0; i < targets.length; ++i)
    for (let j = i + 1; j < targets.length; ++j) {
      const a = drawn.units[targets[i]];
      const b = drawn.units[targets[j]];
      if (a.fixed !== b.fixed) continue; // the bar stands over the page as it scrolls by
      assert.ok(apart(a, b) >= kApart - 0.5, `${targets[i]} and ${targets[j]} are ${apart(a, b)} px apart`);
    }

  // Each box beside or under its own label; the result table's boxes
  // under their column's heading and beside their row's.
  for (const [field, label] of Object.entries(drawn.labels)) {
    const a = drawn.units[label];
    const b = drawn.units[field];
    const beside = a.right <= b.left + 0.5 && a.bottom > b.top && a.top < b.bottom;
    const under = a.bottom <= b.top + 0.5 && a.left < b.right && a.right > b.left;
    assert.ok((beside || under) && apart(a, b) <= 16, `${field} is not beside or under ${label}`);
  }
  const middle = (r) => ({ x: (r.left + r.right) / 2, y: (r.top + r.bottom) / 2 });
  for (const [heading, fields] of Object.entries(columns))
    for (const field of fields) {
      assert.ok(Math.abs(middle(drawn.units[heading]).x - middle(drawn.units[field]).x) <= 3, `${heading} over ${field}`);
      assert.ok(drawn.units[heading].bottom <= drawn.units[field].top, `${heading} over ${field}`);
    }
  for (const [heading, fields] of Object.entries(rows))
    for (const field of fields) {
      assert.ok(Math.abs(middle(drawn.units[heading]).y - middle(drawn.units[field]).y) <= 3, `${heading} beside ${field}`);
      assert.ok(drawn.units[heading].right <= drawn.units[field].left, `${heading} beside ${field}`);
    }
}

// The boxes as shown, row by row, then the bar's buttons from the left: the
// order the Tab key must follow.
function shownOrder(drawn) {
  const boxes = layout.filter((unit) => unit.kind === 'EditBox').map((unit) => unit.name);
  const buttons = layout.filter((unit) => unit.kind === 'Button').map((unit) => unit.name)
    .sort((a, b) => drawn.units[a].left - drawn.units[b].left);
  return boxes.sort((a, b) => {
    const [p, q] = [drawn.units[a], drawn.units[b]];
    return Math.abs(p.top - q.top) > 4 ? p.top - q.top : p.left - q.left;
  }).concat(buttons);
}

// The web-app's zip (WEB_APP) unpacked as a technician's web server would
// hold it; its folder.
function unpackWebApp() {
  const unpacked = fs.mkdtempSync(path.join(os.tmpdir(), 'vendrasil-web-'));
  execFileSync('python3', [path.join(__dirname, '../../scripts/windows_zip.py'), 'extract', process.env.WEB_APP, unpacked]);
  return path.join(unpacked, path.basename(process.env.WEB_APP, '.zip'));
}

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png' };

// A static server of the folder, as any would be; `root` may be changed to
// serve another version.
function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
    const file = path.join(server.root, path.normalize(name));
    if (!file.startsWith(server.root) || !fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  server.root = root;
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

module.exports = {
  editionName, unpackWebApp, serve,
  measure, assertLaidOutForAFinger, shownOrder, browserOf, formOf,
  browsers, screenshots, pageUrl, layout, loadModel, loadProgram, modelEdit: (...args) => modelEdit(...args), launch, open,
  box,
  valueOf, stateOf, typeInto,
};
