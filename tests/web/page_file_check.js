// The page as a file, for the browsers of older PCs and phones: one file of
// at most 2 MB (aim: 512 KB); every script in it within ECMAScript 2017, as
// a parser set to that edition reads it; its WebAssembly within version 1.0,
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
if (size > 2 * 1024 * 1024) failures.push(`the page is ${size} bytes, more than 2 MB`);

const scripts = [...page.matchAll(/<script( type="[^"]*")?>([\s\S]*?)<\/script>/g)]
  .filter((match) => !match[1] || match[1].includes('javascript'));
if (scripts.length < 2) failures.push(`only ${scripts.length} scripts found`);
for (const [index, match] of scripts.entries()) {
  try {
    acorn.parse(match[2], { ecmaVersion: 2017, sourceType: 'script' });
  } catch (error) {
    const line = match[2].split('\n')[error.loc ? error.loc.line - 1 : 0] || '';
    failures.push(`script ${index} is not ECMAScript 2017: ${error.message}: ${line.trim().slice(0, 120)}`);
  }
}
console.log(`scripts: ${scripts.length}, each read as ECMAScript 2017`);

const embedded = page.match(/data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/);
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
