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
const { browsers, screenshots, layout, launch, open, box, valueOf } = require('./support.js');

const phones = {
  chrome: [
    { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    { width: 412, height: 915, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  ],
  firefox: [{ width: 360, height: 640 }],
};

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
    const finger = name === 'chrome';
    before(async () => { browser = await launch(name); });
    after(async () => browser && browser.close());

    for (const phone of phones[name]) {
      test(`${phone.width} x ${phone.height}: every unit laid out for a finger, in the order of the Tab key`, async () => {
        const { page } = await open(browser, phone);
        const drawn = await page.evaluate(measure);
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

        // Shown row by row, then the bar: the order the Tab key follows.
        const shownOrder = boxes.slice().sort((a, b) => {
          const [p, q] = [drawn.units[a], drawn.units[b]];
          return Math.abs(p.top - q.top) > 4 ? p.top - q.top : p.left - q.left;
        }).concat(buttons);
        const visited = [await page.evaluate(() => document.activeElement.dataset.unit)];
        for (let i = 1; i < shownOrder.length; ++i) {
          await page.keyboard.press('Tab');
          visited.push(await page.evaluate(() => document.activeElement.dataset.unit));
        }
        assert.deepEqual(visited, shownOrder);
        if (screenshots) await page.screenshot({ path: path.join(screenshots, `phone_${name}_${phone.width}.png`) });
        await page.close();
      });
    }

    const phone = phones[name][0];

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
