// A static file server on 127.0.0.1 for the browser tests and the bench:
// the site's files with their types, nothing else. With --gzip, compressible
// files go gzipped, as a web host would send them. With --precompressed, a
// file goes as the .br or .gz beside it where the browser takes that
// encoding, as a static host sends a site built with them
// (--precompressed=br or =gzip: only that one).
// With --log, each response is one line on standard output: its path,
// status and bytes sent. Files carry an ETag, so that a browser's kept copy
// is confirmed with a 304 as a web host does.
// Usage: node static_server.mjs SITE_DIR PORT [--gzip | --precompressed[=br|gzip]] [--log]
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { access, readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const [root, port, ...flags] = process.argv.slice(2);
const gzip = flags.includes('--gzip');
const log = flags.includes('--log');
const precompressed = flags.find((f) => f.startsWith('--precompressed'));
const kEncodings = { br: '.br', gzip: '.gz' };
const offered = precompressed === undefined ? []
    : precompressed.includes('=') ? [precompressed.split('=')[1]] : ['br', 'gzip'];
const exists = (file) => access(file).then(() => true, () => false);
const kTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
};

createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
    if (!file.startsWith(normalize(root) + sep)) {
        response.writeHead(403).end();
        return;
    }
    try {
        let body = await readFile(file);
        const tag = `"${createHash('sha256').update(body).digest('hex').slice(0, 16)}"`;
        const headers = { 'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
                          'Cache-Control': 'no-cache', ETag: tag };
        if (offered.length)
            headers.Vary = 'Accept-Encoding';
        if (request.headers['if-none-match'] === tag) {
            response.writeHead(304, headers).end();
            if (log)
                console.log(`${path} 304 0`);
            return;
        }
        const accepted = (request.headers['accept-encoding'] ?? '').split(',').map((e) => e.trim().split(';')[0]);
        const encoding = offered.find((e) => accepted.includes(e));
        if (encoding && await exists(file + kEncodings[encoding])) {
            body = await readFile(file + kEncodings[encoding]);
            headers['Content-Encoding'] = encoding;
        } else if (gzip && accepted.includes('gzip')) {
            body = gzipSync(body, { level: 9 });
            headers['Content-Encoding'] = 'gzip';
        }
        response.writeHead(200, headers).end(body);
        if (log)
            console.log(`${path} 200 ${body.length}`);
    } catch {
        response.writeHead(404).end();
    }
}).listen(Number(port), '127.0.0.1', () => console.log(`serving ${root} on 127.0.0.1:${port}`));
