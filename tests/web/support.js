// What the page's tests share: the page alone in an empty folder, the
// desktop window's layout as written out apart from the program, the
// program's model of an edit, the browsers and how a page is opened in them.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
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
  const source = fs.readFileSync(process.env.LAYOUT, 'utf8');
  const unit = /\{(GroupBox|PictureBox|Button|Label|EditBox), "([^"]*)", "([^"]*)", (\d+), (\d+), (\d+), (\d+), "([^"]*)"\}/g;
  const units = [];
  for (let match; (match = unit.exec(source)) !== null;) {
    units.push({ kind: match[1], name: match[2], parent: match[3], left: +match[4], top: +match[5],
      width: +match[6], height: +match[7], text: match[8] });
  }
  return units;
}
const layout = readLayout();

// The program's model of an edit: the box before it, the range it replaces
// and what it brings in; the box after it.
let modelEdit;
async function loadModel() {
  if (modelEdit) return;
  const factory = require(path.resolve(process.env.MODULE));
  const module = await factory();
  const edit = module.cwrap('vendrasil_edit', 'string', ['string', 'number', 'number', 'number', 'number', 'string']);
  modelEdit = (state, start, end, inserted) => {
    const answer = edit(state.text, state.cursor, state.anchor, start, end, inserted);
    const [cursor, anchor] = answer.split(' ', 2).map(Number);
    return { text: answer.slice(answer.indexOf(' ', answer.indexOf(' ') + 1) + 1), cursor, anchor };
  };
}

async function launch(name) {
  const options = { browser: name, executablePath: executables[name], headless: true };
  if (name === 'chrome') {
    options.args = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-sync',
      '--disable-background-networking', '--disable-component-update'];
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

module.exports = {
  browsers, screenshots, pageUrl, layout, loadModel, modelEdit: (...args) => modelEdit(...args), launch, open, box,
  valueOf, stateOf, typeInto,
};
