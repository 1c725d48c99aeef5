// The trial sheet in the page, in Chromium and Firefox: before a click and
// after, its boxes on the window's entry rule, the figures following them,
// a bad box said in words, 复制 in both forms, the print (Chromium's print to
// PDF read back by pdftotext: the sheet alone, one A4 page); and on a phone
// by finger: the sheet after 配合比, no focused box under the bar at the
// foot, and keys typed right after a tap all kept.
//   node --test sheet_test.js   with PAGE, MODULE and LAYOUT as for page_test.js
'use strict';
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { browsers, screenshots, launch, open, box, valueOf, browserOf } = require('./support.js');

// The sheet's boxes by the names their labels give them.
async function boxNamed(page, name) {
  return page.evaluate((wanted) => {
    const label = [...document.querySelectorAll('#sheet label')].find((element) => element.textContent === wanted);
    return label ? `#${label.htmlFor}` : null;
  }, name);
}
async function retype(page, name, text) {
  const selector = await boxNamed(page, name);
  assert.ok(selector, `a box named ${name}`);
  await page.focus(selector);
  await page.$eval(selector, (element) => element.select());
  if (text === '') await page.keyboard.press('Backspace');
  else await page.keyboard.type(text);
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 30)));
  return selector;
}
// A finger on the middle of an element, once it is scrolled to the middle of the screen.
async function tapOn(page, selector) {
  const point = await page.$eval(selector, (element) => {
    element.scrollIntoView({ block: 'center' });
    const rect = element.getBoundingClientRect();
    return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
  });
  await page.touchscreen.tap(point.x, point.y);
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
}
// The sheet is made again once what changed is shown (a timer the page
// sets): a timer set after it runs after it.
const settled = (page) => page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
async function sheetText(page) {
  await settled(page);
  return page.$eval('#sheet-document', (element) => element.innerText);
}
const noMarks = (text) => !/非数字|∞|NaN|Infinity|undefined/.test(text);

// A PDF's text and its number of pages, read back with poppler's tools.
function readPdf(file) {
  const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
  const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [file], { encoding: 'utf8' }))[1]);
  return { text, pages };
}

for (const name of browsers) {
  describe(`${name}, the trial sheet`, () => {
    let browser;
    before(async () => { browser = await launch(name); });
    after(async () => browser && browser.close());

    test('it follows the click and its boxes, and says what is wrong in words', async () => {
      const { page, requests } = await open(browser, { width: 900, height: 900 });
      assert.equal((await sheetText(page)).trim(), '先计算出配合比');
      for (const [label, first] of [['试配量', '10'], ['含水率', '0'], ['每袋水泥', '50'], ['实测表观密度', ''],
        ['工程名称', ''], ['使用部位', '']]) {
        assert.equal(await page.$eval(await boxNamed(page, label), (element) => element.value), first, label);
      }
      await page.click('[data-command="calculate"]');
      let text = await sheetText(page);
      for (const line of ['水泥用量增加10%\t265.86\t34.14\t1450\t280\t1 : 0.13 : 5.45 : 1.05',
        '水泥用量减少10%\t217.52\t82.48\t1450\t280\t1 : 0.38 : 6.67 : 1.29', '基准配合比\t2.417\t0.583\t14.5\t2.8']) {
        assert.ok(text.includes(line), `${line}\n${text}`);
      }
      // The window's entry rule: a letter does not get in.
      await retype(page, '含水率', '3a');
      assert.equal(await page.$eval(await boxNamed(page, '含水率'), (element) => element.value), '3');
      await retype(page, '实测表观密度', '2100');
      await retype(page, '工程名称', '某住宅楼<b>');
      text = await sheetText(page);
      for (const figure of ['1493.5', '236.5', '12.1', '校正系数 δ = ρc / ρt = 1.034', '249.91', '某住宅楼<b>']) {
        assert.ok(text.includes(figure), `${figure}\n${text}`);
      }
      await page.select(await boxNamed(page, '选定配合比'), '水泥用量减少10%');
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 30)));
      assert.ok((await sheetText(page)).includes('七、施工配合比（水泥用量减少10%'));
      // Bad boxes: a sentence where the figures would be, never a mark.
      await retype(page, '试配量', '0');
      await retype(page, '含水率', '100');
      await retype(page, '每袋水泥', '');
      await retype(page, '实测表观密度', '-');
      text = await sheetText(page);
      for (const said of ['试配量应填大于零的数', '含水率应填 0 或大于 0、小于 100 的数', '每袋水泥应填大于零的数',
        '实测表观密度应填大于零的数']) assert.ok(text.includes(said), `${said}\n${text}`);
      assert.ok(noMarks(text), text);
      // A result typed over with no number: the sheet says so, alone.
      await page.$eval(box('复泥'), (element) => { element.value = ''; element.dispatchEvent(new Event('input')); });
      await retype(page, '试配量', '10');
      assert.equal((await sheetText(page)).trim(), '先计算出配合比');
      assert.deepEqual(requests, []);
      await page.close();
    });

    test('复制 puts the sheet on the clipboard as text and as a table', async () => {
      const { page } = await open(browser, { width: 900, height: 900 });
      await page.click('[data-command="calculate"]');
      // Through the clipboard's own interface where the browser has it, and
      // through the copy command where it has not.
      const copied = await page.evaluate(async () => {
        const taken = {};
        if (navigator.clipboard && window.ClipboardItem) {
          navigator.clipboard.write = async (items) => {
            for (const type of items[0].types) taken[`api ${type}`] = await (await items[0].getType(type)).text();
          };
          document.querySelector('[data-sheet-command="copy"]').click();
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
        delete navigator.clipboard.write;
        const item = window.ClipboardItem;
        window.ClipboardItem = undefined;
        window.addEventListener('copy', (event) => {
          taken['command text/plain'] = event.clipboardData.getData('text/plain');
          taken['command text/html'] = event.clipboardData.getData('text/html');
        });
        document.querySelector('[data-sheet-command="copy"]').click();
        window.ClipboardItem = item;
        taken.said = document.querySelector('#sheet .sheet-said').textContent;
        return taken;
      });
      for (const way of browserOf(name) === 'chrome' ? ['api', 'command'] : ['command']) {
        const plain = copied[`${way} text/plain`];
        assert.ok(plain && plain.startsWith('水泥混合砂浆配合比计算书\n'), `${way}: ${plain}`);
        assert.ok(plain.includes('水泥用量减少10%\t217.52\t82.48\t1450\t280\t1 : 0.38 : 6.67 : 1.29\n'), way);
        assert.ok(copied[`${way} text/html`].includes('<td align="center">217.52</td>'), way);
      }
      assert.equal(copied.said, '已复制，可粘贴到表格或文档中');
      await page.close();
    });

    if (browserOf(name) === 'chrome') {
      test('printed: the sheet alone on one A4 page, the window and the guide left out', async () => {
        const { page } = await open(browser, { width: 900, height: 900 });
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'sheet-'));
        const file = path.join(folder, 'sheet.pdf');
        await page.pdf({ path: file, format: 'A4' });
        assert.equal(readPdf(file).text.trim(), '先计算出配合比');
        await page.click('[data-command="calculate"]');
        await retype(page, '含水率', '3');
        await retype(page, '实测表观密度', '2100');
        await settled(page);
        await page.pdf({ path: file, format: 'A4' });
        const { text, pages } = readPdf(file);
        assert.equal(pages, 1);
        for (const figure of ['水泥混合砂浆配合比计算书', '23800 / 98.475', '265.86', '217.52', '2.417', '1493.5',
          '249.91', '审核']) assert.ok(text.includes(figure), `${figure}\n${text}`);
        for (const other of ['退出', '砂浆配置强度MPa', '使用说明', '打印或存为', '试配与计算书']) {
          assert.ok(!text.includes(other), `${other} printed`);
        }
        if (screenshots) fs.copyFileSync(file, path.join(screenshots, 'page_sheet.pdf'));
        fs.rmSync(folder, { recursive: true });
        await page.close();
      });
    }

    const phone = browserOf(name) === 'chrome'
      ? { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true }
      : { width: 360, height: 640 };

    test('on a phone: after 配合比, and no focused box under the bar at the foot', async () => {
      const { page } = await open(browser, phone);
      const order = await page.evaluate(() => {
        const table = document.querySelector('#window .group.table').getBoundingClientRect();
        return document.getElementById('sheet').getBoundingClientRect().top >= table.bottom;
      });
      assert.ok(order, 'the sheet after the result table');
      const boxes = await page.$$eval('input[data-unit], #sheet input, #sheet select',
        (elements) => elements.map((element) => element.id));
      for (const id of boxes) {
        const hidden = await page.evaluate((wanted) => {
          window.scrollTo(0, 0);
          document.getElementById(wanted).focus();
          const rect = document.getElementById(wanted).getBoundingClientRect();
          const bar = document.querySelector('#window > .commands').getBoundingClientRect();
          return rect.bottom > bar.top + 0.5 ? `${wanted}: ${rect.bottom} under the bar at ${bar.top}` : '';
        }, id);
        assert.equal(hidden, '');
      }
      // From the top of the page by the Tab key, into 用水量 (the box before
      // it in the keyboard's order is 砂子用量S).
      await page.evaluate(() => {
        window.scrollTo(0, 0);
        document.querySelector('input[data-unit="砂子用量S"]').focus({ preventScroll: true });
      });
      await page.keyboard.press('Tab');
      const covered = await page.evaluate(() => {
        const rect = document.activeElement.getBoundingClientRect();
        return { unit: document.activeElement.dataset.unit,
          under: rect.bottom > document.querySelector('#window > .commands').getBoundingClientRect().top + 0.5 };
      });
      assert.deepEqual(covered, { unit: '用水量', under: false }, '用水量 under the bar after Tab');
      if (screenshots) {
        await page.click('[data-command="calculate"]');
        await page.evaluate(() => document.getElementById('sheet').scrollIntoView());
        await page.screenshot({ path: path.join(screenshots, `phone_sheet_${name}.png`) });
      }
      await page.close();
    });

    if (browserOf(name) === 'chrome') {
      test('on a phone: keys typed at once after a tap all go in, over the whole text; the sheet by finger', async () => {
        const { page } = await open(browser, phone);
        for (let attempt = 0; attempt < 10; ++attempt) {
          const point = await page.$eval(box('FmK'), (element) => {
            element.blur();
            element.scrollIntoView({ block: 'center' });
            const rect = element.getBoundingClientRect();
            return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
          });
          await page.touchscreen.tap(point.x, point.y);
          await page.keyboard.type('4.106');
          await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 30)));
          assert.equal(await valueOf(page, 'FmK'), '4.106', `try ${attempt + 1}`);
        }
        // The sheet by finger (FmK 4.106 now): 计算配合比 tapped, then a tap into 含水率
        // selects its 0 and "3" replaces it.
        await tapOn(page, '[data-command="calculate"]');
        await tapOn(page, await boxNamed(page, '含水率'));
        await page.keyboard.type('3');
        await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 30)));
        assert.equal(await page.$eval(await boxNamed(page, '含水率'), (element) => element.value), '3');
        const text = await sheetText(page);
        assert.ok(text.includes('湿砂 = 1450 × (1 + 3%) = 1493.5 kg；用水 = 280 - (1493.5 - 1450) = 236.5 kg'), text);
        await page.close();
      });
    }
  });
}
