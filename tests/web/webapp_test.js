// The web-app folder (vendrasil-VERSION-web.zip) as a web server hands it
// out, served from 127.0.0.1 and opened in Debian's Chromium: installable
// (no installability errors), its service worker controlling the page, the
// page opening and computing with the network off and the HTTP cache
// disabled, a new version served taking the old one's place; in Firefox its
// service worker controls the page too. Nothing the page does breaks its
// policy.
//   node --test webapp_test.js   with WEB_APP (the zip), PAGE, MODULE and LAYOUT
'use strict';
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { browsers, screenshots, launch, browserOf, unpackWebApp, serve, editionName } = require('./support.js');

const folder = unpackWebApp();

const worked = { Fm0: '8.71', 水泥用量C: '241.69', 掺合料D: '58.31', 复砂: '1450', 干砂: '6', 水: '1.16' };
async function computes(page) {
  await page.click('[data-command="calculate"]');
  for (const [field, text] of Object.entries(worked))
    assert.equal(await page.$eval(`input[data-unit="${field}"]`, (element) => element.value), text, field);
}

async function controlled(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  for (let tries = 0; tries < 20; ++tries) {
    if (await page.evaluate(() => !!navigator.serviceWorker.controller)) return true;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return false;
}

for (const name of browsers) {
  describe(`${name}: the web-app from a server`, () => {
    let browser;
    let server;
    before(async () => {
      browser = await launch(name);
      server = await serve(folder);
    });
    after(async () => {
      if (browser) await browser.close();
      if (server) server.close();
    });

    test('its service worker keeps it; it breaks none of its policy', async () => {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(() => {
        window.violations = [];
        document.addEventListener('securitypolicyviolation', (event) => window.violations.push(event.effectiveDirective));
      });
      const address = `http://127.0.0.1:${server.address().port}/`;
      await page.goto(address);
      await page.waitForSelector('html[data-ready]');
      assert.ok(await controlled(page), 'no service worker controls the page');
      await page.reload();
      await page.waitForSelector('html[data-ready]');
      assert.equal(await page.evaluate(() => document.documentElement.dataset.form), 'webassembly');
      await computes(page);
      assert.deepEqual(await page.evaluate(() => window.violations), []);

      if (browserOf(name) !== 'chrome') {
        await page.close();
        return;
      }
      const session = await page.createCDPSession();
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const manifest = await session.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, []);
      const parsed = JSON.parse(manifest.data);
      assert.equal(parsed.name, '砂浆配合比计算');
      assert.equal(parsed.lang, 'zh-CN');
      assert.equal(parsed.display, 'standalone');
      // What a search engine shows of it, and what an installed app says it is: the same words, and
      // about mortar by JGJ 98-2000.
      const description = await page.$eval('meta[name="description"]', (meta) => meta.content);
      assert.match(description, /JGJ 98-2000.*水泥混合砂浆的配合比/);
      assert.equal(parsed.description, description);

      // Offline: the network off, the HTTP cache disabled, the server gone.
      await page.setCacheEnabled(false);
      await page.setOfflineMode(true);
      server.close();
      server = null;
      for (const opened of [() => page.reload(), () => page.goto(address)]) {
        await opened();
        await page.waitForSelector('html[data-ready]');
        await computes(page);
      }
      // (The page's own policy lets it fetch nothing: the guide kept is read from the store.)
      const guide = await page.evaluate((name) => caches.match(name).then((response) => response.text()), editionName('guide'));
      assert.match(guide, /砂浆配合比计算 使用说明/);
      if (screenshots) await page.screenshot({ path: path.join(screenshots, `webapp_${name}_offline.png`) });
      await page.setOfflineMode(false);
      await page.close();
    });

    if (browserOf(name) === 'chrome') {
      test('a new version served replaces the old one at a later start', async () => {
        // The next version: another page, so another service worker.
        const next = fs.mkdtempSync(path.join(os.tmpdir(), 'vendrasil-web-next-'));
        for (const file of fs.readdirSync(folder)) fs.copyFileSync(path.join(folder, file), path.join(next, file));
        const index = path.join(next, 'index.html');
        fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>', '<title>新版 '));
        const worker = path.join(next, 'service-worker.js');
        fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const store = '([^']*)'/, "const store = '$1-next'"));

        server = await serve(folder);
        const address = `http://127.0.0.1:${server.address().port}/`;
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.goto(address);
        await page.waitForSelector('html[data-ready]');
        assert.ok(await controlled(page));
        assert.doesNotMatch(await page.title(), /新版/);
        server.root = next;
        let title = '';
        for (let start = 0; start < 5 && !title.includes('新版'); ++start) {
          await page.reload();
          await page.waitForSelector('html[data-ready]');
          // The start asks the server for a new version (so does the page
          // itself): let it install before the next start.
          await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
          await page.waitForFunction(async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            return !registration.installing && !registration.waiting;
          }, { polling: 100, timeout: 10000 });
          title = await page.title();
        }
        assert.match(title, /^新版 /);
        await computes(page);
        await context.close();
      });
    }
  });
}
