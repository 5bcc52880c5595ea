// The page's WebAssembly module as a hostile caller uses it: a request far
// larger than it can hold is refused and leaves it answering; every answer,
// whatever bytes the request held, is well-formed UTF-8 and JSON, with what
// was typed echoed escaped.
// Usage: node module_test.mjs PTQUERY_WASM [COUNT]
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';

const [path, count = '20000'] = process.argv.slice(2);
const module = await WebAssembly.compile(await readFile(path));
const imports = {};
for (const { module: from, name, kind } of WebAssembly.Module.imports(module))
    if (kind === 'function')
        (imports[from] ??= {})[name] = () => { throw new Error(`ptquery.wasm called ${from}.${name}`); };
const { exports } = await WebAssembly.instantiate(module, imports);
exports._initialize?.();

const strict = new TextDecoder('utf-8', { fatal: true });
const bytesOf = (text) => new TextEncoder().encode(text);

// The answer to a request of raw bytes: its bytes, checked to be UTF-8 and
// JSON, and the object it says.
function ask(request) {
    const at = exports.request_buffer(request.length);
    assert.notEqual(at, 0, `no room for a request of ${request.length} bytes`);
    new Uint8Array(exports.memory.buffer, at, request.length).set(request);
    const length = exports.answer();
    const answer = new Uint8Array(exports.memory.buffer, exports.answer_text(), length).slice();
    let text;
    try {
        text = strict.decode(answer);
    } catch {
        assert.fail(`not UTF-8: the answer to ${JSON.stringify(Buffer.from(request).toString('latin1').slice(0, 80))}`);
    }
    return JSON.parse(text);
}

const fields = (...parts) => {
    const chunks = parts.map((part) => (typeof part === 'string' ? bytesOf(part) : Uint8Array.from(part)));
    const joined = [];
    chunks.forEach((chunk, i) => {
        if (i > 0)
            joined.push(0x0a);
        joined.push(...chunk);
    });
    return Uint8Array.from(joined);
};

const lookUpR22 = () => ask(fields('lookup', 'R22', 'gauge-to-temp', '0.56', '2.2', 'MPa', 'C', 'kpa:101.325', ''));
assert.equal(lookUpR22().low.output, '9.04');

// Requests it cannot hold are refused, and it goes on answering.
for (const size of [0x7fffffff, 0xffffffff, 64 * 1024 * 1024]) {
    assert.equal(exports.request_buffer(size), 0, `a request of ${size} bytes is refused`);
    assert.equal(lookUpR22().high.output, '57.56', `answers after a refused request of ${size} bytes`);
}
// Answering with no request held is a refusal, not a crash.
exports.request_buffer(0x7fffffff);
assert.equal(exports.answer() > 0, true);

// Typed bytes that are no text: a lone surrogate, C1 controls (CSI), a
// right-to-left override, an overlong slash, a cut-off sequence, a stray
// continuation byte, 0xFF.
const hostile = [
    [0xed, 0xa0, 0x80], [0xc2, 0x9b, 0x32, 0x4a], [0xe2, 0x80, 0xae, 0x31], [0xc0, 0xaf],
    [0xe4, 0xb8], [0x80], [0xff, 0x31], [0x1b, 0x5b, 0x32, 0x4a],
];
const templates = [
    (x) => fields('lookup', x, 'gauge-to-temp', '1', '2', 'MPa', 'C', 'kpa:101.325', ''),
    (x) => fields('lookup', 'R22', 'gauge-to-temp', x, '2', 'MPa', 'C', 'kpa:101.325', ''),
    (x) => fields('lookup', 'R22', 'temp-to-abs', '1', x, 'MPa', 'C', 'altitude:0', ''),
    (x) => fields('lookup', 'R22', 'gauge-to-temp', '1', '2', 'MPa', 'C', [...bytesOf('kpa:'), ...x], ''),
    (x) => fields('lookup', 'R22', 'gauge-to-temp', x, '2', 'psi', 'C', 'kpa:101.325', x),
    (x) => fields('charge', 'R410A', 'gauge-to-temp', x, '2.2', 'MPa', 'C', 'kpa:101.325', '', x, '30', 'fixed-orifice', x, '30', ''),
    (x) => fields('charge', 'R410A', 'gauge-to-temp', '0.8', x, 'psi', 'F', 'kpa:101.325', 'inHg', '50', x, 'expansion-valve', '', '', x),
    (x) => fields('co2', 'R410A', x),
    (x) => fields('chart', x, 'MPa', 'C', 'kpa:101.325'),
    (x) => fields('link', x, x, x, x, x, x),
    (x) => fields('link', 'R22', 'gauge-to-temp', 'MPa', 'C', [...bytesOf('altitude:'), ...x], ''),
    (x) => fields('convert', 'pressure', 'MPa', 'psi', x),
    (x) => fields('number', x),
];
for (const bytes of hostile)
    for (const template of templates)
        ask(template(bytes));
// What was typed is echoed, escaped.
assert.match(ask(templates[1](hostile[0])).low.note, /^“\\xED\\xA0\\x80”不是数字/);
assert.match(ask(templates[0](hostile[1])).message, /\\x9B2J/);
assert.deepEqual(ask(templates[9](hostile[2])).messages[0], '链接中的制冷剂“\\u202E1”未知。');
assert.match(ask(templates[5](hostile[0])).message, /^吸气管温度“\\xED\\xA0\\x80”不是数字/);

// And bytes of every kind spliced into every field, from a fixed seed.
let state = 20261222n;
const next = () => {
    state = (state * 6364136223846793005n + 1442695040888963407n) & 0xffffffffffffffffn;
    return Number(state >> 33n);
};
for (let i = 0; i < Number(count); ++i) {
    const random = Array.from({ length: next() % 12 }, () => (next() % 4 === 0 ? 0x30 + next() % 10 : next() % 256));
    ask(templates[next() % templates.length](random));
}
console.log(`the module refuses what it cannot hold and answers ${Number(count) + hostile.length * templates.length} hostile requests in UTF-8`);
