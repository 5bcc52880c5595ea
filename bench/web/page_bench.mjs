// The web page's weight and speed, by hand (not a test), as ratios against
// three pages served the same way in the same run: a bare HTML page; a floor
// page, whose module is the engine's table lookup for one refrigerant and
// its number writer alone (bench/web/floor.cpp), one answer written into a
// line; and an engine-only page, whose only work is the page's own first
// module (fetched and compiled streaming, instantiated, the start-up lookup
// asked and written into the page). Every page is served as the site is
// deployed: each file's precompressed .br (or .gz) beside it.
// It reports the bytes before the first answer (every file requested before
// it, as transferred, brotli and gzip); the time from navigation to the
// first answer shown, cold (a new browser context: no cache, no service
// worker) and warm (the same context again, the page's service worker
// installed), without throttling and under a 4G-like network with the CPU
// slowed 4×; what a first visit that installs the service worker fetches,
// file by file; and the cost of one lookup inside the page against the
// native one.
// Usage: node bench/web/page_bench.mjs [SITE_DIR] [RUNS] [NATIVE_BENCH] [--floor=WASM] [--encoding=br|gzip]
//   [--before=SITE_DIR [--before-native=NATIVE_BENCH]]
//   (from the top of the repository, after cmake --workflow --preset web;
//   NATIVE_BENCH defaults to build/default/bench/web_answer_bench, the floor
//   module to the site's build's bench/web_floor.wasm)
import { spawn, execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(resolve('web/package.json'));
const { chromium } = require('@playwright/test');
const flags = Object.fromEntries(process.argv.slice(2).filter((a) => a.startsWith('--')).map((a) => a.slice(2).split('=')));
const [siteArg, runsArg, nativeArg] = process.argv.slice(2).filter((a) => !a.startsWith('--'));
const site = resolve(siteArg ?? 'build/web/web/site');
const runs = Number(runsArg ?? 15);
const nativeBench = resolve(nativeArg ?? 'build/default/bench/web_answer_bench');
const floorModule = resolve(flags.floor ?? join(site, '../../bench/web_floor.wasm'));
const encoding = flags.encoding ?? 'br';

const folders = [];
function folder(name, files) {
    const at = mkdtempSync(join(tmpdir(), `ptquery-${name}-`));
    for (const [file, body] of Object.entries(files))
        if (typeof body === 'string')
            writeFileSync(join(at, file), body);
        else
            copyFileSync(body.copy, join(at, file));
    execFileSync('node', ['web/tools/precompress.mjs', at]);
    folders.push(at);
    return at;
}

// A module's imports, each a call that fails: neither module asks for any
// on the paths these pages take.
const kStubs = `const stubs = (module) => {
    const imports = {};
    for (const { module: from, name, kind } of WebAssembly.Module.imports(module))
        if (kind === 'function')
            (imports[from] ??= {})[name] = () => { throw new Error(name); };
    return imports;
};`;
const bare = folder('bare', {
    'index.html': '<!doctype html><html lang="zh-CN"><meta charset="utf-8"><title>bare</title>' +
        '<p>压力-温度对照查询</p><script>performance.mark("ptquery-first-answer")</script></html>',
});
const floor = folder('floor', {
    'floor.wasm': { copy: floorModule },
    'index.html': `<!doctype html><html lang="zh-CN"><meta charset="utf-8"><title>floor</title>
<p id="answer">…</p><script>${kStubs}
WebAssembly.compileStreaming(fetch('floor.wasm')).then((module) => WebAssembly.instantiate(module, stubs(module))).then(({ exports }) => {
    exports._initialize?.();
    const length = exports.floor_answer(0.56, 2.2);
    document.getElementById('answer').textContent = new TextDecoder().decode(new Uint8Array(exports.memory.buffer, exports.floor_text(), length));
    performance.mark('ptquery-first-answer');
});
</script></html>`,
});
const engineOnly = folder('engine', {
    'ptquery.wasm': { copy: join(site, 'ptquery.wasm') },
    'index.html': `<!doctype html><html lang="zh-CN"><meta charset="utf-8"><title>engine</title>
<p id="answer">…</p><script>${kStubs}
WebAssembly.compileStreaming(fetch('ptquery.wasm')).then((module) => WebAssembly.instantiate(module, stubs(module))).then(({ exports }) => {
    exports._initialize?.();
    const request = new TextEncoder().encode('lookup\\nR22\\ngauge-to-temp\\n0.56\\n2.2\\nMPa\\nC\\nkpa:101.325\\n');
    new Uint8Array(exports.memory.buffer, exports.request_buffer(request.length), request.length).set(request);
    const length = exports.answer();
    const answer = JSON.parse(new TextDecoder().decode(new Uint8Array(exports.memory.buffer, exports.answer_text(), length)));
    document.getElementById('answer').textContent = answer.low.output + ' ' + answer.high.output;
    performance.mark('ptquery-first-answer');
});
</script></html>`,
});

function serve(root, port, served = encoding) {
    const server = spawn('node', ['web/tests/static_server.mjs', root, String(port), `--precompressed=${served}`, '--log'],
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
// PTQUERY_BENCH_PORT moves the five ports the bench serves on (8701 on), to
// keep clear of other runs on the machine.
const basePort = Number(process.env.PTQUERY_BENCH_PORT ?? 8701);
const pages = { page: basePort, engine: basePort + 1, floor: basePort + 2, bare: basePort + 3 };
const servers = [await serve(site, pages.page), await serve(engineOnly, pages.engine),
                 await serve(floor, pages.floor), await serve(bare, pages.bare)];
// --before=SITE_DIR: another build of the site (an earlier commit's), served
// the same way and opened in the same rotation, for a change's before and after.
if (flags.before) {
    pages.before = basePort + 5;
    servers.push(await serve(resolve(flags.before), pages.before));
}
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
        const at = performance.getEntriesByName('ptquery-first-answer')[0].startTime;
        const navigation = performance.getEntriesByType('navigation')[0];
        // What was asked for before the first answer, as transferred.
        const before = performance.getEntriesByType('resource').filter((r) => r.startTime < at);
        return {
            ms: at,
            transferred: navigation.encodedBodySize + before.reduce((sum, r) => sum + r.encodedBodySize, 0),
            decoded: navigation.decodedBodySize + before.reduce((sum, r) => sum + r.decodedBodySize, 0),
            files: [`index.html ${navigation.encodedBodySize}`, ...before.map((r) => `${r.name.split('/').pop()} ${r.encodedBodySize}`)],
        };
    });
    if (kept)
        await page.waitForSelector('html[data-offline=ready]');
    await page.close();
    return result;
}

// Cold and warm, the pages interleaved so that the machine's load falls on
// all alike.
async function firstAnswers(slow) {
    const times = Object.fromEntries(Object.keys(pages).map((name) => [name, { cold: [], warm: [] }]));
    for (let i = 0; i < runs; ++i)
        for (const [name, port] of Object.entries(pages)) {
            // Warm is the next visit: the page from its service worker, the
            // others from the HTTP cache, confirmed by the server.
            const context = await browser.newContext({ serviceWorkers: 'allow' });
            const cold = await visit(context, `http://127.0.0.1:${port}/`, slow, name === 'page' || name === 'before');
            const warm = await visit(context, `http://127.0.0.1:${port}/`, slow, false);
            times[name].cold.push(cold.ms);
            times[name].warm.push(warm.ms);
            await context.close();
        }
    return times;
}

function report(title, times) {
    console.log(title);
    for (const kind of ['cold', 'warm']) {
        const [page, engine, floorMs, bareMs] = ['page', 'engine', 'floor', 'bare'].map((name) => median(times[name][kind]));
        console.log(`  ${kind}: page ${page.toFixed(1)} ms, engine-only ${engine.toFixed(1)} ms, floor ${floorMs.toFixed(1)} ms, bare ${bareMs.toFixed(1)} ms; ` +
                    `page / engine-only ${(page / engine).toFixed(2)}×, page / bare ${(page / bareMs).toFixed(2)}×, ` +
                    `engine-only / bare ${(engine / bareMs).toFixed(2)}×, floor / bare ${(floorMs / bareMs).toFixed(2)}× (medians of ${runs})`);
        if (times.before) {
            const before = median(times.before[kind]);
            console.log(`    before ${before.toFixed(1)} ms: before / engine-only ${(before / engine).toFixed(2)}×, before / bare ${(before / bareMs).toFixed(2)}×`);
        }
    }
}

console.log(`site: ${site}; served as ${encoding}`);
// The bytes before the first answer in either encoding, from one cold visit each.
for (const [name, served] of [[site, 'br'], [site, 'gzip'], ...(flags.before ? [[resolve(flags.before), 'br'], [resolve(flags.before), 'gzip']] : [])]) {
    const server = await serve(name, basePort + 4, served);
    const context = await browser.newContext({ serviceWorkers: 'allow' });
    const sample = await visit(context, `http://127.0.0.1:${basePort + 4}/`, false, true);
    await context.close();
    server.kill();
    console.log(`${name === site ? '' : 'before: '}before the first answer (${served}): ${sample.transferred} bytes; uncompressed ${sample.decoded} bytes`);
    console.log(`  ${sample.files.join(', ')}`);
}
const fast = await firstAnswers(false);
const slow = await firstAnswers(true);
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
            Object.entries(fetched).map(([path, f]) => `${path} ×${f.count} ${f.bytes}`).join(', '));

// One lookup inside a page, from the JavaScript call to the parsed answer:
// the median of five runs of 20 000.
async function lookupInPage(at) {
    const times = [];
    for (let i = 0; i < 5; ++i)
        times.push(await at.evaluate(async () => {
            const { ask } = await import('./engine.js');
            const start = performance.now();
            const count = 20000;
            for (let i = 0; i < count; ++i)
                ask('lookup', 'R407C', 'gauge-to-temp', '0.56', '2.2', 'MPa', 'C', 'kpa:101.325', '');
            return (performance.now() - start) / count * 1000;
        }));
    return median(times);
}
const inPage = await lookupInPage(page);
await context.close();
console.log(`one lookup in the page (R407C, both sides, notes): median ${inPage.toFixed(2)} µs`);
if (flags.before) {
    const beforeContext = await browser.newContext({ serviceWorkers: 'block' });
    const beforePage = await beforeContext.newPage();
    await beforePage.goto(`http://127.0.0.1:${pages.before}/`);
    await beforePage.waitForSelector('html[data-ready=true]');
    console.log(`before: one lookup in the page: median ${(await lookupInPage(beforePage)).toFixed(2)} µs`);
    await beforeContext.close();
}
// --before-native=PROGRAM: the native lookup of that earlier build.
if (flags['before-native'] && existsSync(flags['before-native']))
    console.log(`before: ${execFileSync(flags['before-native'], ['200000'], { encoding: 'utf8' }).trim()}`);
if (existsSync(nativeBench)) {
    const native = execFileSync(nativeBench, ['200000'], { encoding: 'utf8' });
    const us = Number(native.match(/([0-9.]+) us/)[1]);
    console.log(`${native.trim()}; page / native ${(inPage / us).toFixed(2)}×`);
}
await browser.close();
for (const s of servers)
    s.kill();
for (const at of folders)
    rmSync(at, { recursive: true, force: true });
