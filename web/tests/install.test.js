// The page as an installed app (a phone's home screen, a window of its own
// on Windows) and as assistive technology reads it.
import { test, expect } from '@playwright/test';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { lookUp, open } from './page_helpers.js';

const require = createRequire(import.meta.url);
const kAxe = require.resolve('axe-core/axe.min.js');

test('Chrome finds the page installable and every icon it names loads', async ({ page, playwright }, info) => {
    // Chrome installs nothing from an incognito window, which a test's
    // browser context is: a profile of its own on disk.
    const profile = mkdtempSync(join(tmpdir(), 'ptquery-profile-'));
    const context = await playwright.chromium.launchPersistentContext(profile, {
        ...info.project.use.launchOptions, baseURL: info.project.use.baseURL,
    });
    try {
        const installed = context.pages()[0] ?? await context.newPage();
        await open(installed);
        await expect(installed.locator('html[data-offline=ready]')).toBeAttached();
        const client = await context.newCDPSession(installed);
        const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
        expect(installabilityErrors).toEqual([]);
    } finally {
        await context.close();
        rmSync(profile, { recursive: true, force: true });
    }

    await open(page);

    const manifest = await (await page.request.get('manifest.webmanifest')).json();
    expect(manifest.name).toBe('压力-温度对照查询');
    const links = await page.locator('link[rel~=icon], link[rel=apple-touch-icon]').evaluateAll((all) =>
        all.map((link) => ({ src: link.getAttribute('href'), sizes: link.getAttribute('sizes') ?? 'any' })));
    const icons = [...manifest.icons, ...links];
    for (const want of ['192x192', '512x512'])
        expect(manifest.icons.some((icon) => icon.type === 'image/png' && icon.sizes === want && icon.purpose === 'any')).toBe(true);
    expect(manifest.icons.some((icon) => icon.type === 'image/png' && icon.purpose === 'maskable')).toBe(true);
    for (const icon of icons) {
        const drawn = await page.evaluate(async (src) => {
            const image = new Image();
            image.src = src;
            await image.decode();
            return `${image.naturalWidth}x${image.naturalHeight}`;
        }, icon.src);
        if (icon.sizes !== 'any')
            expect(drawn, icon.src).toBe(icon.sizes);
    }
    await expect(page.locator('link[rel=apple-touch-icon]')).toHaveAttribute('href', 'apple-touch-icon.png');

    // A launcher may cut a maskable icon to the circle of 80 % of its width:
    // outside it there is background only.
    const maskable = manifest.icons.find((icon) => icon.purpose === 'maskable').src;
    const outside = await page.evaluate(async (src) => {
        const image = new Image();
        image.src = src;
        await image.decode();
        const canvas = new OffscreenCanvas(image.naturalWidth, image.naturalHeight);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const { data, width, height } = context.getImageData(0, 0, image.naturalWidth, image.naturalHeight);
        const background = [...data.slice(0, 3)];
        let differing = 0;
        for (let y = 0; y < height; ++y)
            for (let x = 0; x < width; ++x) {
                const inside = Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) <= 0.4 * width;
                const at = 4 * (y * width + x);
                if (!inside && background.some((c, i) => Math.abs(data[at + i] - c) > 2))
                    ++differing;
            }
        return { differing, background };
    }, maskable);
    expect(outside.background).toEqual([0x00, 0x4b, 0x8d]);
    expect(outside.differing).toBe(0);
});

test('axe finds nothing, in daylight and in the dark', async ({ page }) => {
    for (const colorScheme of ['light', 'dark']) {
        await page.emulateMedia({ colorScheme });
        await open(page);
        await lookUp(page, { refrigerant: 'R407C', mode: '根据表压查温度', low: '-0.05', high: '1.9' });
        await page.locator('#chart-details summary').click();
        // The charge check answered, and the picker's list open with its
        // recent group.
        await page.locator('#suction').fill('12');
        await page.locator('#liquid').fill('36');
        await page.getByLabel('膨胀阀（热力或电子）：按过冷度').check();
        await page.locator('#charge').evaluate((form) => form.requestSubmit());
        await expect(page.locator('#charge-result')).toBeVisible();
        await page.getByRole('combobox', { name: '制冷剂：' }).click();
        await expect(page.getByRole('group', { name: '最近使用' })).toBeVisible();
        await page.addScriptTag({ path: kAxe });
        const { violations } = await page.evaluate(() => window.axe.run());
        expect(violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`), colorScheme).toEqual([]);
    }
    const names = await page.locator('button.sign').evaluateAll((buttons) => buttons.map((b) => b.getAttribute('aria-label')));
    expect(new Set(names).size).toBe(names.length);
});
