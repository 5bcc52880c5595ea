// The web page's weight and speed, by hand (not a test): the whole page as
// transferred gzipped, the time from navigation to the first answer shown
// against a bare HTML page served the same way in the same run, and the
// cost of one query inside the page.
// Usage: node bench/web/page_bench.mjs [SITE_DIR] [RUNS]   (from the top of the repository,
// after cmake --workflow --preset web; Playwright from web/node_modules)
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(resolve('web/package.json'));
const { chromium } = require('@playwright/test');
const site = resolve(process.argv[2] ?? 'build/web/web/site');
const runs = Number(process.argv[3] ?? 20);
const bare = mkdtempSync(join(tmpdir(), 'ptquery-bare-'));
writeFileSync(join(bare, 'index.html'), '<!doctype html><html lang="zh-CN"><meta charset="utf-8"><title>bare</title>' +
    '<p>压力-温度对照查询</p><script>performance.mark("ptquery-first-answer")</script></html>');

function serve(root, port) {
    const server = spawn('node', ['web/tests/static_server.mjs', root, String(port), '--gzip'], { stdio: ['ignore', 'pipe', 'inherit'] });
    return new Promise((done) => server.stdout.once('data', () => done(server)));
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const servers = [await serve(site, 8701), await serve(bare, 8702)];
const browser = await chromium.launch({
    executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});

async function firstAnswer(url) {
    // A first visit each time: a new context, no cache, no service worker.
    const context = await browser.newContext({ serviceWorkers: 'block' });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('ptquery-first-answer').length > 0);
    const result = await page.evaluate(() => {
        const navigation = performance.getEntriesByType('navigation')[0];
        const resources = performance.getEntriesByType('resource');
        return {
            ms: performance.getEntriesByName('ptquery-first-answer')[0].startTime,
            transferred: navigation.encodedBodySize + resources.reduce((sum, r) => sum + r.encodedBodySize, 0),
            decoded: navigation.decodedBodySize + resources.reduce((sum, r) => sum + r.decodedBodySize, 0),
            files: resources.map((r) => `${r.name.split('/').pop()} ${r.encodedBodySize}`),
        };
    });
    const perQuery = url.includes('8701') ? await page.evaluate(async () => {
        const { ask } = await import('./engine.js');
        const start = performance.now();
        const count = 20000;
        for (let i = 0; i < count; ++i)
            ask('lookup', 'R407C', 'gauge-to-temp', '0.56', '2.2', 'MPa', 'C', 'kpa:101.325');
        return (performance.now() - start) / count * 1000;
    }) : 0;
    await context.close();
    return { ...result, perQuery };
}

const page = [];
const plain = [];
for (let i = 0; i < runs; ++i) {
    page.push(await firstAnswer('http://127.0.0.1:8701/'));
    plain.push(await firstAnswer('http://127.0.0.1:8702/'));
}
console.log(`site: ${site}`);
console.log(`transferred (gzip): ${page[0].transferred} bytes; uncompressed ${page[0].decoded} bytes`);
console.log(`  ${page[0].files.join(', ')}`);
console.log(`navigation to first answer: median ${median(page.map((r) => r.ms)).toFixed(1)} ms ` +
            `(min ${Math.min(...page.map((r) => r.ms)).toFixed(1)}); bare page: median ${median(plain.map((r) => r.ms)).toFixed(1)} ms, ${runs} runs each`);
console.log(`one query in the page (R407C, both sides, notes): median ${median(page.map((r) => r.perQuery)).toFixed(2)} µs`);
await browser.close();
for (const server of servers)
    server.kill();
