// The page as a technician uses it, in Chromium at a phone's size and a
// desktop's: keys typed into the boxes, buttons pressed, the page reloaded
// and taken offline.
import { test, expect } from '@playwright/test';
import { execFileSync, spawn } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { lookUp, note, open, pickRefrigerant, result, typeInto } from './page_helpers.js';

// ptquery-cli from the native build, whose words the page must repeat.
const kCli = process.env.PTQUERY_NATIVE_CLI;
const kScreenshots = process.env.PTQUERY_SCREENSHOTS;

test('known queries give the window\'s texts', async ({ page }) => {
    const errors = await open(page);
    // The startup texts are answered as the page opens.
    await expect(result(page, 'low')).toHaveText('9.04');
    await expect(result(page, 'high')).toHaveText('57.56');
    const cases = [
        ['R22', '根据绝对压力查温度', '0.56', '2.2', '3.68', '55.52'],
        ['R22', '根据温度查绝对压力', '20', '21', '0.910', '0.936'],
        ['R22', '根据温度查表压', '20', '21', '0.809', '0.834'],
        ['R22', '根据温度查绝对压力', '20.5', '-40', '0.923', '0.105'],
        ['R22', '根据绝对压力查温度', '0.92', '0.93564', '20.39', '21.00'],
        ['R22', '根据温度查表压', '-40', '95', '0.004', '4.782'],
        ['R407C', '根据温度查绝对压力', '0', '0', '0.568', '0.461'],
        ['R417A', '根据温度查绝对压力', '0', '0', '0.479', '0.422'],
        ['R22', '根据温度查绝对压力', ' 10 ', '1e1', '0.681', '0.681'],
        ['R22', '根据表压查温度', '０．５６', '2。2', '9.04', '57.56'],
        ['R22', '根据温度查绝对压力', '-50', '100', '超出范围', '超出范围'],
    ];
    for (const [refrigerant, mode, low, high, lowText, highText] of cases) {
        await lookUp(page, { refrigerant, mode, low, high });
        await expect(result(page, 'low'), `${refrigerant} ${mode} ${low}`).toHaveText(lowText);
        await expect(result(page, 'high'), `${refrigerant} ${mode} ${high}`).toHaveText(highText);
    }
    expect(errors).toEqual([]);
});

test('what the window says in tooltips is shown under the results', async ({ page }) => {
    await open(page);
    await lookUp(page, { refrigerant: 'R22', mode: '根据温度查绝对压力', low: '10', high: '15' });
    await expect(note(page, 'low')).toHaveCount(0);

    await lookUp(page, { refrigerant: 'R22', mode: '根据温度查绝对压力', low: '-50', high: '100' });
    await expect(note(page, 'low')).toHaveText('R22：表格范围：-40 ~ 95 ℃。');
    await expect(page.locator('#low-result .value')).toHaveClass(/outside/);

    await lookUp(page, { refrigerant: 'R407C', mode: '根据表压查温度', low: '0.56', high: '2.2' });
    await expect(result(page, 'low')).toHaveText('4.79');
    await expect(note(page, 'low')).toHaveText(/^R407C：此值为泡点温度；同一压力下露点温度为 10.78 ℃，温度滑移 5.99 K。/);
    await expect(note(page, 'high')).toHaveText(/^R407C：此值为露点温度；同一压力下泡点温度为 51.76 ℃，温度滑移 4.34 K。/);
    // How far a cylinder within the composition's tolerances may stand.
    await expect(note(page, 'low')).toContainText('组成在公差 (±2/±2/±2) 以内时，同一压力下的此温度可相差 -1.10 ~ +1.11 K。');
    // The mid-point halfway between the two temperatures as shown.
    await expect(page.locator('#low-notes .blend')).toContainText('中点 7.79 ℃');
    const source = page.locator('#results details.source');
    await source.locator('summary').click();
    await expect(source).toContainText('内置饱和表');

    await lookUp(page, { refrigerant: 'R32', mode: '根据表压查温度', low: '0.56', high: '0' });
    await expect(source).toContainText('参考状态方程');
});

test('a stated range holds: each end typed back is answered, in any unit', async ({ page }) => {
    await open(page);
    const cases = [
        { refrigerant: 'R744', mode: '根据表压查温度', pressure: 'MPa', temperature: 'C', side: 'high' },
        { refrigerant: 'R404A', mode: '根据表压查温度', pressure: 'MPa', temperature: 'C', side: 'low' },
        { refrigerant: 'R407C', mode: '根据绝对压力查温度', pressure: 'MPa', temperature: 'C', side: 'low' },
        { refrigerant: 'R290', mode: '根据表压查温度', pressure: 'psi', temperature: 'F', side: 'low' },
        { refrigerant: 'R32', mode: '根据温度查表压', pressure: 'bar', temperature: 'F', side: 'high' },
    ];
    for (const c of cases) {
        await page.getByLabel('压力单位').selectOption(c.pressure);
        await page.getByLabel('温度单位').selectOption(c.temperature);
        const ask = (value) => lookUp(page, {
            refrigerant: c.refrigerant, mode: c.mode,
            low: c.side === 'low' ? value : '1', high: c.side === 'high' ? value : '1' });
        await ask('99999');
        // "R744：适用范围：0.428 ~ 7.275 MPa（表压）。", the range on the note's first line.
        const first = (await note(page, c.side).first().innerText()).split('\n')[0];
        const range = first.match(/：(-?[0-9.]+) ~ (-?[0-9.]+) /);
        expect(range, first).not.toBeNull();
        for (const end of [range[1], range[2]]) {
            await ask(end);
            await expect(page.locator(`#${c.side}-result .value`), `${first} — typed ${end}`)
                .not.toHaveClass(/outside/);
        }
    }
});

test('R417A warns above 56 ℃ whether or not the other curve is on the table', async ({ page }) => {
    await open(page);
    await lookUp(page, { refrigerant: 'R417A', mode: '根据表压查温度', low: '2', high: '3.4' });
    await expect(result(page, 'high')).toHaveText('92.00');
    await expect(note(page, 'high').first()).toContainText('表格在 56 ℃ 以上不可靠。');
    await expect(note(page, 'low').first()).toContainText('表格在 56 ℃ 以上不可靠。');
});

test('no old answer stays on screen after a query that gave none', async ({ page }) => {
    await open(page);
    await lookUp(page, { refrigerant: 'R22', mode: '根据表压查温度', low: '', high: '' });
    await expect(page.locator('#lookup-message')).toHaveText('请输入已知参数值！');
    await expect(page.locator('#results .result:visible')).toHaveCount(0);
    // A new direction empties the boxes, as the window does, and relabels them.
    await page.getByLabel('根据温度查表压').check();
    await expect(page.locator('#low')).toHaveValue('');
    await expect(page.getByLabel('蒸发温度 to=', { exact: true })).toBeVisible();
    await expect(page.locator('#low-unit')).toHaveText('℃');
});

test('keyboard alone: Enter moves to the high box and there queries, Tab reaches the sign and the button', async ({ page }) => {
    await open(page);
    await page.getByLabel('压力表低压值Pd=', { exact: true }).focus();
    await page.keyboard.press('Control+A');
    await page.keyboard.type('0.6');
    await page.keyboard.press('Enter');
    // The high side is not asked before it is typed: Enter went on to its box.
    await expect(page.locator('#high')).toBeFocused();
    await expect(page.locator('#lookup-message')).toBeHidden();
    await expect(result(page, 'low')).toHaveCount(0);
    await page.keyboard.press('Control+A');
    await page.keyboard.type('2.2');
    await page.keyboard.press('Enter');
    await expect(result(page, 'low')).toHaveText('10.99');
    await expect(result(page, 'high')).toHaveText('57.56');
    // The focus stays in the box the query was asked from.
    await expect(page.locator('#high')).toBeFocused();
    await page.keyboard.press('Tab');
    await expect(page.locator('button.sign[data-for=high]')).toBeFocused();
    await page.keyboard.press('Tab');
    await expect(page.getByRole('button', { name: '查询', exact: true })).toBeFocused();
    // A keypad without a minus: the sign button gives it.
    await page.getByLabel('根据温度查绝对压力').check();
    await page.getByLabel('蒸发温度 to=', { exact: true }).pressSequentially('40');
    await page.locator('button.sign[data-for=low]').click();
    await page.getByLabel('冷凝温度 tk=', { exact: true }).pressSequentially('95');
    await page.keyboard.press('Enter');
    await expect(result(page, 'low')).toHaveText('0.105');
    await expect(result(page, 'high')).toHaveText('4.884');
    await expect(page.locator('html')).toHaveAttribute('lang', 'zh-CN');
    await expect(page.locator('#low')).toHaveAttribute('inputmode', 'decimal');
    await expect(page.locator('#low')).toHaveAttribute('enterkeyhint', 'next');
    await expect(page.locator('#high')).toHaveAttribute('enterkeyhint', 'go');
});

test('the chart: a table and a plot with the critical point and the value looked up', async ({ page }) => {
    await open(page);
    await page.locator('#chart-details summary').click();
    const rows = page.locator('#chart tbody tr');
    await expect(rows).toHaveCount(136); // -40 to 95 °C
    await expect(rows.first().locator('th, td')).toHaveText(['-40', '0.004', '0.105', '']);
    await expect(page.locator('#plot svg polyline')).toHaveCount(1);
    await expect(page.locator('#plot svg circle.point')).toHaveCount(2);

    await pickRefrigerant(page, 'R407C');
    await expect(page.locator('#chart thead th')).toHaveText(
        ['温度 ℃', '泡点表压 MPa', '泡点绝对压力 MPa', '露点表压 MPa', '露点绝对压力 MPa', '温度滑移 K', '备注']);
    await expect(page.locator('#chart tbody tr.critical').first().locator('td').last()).toHaveText('高于临界温度');
    await expect(page.locator('#plot svg polyline')).toHaveCount(2);
    await expect(page.locator('#plot svg line.critical')).toHaveCount(1);
    // A chart lists whatever it covers: R32 reaches vacuum at its cold end.
    await pickRefrigerant(page, 'R32');
    await expect(page.locator('#chart tbody tr').first().locator('td').first()).toContainText('-0.036真空');
    // From 54 °C the glide is taken at a dew point above 56 °C.
    await pickRefrigerant(page, 'R417A');
    await expect(page.locator('#chart tbody tr.unreliable').first().locator('th')).toHaveText('54');
});

test('units and air are kept on the device across a reload', async ({ page }) => {
    await open(page);
    await page.getByLabel('压力单位').selectOption('kgf/cm2');
    await page.getByLabel('温度单位').selectOption('F');
    await page.getByLabel('海拔 m（标准大气）').check();
    await typeInto(page.locator('#air-value'), '2000');
    await page.locator('#air-value').press('Enter');
    await expect(page.locator('#air-shown')).toHaveText('表压按外界大气压 79.50 kPa 换算。');
    await page.reload();
    await expect(page.locator('html[data-ready=true]')).toBeAttached();
    await expect(page.getByLabel('压力单位')).toHaveValue('kgf/cm2');
    await expect(page.getByLabel('温度单位')).toHaveValue('F');
    await expect(page.locator('#air-value')).toHaveValue('2000');
    await expect(page.locator('#air-shown')).toHaveText('表压按外界大气压 79.50 kPa 换算。');
    await expect(page.locator('#low-unit')).toHaveText('kgf/cm²（表压）');
    // In kgf/cm² and °F against 79.50 kPa, as ptquery-cli lookup R22
    // gauge-to-temp 0.56 2.2 with these options says.
    await lookUp(page, { refrigerant: 'R22', low: '0.56', high: '2.2' });
    await expect(result(page, 'low')).toHaveText('-30.23');
    await expect(result(page, 'high')).toHaveText('4.90');
    // A gauge reading below the air's pressure is marked as vacuum; its
    // absolute pressure, 0.66 kgf/cm², shown to three significant digits.
    await lookUp(page, { refrigerant: 'R32', mode: '根据温度查表压', low: '-76', high: '100' });
    await expect(result(page, 'low')).toHaveText('-0.148');
    await expect(page.locator('#low-result .vacuum')).toHaveText('真空');
    await expect(page.locator('#high-result .vacuum')).toHaveCount(0);
    await expect(page.locator('#low-result .unit')).toHaveText('kgf/cm²');
    // An air pressure out of reach is refused and the kept one stays.
    await page.getByLabel('大气压 kPa').check();
    await typeInto(page.locator('#air-value'), '500');
    await page.locator('#air-value').press('Enter');
    await expect(page.locator('#settings-message')).toHaveText('外界大气压应在 30 ~ 120 kPa 之间。仍按 外界大气压 101.325 kPa 计算。');
    await page.reload();
    await expect(page.locator('html[data-ready=true]')).toBeAttached();
    await expect(page.locator('#air-shown')).toContainText('101.325 kPa');
});

test('after one visit the page answers offline', async ({ page, context }) => {
    await open(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await context.setOffline(true);
    await page.reload();
    await expect(page.locator('html[data-ready=true]')).toBeAttached();
    await lookUp(page, { refrigerant: 'R1234yf', mode: '根据表压查温度', low: '0.3', high: '1.2' });
    await expect(result(page, 'low')).toHaveText(/^-?\d+\.\d\d$/);
    await expect(result(page, 'high')).toHaveText(/^\d+\.\d\d$/);
    await context.setOffline(false);
});

test('a new version served replaces the kept one', async ({ page }, info) => {
    // A copy of the site on a server of its own, changed while the page is kept.
    const site = mkdtempSync(join(tmpdir(), 'ptquery-site-'));
    cpSync(process.env.PTQUERY_SITE_DIR, site, { recursive: true });
    // Beside the suite's own server, so that runs on other ports keep apart.
    const port = Number(process.env.PTQUERY_PORT ?? 8642) + 8 + info.parallelIndex;
    const server = spawn('node', ['tests/static_server.mjs', site, String(port)], { stdio: ['ignore', 'pipe', 'inherit'] });
    try {
        await new Promise((ready) => server.stdout.once('data', ready));
        const url = `http://127.0.0.1:${port}/`;
        await page.goto(url);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
        const worker = readFileSync(join(site, 'sw.js'), 'utf8');
        writeFileSync(join(site, 'sw.js'), worker.replace(/const kVersion = '([^']*)'/, "const kVersion = '$1-next'"));
        const html = readFileSync(join(site, 'index.html'), 'utf8');
        writeFileSync(join(site, 'index.html'), html.replace('<h1>压力-温度对照查询</h1>', '<h1>压力-温度对照查询（新版）</h1>'));
        // The kept version opens, finds the new one and says so.
        await page.reload();
        await expect(page.locator('header h1')).toHaveText('压力-温度对照查询');
        await expect(page.locator('#status')).toHaveText('已更新到新版本，刷新后生效。');
        await page.reload();
        await expect(page.locator('header h1')).toHaveText('压力-温度对照查询（新版）');
    } finally {
        server.kill();
        rmSync(site, { recursive: true, force: true });
    }
});

test('screenshot', async ({ page }, info) => {
    await open(page);
    await lookUp(page, { refrigerant: 'R407C', mode: '根据表压查温度', low: '0.45', high: '1.9' });
    await expect(result(page, 'low')).not.toBeEmpty();
    // Nothing sticks out sideways at either size.
    expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(info.project.use.viewport.width);
    if (kScreenshots) {
        if (!existsSync(kScreenshots))
            mkdirSync(kScreenshots, { recursive: true });
        // What is on screen after 查询: on the phone, both answers.
        await page.screenshot({ path: `${kScreenshots}/web-${info.project.name}.png` });
    }
});
