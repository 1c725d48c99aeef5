// Lighthouse on the page as a web server would hand it out: served from
// 127.0.0.1 (gzip-compressed, as common servers send HTML; COMPRESS=no for
// the file's own bytes) and opened in Debian's Chromium, with its mobile preset (a
// mid-range phone on a slow network, the processor four times slower) and
// its desktop preset; performance, accessibility, best practices, SEO and the
// cumulative layout shift, each preset RUNS times (median shown).
//   node bench/page/lighthouse.js PAGE [RUNS]   (npm ci in bench/page first)
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');
const { pathToFileURL } = require('node:url');

const page = fs.readFileSync(process.argv[2]);
const runs = Number(process.argv[3] || 3);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
  const lighthouse = (await import(pathToFileURL(require.resolve('lighthouse', { paths: [__dirname] })).href)).default;
  const desktopConfig = (await import(pathToFileURL(path.join(path.dirname(require.resolve('lighthouse/package.json',
    { paths: [__dirname] })), 'core/config/desktop-config.js')).href)).default;
  const chromeLauncher = await import(pathToFileURL(require.resolve('chrome-launcher', { paths: [__dirname] })).href);
  // Compressed, as Debian's nginx and Apache and Windows' IIS send HTML
  // unless told otherwise; COMPRESS=no sends it as it is.
  const compressed = zlib.gzipSync(page, { level: 6 });
  const compress = process.env.COMPRESS !== 'no';
  const server = http.createServer((request, response) => {
    const gzip = compress && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    response.writeHead(200, { 'content-type': 'text/html; charset=utf-8', ...(gzip ? { 'content-encoding': 'gzip' } : {}) });
    response.end(gzip ? compressed : page);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  console.log(`the page: ${page.length} bytes, ${compress ? `${compressed.length} compressed` : 'not compressed'}`);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const flags = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-sync',
    '--disable-background-networking', '--disable-component-update'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const chrome = await chromeLauncher.launch({ chromePath: process.env.CHROMIUM || '/usr/bin/chromium', chromeFlags: flags });
  try {
    for (const [preset, config] of [['mobile', undefined], ['desktop', desktopConfig]]) {
      const scores = { performance: [], accessibility: [], 'best-practices': [], seo: [], cls: [] };
      for (let run = 0; run < runs; ++run) {
        const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error',
          onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'] }, config);
        const { categories, audits } = result.lhr;
        for (const category of ['performance', 'accessibility', 'best-practices', 'seo'])
          scores[category].push(Math.round(categories[category].score * 100));
        scores.cls.push(audits['cumulative-layout-shift'].numericValue);
        if (run === 0) {
          console.log(`${preset}: ${['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'speed-index']
            .map((id) => `${id} ${Math.round(audits[id].numericValue)} ms`).join(', ')}`);
        }
        const failed = Object.values(audits).filter((audit) => audit.score !== null && audit.score < 1 &&
          audit.scoreDisplayMode === 'binary').map((audit) => audit.id);
        if (run === 0 && failed.length > 0) console.log(`${preset}: audits not passed: ${failed.join(', ')}`);
      }
      console.log(`${preset}: performance ${median(scores.performance)} (${scores.performance.join(' ')}), ` +
        `accessibility ${median(scores.accessibility)}, best practices ${median(scores['best-practices'])}, ` +
        `SEO ${median(scores.seo)}, ` +
        `cumulative layout shift ${median(scores.cls)} (${scores.cls.join(' ')})`);
    }
  } finally {
    await chrome.kill();
    server.close();
  }
})();
