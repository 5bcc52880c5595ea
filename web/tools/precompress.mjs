// Writes beside each of the site's files that compress a .br (brotli, at its
// highest quality) and a .gz (gzip -9) of it, for a static host that sends a
// file's compressed form where the browser takes it (nginx's brotli_static
// and gzip_static, Caddy's precompressed). The PNG icons are compressed
// already and are left alone.
// Usage: node precompress.mjs SITE_DIR
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [site] = process.argv.slice(2);
const kCompressible = /\.(html|js|css|wasm|svg|webmanifest)$/;
for (const name of readdirSync(site).filter((n) => kCompressible.test(n))) {
    const body = readFileSync(join(site, name));
    writeFileSync(join(site, `${name}.br`), brotliCompressSync(body, {
        params: {
            [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
            [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
        },
    }));
    writeFileSync(join(site, `${name}.gz`), gzipSync(body, { level: 9 }));
}
