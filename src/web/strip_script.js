// The page's scripts as the page carries them: the same tokens on the same
// lines, without their comments, indentation, blank lines and the spaces
// no token needs. Every byte of
// the page is read before it starts, and a third of its own scripts is
// commentary for the reader of the source. A line break stays wherever the
// source had one between two tokens, so that the automatic semicolons fall
// as they did; and the program, parsed, must come out the same, or the
// build stops.
//   node strip_script.js OUTPUT_FOLDER SCRIPT...
'use strict';
const acorn = require('acorn');
const fs = require('node:fs');
const path = require('node:path');

const lineBreak = /[\n\r\u2028\u2029]/;

// Whether two tokens written together would read as other tokens: two
// words, a number and its property, `+ +`, `- -`, or a slash beside one.
function joinsWith(text, next) {
  const last = text.charAt(text.length - 1);
  const word = /[A-Za-z0-9_$\u0080-\uffff]/;
  if (word.test(last) && word.test(next)) return true;
  if (/[0-9]/.test(last) && next === '.') return true;
  return (last === next && '+-/'.includes(last)) || last === '/' || next === '/';
}

function stripped(source) {
  let text = '';
  let end = 0;
  for (const token of acorn.tokenizer(source, { ecmaVersion: 'latest', sourceType: 'script' })) {
    const between = source.slice(end, token.start);
    if (lineBreak.test(between) && text.length > 0) text += '\n';
    else if (between.length > 0 && text.length > 0 && joinsWith(text, source.charAt(token.start))) text += ' ';
    text += source.slice(token.start, token.end);
    end = token.end;
  }
  return text + '\n';
}

// The program's syntax tree without its places in the text.
function program(source) {
  const tree = acorn.parse(source, { ecmaVersion: 'latest', sourceType: 'script' });
  return JSON.stringify(tree, (key, value) => (['start', 'end', 'raw'].includes(key) ? undefined : value));
}

const [folder, ...scripts] = process.argv.slice(2);
fs.mkdirSync(folder, { recursive: true });
for (const script of scripts) {
  const source = fs.readFileSync(script, 'utf8');
  const text = stripped(source);
  if (program(text) !== program(source)) {
    console.error(`${script}: stripped, it would be another program`);
    process.exit(1);
  }
  fs.writeFileSync(path.join(folder, path.basename(script)), text);
}
