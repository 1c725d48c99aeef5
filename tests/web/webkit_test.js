// The page in WebKit, the engine of every iPhone's browsers: Debian's
// WebKitGTK (its MiniBrowser, driven through WebKitWebDriver) under an X
// server, opened alone over file://. The window's layout against the
// desktop's, the worked example and a tie typed key by key, the entry rule,
// the narrow layout measured as in the other engines, and the guide's links.
//   xvfb-run -a node --test webkit_test.js   with PAGE, MODULE and LAYOUT as
//   for page_test.js
'use strict';
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const net = require('node:net');
const path = require('node:path');
const fs = require('node:fs');
const { Builder, By, Key } = require('selenium-webdriver');
const {
  screenshots, pageUrl, layout, loadModel, modelEdit, measure, assertLaidOutForAFinger, shownOrder, unpackWebApp, serve,
  editionName,
} = require('./support.js');

const miniBrowser = ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib']
  .map((folder) => path.join(folder, 'webkit2gtk-4.1/MiniBrowser')).find((file) => fs.existsSync(file));

const freePort = () => new Promise((resolve, reject) => {
  const server = net.createServer();
  server.once('error', reject);
  server.listen(0, '127.0.0.1', () => {
    const { port } = server.address();
    server.close(() => resolve(port));
  });
});

async function startDriver() {
  const port = await freePort();
  const process = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore' });
  const address = `http://127.0.0.1:${port}`;
  for (let tries = 0; tries < 100; ++tries) {
    try {
      if ((await fetch(`${address}/status`)).ok) return { process, address };
    } catch { /* not listening yet */ }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  process.kill();
  throw new Error('WebKitWebDriver did not start');
}

const box = (name) => By.css(`input[data-unit="${name}"]`);
const valueOf = (driver, name) => driver.findElement(box(name)).getAttribute('value');
async function replace(driver, name, text) {
  const element = await driver.findElement(box(name));
  await element.click();
  // One key at a time: WebKitWebDriver keeps Control down through a chord.
  await element.sendKeys(Key.chord(Key.CONTROL, 'a'));
  await element.sendKeys(Key.BACK_SPACE);
  if (text !== '') await element.sendKeys(text);
}
async function openPage(driver, width, height) {
  await driver.manage().window().setRect({ width, height });
  await driver.get(pageUrl);
  await driver.wait(async () => driver.executeScript(() => document.documentElement.dataset.ready === 'yes'), 10000);
}

describe('webkit', () => {
  let driver;
  let webDriver;
  before(async () => {
    webDriver = await startDriver();
    driver = await new Builder().usingServer(webDriver.address).withCapabilities({
      browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
    }).build();
    const capabilities = await driver.getCapabilities();
    console.log(`webkit: ${capabilities.get('browserName')} ${capabilities.get('browserVersion')}`);
  });
  after(async () => {
    if (driver) await driver.quit();
    if (webDriver) webDriver.process.kill();
  });

  test('every unit stands where the desktop window has it, and computes the worked example', async () => {
    await openPage(driver, 1024, 768);
    const units = await driver.executeScript(() => [...document.querySelectorAll('#window [data-unit]')].map((element) => {
      const base = (element.parentElement.closest('[data-unit]') || document.getElementById('window')).getBoundingClientRect();
      const rect = element.getBoundingClientRect();
      return { name: element.dataset.unit, left: rect.left - base.left, top: rect.top - base.top, width: rect.width, height: rect.height };
    }));
    assert.equal(units.length, layout.length);
    for (const unit of layout) {
      const shown = units.find((element) => element.name === unit.name);
      for (const side of ['left', 'top', 'width', 'height'])
        assert.ok(Math.abs(shown[side] - unit[side]) <= 1, `${unit.name} ${side}: ${shown[side]}, not ${unit[side]}`);
    }
    await driver.findElement(By.css('[data-command="calculate"]')).click();
    const worked = { Fm0: '8.71', 水泥用量C: '241.69', 掺合料D: '58.31', 砂子用量S: '1450', 复泥: '241.69',
      复石: '58.31', 复砂: '1450', 复水: '280', 水泥: '1', 石灰膏: '0.24', 干砂: '6', 水: '1.16' };
    for (const [field, text] of Object.entries(worked)) assert.equal(await valueOf(driver, field), text, field);
    if (screenshots) fs.writeFileSync(path.join(screenshots, 'page_webkit_1024.png'), await driver.takeScreenshot(), 'base64');
  });

  test('a tie typed key by key, Enter, and the entry rule', async () => {
    await openPage(driver, 1024, 768);
    // 3.05 + 0.645 x 7 = 7.565 exactly in decimals: it rounds up.
    await replace(driver, 'FmK', '3.05');
    await replace(driver, '标准差', '7');
    for (const field of ['Fm0', '水泥用量C', '掺合料D']) await replace(driver, field, '');
    await driver.findElement(box('掺合料D')).sendKeys(Key.ENTER);
    assert.equal(await valueOf(driver, 'Fm0'), '7.57');
    assert.equal(await valueOf(driver, '水泥用量C'), '230.11');
    // Each key as the program's model of an edit takes it, a typed blank
    // dropped with its key.
    await loadModel();
    for (const typed of ['2a8 0', '1.2.5', '-+3', 'abc', '1e-3x', '9.99.']) {
      await replace(driver, '用水量', typed);
      let expected = { text: '', cursor: 0, anchor: 0 };
      for (const key of typed)
        if (key !== ' ') expected = modelEdit(expected, expected.cursor, expected.cursor, key);
      assert.equal(await valueOf(driver, '用水量'), expected.text, JSON.stringify(typed));
    }
  });

  test('the trial sheet follows the click and its boxes, a bad box said in words', async () => {
    await openPage(driver, 1024, 900);
    const sheet = () => driver.findElement(By.id('sheet-document')).getText();
    assert.equal((await sheet()).trim(), '先计算出配合比');
    await driver.findElement(By.css('[data-command="calculate"]')).click();
    const moisture = await driver.findElement(By.css('#sheet input[id="sheet-box-3"]'));
    await moisture.click();
    await moisture.sendKeys(Key.chord(Key.CONTROL, 'a'));
    await moisture.sendKeys('3a');
    assert.equal(await moisture.getAttribute('value'), '3');
    await driver.sleep(50);
    let text = await sheet();
    for (const figure of ['265.86', '217.52', '2.417', '1493.5', '236.5']) assert.ok(text.includes(figure), `${figure}\n${text}`);
    const volume = await driver.findElement(By.css('#sheet input[id="sheet-box-2"]'));
    await volume.click();
    await volume.sendKeys(Key.chord(Key.CONTROL, 'a'));
    await volume.sendKeys('0');
    await driver.sleep(50);
    text = await sheet();
    assert.ok(text.includes('试配量应填大于零的数'), text);
    assert.ok(!/非数字|∞/.test(text), text);
  });

  test('narrower than the window: laid out for a finger, in the order of the Tab key', async () => {
    // MiniBrowser keeps its window at least 447 pixels wide, narrower than the window.
    await openPage(driver, 360, 640);
    const drawn = await driver.executeScript(measure);
    assert.ok(drawn.clientWidth < 461, `a page ${drawn.clientWidth} pixels wide`);
    assertLaidOutForAFinger(drawn);
    const order = shownOrder(drawn);
    const visited = [await driver.executeScript(() => document.activeElement.dataset.unit)];
    for (let i = 1; i < order.length; ++i) {
      await driver.switchTo().activeElement().then((element) => element.sendKeys(Key.TAB));
      visited.push(await driver.executeScript(() => document.activeElement.dataset.unit));
    }
    assert.deepEqual(visited, order);
    await driver.findElement(By.css('[data-command="calculate"]')).click();
    assert.equal(await valueOf(driver, '复泥'), '241.69');
    if (screenshots) fs.writeFileSync(path.join(screenshots, 'page_webkit_narrow.png'), await driver.takeScreenshot(), 'base64');
  });

  test("the guide's links move within it", async () => {
    await openPage(driver, 1024, 768);
    await driver.findElement(By.css('#guide summary')).click();
    await driver.wait(async () => driver.executeScript(() => {
      // (The guide's frame is made once it is opened.)
      const frame = document.querySelector('#guide iframe');
      return !!frame && !!frame.contentDocument && !!frame.contentDocument.getElementById('use') &&
        parseFloat(frame.style.height) > 1000;
    }), 10000);
    await driver.switchTo().frame(await driver.findElement(By.css('#guide iframe')));
    await driver.findElement(By.css('a[href="#use"]')).click();
    await driver.switchTo().defaultContent();
    await new Promise((resolve) => setTimeout(resolve, 200));
    const after = await driver.executeScript(() => {
      const frame = document.querySelector('#guide iframe');
      const heading = frame.contentDocument.getElementById('use');
      return { address: location.href, program: !!frame.contentDocument.getElementById('window'),
        top: Math.round(frame.getBoundingClientRect().top + heading.getBoundingClientRect().top) };
    });
    assert.deepEqual(after, { address: pageUrl, program: false, top: 0 });
  });

  test('the web-app from a server: its service worker keeps it, and it opens and computes with the server gone', async () => {
    const server = await serve(unpackWebApp());
    await driver.get(`http://127.0.0.1:${server.address().port}/`);
    await driver.wait(async () => driver.executeScript(() => document.documentElement.dataset.ready === 'yes'), 10000);
    await driver.wait(async () => driver.executeScript(() => !!navigator.serviceWorker.controller), 10000);
    const kept = await driver.executeAsyncScript(function (done) {
      caches.keys().then((names) => caches.open(names[0])).then((cache) => cache.keys())
        .then((requests) => done(requests.map((request) => decodeURIComponent(new URL(request.url).pathname)).sort()));
    });
    assert.deepEqual(kept, ['/', '/icon-128.png', '/icon-256.png', '/icon-48.png', '/index.html', '/manifest.webmanifest',
      `/${editionName('guide')}`]);
    await new Promise((resolve) => server.close(resolve));
    await driver.navigate().refresh();
    await driver.wait(async () => driver.executeScript(() => document.documentElement.dataset.ready === 'yes'), 10000);
    await driver.findElement(By.css('[data-command="calculate"]')).click();
    assert.equal(await valueOf(driver, '水泥用量C'), '241.69');
  });
});
