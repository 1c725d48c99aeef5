// The page in real browsers, Debian's Chromium and Firefox ESR, opened alone
// from an empty folder over file:// with nothing else to load: the window's
// layout against the written-out reference of the desktop window, the worked
// example and a design at a tie, Enter, the tab order, the names screen
// readers hear, and the edit boxes on every route a browser
// offers, step by step against the program's own model of an edit (the one
// the desktop's box is tested against), in a table and in a seeded search.
// A phone's screen and finger: phone_test.js; axe-core, the page sitting
// still, the guide inside it: audit_test.js; WebKit: webkit_test.js.
//   node --test page_test.js   with PAGE, MODULE (the program's module for
//   node) and LAYOUT (tests/data/window_as_drawn.tsv) in the environment;
//   BROWSERS=chrome,firefox by default.
'use strict';
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');

const {
  browsers, screenshots, pageUrl, layout, loadModel, modelEdit, launch, open, box, valueOf, stateOf, typeInto,
  browserOf, formOf,
} = require('./support.js');

// An input method's commit: in one piece where the browser's driver can send
// that (Chromium), a character at a time where it cannot (Firefox); the box
// the model expects after it.
async function commit(page, browserName, state, start, end, text) {
  if (browserOf(browserName) === 'chrome') {
    await page.keyboard.sendCharacter(text);
    return modelEdit(state, start, end, text);
  }
  let expected = state;
  for (const character of text) {
    await page.keyboard.sendCharacter(character);
    const low = Math.min(expected.cursor, expected.anchor);
    const high = Math.max(expected.cursor, expected.anchor);
    expected = modelEdit(expected, expected === state ? start : low, expected === state ? end : high, character);
  }
  return expected;
}

// A typed key whose entry form is empty (a blank) is dropped with its key.
const blank = /^[ \t\u3000]+$/;

// A seeded generator: the same sequences on every run and in every browser.
function generator(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

for (const name of browsers) {
  describe(name, () => {
    let browser;
    before(async () => {
      browser = await launch(name);
      await loadModel();
    });
    after(async () => browser && browser.close());

    test('opened alone over file://, it loads nothing else', async () => {
      const { page, requests } = await open(browser);
      await page.click('[data-unit="按钮1"]');
      assert.deepEqual(requests, []);
      assert.equal(await page.$eval('html', (element) => element.lang), 'zh-CN');
      // The module's form this browser can run: WebAssembly, or without it JavaScript.
      assert.equal(await page.$eval('html', (element) => element.dataset.form), formOf(name));
      assert.equal(await page.$eval(box('复泥'), (element) => element.value), '241.69');
      if (screenshots) await page.screenshot({ path: path.join(screenshots, `page_${name}_100.png`) });
      await page.close();
    });

    test('every unit stands where the desktop window has it', async () => {
      const { page } = await open(browser);
      const drawn = await page.$$eval('#window [data-unit]', (elements) => {
        const origin = document.getElementById('window').getBoundingClientRect();
        return elements.map((element) => {
          const rect = element.getBoundingClientRect();
          const parent = element.parentElement.closest('[data-unit]');
          const base = parent ? parent.getBoundingClientRect() : origin;
          const title = element.querySelector(':scope > .title');
          const text = element.tagName === 'INPUT' ? element.value : (title || element).textContent.trim();
          return { name: element.dataset.unit, left: rect.left - base.left, top: rect.top - base.top,
            width: rect.width, height: rect.height, text, parent: parent ? parent.dataset.unit : '' };
        });
      });
      assert.equal(drawn.length, layout.length);
      for (const unit of layout) {
        const shown = drawn.find((element) => element.name === unit.name);
        assert.ok(shown, `no ${unit.name}`);
        assert.equal(shown.parent, unit.parent, unit.name);
        for (const side of ['left', 'top', 'width', 'height'])
          assert.ok(Math.abs(shown[side] - unit[side]) <= 1, `${unit.name} ${side}: ${shown[side]}, not ${unit[side]}`);
        if (unit.kind !== 'PictureBox') assert.equal(shown.text, unit.text, unit.name);
      }
      await page.close();
    });

    test('the worked example, a design at a tie, and Enter', async () => {
      const { page } = await open(browser);
      await page.click('[data-unit="按钮1"]');
      const worked = { Fm0: '8.71', 水泥用量C: '241.69', 掺合料D: '58.31', 砂子用量S: '1450', 复泥: '241.69',
        复石: '58.31', 复砂: '1450', 复水: '280', 水泥: '1', 石灰膏: '0.24', 干砂: '6', 水: '1.16' };
      for (const [field, text] of Object.entries(worked)) assert.equal(await valueOf(page, field), text, field);
      // 3.05 + 0.645 x 7 = 7.565 exactly in decimals: computed step by step, it rounds up.
      await typeInto(page, 'FmK', '3.05');
      await typeInto(page, '标准差', '7');
      for (const field of ['Fm0', '水泥用量C', '掺合料D']) await typeInto(page, field, '');
      await page.focus(box('用水量'));
      await page.keyboard.press('Enter');
      assert.equal(await valueOf(page, 'Fm0'), '7.57');
      assert.equal(await valueOf(page, '水泥用量C'), '230.11');
      await page.close();
    });

    // The module held back (both its forms) until the test lets it go: a
    // click before then is not lost, and the button says it is busy.
    test('a click before the program has started is taken once it runs', async () => {
      const page = await browser.newPage();
      await page.setViewport({ width: 800, height: 700 });
      await page.evaluateOnNewDocument(() => {
        const released = new Promise((resolve) => { window.releaseModule = resolve; });
        for (const name of ['startWebAssembly', 'VendrasilModuleJavaScript']) {
          let factory;
          Object.defineProperty(window, name, {
            configurable: true,
            get: () => factory && ((...args) => released.then(() => factory(...args))),
            set: (made) => { factory = made; },
          });
        }
      });
      await page.goto(pageUrl, { waitUntil: 'domcontentloaded' });
      await page.click('[data-command="calculate"]');
      assert.equal(await page.$eval('[data-command="calculate"]', (b) => b.getAttribute('aria-busy')), 'true');
      assert.equal(await page.$eval('html', (root) => root.hasAttribute('data-ready')), false);
      assert.equal(await valueOf(page, 'Fm0'), '');
      await page.evaluate(() => window.releaseModule());
      await page.waitForSelector('html[data-ready]');
      assert.equal(await valueOf(page, 'Fm0'), '8.71');
      assert.equal(await page.$eval('[data-command="calculate"]', (b) => b.hasAttribute('aria-busy')), false);
      await page.close();
    });

    test('Tab goes through the fields as one reads them, then the buttons', async () => {
      const { page } = await open(browser);
      const absolute = (unit) => {
        const parent = layout.find((other) => other.name === unit.parent);
        return { left: unit.left + (parent ? parent.left : 0), top: unit.top + (parent ? parent.top : 0) };
      };
      const row = (unit) => Math.round(absolute(unit).top / 16);
      const reading = layout.filter((unit) => unit.kind === 'EditBox')
        .sort((a, b) => row(a) - row(b) || absolute(a).left - absolute(b).left)
        .concat(layout.filter((unit) => unit.kind === 'Button').sort((a, b) => a.left - b.left))
        .map((unit) => unit.name);
      const visited = [await page.evaluate(() => document.activeElement.dataset.unit)];
      for (let i = 1; i < reading.length; ++i) {
        await page.keyboard.press('Tab');
        visited.push(await page.evaluate(() => document.activeElement.dataset.unit));
      }
      assert.deepEqual(visited, reading);
      await page.close();
    });

    test('screen readers hear each field by its labels and its tip', async () => {
      const { page } = await open(browser);
      const heard = await page.$$eval('#window input', (inputs) => inputs.map((input) => ({
        name: input.dataset.unit, label: input.getAttribute('aria-label'),
        description: document.getElementById(input.getAttribute('aria-describedby')).textContent,
        mode: input.inputMode })));
      const expected = { 用水量: '用水量', Fm0: '砂浆配置强度MPa', 石灰膏: '配合比 石灰膏', 复水: '材料用量Kg 水' };
      for (const [field, label] of Object.entries(expected))
        assert.equal(heard.find((input) => input.name === field).label, label);
      for (const input of heard) {
        assert.ok(input.description.length > 10, `${input.name} has no description`);
        assert.equal(input.mode, 'decimal');
      }
      assert.match(heard.find((input) => input.name === 'Fm0').description, /JGJ\/T 98-2010.*总量Q 填 350/s);
      await page.close();
    });

    // Where the browser lets the page close itself (Firefox, for a tab its
    // driver opened) it closes; elsewhere (Chromium) it starts anew.
    test('退出 closes the page, or brings it back to its start', async () => {
      const { page } = await open(browser);
      const initial = Object.fromEntries(layout.filter((unit) => unit.kind === 'EditBox').map((unit) => [unit.name, unit.text]));
      await typeInto(page, 'FmK', '10');
      await page.click('[data-unit="按钮1"]');
      assert.equal(await valueOf(page, 'Fm0'), '11.21');
      const closed = new Promise((resolve) => page.once('close', () => resolve('closed')));
      // Clicked once the call has returned: the page may be gone after it.
      await page.$eval('[data-unit="按钮3"]', (button) => setTimeout(() => button.click(), 0));
      const outcome = await Promise.race([closed, page.waitForFunction(() =>
        document.querySelector('[data-unit="Fm0"]').value === '').then(() => 'started anew', () => closed)]);
      console.log(`${name}: 退出 ${outcome}`);
      if (outcome === 'closed') return;
      for (const [field, text] of Object.entries(initial)) assert.equal(await valueOf(page, field), text, field);
      assert.equal(await page.evaluate(() => document.activeElement.dataset.unit), 'Fm0');
      await page.close();
    });

    // An input method composes in the box, then commits: the composition is
    // left alone, the commit judged as one edit.
    if (browserOf(name) === 'chrome') {
      test('an input method composes, then commits full-width digits', async () => {
        const { page } = await open(browser);
        const session = await page.createCDPSession();
        await typeInto(page, '用水量', '2');
        await session.send('Input.imeSetComposition', { text: '８', selectionStart: 1, selectionEnd: 1 });
        await session.send('Input.imeSetComposition', { text: '８０', selectionStart: 2, selectionEnd: 2 });
        await session.send('Input.insertText', { text: '８０' });
        assert.deepEqual(await stateOf(page, '用水量'), { text: '280', cursor: 3, anchor: 3 });
        await session.send('Input.imeSetComposition', { text: 'ａ', selectionStart: 1, selectionEnd: 1 });
        await session.send('Input.insertText', { text: 'ａ' });
        assert.deepEqual(await stateOf(page, '用水量'), { text: '280', cursor: 3, anchor: 3 });
        await page.close();
      });

      test('a paste from the clipboard comes in its entry form, or not at all', async () => {
        await browser.defaultBrowserContext().overridePermissions(pageUrl,
          ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
        const { page } = await open(browser);
        await typeInto(page, '用水量', '280');
        for (const [pasted, expected] of [['\u3000１２ ', { text: '212', cursor: 3, anchor: 3 }],
          ['abc', { text: '212', cursor: 3, anchor: 3 }]]) {
          await page.$eval(box('用水量'), (element) => {
            element.setSelectionRange(1, 3);
            element.dispatchEvent(new Event('select'));
          });
          const before = await stateOf(page, '用水量');
          await page.evaluate((text) => navigator.clipboard.writeText(text), pasted);
          await page.keyboard.down('Control');
          await page.keyboard.press('KeyV');
          await page.keyboard.up('Control');
          const after = await stateOf(page, '用水量');
          assert.deepEqual(after, modelEdit(before, 1, 3, pasted), JSON.stringify(pasted));
          assert.equal(after.text, expected.text);
        }
        await page.close();
      });
    }

    // One edit per route, from a known box: what the model says it leaves.
    test("the boxes take an edit on every route as the program's model says", async () => {
      const { page } = await open(browser);
      const routes = [
        { route: 'keys', text: '7', keys: ['7'] },
        { route: 'keys, refused', text: 'a', keys: ['a'] },
        { route: 'keys, a typed blank', text: ' ', keys: [' '] },
        { route: 'an input method commits full-width', text: '７．５', commit: true },
        { route: 'an input method commits a full stop', text: '。', commit: true },
        { route: 'an assistive tool inserts text', text: '12', insert: true },
        { route: 'an assistive tool inserts letters', text: 'abc', insert: true },
        { route: 'a paste with blanks around', text: '\u3000 45 ', insert: true },
      ];
      const starts = [{ text: '280', cursor: 3, anchor: 3 }, { text: '1450', cursor: 1, anchor: 3 },
        { text: '7.5', cursor: 0, anchor: 3 }];
      for (const start of starts) {
        for (const step of routes) {
          const label = `${step.route} on ${JSON.stringify(start)}`;
          // As a tool that fills the box sets it, then selects in it.
          await page.$eval(box('用水量'), (element, state) => {
            element.focus();
            element.value = state.text;
            element.dispatchEvent(new Event('input'));
            element.setSelectionRange(Math.min(state.cursor, state.anchor), Math.max(state.cursor, state.anchor),
              state.cursor < state.anchor ? 'backward' : 'forward');
            element.dispatchEvent(new Event('select'));
          }, start);
          const before = await stateOf(page, '用水量');
          assert.deepEqual(before, start, label);
          const selection = [Math.min(start.cursor, start.anchor), Math.max(start.cursor, start.anchor)];
          let expected = step.keys && blank.test(step.text) ? before : modelEdit(before, selection[0], selection[1], step.text);
          if (step.keys) for (const key of step.keys) await page.keyboard.type(key);
          else if (step.commit) expected = await commit(page, name, before, selection[0], selection[1], step.text);
          else await page.$eval(box('用水量'), (element, text) => document.execCommand('insertText', false, text), step.text);
          assert.deepEqual(await stateOf(page, '用水量'), expected, label);
        }
      }
      // Undo and redo go back and forth over the accepted edits, keys typed
      // one after another as one step (the delete keys with them), as in
      // the desktop's box; a move starts another, and a paste is one of its
      // own.
      const keys = async (...names) => {
        await page.keyboard.down('Control');
        for (const name of names) await page.keyboard.press(name);
        await page.keyboard.up('Control');
      };
      const last = await valueOf(page, '用水量');
      await typeInto(page, '用水量', '');
      await page.keyboard.type('2a5.5');
      assert.equal(await valueOf(page, '用水量'), '25.5');
      await keys('KeyZ');
      assert.equal(await valueOf(page, '用水量'), last, 'the selection deleted and typed over, undone at once');
      await keys('KeyY');
      assert.equal(await valueOf(page, '用水量'), '25.5');
      await page.keyboard.press('Home');
      await page.keyboard.type('1');
      await page.$eval(box('用水量'), () => document.execCommand('insertText', false, '0'));
      assert.equal(await valueOf(page, '用水量'), '1025.5');
      await keys('KeyZ');
      assert.equal(await valueOf(page, '用水量'), '125.5');
      await keys('KeyZ');
      assert.equal(await valueOf(page, '用水量'), '25.5');
      await keys('KeyY', 'KeyY', 'KeyY');
      assert.equal(await valueOf(page, '用水量'), '1025.5', 'redone to the end, and no further');
      // Alt+Backspace undoes, as in Windows' own boxes: a binding of the
      // program's key classifier, which both front ends ask.
      await page.keyboard.down('Alt');
      await page.keyboard.press('Backspace');
      await page.keyboard.up('Alt');
      assert.equal(await valueOf(page, '用水量'), '125.5', 'Alt+Backspace undoes');
      // The program's writing is no edit to undo.
      await typeInto(page, '复水', '1');
      await typeInto(page, '用水量', '300');
      await page.click('[data-command="calculate"]');
      await page.focus(box('复水'));
      await keys('KeyZ');
      assert.equal(await valueOf(page, '复水'), '300');
      await page.close();
    });

    // Seeded sequences of edits and moves, each edit checked against the
    // model from the box as it stood before it; the box never holds what the
    // number rule refuses.
    test('a seeded search of edits and moves keeps every box to the model', async () => {
      const { page } = await open(browser);
      const random = generator(20261215);
      const pick = (list) => list[Math.floor(random() * list.length)];
      const typed = ['0', '1', '5', '9', '.', '-', '+', 'e', 'E', 'a', ' ', '∞', '非', '数', '字'];
      const committed = ['７', '．', '。', 'ｅ', '－', '　', '１２', '非数字', '3.5'];
      const inserted = ['', '12', '-', '.5', 'x', '1e3', '∞', ' 7 ', '１．２'];
      const moves = ['ArrowLeft', 'ArrowRight', 'Home', 'End'];
      const sequences = Number(process.env.SEQUENCES || 30);
      let steps = 0;
      for (let sequence = 0; sequence < sequences; ++sequence) {
        const field = pick(['用水量', 'Fm0', '砂子密度', '水']);
        await typeInto(page, field, '');
        for (let step = 0; step < 12; ++step, ++steps) {
          const before = await stateOf(page, field);
          const [low, high] = [Math.min(before.cursor, before.anchor), Math.max(before.cursor, before.anchor)];
          const kind = Math.floor(random() * 8);
          let expected = null;
          let label;
          if (kind <= 1) {
            const key = pick(typed);
            label = `type ${JSON.stringify(key)}`;
            expected = blank.test(key) ? before : modelEdit(before, low, high, key);
            await page.keyboard.type(key);
          } else if (kind === 2) {
            const text = pick(committed);
            label = `commit ${JSON.stringify(text)}`;
            expected = await commit(page, name, before, low, high, text);
          } else if (kind === 3) {
            const text = pick(inserted);
            label = `insert ${JSON.stringify(text)}`;
            expected = text === '' && low === high ? before : modelEdit(before, low, high, text);
            await page.$eval(box(field), (element, value) => document.execCommand('insertText', false, value), text);
          } else if (kind === 4) {
            const key = pick(['Backspace', 'Delete']);
            label = key;
            if (low !== high) expected = modelEdit(before, low, high, '');
            else if (key === 'Backspace') expected = low > 0 ? modelEdit(before, low - 1, low, '') : before;
            else expected = low < before.text.length ? modelEdit(before, low, low + 1, '') : before;
            await page.keyboard.press(key);
          } else if (kind === 5) {
            const key = pick(moves);
            label = key;
            await page.keyboard.press(key);
          } else if (kind === 6) {
            label = 'shift+move';
            await page.keyboard.down('Shift');
            await page.keyboard.press(pick(moves));
            await page.keyboard.up('Shift');
          } else {
            const a = Math.floor(random() * (before.text.length + 1));
            const b = Math.floor(random() * (before.text.length + 1));
            label = `select ${a}..${b}`;
            await page.$eval(box(field), (element, range) => {
              element.setSelectionRange(Math.min(range[0], range[1]), Math.max(range[0], range[1]),
                range[1] < range[0] ? 'backward' : 'forward');
              element.dispatchEvent(new Event('select'));
            }, [a, b]);
          }
          const after = await stateOf(page, field);
          const where = `sequence ${sequence}, step ${step}: ${label} on ${JSON.stringify(before)}`;
          if (expected) assert.deepEqual(after, expected, where);
          const empty = { text: '', cursor: 0, anchor: 0 };
          assert.equal(modelEdit(empty, 0, 0, after.text).text, after.text, `${where}: the box holds what the rule refuses`);
          assert.ok(after.cursor <= after.text.length && after.anchor <= after.text.length, where);
        }
      }
      console.log(`${name}: ${sequences} sequences, ${steps} steps against the model`);
      await page.close();
    });
  });
}
