// The page on a phone held upright, as a technician's finger meets it: in
// Chromium with touch at a device scale of 3 (360 x 640, 412 x 915), in
// Firefox in a 360-pixel window. The boxes and buttons measured as drawn,
// no sideways scrolling, the order shown against the order of the Tab key,
// the worked example and a tie by taps, a second design by finger, the tip
// shown on a tap, and the keyboard up (a viewport 300 pixels tall).
//   node --test phone_test.js   with PAGE, MODULE and LAYOUT as for page_test.js
'use strict';
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const {
  browsers, screenshots, pageUrl, launch, open, box, valueOf, measure, assertLaidOutForAFinger, shownOrder, browserOf,
} = require('./support.js');

const phones = {
  chrome: [
    { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    { width: 412, height: 915, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  ],
  firefox: [{ width: 360, height: 640 }],
};

// A finger on the middle of a unit, once it is scrolled to the middle of the
// screen; the unit must be what is under the finger there.
async function tap(page, selector, finger) {
  const point = await page.$eval(selector, (element) => {
    element.scrollIntoView({ block: 'center' });
    const rect = element.getBoundingClientRect();
    const x = rect.left + rect.width / 2;
    const y = rect.top + rect.height / 2;
    return { x, y, hit: document.elementFromPoint(x, y) === element };
  });
  assert.ok(point.hit, `${selector} is covered where it would be tapped`);
  if (finger) await page.touchscreen.tap(point.x, point.y);
  else await page.mouse.click(point.x, point.y);
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
}

const selection = (page) => page.evaluate(() => {
  const element = document.activeElement;
  return { unit: element.dataset.unit, start: element.selectionStart, end: element.selectionEnd, length: (element.value || '').length };
});

for (const name of browsers) {
  describe(`${name} on a phone`, () => {
    let browser;
    const finger = browserOf(name) === 'chrome';
    before(async () => { browser = await launch(name); });
    after(async () => browser && browser.close());

    for (const phone of phones[browserOf(name)]) {
      test(`${phone.width} x ${phone.height}: every unit laid out for a finger, in the order of the Tab key`, async () => {
        const { page } = await open(browser, phone);
        const drawn = await page.evaluate(measure);
        assertLaidOutForAFinger(drawn);
        // Shown row by row, then the bar: the order the Tab key follows.
        const order = shownOrder(drawn);
        const visited = [await page.evaluate(() => document.activeElement.dataset.unit)];
        for (let i = 1; i < order.length; ++i) {
          await page.keyboard.press('Tab');
          visited.push(await page.evaluate(() => document.activeElement.dataset.unit));
        }
        assert.deepEqual(visited, order);
        if (screenshots) await page.screenshot({ path: path.join(screenshots, `phone_${name}_${phone.width}.png`) });
        await page.close();
      });
    }

    const phone = phones[browserOf(name)][0];

    test('the worked example, a tie, and a second design, by finger', async () => {
      const { page } = await open(browser, phone);
      await tap(page, '[data-command="calculate"]', finger);
      const worked = { Fm0: '8.71', 水泥用量C: '241.69', 掺合料D: '58.31', 砂子用量S: '1450', 复泥: '241.69',
        复石: '58.31', 复砂: '1450', 复水: '280', 水泥: '1', 石灰膏: '0.24', 干砂: '6', 水: '1.16' };
      for (const [field, text] of Object.entries(worked)) assert.equal(await valueOf(page, field), text, field);

      // A tap selects the whole text: the next key replaces it, one delete
      // empties it. Where the driver has no finger (Firefox), a click and
      // the keyboard's select-all stand in for the tap.
      const replace = async (field, text) => {
        await tap(page, box(field), finger);
        if (finger) {
          const selected = await selection(page);
          assert.deepEqual(selected, { unit: field, start: 0, end: selected.length, length: selected.length }, `${field} after a tap`);
        } else {
          await page.keyboard.down('Control');
          await page.keyboard.press('KeyA');
          await page.keyboard.up('Control');
        }
        if (text === '') await page.keyboard.press('Backspace');
        else await page.keyboard.type(text);
        assert.equal(await valueOf(page, field), text, field);
      };
      // M10 after the example, the same day: σ 2.50 (一般); the trial
      // strength, cement and lime paste of the first design cleared.
      await replace('FmK', '10');
      await replace('标准差', '2.5');
      for (const field of ['Fm0', '水泥用量C', '掺合料D']) await replace(field, '');
      await tap(page, '[data-command="calculate"]', finger);
      const second = { Fm0: '11.61', 水泥用量C: '271.13', 掺合料D: '28.87', 砂子用量S: '1450', 复泥: '271.13',
        复石: '28.87', 石灰膏: '0.11', 干砂: '5.35', 水: '1.03' };
      for (const [field, text] of Object.entries(second)) assert.equal(await valueOf(page, field), text, field);

      // 3.05 + 0.645 x 7 = 7.565 exactly in decimals: it rounds up. The
      // keyboard's own Enter (Go) key computes.
      await replace('FmK', '3.05');
      await replace('标准差', '7');
      for (const field of ['Fm0', '水泥用量C', '掺合料D']) await replace(field, '');
      assert.equal(await page.$eval(box('掺合料D'), (element) => element.enterKeyHint || element.getAttribute('enterkeyhint')), 'go');
      await page.keyboard.press('Enter');
      assert.equal(await valueOf(page, 'Fm0'), '7.57');
      assert.equal(await valueOf(page, '水泥用量C'), '230.11');
      await page.close();
    });

    if (finger) {
      test('the focus the page gives its first box shows no tip, also where its window has the focus only later', async () => {
        // Opened behind another page: the first box's focus comes when the
        // page is brought to the front, long after the program started.
        const page = await browser.newPage();
        const front = await browser.newPage();
        await page.setViewport(phone);
        await page.goto(pageUrl);
        await page.waitForSelector('html[data-ready]');
        await new Promise((resolve) => setTimeout(resolve, 100));
        await page.bringToFront();
        await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
        assert.deepEqual(await page.evaluate(() => {
          const panel = document.getElementById('tip-panel');
          return { focused: document.activeElement.dataset.unit, tip: !!panel && !panel.hidden };
        }), { focused: 'Fm0', tip: false });
        await front.close();
        await page.close();
      });

      test("a tap shows the box's tip under its line, the same words screen readers get", async () => {
        const { page } = await open(browser, phone);
        const tipOf = () => page.evaluate(() => {
          const panel = document.getElementById('tip-panel');
          const box = document.activeElement;
          if (!panel || panel.hidden) return null;
          const p = panel.getBoundingClientRect();
          const b = box.getBoundingClientRect();
          const table = panel.querySelector('table');
          return { text: panel.textContent, described: document.getElementById(box.getAttribute('aria-describedby')).textContent,
            below: p.top >= b.bottom - 0.5, left: p.left, right: p.right, width: document.documentElement.clientWidth,
            font: parseFloat(getComputedStyle(panel).fontSize), fits: !table || table.getBoundingClientRect().right <= p.right,
            scrolls: panel.scrollWidth > panel.clientWidth, hidden: panel.getAttribute('aria-hidden') };
        });
        assert.equal(await tipOf(), null, 'no tip before a tap');
        for (const field of ['标准差', '掺合料D', '复泥']) {
          await tap(page, box(field), finger);
          // The tip comes a turn after the focus: waited for, not timed.
          await page.waitForFunction((unit) => {
            const panel = document.getElementById('tip-panel');
            return document.activeElement.dataset.unit === unit && panel && !panel.hidden;
          }, { timeout: 2000 }, field).catch(() => {});
          const tip = await tipOf();
          assert.ok(tip, `no tip for ${field}`);
          assert.ok(tip.text.startsWith(tip.described.split('\n')[0]), `${field}: ${tip.text}`);
          assert.ok(tip.below, `${field}: the tip is not under the box`);
          assert.ok(tip.left >= 0 && tip.right <= tip.width, `${field}: the tip runs off the screen`);
          assert.ok(tip.font >= 14, `${field}: tip text of ${tip.font} px`);
          assert.ok(tip.fits || tip.scrolls, `${field}: the tip's table is cut off`);
          assert.equal(tip.hidden, 'true', 'screen readers hear the description once');
          if (field === '标准差') {
            assert.match(tip.text, /较差0\.751\.502\.253\.004\.506\.00/);
            if (screenshots) await page.screenshot({ path: path.join(screenshots, `phone_${name}_tip.png`) });
          }
        }
        await page.close();
      });

      test('with the keyboard up, 计算配合比 is one tap away and the results come into view', async () => {
        // An on-screen keyboard leaves about 300 of the 640 pixels.
        const { page } = await open(browser, { ...phone, height: 300 });
        for (const field of ['用水量', 'Fm0']) {
          await tap(page, box(field), finger);
          const before = await page.evaluate(() => {
            const bar = document.querySelector('[data-command="calculate"]').getBoundingClientRect();
            const focused = document.activeElement.getBoundingClientRect();
            return { bar: { top: bar.top, bottom: bar.bottom }, focused: { top: focused.top, bottom: focused.bottom }, height: window.innerHeight };
          });
          assert.ok(before.bar.top >= 0 && before.bar.bottom <= before.height, `计算配合比 is off the screen: ${JSON.stringify(before)}`);
          assert.ok(before.focused.bottom <= before.bar.top, `the bar covers ${field}`);
          const point = await page.$eval('[data-command="calculate"]', (button) => {
            const rect = button.getBoundingClientRect();
            return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
          });
          await page.touchscreen.tap(point.x, point.y);
          await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
          assert.equal(await page.evaluate(() => document.activeElement.dataset.unit), field, 'the focus, and the keyboard, stay');
          assert.equal(await valueOf(page, '复泥'), '241.69');
          const results = await page.evaluate(() => {
            const table = document.querySelector('.group.table').getBoundingClientRect();
            const bar = document.querySelector('.commands').getBoundingClientRect();
            return { top: table.top, bottom: table.bottom, barTop: bar.top };
          });
          assert.ok(results.top >= 0 && results.bottom <= results.barTop, `the results are out of view: ${JSON.stringify(results)}`);
          if (screenshots && field === 'Fm0') await page.screenshot({ path: path.join(screenshots, `phone_${name}_keyboard.png`) });
          await page.evaluate(() => window.scrollTo(0, 0));
        }
        await page.close();
      });
    }

    test('with a mouse, the window keeps its tooltips and shows no tip of its own', async () => {
      const { page } = await open(browser, { width: 800, height: 700 });
      await page.click(box('标准差'));
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
      const shown = await page.evaluate(() => {
        const panel = document.getElementById('tip-panel');
        const box = document.activeElement;
        return { panel: !!panel && !panel.hidden, title: box.title, described: document.getElementById(box.getAttribute('aria-describedby')).textContent };
      });
      assert.equal(shown.panel, false);
      assert.equal(shown.title, shown.described);
      await page.close();
    });
  });
}
