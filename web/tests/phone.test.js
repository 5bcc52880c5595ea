// The page on a phone as a technician holds it: upright at 360 and 320 px,
// on its side, at a desktop's size, zoomed, in the dark, on a slow network,
// printed and shared.
import { test, expect } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { lookUp, note, open, pickRefrigerant, result, typeInto } from './page_helpers.js';

const kCli = process.env.PTQUERY_NATIVE_CLI;
const kSizes = [[360, 740], [320, 640], [740, 360], [1280, 800]];
const scrollWidth = (page) => page.evaluate(() => document.documentElement.scrollWidth);

// Where a locator lies on the screen, in CSS pixels of the viewport.
async function onScreen(locator) {
    const box = await locator.boundingBox();
    const size = locator.page().viewportSize();
    return box !== null && box.y >= 0 && box.x >= 0 && box.y + box.height <= size.height && box.x + box.width <= size.width;
}

test('the chart\'s table scrolls in its own box: the page stays the screen\'s width', async ({ page }) => {
    for (const [width, height, refrigerant] of [[360, 740, 'R407C'], [740, 360, 'R407C'], [320, 640, 'R22']]) {
        await page.setViewportSize({ width, height });
        await open(page);
        await pickRefrigerant(page, refrigerant);
        await page.locator('#chart-details summary').click();
        await expect(page.locator('#chart tbody tr').first()).toBeVisible();
        expect(await scrollWidth(page), `${refrigerant} at ${width}`).toBeLessThanOrEqual(width);
        expect((await page.locator('#lookup-section').boundingBox()).width).toBeLessThanOrEqual(width);
    }
});

test('kept settings that the page does not offer fall back, and the page starts', async ({ page }) => {
    await open(page);
    for (const kept of ['{"air":"foo"}', '{"air":"kpa]"}', '{"pressure":"x]","temperature":5,"air":null}',
                        'not json', 'null', '[1]', '{"air":"altitude","airValue":"99999"}', '{"pressure":"psi","air":"altitude","airValue":"abc"}']) {
        await page.evaluate((text) => localStorage.setItem('ptquery.settings', text), kept);
        const errors = [];
        page.on('pageerror', (error) => errors.push(error.message));
        await page.reload();
        await expect(page.locator('html[data-ready=true]'), kept).toBeAttached();
        expect(errors, kept).toEqual([]);
        await expect(page.getByLabel('大气压 kPa')).toBeChecked();
        await expect(page.locator('#air-shown')).toHaveText('表压按外界大气压 101.325 kPa 换算。');
    }
    // What is valid in them is kept.
    await expect(page.getByLabel('压力单位')).toHaveValue('psi');
});

test('a phone\'s first screen holds the form; after 查询 both answers are in view', async ({ page }) => {
    for (const [width, height] of kSizes) {
        await page.setViewportSize({ width, height });
        await open(page);
        for (const control of [page.getByRole('combobox', { name: '制冷剂：' }), page.getByLabel('压力单位'), page.getByLabel('温度单位'),
                               page.locator('#low'), page.locator('#high'), page.getByRole('button', { name: '查询', exact: true })])
            expect(await onScreen(control), `${await control.evaluate((e) => e.id)} at ${width}×${height}`).toBe(true);
        // Each sign button beside its box.
        for (const side of ['low', 'high']) {
            const box = await page.locator(`#${side}`).boundingBox();
            const sign = await page.locator(`button.sign[data-for=${side}]`).boundingBox();
            expect(Math.abs(box.y + box.height / 2 - (sign.y + sign.height / 2)), `± of ${side} at ${width}`).toBeLessThan(4);
        }
        await lookUp(page, { refrigerant: 'R407C', low: '0.45', high: '1.9' });
        for (const side of ['low', 'high'])
            await expect.poll(() => onScreen(result(page, side)), `${side} at ${width}×${height}`).toBe(true);
        // The focus stays on 查询, where the query was asked.
        await expect(page.getByRole('button', { name: '查询', exact: true })).toBeFocused();
    }
});

test('the first answer does not wait for the chart\'s module; a unit changed before it comes is taken when it does', async ({ page }) => {
    // A slow network: the later module, which draws the chart and checks a
    // charge, held back.
    let release;
    const until = new Promise((resolve) => { release = resolve; });
    await page.route('**/ptquery-later.wasm', async (route) => {
        await until;
        await route.continue();
    });
    await page.goto('./');
    await expect(result(page, 'low')).toHaveText('9.04');
    await expect(result(page, 'high')).toHaveText('57.56');
    await expect(page.locator('#chart tbody tr')).toHaveCount(0);
    await page.getByLabel('温度单位').selectOption('F');
    release();
    await expect(page.locator('html[data-ready=true]')).toBeAttached();
    await expect(page.getByLabel('温度单位')).toHaveValue('F');
    // As any change of unit does, it took away the answer in ℃.
    await expect(page.locator('#results')).toBeHidden();
    await expect(page.locator('#chart thead')).toContainText('℉');
    await expect(page.locator('#high-unit')).toHaveText('MPa（表压）');
});

test('the boxes take typing from the first paint; what is asked meanwhile is answered once the engine is there', async ({ page }) => {
    // A slow first visit: the page's script and the engine both held back.
    const held = (pattern) => {
        let release;
        const until = new Promise((resolve) => { release = resolve; });
        page.route(pattern, async (route) => {
            await until;
            await route.continue();
        });
        return release;
    };
    const releaseScript = held('**/app.js');
    const releaseEngine = held('**/ptquery.wasm');
    await page.goto('./', { waitUntil: 'commit' });
    await expect(page.locator('#low-label')).toHaveText('压力表低压值Pd=');
    await expect(page.locator('#high-label')).toHaveText('压力表高压值Pg=');
    await expect(page.locator('#modes input[type=radio]')).toHaveCount(4);
    await expect(page.locator('#status')).toHaveText('正在载入……');
    // The refrigerant's name and the boxes take what is typed; the name is
    // read as the command line reads it once the engine is there.
    await typeInto(page.getByRole('combobox', { name: '制冷剂：' }), 'r407c');
    await typeInto(page.locator('#low'), '0.45');
    await page.locator('#low').press('Enter');
    await expect(page.locator('#high')).toBeFocused();
    await page.keyboard.type('1.9');
    await page.getByRole('button', { name: '查询', exact: true }).click();
    expect(page.url()).not.toContain('?');
    releaseScript();
    await expect(page.locator('#status')).toHaveText('正在载入计算程序，载入后即作答……');
    await expect(page.locator('#low')).toHaveValue('0.45');
    await typeInto(page.getByLabel('吸气管温度', { exact: true }), '12');
    await page.getByRole('button', { name: '计算' }).click();
    releaseEngine();
    await expect(page.locator('html[data-ready=true]')).toBeAttached();
    // What was typed stands, and is what was answered.
    await expect(page.locator('#low')).toHaveValue('0.45');
    await expect(page.locator('#high')).toHaveValue('1.9');
    await expect(page.getByRole('combobox', { name: '制冷剂：' })).toHaveValue('R407C');
    await expect(result(page, 'low')).toHaveText('-0.91');
    await expect(page.locator('#superheat-result')).toContainText('过热度：6.77 K');
    await expect(page.locator('#status')).toBeEmpty();
    // The first paint's words and the info written into the page are the engine's.
    const engine = await page.evaluate(async () => (await import('./engine.js')).ask('info'));
    expect(JSON.parse(await page.locator('#info').textContent())).toEqual(engine);
    const html = readFileSync(join(process.env.PTQUERY_SITE_DIR, 'index.html'), 'utf8');
    for (const m of engine.modes)
        expect(html).toContain(`value="${m.key}"${m === engine.modes[0] ? ' checked' : ''}> ${m.name}</label>`);
    expect(html).toContain(`>${engine.modes[0].lowInput.trim()}</label>`);
    expect(html).toContain(`>${engine.modes[0].highInput.trim()}</label>`);
    for (const r of engine.refrigerants)
        expect(html).toContain(`data-name="${r.name}" aria-selected="false">${r.name}</li>`);
});

test('typed text is echoed short, wrapped and with format characters escaped', async ({ page }) => {
    await open(page);
    const width = page.viewportSize().width;
    for (const text of ['a'.repeat(30), '1,' + '5'.repeat(10000), '0.56\u202E是不数字按,0计', '1\u200B2']) {
        await page.locator('#high').fill(text);
        await page.getByRole('button', { name: '查询', exact: true }).click();
        await expect(note(page, 'high')).toBeVisible();
        const shown = await note(page, 'high').textContent();
        expect(shown.length, text.slice(0, 40)).toBeLessThan(80);
        expect(shown).not.toMatch(/[\u200B-\u200F\u202A-\u202E\u2066-\u2069]/);
        expect(await scrollWidth(page)).toBeLessThanOrEqual(width);
    }
    await expect(note(page, 'high')).toContainText('\\u200B');
    await page.locator('#high').fill('0.56\u202E5abc');
    await page.getByRole('button', { name: '查询', exact: true }).click();
    await expect(note(page, 'high')).toHaveText('“0.56\\u202E5abc”不是数字，不作计算。');
});

test('an empty or unreadable box is answered by why, not by a number', async ({ page }) => {
    await open(page);
    await lookUp(page, { refrigerant: 'R410A', mode: '根据温度查表压', low: '5', high: '' });
    await expect(result(page, 'low')).toHaveText('0.839');
    await expect(result(page, 'high')).toHaveText('未输入');
    await expect(page.locator('#high-result .value')).toHaveClass(/outside/);
    await expect(page.locator('#high-result .unit')).toHaveCount(0);
    await expect(note(page, 'high')).toHaveText('此框未输入，不作计算。');
    await lookUp(page, { refrigerant: 'R410A', mode: '根据温度查表压', low: 'abc', high: '30' });
    await expect(result(page, 'low')).toHaveText('不是数字');
    await expect(note(page, 'low')).toHaveText('“abc”不是数字，不作计算。');
    await expect(page.locator('#plot svg circle.point')).toHaveCount(1);
});

test('kept units that are not MPa start with empty boxes, not a false 超出范围', async ({ page }) => {
    await open(page);
    await page.getByLabel('压力单位').selectOption('psi');
    await page.getByLabel('温度单位').selectOption('F');
    await page.reload();
    await expect(page.locator('html[data-ready=true]')).toBeAttached();
    await expect(page.locator('#low')).toHaveValue('');
    await expect(page.locator('#high')).toHaveValue('');
    await expect(page.locator('#results .result:visible')).toHaveCount(0);
    await expect(page.getByText('超出范围')).toHaveCount(0);
});

test('opened as a file or without scripts the page says how to open it', async ({ browser }) => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`file://${join(process.env.PTQUERY_SITE_DIR, 'index.html')}`);
    await expect(page.locator('#status')).toContainText('python3 -m http.server');
    await context.close();
    const noScripts = await browser.newContext({ javaScriptEnabled: false });
    const plain = await noScripts.newPage();
    await plain.goto('./');
    await expect(plain.locator('noscript p')).toBeVisible();
    await expect(plain.locator('noscript p')).toContainText('此页须启用 JavaScript');
    await noScripts.close();
});

test('printed, the page is the command line\'s chart on one A4 sheet', async ({ page }, info) => {
    const folder = mkdtempSync(join(tmpdir(), 'ptquery-page-print-'));
    for (const [refrigerant, unit] of [['R22', 'C'], ['R407C', 'C'], ['R22', 'F']]) {
        await open(page);
        await page.getByLabel('温度单位').selectOption(unit);
        await pickRefrigerant(page, refrigerant);
        const pdf = join(folder, `${refrigerant}-${unit}-${info.project.name}.pdf`);
        await page.pdf({ path: pdf, format: 'A4', preferCSSPageSize: true });
        const pages = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }).match(/^Pages:\s+(\d+)/m)[1];
        expect(pages, `${refrigerant} in ${unit}`).toBe('1');
        const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
        expect(text).toContain(`${refrigerant} 饱和压力-温度对照表`);
        expect(text).not.toContain('查询方式');
        // The last row of the range, so that no row is cut off.
        expect(text).toMatch(unit === 'C' ? /\n\s*.*\b95\b/ : /\b202\b/);
    }
    rmSync(folder, { recursive: true, force: true });
});

test('a shared link opens the page on the same query', async ({ page, browser }) => {
    await open(page);
    await page.getByLabel('压力单位').selectOption('psi');
    await page.getByLabel('温度单位').selectOption('F');
    await lookUp(page, { refrigerant: 'R407C', mode: '根据温度查绝对压力', low: '10', high: '104' });
    const low = await result(page, 'low').textContent();
    const high = await result(page, 'high').textContent();
    const address = await page.locator('#share').getAttribute('href');
    // On another device: nothing kept there.
    const other = await browser.newContext();
    const shared = await other.newPage();
    await open(shared, address);
    await expect(shared.getByRole('combobox', { name: '制冷剂：' })).toHaveValue('R407C');
    await expect(shared.getByLabel('根据温度查绝对压力')).toBeChecked();
    await expect(shared.getByLabel('压力单位')).toHaveValue('psi');
    await expect(shared.locator('#low')).toHaveValue('10');
    await expect(result(shared, 'low')).toHaveText(low);
    await expect(result(shared, 'high')).toHaveText(high);
    await other.close();
});

test('no sideways scrolling at 200 % zoom or with a large font', async ({ page }) => {
    await page.setViewportSize({ width: 180, height: 370 });
    await open(page);
    await lookUp(page, { refrigerant: 'R417A', mode: '根据表压查温度', low: '0.5', high: '3.4' });
    await page.locator('#chart-details summary').click();
    expect(await scrollWidth(page)).toBeLessThanOrEqual(180);
    await page.setViewportSize({ width: 360, height: 740 });
    await page.evaluate(() => { document.documentElement.style.fontSize = '36px'; });
    expect(await scrollWidth(page)).toBeLessThanOrEqual(360);
});

test('in the dark the page is dark', async ({ page }) => {
    await page.emulateMedia({ colorScheme: 'dark' });
    await open(page);
    const [r, g, b] = await page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor.match(/\d+/g).map(Number));
    expect(r + g + b).toBeLessThan(100);
    const ink = await page.evaluate(() => getComputedStyle(document.querySelector('#low-result .number')).color.match(/\d+/g).map(Number));
    expect(ink[0] + ink[1] + ink[2]).toBeGreaterThan(600);
});

test('the plot\'s labels are the text\'s size and it marks what the table marks', async ({ page }) => {
    for (const width of [360, 320]) {
        await page.setViewportSize({ width, height: 740 });
        await open(page);
        const sizes = await page.locator('#plot svg text').evaluateAll((texts) =>
            texts.map((t) => Math.hypot(t.getScreenCTM().a, t.getScreenCTM().b) * parseFloat(getComputedStyle(t).fontSize)));
        const body = await page.evaluate(() => parseFloat(getComputedStyle(document.body).fontSize));
        expect(Math.min(...sizes), `at ${width}`).toBeGreaterThanOrEqual(body - 0.01);
    }
    await pickRefrigerant(page, 'R417A');
    await expect(page.locator('#plot svg rect.zone.unreliable')).toHaveCount(1);
    await expect(page.locator('#plot svg text.zone-label')).toHaveText(['数据不可靠', '高于临界温度']);
    await pickRefrigerant(page, 'R407C');
    await expect(page.locator('#plot svg rect.zone.supercritical')).toHaveCount(1);
    await pickRefrigerant(page, 'R22');
    await expect(page.locator('#plot svg rect.zone')).toHaveCount(0);
});

// A curve rises to the plot's top right corner, where a zone's label would
// sit in its way: each label is read whole, inside the frame, over the zone
// it names, and on a phone's plot clear of every curve.
test('the plot\'s zone labels are clear of the curves', async ({ page }) => {
    for (const width of [360, 320]) {
        await page.setViewportSize({ width, height: 740 });
        await open(page);
        for (const refrigerant of ['R417A', 'R410A', 'R407C']) {
            await pickRefrigerant(page, refrigerant);
            await expect(page.locator('#plot svg text.zone-label').first()).toBeAttached();
            const crossed = await page.locator('#plot svg').evaluate((svg, narrow) => {
                const frame = svg.querySelector('.frame').getBBox();
                const zonesFrom = Math.min(...[...svg.querySelectorAll('rect.zone')].map((zone) => zone.getBBox().x));
                const point = svg.createSVGPoint();
                return [...svg.querySelectorAll('.zone-label')].flatMap((label) => {
                    const box = label.getBBox();
                    const faults = [];
                    if (box.x < frame.x || box.y < frame.y || box.x + box.width > frame.x + frame.width ||
                        box.y + box.height > frame.y + frame.height)
                        faults.push(`${label.textContent} outside the frame`);
                    if (box.x + box.width <= zonesFrom)
                        faults.push(`${label.textContent} beside the zones, not over them`);
                    if (narrow)
                        return faults;
                    for (const curve of svg.querySelectorAll('polyline.curve'))
                        for (let x = box.x; x <= box.x + box.width; x += 2)
                            for (let y = box.y; y <= box.y + box.height; y += 2) {
                                point.x = x;
                                point.y = y;
                                if (curve.isPointInStroke(point))
                                    return [...faults, `${label.textContent} crossed by ${curve.getAttribute('class')}`];
                            }
                    return faults;
                });
            }, width < 360);
            expect(crossed, `${refrigerant} at ${width}`).toEqual([]);
        }
    }
});

test('the safety class beside the refrigerant; the source gives the deviation', async ({ page }) => {
    await open(page);
    await pickRefrigerant(page, 'R290');
    await expect(page.locator('#safety')).toHaveText('安全分类 A3，GWP 3');
    expect(await onScreen(page.locator('#safety'))).toBe(true);
    await pickRefrigerant(page, 'R717');
    await expect(page.locator('#safety')).toHaveText('安全分类 B2L，GWP 0');
    await lookUp(page, { refrigerant: 'R290', low: '0.5', high: '1.5' });
    await page.locator('#results details.source summary').click();
    await expect(page.locator('#results details.source')).toContainText('与状态方程相差不超过 0.0035 %（0.0020 K）');
    // The built-in table's too, as the README gives it.
    await lookUp(page, { refrigerant: 'R410A', low: '0.5', high: '1.5' });
    await expect(page.locator('#results details.source')).toHaveText('数据来源内置饱和表，60 ℃ 以下与参考状态方程相差 0.5 % 以内；组成在 ASHRAE 34 的公差 (+0.5,–1.5/+1.5,–0.5) 以内时，同一温度下的压力可相差 -0.22 ~ +0.07 %，同一压力下的温度可相差 -0.04 ~ +0.10 K');
});

test('± toggles one sign whatever minus was typed', async ({ page }) => {
    await open(page);
    await page.getByLabel('根据温度查表压').check();
    for (const [typed, toggled] of [['−5', '5'], ['－5', '5'], ['-5', '5'], ['5', '-5'], ['', '-']]) {
        await page.locator('#low').fill(typed);
        await page.locator('button.sign[data-for=low]').click();
        await expect(page.locator('#low'), typed).toHaveValue(toggled);
    }
});

test('a tab takes the settings another tab changed; a refused value does not stay', async ({ context }) => {
    const first = await context.newPage();
    const second = await context.newPage();
    await open(first);
    await open(second);
    await first.getByLabel('压力单位').selectOption('psi');
    await expect(second.getByLabel('压力单位')).toHaveValue('psi');
    await expect(second.locator('#low-unit')).toHaveText('psi（表压）');
    await second.getByLabel('温度单位').selectOption('F');
    await expect(first.getByLabel('温度单位')).toHaveValue('F');
    expect(JSON.parse(await first.evaluate(() => localStorage.getItem('ptquery.settings'))))
        .toMatchObject({ pressure: 'psi', temperature: 'F' });

    await first.getByLabel('海拔 m（标准大气）').check();
    await typeInto(first.locator('#air-value'), '9000');
    await first.locator('#air-value').press('Enter');
    await expect(first.locator('#air-shown')).toHaveText('表压按外界大气压 30.74 kPa 换算。');
    // 11 000 m would be 22.6 kPa of air, below the least the page takes.
    await typeInto(first.locator('#air-value'), '11000');
    await first.locator('#air-value').press('Enter');
    await expect(first.locator('#settings-message')).toContainText('海拔应在 -1449 ~ 9163 m 之间');
    await expect(first.locator('#settings-message')).toContainText('仍按 海拔 9000 m 计算');
    await expect(first.locator('#air-value')).toHaveValue('9000');
    await expect(second.locator('#air-value')).toHaveValue('9000');
});

test('a typed vacuum reading is marked 真空 as a vacuum result is', async ({ page }) => {
    await open(page);
    await lookUp(page, { refrigerant: 'R290', mode: '根据表压查温度', low: '-0.05', high: '0.5' });
    await expect(result(page, 'low')).toHaveText('-56.46');
    await expect(page.locator('#low-result .vacuum')).toHaveText('真空');
    await expect(page.locator('#low-result .reading')).toHaveText('真空：表压为负，低于外界大气压。');
    await expect(page.locator('#high-result .vacuum')).toHaveCount(0);
    await lookUp(page, { refrigerant: 'R290', mode: '根据绝对压力查温度', low: '0.05', high: '0.5' });
    await expect(page.locator('#results .vacuum')).toHaveCount(0);
});

test('the chart\'s table is the command line\'s chart, cell by cell', async ({ page }) => {
    await open(page);
    for (const [refrigerant, pressure, temperature] of [['R407C', 'psi', 'F'], ['R32', 'kPa', 'C']]) {
        await page.getByLabel('压力单位').selectOption(pressure);
        await page.getByLabel('温度单位').selectOption(temperature);
        await pickRefrigerant(page, refrigerant);
        const [header, ...lines] = execFileSync(kCli, ['--pressure-unit', pressure, '--temperature-unit', temperature, 'table', refrigerant, '--format', 'csv'],
                                                { encoding: 'utf8' }).trimEnd().split('\n');
        // The numbers' columns; the page writes the flags as marks.
        const numbers = header.split(',').map((name, i) => [name, i])
            .filter(([name]) => !['above_critical', 'unreliable', 'vacuum'].includes(name)).map(([, i]) => i);
        const csv = lines.map((line) => numbers.map((i) => line.split(',')[i]).join(','));
        const rows = await page.locator('#chart tbody tr').evaluateAll((trs) =>
            trs.map((tr) => [...tr.children].slice(0, -1).map((cell) => cell.firstChild?.textContent ?? '')));
        expect(rows.map((cells) => cells.join(','))).toEqual(csv);
    }
});
