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
            throw new Error(`ptquery.wasm called ${from}.${name}`);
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

export async function loadEngine(compiling = null, url = './ptquery.wasm') {
    const module = await (compiling ?? compile(url));
    const instance = await WebAssembly.instantiate(module, stubImports(module));
    exports = instance.exports;
    exports._initialize?.();
}

export const engineReady = () => exports !== null;

// The answer to one request, its fields given in order.
export function ask(...fields) {
    const request = encoder.encode(fields.join('\n'));
    const at = exports.request_buffer(request.length);
    // The module has no room for a request this long: it said so, and is
    // unharmed.
    if (at === 0)
        return { ok: false, message: '输入过长，无法计算。' };
    new Uint8Array(exports.memory.buffer, at, request.length).set(request);
    const length = exports.answer();
    const text = new Uint8Array(exports.memory.buffer, exports.answer_text(), length);
    return JSON.parse(decoder.decode(text));
}
