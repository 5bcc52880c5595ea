// The chart as a technician reads it beside an answer: the table's rows
// found again, the plot at any size of text, and the printed sheet.
import { test, expect } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { lookUp, open, pickRefrigerant, result, typeInto } from './page_helpers.js';

// Whether `inner` lies wholly within `outer` on screen.
async function within(inner, outer) {
    const a = await inner.boundingBox();
    const b = await outer.boundingBox();
    return a !== null && b !== null && a.x >= b.x - 0.5 && a.y >= b.y - 0.5 &&
        a.x + a.width <= b.x + b.width + 0.5 && a.y + a.height <= b.y + b.height + 0.5;
}

test('the table keeps its temperatures in view, marks and shows the answered rows, and goes to a typed temperature', async ({ page }) => {
    await open(page);
    await lookUp(page, { refrigerant: 'R407C', low: '0.45', high: '1.9' });
    await expect(result(page, 'low')).toHaveText('-0.91');
    await page.locator('#chart-details summary').click();
    const box = page.locator('.table-scroll');
    const answered = page.locator('#chart tr.answered');
    await expect(answered).toHaveCount(2);
    await expect(answered.first().locator('th')).toHaveText('-1');
    await expect(answered.first()).toContainText('本次查询 蒸发温度 to= -0.91 ℃');
    await expect.poll(() => within(answered.first().locator('th'), box)).toBe(true);
    // Sideways to the dew columns, the temperatures stay.
    await box.evaluate((scroll) => { scroll.scrollLeft = scroll.scrollWidth; });
    await expect.poll(() => within(answered.first().locator('th'), box)).toBe(true);
    await expect.poll(() => within(page.locator('#chart thead th').first(), box)).toBe(true);

    const jumpTo = page.getByLabel('跳到温度');
    await typeInto(jumpTo, '８０');
    await jumpTo.press('Enter');
    const row = page.locator('#chart tr.jumped');
    await expect(row.locator('th')).toHaveText('80');
    await expect(row.locator('th')).toBeFocused();
    await expect.poll(() => within(row.locator('th'), box)).toBe(true);
    for (const [typed, said] of [['200', '表中温度为 -40 ~ 95 ℃。'], ['80 ℃', '“80 ℃”不是数字。']]) {
        await typeInto(jumpTo, typed);
        await page.getByRole('button', { name: '跳到' }).click();
        await expect(page.locator('#jump-message')).toHaveText(said);
    }
    // A new temperature unit: the box's temperature in it.
    await typeInto(jumpTo, '80');
    await page.getByLabel('温度单位').selectOption('F');
    await expect(jumpTo).toHaveValue('176.00');
});

test('at twice the text size the plot keeps its height and its legend, and both answers show after 查询', async ({ page }) => {
    await page.setViewportSize({ width: 360, height: 740 });
    await open(page);
    // A phone's largest system font: the page's text at twice its size.
    await page.evaluate(() => { document.documentElement.style.fontSize = '225%'; });
    await pickRefrigerant(page, 'R454B');
    const frame = page.locator('#plot svg rect.frame');
    expect(Number(await frame.getAttribute('height'))).toBeGreaterThanOrEqual(200);
    const legend = page.locator('#plot-legend li');
    await expect(legend).toHaveText(['泡点', '露点']);
    for (const item of await legend.all())
        expect(await within(item, page.locator('main'))).toBe(true);
    expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(360);
    await lookUp(page, { refrigerant: 'R454B', low: '0.8', high: '2.6' });
    for (const side of ['low', 'high'])
        await expect.poll(async () => {
            const number = await result(page, side).boundingBox();
            return number !== null && number.y >= 0 && number.y + number.height <= 740;
        }, side).toBe(true);
});

test('printed: the query and its answers, then the chart on one A4 sheet, each vacuum on its pressure', async ({ page }, info) => {
    const folder = mkdtempSync(join(tmpdir(), 'ptquery-page-print-'));
    try {
        await open(page);
        await page.getByLabel('温度单位').selectOption('F');
        await lookUp(page, { refrigerant: 'R32', mode: '根据温度查表压', low: '-76', high: '100' });
        // The absolute pressure, 0.065 MPa, to three significant digits.
        await expect(result(page, 'low')).toHaveText('-0.0363');
        const pdf = join(folder, `R32-${info.project.name}.pdf`);
        await page.pdf({ path: pdf, format: 'A4', preferCSSPageSize: true });
        expect(execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }).match(/^Pages:\s+(\d+)/m)[1]).toBe('1');
        const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
        const asked = text.indexOf('查询：R32，根据温度查表压，外界大气压 101.325 kPa');
        expect(asked).toBeGreaterThanOrEqual(0);
        expect(asked).toBeLessThan(text.indexOf('R32 饱和压力-温度对照表'));
        expect(text).toMatch(/蒸发温度 to= -76 ℉ → 压力表低压值Pd= -0\.0363 MPa（真空）/);
        expect(text).toMatch(/冷凝温度 tk= 100 ℉ → 压力表高压值Pg= 2\.\d{3} MPa/);
        // The vacuum is the gauge pressure's, not the temperature's; and the
        // page writes ℉ on paper too.
        expect(text).toMatch(/-76\s+-0\.0363 真空\s+0\.0650/);
        expect(text).not.toMatch(/-76 真空/);
        expect(text).toContain('温度 (℉)');
        // A long range with a query on top still fits the sheet.
        await page.getByLabel('温度单位').selectOption('C');
        await lookUp(page, { refrigerant: 'R1233zd(E)', low: '0.05', high: '0.5' });
        await page.pdf({ path: pdf, format: 'A4', preferCSSPageSize: true });
        expect(execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }).match(/^Pages:\s+(\d+)/m)[1]).toBe('1');
        expect(execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' })).toContain('查询：R1233zd(E)');
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
});
