// How soon the page is usable, against a floor, and what one click costs in
// it, with the program's module in its WebAssembly form and in its
// JavaScript form (WebAssembly taken from the page, as where a browser has
// none): Debian's Chromium, the page opened from file:// again and again, in
// alternation with a static page of the same 47 units and no program (the
// floor). Usable: the first frame drawn once the program has started and the
// first field has the focus (for the floor: once it is parsed).
//   node bench/page/run.js PAGE [ROUNDS]    (from tests/web's node_modules)
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require(path.join(__dirname, '../../tests/web/node_modules/puppeteer-core'));

const rounds = Number(process.argv[3] || 15);
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vendrasil-bench-'));
const pageFile = path.join(folder, 'page.html');
fs.copyFileSync(process.argv[2], pageFile);
// The floor: the same units, styles and texts, no script, no guide, no
// policy (which would refuse its script), marked usable by a last inline
// script.
const floorFile = path.join(folder, 'floor.html');
fs.writeFileSync(floorFile, fs.readFileSync(pageFile, 'utf8')
  .replace(/<details id="guide">[\s\S]*?<\/details>/, '').replace(/<script[\s\S]*?<\/script>\n?/g, '')
  .replace(/<meta http-equiv="Content-Security-Policy"[^>]*>\n/, '')
  .replace('</body>', '<script>document.querySelector(\'input[data-unit]\').focus();' +
    'document.documentElement.setAttribute("data-ready","yes")</script>\n</body>'));

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
  const browser = await puppeteer.launch({ browser: 'chrome', executablePath: '/usr/bin/chromium', headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-sync', '--disable-background-networking',
      '--disable-component-update', ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])] });
  // The JavaScript form: the page where the browser has no WebAssembly.
  const withoutWebAssembly = () => { delete window.WebAssembly; };
  const usableAfter = async (file, prepare) => {
    const page = await browser.newPage();
    if (prepare) await page.evaluateOnNewDocument(prepare);
    // Usable on screen: the first frame drawn once the page says it is
    // ready, its texts laid out in their faces.
    await page.evaluateOnNewDocument(() => {
      const observer = new MutationObserver(() => {
        if (!document.documentElement.hasAttribute('data-ready')) return;
        observer.disconnect();
        requestAnimationFrame(() => setTimeout(() => { window.usableAt = performance.now(); }, 0));
      });
      observer.observe(document, { attributes: true, subtree: true });
    });
    await page.goto('file://' + file);
    await page.waitForFunction(() => window.usableAt !== undefined);
    const time = await page.evaluate(() => window.usableAt);
    return { page, time };
  };
  // One click: 计算配合比 pressed, the 21 texts through the program, written back.
  const perClick = (page) => page.evaluate(() => {
    const button = document.querySelector('[data-command="calculate"]');
    for (let i = 0; i < 200; ++i) button.click(); // warmed up
    const start = performance.now();
    for (let i = 0; i < 2000; ++i) button.click();
    return (performance.now() - start) / 2000;
  });
  const forms = { webassembly: null, javascript: withoutWebAssembly };
  const times = { floor: [], webassembly: [], javascript: [] };
  const ratios = { webassembly: [], javascript: [] };
  for (let round = 0; round < rounds; ++round) {
    const floor = await usableAfter(floorFile);
    times.floor.push(floor.time);
    await floor.page.close();
    for (const [form, prepare] of Object.entries(forms)) {
      const program = await usableAfter(pageFile, prepare);
      const ran = await program.page.evaluate(() => document.documentElement.dataset.form);
      if (ran !== form) throw new Error(`the page ran its ${ran} form, not its ${form}`);
      times[form].push(program.time);
      ratios[form].push(program.time / floor.time);
      if (round === rounds - 1)
        console.log(`one click in the ${form} form, 2000 in a row: ${(await perClick(program.page) * 1000).toFixed(1)} µs`);
      await program.page.close();
    }
  }
  for (const form of Object.keys(forms))
    console.log(`usable after (median of ${rounds}), the ${form} form: page ${median(times[form]).toFixed(1)} ms, ` +
      `floor ${median(times.floor).toFixed(1)} ms, ratio ${median(ratios[form]).toFixed(2)} ×`);
  await browser.close();
  fs.rmSync(folder, { recursive: true });
})().catch((error) => { console.error(error); process.exit(1); });
