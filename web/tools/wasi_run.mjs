// Runs a WASI command module under node, as a test runs a program: its
// arguments, standard streams and exit status. A module that cannot be read
// or started ends with status 127 and says why, never with 0.
import { readFile } from 'node:fs/promises';
import { WASI } from 'node:wasi';

const [modulePath, ...args] = process.argv.slice(2);
try {
    const wasi = new WASI({ version: 'preview1', args: [modulePath, ...args], env: {},
                            returnOnExit: true });
    const module = await WebAssembly.compile(await readFile(modulePath));
    const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
    process.exitCode = wasi.start(instance);
} catch (error) {
    process.stderr.write(`wasi_run: ${modulePath}: ${error.message}\n`);
    process.exitCode = 127;
}
