// Where the page's start goes: a copy of the page (its policy taken out, so
// that marks can run) with a mark before and after each of its scripts, the
// WebAssembly's start (startWebAssembly) timed, and the ready mark and the first frame after it;
// the median of ROUNDS openings from file:// in Debian's Chromium, in
// milliseconds from the navigation's start.
//   node bench/page/trace.js PAGE [ROUNDS]    (from tests/web's node_modules)
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require(path.join(__dirname, '../../tests/web/node_modules/puppeteer-core'));

const rounds = Number(process.argv[3] || 15);
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vendrasil-trace-'));
const file = path.join(folder, 'page.html');
let scripts = 0;
const mark = (name) => `<script>performance.mark(${JSON.stringify(name)})</script>`;
fs.writeFileSync(file, fs.readFileSync(process.argv[2], 'utf8')
  .replace(/<meta http-equiv="Content-Security-Policy"[^>]*>\n/, '')
  .replace(/<script(?![^>]*type=)[^>]*>[\s\S]*?<\/script>/g, (script) => {
    scripts += 1;
    return mark(`before script ${scripts}`) + script + mark(`after script ${scripts}`);
  }));
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
  const browser = await puppeteer.launch({ browser: 'chrome', executablePath: '/usr/bin/chromium', headless: true,
    args: ['--disable-gpu', '--no-first-run', ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])] });
  const all = {};
  for (let round = 0; round < rounds; ++round) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      let factory;
      Object.defineProperty(window, 'startWebAssembly', {
        configurable: true,
        get: () => factory && ((...args) => {
          performance.mark('module asked for');
          const made = factory(...args);
          performance.mark('module returned');
          return made.then((module) => { performance.mark('module started'); return module; });
        }),
        set: (made) => { factory = made; },
      });
      document.addEventListener('DOMContentLoaded', () => performance.mark('parsed'));
      const observer = new MutationObserver(() => {
        if (!document.documentElement.hasAttribute('data-ready')) return;
        observer.disconnect();
        performance.mark('ready');
        requestAnimationFrame(() => setTimeout(() => performance.mark('usable'), 0));
      });
      observer.observe(document, { attributes: true, subtree: true });
    });
    await page.goto('file://' + file);
    await page.waitForFunction(() => performance.getEntriesByName('usable').length > 0);
    const marks = await page.evaluate(() => {
      const paint = performance.getEntriesByType('paint').map((entry) => [entry.name, entry.startTime]);
      return performance.getEntriesByType('mark').map((entry) => [entry.name, entry.startTime]).concat(paint);
    });
    for (const [name, time] of marks) (all[name] = all[name] || []).push(time);
    await page.close();
  }
  for (const [name, times] of Object.entries(all).sort((a, b) => median(a[1]) - median(b[1])))
    console.log(`${median(times).toFixed(1).padStart(7)} ms  ${name}`);
  await browser.close();
  fs.rmSync(folder, { recursive: true });
})().catch((error) => { console.error(error); process.exit(1); });
