// The page in Debian's chromium (no browser download), served from the
// built site on 127.0.0.1 by a server the run starts and stops.
// PTQUERY_SITE_DIR: the built site; PTQUERY_CHROMIUM: the browser (else
// chromium on PATH); PTQUERY_SCREENSHOTS: where the screenshots go.
import { defineConfig, devices } from '@playwright/test';
import { execFileSync } from 'node:child_process';

const site = process.env.PTQUERY_SITE_DIR ?? new URL('../build/web/web/site', import.meta.url).pathname;
// The tests that serve a copy of the site of their own read it from here.
process.env.PTQUERY_SITE_DIR = site;
const port = Number(process.env.PTQUERY_PORT ?? 8642);

function chromium() {
    if (process.env.PTQUERY_CHROMIUM)
        return process.env.PTQUERY_CHROMIUM;
    try {
        return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
    } catch {
        throw new Error('no chromium on PATH: install it (./bootstrap.sh) or set PTQUERY_CHROMIUM');
    }
}

const launchOptions = {
    executablePath: chromium(),
    // Chromium's own calls home are refused on a closed network, many at a time.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic'],
};

export default defineConfig({
    testDir: './tests',
    outputDir: process.env.PTQUERY_TEST_OUTPUT ?? '../build/web/playwright-results',
    timeout: 30000,
    retries: 0,
    workers: 2,
    reporter: [['list']],
    use: { baseURL: `http://127.0.0.1:${port}/`, launchOptions, serviceWorkers: 'allow' },
    webServer: {
        command: `node tests/static_server.mjs "${site}" ${port}`,
        url: `http://127.0.0.1:${port}/index.html`,
        reuseExistingServer: false,
        timeout: 10000,
    },
    projects: [
        { name: 'phone', use: { viewport: { width: 360, height: 740 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
                                userAgent: devices['Pixel 7'].userAgent, locale: 'zh-CN' } },
        { name: 'desktop', use: { viewport: { width: 1280, height: 800 }, locale: 'zh-CN' } },
    ],
});
