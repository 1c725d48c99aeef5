// The page as a file, for the browsers of older PCs and phones: one file of
// at most 512 KB; every script in it within ECMAScript 2017, as a parser set
// to that edition reads it, the gate within ECMAScript 5; the module's
// JavaScript form and the guide inside it, and what it carries deflated
// inflated by its own inflate.js as by zlib; its WebAssembly within version 1.0,
// without the features that came later, as wabt's validator with every one
// of them turned off reads it.
//   node page_file_check.js PAGE
'use strict';
const acorn = require('acorn');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');

const page = fs.readFileSync(process.argv[2], 'utf8');
const failures = [];
const size = Buffer.byteLength(page);
console.log(`page: ${(size / 1024).toFixed(1)} KB`);

// What the page carries deflated in base64 (the module's WebAssembly and its
// JavaScript form, the guide), inflated by node's zlib; and by the page's own
// inflate.js, which must give the same bytes.
const vm = require('node:vm');
const zlib = require('node:zlib');
vm.runInThisContext(fs.readFileSync(path.join(__dirname, '..', '..', 'src', 'web', 'script', 'inflate.js'), 'utf8'));
function carried(id) {
  const found = page.match(new RegExp(`<script type="application/octet-stream" id="${id}">([A-Za-z0-9+/=]*)</script>`));
  if (!found) {
    failures.push(`no ${id} in the page`);
    return Buffer.alloc(0);
  }
  const deflated = Buffer.from(found[1], 'base64');
  const bytes = zlib.inflateRawSync(deflated);
  if (Buffer.compare(Buffer.from(global.inflate(new Uint8Array(deflated))), bytes) !== 0)
    failures.push(`the page's inflate.js does not give ${id} as zlib does`);
  console.log(`${id}: ${(bytes.length / 1024).toFixed(1)} KB, ${(found[1].length / 1024).toFixed(1)} KB in the page`);
  return bytes;
}
const webAssembly = carried('vendrasil-wasm');
const fallbackText = carried('vendrasil-fallback').toString('utf8');
if (!/<html lang="zh-CN">/.test(carried('guide-page').toString('utf8'))) failures.push('no guide in the page');

// Every script, and the module's JavaScript form the page keeps deflated;
// the gate, which must run where the rest cannot, within ECMAScript 5.
const scripts = [...page.matchAll(/<script((?: [a-z]+="[^"]*")*)>([\s\S]*?)<\/script>/g)]
  .map((match) => ({ attributes: match[1], text: match[2] }))
  .filter(({ attributes }) => !/type="application\/json"|type="application\/octet-stream"/.test(attributes))
  .concat([{ attributes: ' id="vendrasil-fallback"', text: fallbackText }]);
const edition = ({ attributes }) => (attributes.includes('id="vendrasil-gate"') ? 5 : 2017);
if (scripts.length < 3) failures.push(`only ${scripts.length} scripts found`);
if (!scripts.some((script) => edition(script) === 5)) failures.push('no gate script');
for (const [index, script] of scripts.entries()) {
  try {
    acorn.parse(script.text, { ecmaVersion: edition(script), sourceType: 'script' });
  } catch (error) {
    const line = script.text.split('\n')[error.loc ? error.loc.line - 1 : 0] || '';
    failures.push(`script ${index} is not ECMAScript ${edition(script)}: ${error.message}: ${line.trim().slice(0, 120)}`);
  }
}
console.log(`scripts: ${scripts.length}, the gate read as ECMAScript 5, the others as ECMAScript 2017`);
if (!fallbackText.includes('VendrasilModuleJavaScript')) failures.push("no JavaScript form of the program's module");
if (size > 512 * 1024) failures.push(`the page is ${size} bytes, more than 512 KB`);

if (webAssembly.length > 0) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'vendrasil-wasm-')), 'page.wasm');
  fs.writeFileSync(file, webAssembly);
  try {
    execFileSync('wasm-validate', ['--disable-mutable-globals', '--disable-saturating-float-to-int',
      '--disable-sign-extension', '--disable-simd', '--disable-multi-value', '--disable-bulk-memory',
      '--disable-reference-types', file], { stdio: 'pipe' });
    console.log(`WebAssembly: ${(webAssembly.length / 1024).toFixed(1)} KB, version 1.0 without later features`);
  } catch (error) {
    failures.push(`the WebAssembly uses what version 1.0 has not: ${error.stderr}`);
  }
  fs.rmSync(path.dirname(file), { recursive: true });
}

for (const failure of failures) console.error(`page_file_check: ${failure}`);
process.exit(failures.length ? 1 : 0);
