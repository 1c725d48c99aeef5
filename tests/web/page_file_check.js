// The page as a file, for the browsers of older PCs and phones: one file of
// at most 512 KB; every script in it within ECMAScript 2017, as a parser set
// to that edition reads it, the gate within ECMAScript 5; the module's
// JavaScript form inside it; its WebAssembly within version 1.0,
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

// Every script, and the module's JavaScript form the page keeps as text;
// the gate, which must run where the rest cannot, within ECMAScript 5.
const scripts = [...page.matchAll(/<script((?: [a-z]+="[^"]*")*)>([\s\S]*?)<\/script>/g)]
  .map((match) => ({ attributes: match[1], text: match[2] }))
  .filter(({ attributes }) => !/type="application\/json"|type="text\/html"|type="application\/octet-stream"/.test(attributes));
const edition = ({ attributes }) => (attributes.includes('id="vendrasil-gate"') ? 5 : 2017);
if (scripts.length < 4) failures.push(`only ${scripts.length} scripts found`);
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
const fallback = scripts.find(({ attributes }) => attributes.includes('id="vendrasil-fallback"'));
if (!fallback) failures.push("no JavaScript form of the program's module");
else console.log(`the module's JavaScript form: ${(Buffer.byteLength(fallback.text) / 1024).toFixed(1)} KB`);
if (size > 512 * 1024) failures.push(`the page is ${size} bytes, more than 512 KB`);

const embedded = page.match(/<script type="application\/octet-stream" id="vendrasil-wasm">([A-Za-z0-9+/=]+)<\/script>/);
if (!embedded) {
  failures.push('no WebAssembly inside the page');
} else {
  const binary = Buffer.from(embedded[1], 'base64');
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'vendrasil-wasm-')), 'page.wasm');
  fs.writeFileSync(file, binary);
  try {
    execFileSync('wasm-validate', ['--disable-mutable-globals', '--disable-saturating-float-to-int',
      '--disable-sign-extension', '--disable-simd', '--disable-multi-value', '--disable-bulk-memory',
      '--disable-reference-types', file], { stdio: 'pipe' });
    console.log(`WebAssembly: ${(binary.length / 1024).toFixed(1)} KB, version 1.0 without later features`);
  } catch (error) {
    failures.push(`the WebAssembly uses what version 1.0 has not: ${error.stderr}`);
  }
  fs.rmSync(path.dirname(file), { recursive: true });
}

for (const failure of failures) console.error(`page_file_check: ${failure}`);
process.exit(failures.length ? 1 : 0);
