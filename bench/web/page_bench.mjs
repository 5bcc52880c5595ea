// The web page's weight and speed, by hand (not a test), as ratios against
// two pages served the same way in the same run: a bare HTML page, and a
// page whose only work is the engine (the same module, fetched and compiled
// streaming, instantiated, one lookup written into the page).
// It reports the whole page as transferred gzipped; the time from
// navigation to the first answer shown, cold (a new browser context: no
// cache, no service worker) and warm (the same context again, the page's
// service worker installed), without
// throttling and under a 4G-like network with the CPU slowed 4×; what a
// first visit that installs the service worker fetches, file by file; and
// the cost of one lookup inside the page against the native one.
// Usage: node bench/web/page_bench.mjs [SITE_DIR] [RUNS] [NATIVE_BENCH]
//   (from the top of the repository, after cmake --workflow --preset web;
//   NATIVE_BENCH defaults to build/default/bench/web_answer_bench)
import { spawn, execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(resolve('web/package.json'));
const { chromium } = require('@playwright/test');
const site = resolve(process.argv[2] ?? 'build/web/web/site');
const runs = Number(process.argv[3] ?? 15);
const nativeBench = resolve(process.argv[4] ?? 'build/default/bench/web_answer_bench');

const bare = mkdtempSync(join(tmpdir(), 'ptquery-bare-'));
writeFileSync(join(bare, 'index.html'), '<!doctype html><html lang="zh-CN"><meta charset="utf-8"><title>bare</title>' +
    '<p>压力-温度对照查询</p><script>performance.mark("ptquery-first-answer")</script></html>');
const engineOnly = mkdtempSync(join(tmpdir(), 'ptquery-engine-'));
copyFileSync(join(site, 'ptquery.wasm'), join(engineOnly, 'ptquery.wasm'));
writeFileSync(join(engineOnly, 'index.html'), `<!doctype html><html lang="zh-CN"><meta charset="utf-8"><title>engine</title>
<p id="answer">…</p><script>
WebAssembly.compileStreaming(fetch('ptquery.wasm')).then((module) => {
    const imports = {};
    for (const { module: from, name, kind } of WebAssembly.Module.imports(module))
        if (kind === 'function')
            (imports[from] ??= {})[name] = () => { throw new Error(name); };
    return WebAssembly.instantiate(module, imports);
}).then(({ exports }) => {
    exports._initialize?.();
    const request = new TextEncoder().encode('lookup\\nR22\\ngauge-to-temp\\n0.56\\n2.2\\nMPa\\nC\\nkpa:101.325\\n');
    new Uint8Array(exports.memory.buffer, exports.request_buffer(request.length), request.length).set(request);
    const length = exports.answer();
    const answer = JSON.parse(new TextDecoder().decode(new Uint8Array(exports.memory.buffer, exports.answer_text(), length)));
    document.getElementById('answer').textContent = answer.low.output + ' ' + answer.high.output;
    performance.mark('ptquery-first-answer');
});
</script></html>`);

function serve(root, port) {
    const server = spawn('node', ['web/tests/static_server.mjs', root, String(port), '--gzip', '--log'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.lines = [];
    return new Promise((done) => {
        server.stdout.once('data', () => {
            server.stdout.on('data', (chunk) => server.lines.push(...String(chunk).trim().split('\n')));
            done(server);
        });
    });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const pages = { page: 8701, engine: 8702, bare: 8703 };
const servers = [await serve(site, pages.page), await serve(engineOnly, pages.engine), await serve(bare, pages.bare)];
const browser = await chromium.launch({
    executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});

// Lighthouse's mobile network: 150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up.
const kSlow = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

async function throttle(page, slow) {
    if (!slow)
        return;
    const client = await page.context().newCDPSession(page);
    await client.send('Network.enable');
    await client.send('Network.emulateNetworkConditions', kSlow);
    await client.send('Emulation.setCPUThrottlingRate', { rate: 4 });
}

async function visit(context, url, slow, kept) {
    const page = await context.newPage();
    await throttle(page, slow);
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
    if (kept)
        await page.waitForSelector('html[data-offline=ready]');
    await page.close();
    return result;
}

// Cold and warm, the three pages interleaved so that the machine's load
// falls on all alike.
async function firstAnswers(slow) {
    const times = { page: { cold: [], warm: [] }, engine: { cold: [], warm: [] }, bare: { cold: [], warm: [] } };
    let sample = null;
    for (let i = 0; i < runs; ++i)
        for (const [name, port] of Object.entries(pages)) {
            // Warm is the next visit: the page from its service worker, the
            // others from the HTTP cache, confirmed by the server.
            const context = await browser.newContext({ serviceWorkers: 'allow' });
            const cold = await visit(context, `http://127.0.0.1:${port}/`, slow, name === 'page');
            const warm = await visit(context, `http://127.0.0.1:${port}/`, slow, false);
            times[name].cold.push(cold.ms);
            times[name].warm.push(warm.ms);
            if (name === 'page')
                sample ??= cold;
            await context.close();
        }
    return { times, sample };
}

function report(title, { times }) {
    console.log(title);
    for (const kind of ['cold', 'warm']) {
        const [page, engine, bareMs] = ['page', 'engine', 'bare'].map((name) => median(times[name][kind]));
        console.log(`  ${kind}: page ${page.toFixed(1)} ms, engine-only ${engine.toFixed(1)} ms, bare ${bareMs.toFixed(1)} ms; ` +
                    `page / engine-only ${(page / engine).toFixed(2)}×, page / bare ${(page / bareMs).toFixed(2)}× (medians of ${runs})`);
    }
}

const fast = await firstAnswers(false);
const slow = await firstAnswers(true);
console.log(`site: ${site}`);
console.log(`transferred (gzip): ${fast.sample.transferred} bytes; uncompressed ${fast.sample.decoded} bytes`);
console.log(`  ${fast.sample.files.join(', ')}`);
report('navigation to first answer, no throttling:', fast);
report('navigation to first answer, 4G-like network (150 ms, 1.6 Mbit/s), CPU 4× slower:', slow);

// A first visit that installs the service worker, as the server saw it.
const server = servers[0];
server.lines.length = 0;
const context = await browser.newContext({ serviceWorkers: 'allow' });
const page = await context.newPage();
await page.goto(`http://127.0.0.1:${pages.page}/`);
await page.waitForSelector('html[data-offline=ready]');
await new Promise((settle) => setTimeout(settle, 500));
const fetched = {};
for (const line of server.lines) {
    const [path, status, bytes] = line.split(' ');
    fetched[path] ??= { count: 0, bytes: 0 };
    fetched[path].count += status === '200' ? 1 : 0;
    fetched[path].bytes += Number(bytes);
}
const total = Object.values(fetched).reduce((sum, f) => sum + f.bytes, 0);
console.log(`first visit with the service worker: ${total} bytes from the server; ` +
            Object.entries(fetched).map(([path, f]) => `${path} ×${f.count}`).join(', '));

const perQuery = [];
for (let i = 0; i < 5; ++i)
    perQuery.push(await page.evaluate(async () => {
        const { ask } = await import('./engine.js');
        const start = performance.now();
        const count = 20000;
        for (let i = 0; i < count; ++i)
            ask('lookup', 'R407C', 'gauge-to-temp', '0.56', '2.2', 'MPa', 'C', 'kpa:101.325', '');
        return (performance.now() - start) / count * 1000;
    }));
await context.close();
const inPage = median(perQuery);
console.log(`one lookup in the page (R407C, both sides, notes): median ${inPage.toFixed(2)} µs`);
if (existsSync(nativeBench)) {
    const native = execFileSync(nativeBench, ['200000'], { encoding: 'utf8' });
    const us = Number(native.match(/([0-9.]+) us/)[1]);
    console.log(`${native.trim()}; page / native ${(inPage / us).toFixed(2)}×`);
}
await browser.close();
for (const s of servers)
    s.kill();
for (const folder of [bare, engineOnly])
    rmSync(folder, { recursive: true, force: true });
