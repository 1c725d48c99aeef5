// The page as a reviewer measures it: axe-core (WCAG 2.2 AA and its best
// practices) on the window's own layout, on the narrow one, with the trial
// sheet filled and with the guide open; the page sitting still as it starts, on a processor four
// times slower (Chromium's layout shifts); the window centred by the style
// and tabbing in document order; the guide inside the page, its links
// moving within it, its tables within the screen.
//   node --test audit_test.js   with PAGE, MODULE and LAYOUT as for page_test.js
'use strict';
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { browsers, screenshots, pageUrl, layout, launch, open, browserOf } = require('./support.js');

const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const axeTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];

const desktop = { width: 800, height: 700 };
const phone = (name) => (browserOf(name) === 'chrome'
  ? { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true } : { width: 360, height: 640 });

// axe-core in the page and in the guide's frame, each run in its own
// document (a page opened from file:// has no origin that axe-core's
// messages between frames would accept).
async function violations(page) {
  const found = [];
  for (const frame of page.frames()) {
    // A frame not shown (the guide's, while it is closed) is no one's to read.
    const element = await frame.frameElement();
    if (element && !await element.evaluate((e) => e.checkVisibility())) continue;
    await frame.evaluate(axeSource);
    found.push(...await frame.evaluate((tags) => window.axe.run(document, { iframes: false, runOnly: { type: 'tag', values: tags } })
      .then((results) => results.violations.map((v) => `${document.URL.slice(-12)}: ${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`)), axeTags));
  }
  return found;
}

async function openGuide(page) {
  await page.click('#guide summary');
  await page.waitForFunction(() => {
    // (The guide's frame is made once it is opened.)
    const frame = document.querySelector('#guide iframe');
    return frame && frame.contentDocument && frame.contentDocument.getElementById('choose') &&
      parseFloat(frame.style.height) > 1000;
  });
}

for (const name of browsers) {
  describe(`${name}, audited`, () => {
    let browser;
    before(async () => { browser = await launch(name); });
    after(async () => browser && browser.close());

    for (const [layoutName, viewport] of [['the window', desktop], ['narrow', phone(name)]]) {
      test(`axe-core finds nothing: ${layoutName}, and with the guide open`, async () => {
        const { page } = await open(browser, viewport);
        assert.deepEqual(await violations(page), []);
        // The trial sheet filled: its tables, a bad box's sentence, a note.
        await page.click('[data-command="calculate"]');
        await page.$eval('#sheet-box-5', (element) => element.focus());
        await page.keyboard.type('2100');
        await page.$eval('#sheet-box-2', (element) => element.select());
        await page.keyboard.type('0');
        await page.waitForFunction(() => document.getElementById('sheet-document').textContent.includes('试配量应填'));
        assert.deepEqual(await violations(page), []);
        await openGuide(page);
        assert.deepEqual(await violations(page), []);
        await page.close();
      });

      test(`the guide's links move within it: ${layoutName}`, async () => {
        const { page } = await open(browser, viewport);
        await openGuide(page);
        const fits = await page.evaluate(() => {
          const frame = document.querySelector('#guide iframe');
          const guide = frame.contentDocument.documentElement;
          const tables = [...frame.contentDocument.querySelectorAll('table')];
          return { page: document.documentElement.scrollWidth - document.documentElement.clientWidth,
            sideways: guide.scrollWidth - guide.clientWidth, down: guide.scrollHeight - frame.clientHeight,
            cut: tables.filter((table) => {
              const holder = table.parentElement;
              const scrolls = holder.scrollWidth > holder.clientWidth && getComputedStyle(holder).overflowX === 'auto';
              return table.getBoundingClientRect().right > guide.clientWidth + 0.5 && !scrolls;
            }).length };
        });
        assert.deepEqual(fits, { page: 0, sideways: 0, down: 0, cut: 0 }, 'the guide fits, as tall as its frame');
        for (const target of ['use', 'jgj2010', 'choose']) {
          const point = await page.evaluate((id) => {
            const frame = document.querySelector('#guide iframe');
            const link = frame.contentDocument.querySelector(`a[href="#${id}"]`);
            link.scrollIntoView({ block: 'center' });
            const outer = frame.getBoundingClientRect();
            const rect = link.getClientRects()[0];
            return { x: outer.left + rect.left + Math.min(rect.width / 2, 20), y: outer.top + rect.top + rect.height / 2 };
          }, target);
          if (viewport.hasTouch) await page.touchscreen.tap(point.x, point.y);
          else await page.mouse.click(point.x, point.y);
          await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 200)));
          const after = await page.evaluate((id) => {
            const frame = document.querySelector('#guide iframe');
            const heading = frame.contentDocument.getElementById(id);
            return { address: location.href, frame: frame.contentDocument.URL, program: !!frame.contentDocument.getElementById('window'),
              top: Math.round(frame.getBoundingClientRect().top + heading.getBoundingClientRect().top) };
          }, target);
          assert.equal(after.address, pageUrl, `#${target}: the page's address`);
          assert.equal(after.frame, 'about:srcdoc', `#${target}: the frame`);
          assert.equal(after.program, false, `#${target}: the program loaded in the guide`);
          assert.ok(Math.abs(after.top) <= 1, `#${target}: its heading stands at ${after.top}`);
        }
        if (screenshots) await page.screenshot({ path: path.join(screenshots, `guide_${name}_${viewport.width}.png`) });
        await page.close();
      });
    }

    // Where the window fits (a desktop, a phone on its side), it is drawn
    // as on the desktop, centred.
    for (const viewport of [desktop, { width: 640, height: 360, deviceScaleFactor: 3, isMobile: browserOf(name) === 'chrome', hasTouch: browserOf(name) === 'chrome' }]) {
      test(`${viewport.width} x ${viewport.height}: the window centred by the style, in the tab order of the document, under a heading`, async () => {
        const { page } = await open(browser, viewport);
        const drawn = await page.evaluate(() => {
          const windowRect = document.getElementById('window').getBoundingClientRect();
          return { left: windowRect.left, right: document.documentElement.clientWidth - windowRect.right,
            tabIndexes: [...document.querySelectorAll('[tabindex]')].map((element) => element.tabIndex).filter((index) => index > 0),
            headings: [...document.querySelectorAll('h1')].map((heading) => heading.textContent) };
        });
        assert.ok(Math.abs(drawn.left - drawn.right) <= 1, `not centred: ${drawn.left} and ${drawn.right}`);
        assert.deepEqual(drawn.tabIndexes, []);
        assert.deepEqual(drawn.headings, ['砂浆配合比计算']);
        const units = await page.$$eval('#window [data-unit]', (elements) => elements.map((element) => {
          const base = (element.parentElement.closest('[data-unit]') || document.getElementById('window')).getBoundingClientRect();
          const rect = element.getBoundingClientRect();
          return { name: element.dataset.unit, left: rect.left - base.left, top: rect.top - base.top, width: rect.width, height: rect.height };
        }));
        for (const unit of layout) {
          const shown = units.find((element) => element.name === unit.name);
          for (const side of ['left', 'top', 'width', 'height'])
            assert.ok(Math.abs(shown[side] - unit[side]) <= 1, `${unit.name} ${side}: ${shown[side]}, not ${unit[side]}`);
        }
        await page.close();
      });
    }

    if (browserOf(name) === 'chrome') {
      for (const [layoutName, viewport] of [['the window', desktop], ['narrow', phone(name)]]) {
        test(`nothing moves as the page starts on a slow processor: ${layoutName}`, async () => {
          const page = await browser.newPage();
          await page.setViewport(viewport);
          await page.emulateCPUThrottling(4);
          await page.evaluateOnNewDocument(() => {
            window.layoutShifts = [];
            new PerformanceObserver((list) => {
              for (const entry of list.getEntries()) window.layoutShifts.push(entry.value);
            }).observe({ type: 'layout-shift', buffered: true });
          });
          await page.goto(pageUrl);
          await page.waitForSelector('html[data-ready]');
          await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 1000)));
          const shifts = await page.evaluate(() => window.layoutShifts);
          console.log(`${name} ${layoutName}: layout shifts ${JSON.stringify(shifts)}`);
          assert.deepEqual(shifts, []);
          await page.close();
        });
      }
    }
  });
}
