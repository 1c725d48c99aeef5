// The page's runtime for the WebAssembly (src/web/script/runtime.js), in
// node: texts across in UTF-8 both ways, the memory grown as the program
// asks.
//   node --test runtime_test.js   with MODULE as for page_test.js
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadProgram } = require('./support.js');

test('a text crosses into the program and back whole, beyond the first plane too', async () => {
  const program = await loadProgram();
  // The window as a click on its starting figures leaves it; the sheet
  // writes the 工程名称 it is given.
  const window = ('8.71|7.5|1.88|3.03|300|15.09|241.69|1.0|58.31|32.5|1450|1450|280|1|0.24|6|1.16|241.69|58.31|1450|280')
    .split('|');
  // Short names, ASCII before the rest and not; and one longer than the
  // space the runtime keeps for a call's texts (64 KB), which goes into
  // memory of its own.
  for (const name of ['砂浆😀工地，第 2 号', 'No. 2 砂浆😀工地', '砂浆😀'.repeat(20000) + '工地']) {
    const html = program.sheet(window, [name, '', '10', '0', '50', '', '基准配合比'], new Date(2027, 0, 3), 'BodyHtml');
    assert.ok(html.includes(name), `${name.length} characters: ${html.slice(0, 300)}`);
  }
});

test('the memory grows by whole pages, a fifth more than it was, never past its maximum', async () => {
  await loadProgram();
  const page = 65536;
  const cases = [
    // pages before, the maximum, the bytes asked for, whether given, the pages after
    [10, 100, 11 * page, true, 12],
    [10, 100, 20 * page + 1, true, 21],
    [1, 4, 2 * page, true, 2],
    [1, 4, 5 * page, false, 1],
    [1, 4, 2 ** 31 + 1, false, 1],
  ];
  for (const [before, maximum, asked, given, after] of cases) {
    const memory = new WebAssembly.Memory({ initial: before, maximum });
    assert.equal(global.growMemory(memory, asked), given, `${before} pages, ${asked} bytes asked`);
    assert.equal(memory.buffer.byteLength, after * page, `${before} pages, ${asked} bytes asked`);
  }
});
