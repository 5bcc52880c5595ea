// The engine, compiled to WebAssembly: one request in, one JSON answer out
// (web_answers.h says what may be asked). Every number the page shows comes
// from here already written, so the page's answers are the engine's.

let exports = null;
const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The module asks for nothing but what its C library may reach for on a
// path that never runs (files, the clock, an exit): each such call fails.
function stubImports(module) {
    const imports = {};
    for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
        if (kind !== 'function')
            continue;
        imports[from] ??= {};
        imports[from][name] = () => {
            throw new Error(`the engine called ${from}.${name}`);
        };
    }
    return imports;
}

// The module compiling since the page's head began it, or else fetched here.
async function compile(url) {
    const response = await fetch(url);
    if (!response.ok)
        throw new Error(`${url}: ${response.status}`);
    try {
        // Compiled while it arrives, where the host says application/wasm.
        return await WebAssembly.compileStreaming(response.clone());
    } catch {
        return WebAssembly.compile(await response.arrayBuffer());
    }
}

// The page's two modules: the first answers the lookup and what the first
// answer needs; the later one, fetched once the first answer is on screen,
// the chart and the charge check (and the engine's info).
const kLater = new Set(['chart', 'charge', 'co2', 'info']);
let later = null;
let laterLoading = null;

async function instantiate(module) {
    const instance = await WebAssembly.instantiate(module, stubImports(module));
    instance.exports._initialize?.();
    return instance.exports;
}

export async function loadEngine(compiling = null, url = './ptquery.wasm') {
    exports = await instantiate(await (compiling ?? compile(url)));
}

export const engineReady = () => exports !== null;

// The later module, fetched and started once however often it is asked for.
export function loadLater(url = './ptquery-later.wasm') {
    laterLoading ??= compile(url).then(instantiate).then((ready) => {
        later = ready;
    });
    return laterLoading;
}

// The answer to one request, its fields given in order, from the module
// that answers it (which must be there: loadEngine, loadLater).
export function ask(...fields) {
    const module = kLater.has(fields[0]) ? later : exports;
    const request = encoder.encode(fields.join('\n'));
    const at = module.request_buffer(request.length);
    // The module has no room for a request this long: it said so, and is
    // unharmed.
    if (at === 0)
        return { ok: false, message: '输入过长，无法计算。' };
    new Uint8Array(module.memory.buffer, at, request.length).set(request);
    const length = module.answer();
    const text = new Uint8Array(module.memory.buffer, module.answer_text(), length);
    return JSON.parse(decoder.decode(text));
}
