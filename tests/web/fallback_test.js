// Where the page cannot run as it was built to, in Chromium and Firefox: with
// scripts switched off, and where neither form of the module starts or the
// browser is older than the page's script, the page says so over the result
// table; a WebAssembly that does not compile (a policy that will not let an
// old browser compile it) hands over to the JavaScript form; and the page's
// policy refuses every request, a fetch and a picture, while it computes.
//   node --test fallback_test.js   with PAGE, MODULE and LAYOUT as for page_test.js
'use strict';
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { browsers, screenshots, pageUrl, layout, launch, open, box, valueOf, browserOf } = require('./support.js');

// What the message must say: that this browser cannot run the calculator,
// and what to use instead.
const saysWhatToDo = /不能运行本计算器[\s\S]*vendrasil-[\d.]+-windows\.zip[\s\S]*浏览器[\s\S]*网页版/;

// The message as drawn: its text, and whether it stands over the result table.
async function messageOf(page) {
  return page.evaluate(() => {
    const shown = [...document.querySelectorAll('.cannot-run')].filter((element) => element.getClientRects().length > 0);
    if (shown.length !== 1) return { count: shown.length };
    const rect = shown[0].getBoundingClientRect();
    const table = document.querySelector('.group.table').getBoundingClientRect();
    const middle = document.elementFromPoint((table.left + table.right) / 2, (table.top + table.bottom) / 2);
    return { count: 1, text: shown[0].textContent, covers: rect.left <= table.left + 1 && rect.right >= table.right - 1 &&
      rect.top <= table.top + 1 && rect.bottom >= table.bottom - 1 && shown[0].contains(middle) };
  });
}

for (const name of browsers) {
  describe(`${name}, where the page cannot run as built`, () => {
    let browser;
    before(async () => { browser = await launch(name); });
    after(async () => browser && browser.close());

    test('with scripts off, the page says it cannot compute here and what to use', async () => {
      let off = browser;
      let page;
      if (browserOf(name) === 'chrome') {
        page = await browser.newPage();
        await page.setJavaScriptEnabled(false);
      } else {
        off = await launch(name, { 'javascript.enabled': false });
        page = await off.newPage();
      }
      await page.setViewport({ width: 800, height: 700 });
      await page.goto(pageUrl);
      const message = await messageOf(page);
      assert.equal(message.count, 1);
      assert.match(message.text, saysWhatToDo);
      assert.ok(message.covers, 'the message is not over the result table');
      if (screenshots) await page.screenshot({ path: path.join(screenshots, `page_${name}_scripts_off.png`) });
      await page.close();
      if (off !== browser) await off.close();
    });

    // A browser older than the page's script lacks what the gate asks for;
    // one that has it but runs neither form ends the same way.
    for (const [what, breakIt] of [
      ['an engine older than the page', () => { delete Object.entries; }],
      ['neither form of the module', () => {
        delete window.WebAssembly;
        Object.defineProperty(window, 'VendrasilModuleJavaScript', { get: () => undefined, set: () => {} });
      }],
    ]) {
      test(`${what}: the same message, and no silent window`, async () => {
        const page = await browser.newPage();
        await page.setViewport({ width: 800, height: 700 });
        await page.evaluateOnNewDocument(breakIt);
        await page.goto(pageUrl);
        await page.waitForSelector('html[data-cannot-run]');
        const message = await messageOf(page);
        assert.equal(message.count, 1);
        assert.match(message.text, saysWhatToDo);
        assert.ok(message.covers);
        assert.equal(await page.evaluate(() => document.documentElement.hasAttribute('data-ready')), false);
        await page.close();
      });
    }

    test('a WebAssembly that does not compile hands over to the JavaScript form', async () => {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(() => {
        const refuse = () => Promise.reject(new WebAssembly.CompileError('refused by a policy'));
        WebAssembly.instantiate = refuse;
        WebAssembly.instantiateStreaming = refuse;
        WebAssembly.compile = refuse;
        WebAssembly.Module = function () { throw new WebAssembly.CompileError('refused by a policy'); };
      });
      await page.goto(pageUrl);
      await page.waitForSelector('html[data-ready]');
      assert.equal(await page.evaluate(() => document.documentElement.dataset.form), 'javascript');
      await page.click('[data-command="calculate"]');
      assert.equal(await valueOf(page, '水泥用量C'), '241.69');
      assert.equal(await valueOf(page, '干砂'), '6');
      await page.close();
    });

    // As Chrome before 115 answers a module of more than 4 KB compiled on the
    // page's thread: the page compiles it on the browser's other threads.
    test('a WebAssembly refused on the page\'s thread for its size is compiled apart', async () => {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(() => {
        WebAssembly.Module = function () { throw new RangeError('WebAssembly.Module(): Buffer size exceeds 4 KB'); };
      });
      await page.goto(pageUrl);
      await page.waitForSelector('html[data-ready]');
      assert.equal(await page.evaluate(() => document.documentElement.dataset.form), 'webassembly');
      await page.click('[data-command="calculate"]');
      assert.equal(await valueOf(page, '水泥用量C'), '241.69');
      await page.close();
    });

    test("the page's policy refuses a fetch and a picture from elsewhere, and it still computes", async () => {
      const { page } = await open(browser);
      const refused = await page.evaluate(async () => {
        const violations = [];
        document.addEventListener('securitypolicyviolation', (event) => violations.push(event.effectiveDirective));
        let fetched = 'answered';
        try {
          await fetch('http://127.0.0.1:9/typed-texts');
        } catch {
          fetched = 'refused';
        }
        await new Promise((resolve) => {
          const picture = new Image();
          picture.onerror = resolve;
          picture.onload = resolve;
          picture.src = 'http://127.0.0.1:9/picture.png';
        });
        await new Promise((resolve) => setTimeout(resolve, 100));
        return { fetched, violations: violations.sort() };
      });
      assert.deepEqual(refused, { fetched: 'refused', violations: ['connect-src', 'img-src'] });
      await page.click('[data-command="calculate"]');
      assert.equal(await valueOf(page, '水泥用量C'), '241.69');
      await page.close();
    });
  });
}
