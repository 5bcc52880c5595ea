// Checking a charge as a technician does, on a phone: the two gauge
// readings typed once, in the lookup's boxes; the suction-line and
// liquid-line temperatures; the metering device's target; the verdict. The
// cases are those the command line's end-to-end test runs, with the same
// numbers (tests/support/charge_cases.json).
import { test, expect } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import { lookUp, open, pickRefrigerant, result, typeInto } from './page_helpers.js';

const kCases = JSON.parse(readFileSync(new URL('../../tests/support/charge_cases.json', import.meta.url), 'utf8'));
const kMethods = {
    'none': '只求过热度与过冷度',
    'fixed-orifice': '固定节流（毛细管、节流孔）：按过热度',
    'expansion-valve': '膨胀阀（热力或电子）：按过冷度',
};
const box = (page, label) => page.getByLabel(label, { exact: true });
const kCli = process.env.PTQUERY_NATIVE_CLI;
const kScreenshots = process.env.PTQUERY_SCREENSHOTS;

// What ptquery-cli charge says of a case, line by line, in the page's
// symbols (℃ and ℉, which every text of the page writes).
function cliLines(c) {
    expect(kCli && existsSync(kCli), `ptquery-cli at ${kCli}: build the default preset first`).toBeTruthy();
    const args = ['--pressure-unit', c.pressure, '--temperature-unit', c.temperature, 'charge', c.refrigerant, c.low, c.high,
                  '--suction-line', c.suction, '--liquid-line', c.liquid];
    if (c.lowScale)
        args.push('--low-pressure-unit', c.lowScale);
    if (c.method === 'fixed-orifice')
        args.push('--indoor-wb', c.wetBulb, '--outdoor-db', c.dryBulb);
    if (c.method === 'expansion-valve')
        args.push(...(c.targetSubcooling ? ['--target-subcooling', c.targetSubcooling] : ['--expansion-valve']));
    const out = execFileSync(kCli, args, { encoding: 'utf8' });
    return out.replaceAll('°C', '℃').replaceAll('°F', '℉').trimEnd().split('\n').map((line) => line.trim());
}
const compute = (page) => page.getByRole('button', { name: '计算', exact: true });

// Types a case's readings once, into the lookup, and its line temperatures
// and target into the charge check.
async function checkCase(page, c) {
    await page.getByLabel('压力单位').selectOption(c.pressure);
    await page.getByLabel('温度单位').selectOption(c.temperature);
    await pickRefrigerant(page, c.refrigerant);
    if (c.lowScale)
        await page.getByLabel('低压侧单位').selectOption(c.lowScale);
    await lookUp(page, { refrigerant: c.refrigerant, low: c.low, high: c.high });
    await typeInto(box(page, '吸气管温度'), c.suction);
    await typeInto(box(page, '液管温度'), c.liquid);
    await page.getByLabel(kMethods[c.method]).check();
    if (c.method === 'fixed-orifice') {
        await typeInto(box(page, '室内湿球温度'), c.wetBulb);
        await typeInto(box(page, '室外干球温度'), c.dryBulb);
    }
    if (c.method === 'expansion-valve')
        await typeInto(box(page, '目标过冷度（铭牌）'), c.targetSubcooling ?? '');
    await compute(page).click();
}

test.describe('at 360 × 740', () => {
    test.use({ viewport: { width: 360, height: 740 } });

    for (const c of kCases) {
        test(`charge: ${c.what}`, async ({ page }, info) => {
            await open(page);
            await checkCase(page, c);
            const [superheat, unit] = c.superheat.split(' ');
            await expect(page.locator('#superheat-result .number')).toHaveText(superheat);
            await expect(page.locator('#superheat-result .unit')).toHaveText(unit);
            await expect(page.locator('#subcooling-result .number')).toHaveText(c.subcooling.split(' ')[0]);
            // Each figure with the saturation temperature and the reading it
            // was taken from.
            await expect(page.locator('#superheat-result .how')).toContainText(`过热度：${c.superheat}（吸气管 ${c.suction} `);
            if (c.reading)
                await expect(page.locator('#charge-result')).toContainText(c.reading);
            if (c.finding)
                await expect(page.locator('#charge-result .finding')).toContainText(c.finding);
            else
                await expect(page.locator('#charge-result .finding')).toHaveCount(0);
            if (c.column)
                await expect(page.locator('#charge-column')).toContainText(c.column);
            if (c.target)
                await expect(page.locator('#charge-target .target')).toContainText(c.target);
            if (c.verdict)
                await expect(page.locator('#charge-target .verdict strong')).toHaveText(c.verdict);
            else
                await expect(page.locator('#charge-target .verdict')).toHaveCount(0);
            // ptquery-cli charge says the same, line for line.
            const [, superheatLine, ...rest] = cliLines(c);
            await expect(page.locator('#superheat-result .how')).toHaveText(superheatLine);
            const subcoolingLine = rest.find((line) => line.startsWith('过冷度：'));
            await expect(page.locator('#subcooling-result .how')).toHaveText(subcoolingLine);
            const findings = rest.filter((line) => line.startsWith('过热度为') || line.startsWith('过冷度为'));
            await expect(page.locator('#charge-result .finding')).toHaveText(findings.map((line) => `注意：${line}`));
            const target = rest.find((line) => line.startsWith('固定节流') || line.startsWith('膨胀阀'));
            if (target)
                await expect(page.locator('#charge-target .target')).toHaveText(target);
            const verdict = rest.find((line) => line.startsWith('判断：'));
            if (verdict)
                await expect(page.locator('#charge-target .verdict')).toHaveText(verdict);
            const column = rest.find((line) => line.includes('按内置表'));
            if (column)
                await expect(page.locator('#charge-column')).toHaveText(column);
            // The readings were typed once: the lookup's answer stands beside them.
            await expect(result(page, 'low')).not.toBeEmpty();
            // One sentence for a screen reader, in the order on screen.
            const said = await page.locator('#announcement').textContent();
            expect(said.indexOf(`过热度：${c.superheat}`)).toBe(0);
            expect(said.indexOf('过冷度：')).toBeGreaterThan(0);
            if (c.verdict)
                expect(said).toMatch(new RegExp(`判断：${c.verdict}（.*）。$`));
            expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(360);
            // The README's picture of the worked example, on the phone.
            if (c === kCases[0] && kScreenshots && info.project.name === 'phone') {
                mkdirSync(kScreenshots, { recursive: true });
                await page.locator('#charge-section').screenshot({ path: `${kScreenshots}/web-charge.png` });
            }
        });
    }

    test('one figure alone: a fixed orifice needs no liquid line, a valve no suction line', async ({ page }) => {
        await open(page);
        await lookUp(page, { refrigerant: 'R410A', low: '0.8', high: '' });
        await typeInto(box(page, '吸气管温度'), '12');
        await page.getByLabel(kMethods['fixed-orifice']).check();
        await typeInto(box(page, '室内湿球温度'), '17');
        await typeInto(box(page, '室外干球温度'), '29');
        await box(page, '室外干球温度').press('Enter');
        await expect(page.locator('#superheat-result .number')).toHaveText('8.37');
        await expect(page.locator('#subcooling-result')).toContainText('过冷度：未计算（未输入液管温度）');
        await expect(page.locator('#charge-target .verdict strong')).toHaveText('在范围内');
        // The valve's figure needs the high side's reading, which is not there.
        await page.getByLabel(kMethods['expansion-valve']).check();
        await typeInto(box(page, '液管温度'), '36');
        await compute(page).click();
        await expect(page.locator('#subcooling-result')).toContainText('过冷度：未计算（高压侧读数未输入（在“查询”中输入））');
        await expect(page.locator('#charge-target .verdict')).toHaveText('判断：无法判断：过冷度未计算');
        // Nothing to work out from says so.
        await typeInto(box(page, '吸气管温度'), '');
        await typeInto(box(page, '液管温度'), '');
        await compute(page).click();
        await expect(page.locator('#charge-message')).toHaveText('请输入吸气管温度或液管温度。');
        await expect(page.locator('#charge-result')).toBeHidden();
    });

    test('Enter moves from box to box the method needs, and in the last one computes', async ({ page }) => {
        await open(page);
        await lookUp(page, { refrigerant: 'R410A', low: '0.8', high: '2.5' });
        await page.getByLabel(kMethods['expansion-valve']).check();
        await box(page, '吸气管温度').fill('12');
        await box(page, '吸气管温度').press('Enter');
        await expect(box(page, '液管温度')).toBeFocused();
        await page.keyboard.type('36');
        await page.keyboard.press('Enter');
        await expect(box(page, '目标过冷度（铭牌）')).toBeFocused();
        await expect(page.locator('#target-default')).toHaveText('未填则取 5.5 K。');
        await page.keyboard.press('Enter');
        await expect(page.locator('#charge-target .verdict strong')).toHaveText('在范围内');
        await expect(page.locator('#charge-target .target')).toContainText('未给出铭牌值');
        await expect(box(page, '目标过冷度（铭牌）')).toBeFocused();
    });

    test('a line temperature or target that cannot be taken is said, and nothing answered', async ({ page }) => {
        await open(page);
        await lookUp(page, { refrigerant: 'R22', low: '0.56', high: '2.2' });
        for (const [suction, method, target, said] of [
            ['abc', 'none', '', '吸气管温度“abc”不是数字。'],
            ['-300', 'none', '', '吸气管温度“-300”低于绝对零度（-273.15 ℃）；R22 的管路温度应在 -140 ~ 195 ℃ 之间。'],
            ['12', 'expansion-valve', '40', '目标过冷度“40”应大于 0 且不大于 30 K。'],
            ['12', 'fixed-orifice', '', '请输入室内湿球温度。'],
        ]) {
            await typeInto(box(page, '吸气管温度'), suction);
            await page.getByLabel(kMethods[method]).check();
            if (method === 'expansion-valve')
                await typeInto(box(page, '目标过冷度（铭牌）'), target);
            await compute(page).click();
            await expect(page.locator('#charge-message')).toHaveText(said);
            await expect(page.locator('#charge-result')).toBeHidden();
            await expect(page.locator('#announcement')).toHaveText(said);
        }
    });

    test('GWP beside the safety class, and a charge\'s CO₂ equivalent', async ({ page }) => {
        await open(page);
        await pickRefrigerant(page, 'R410A');
        await expect(page.locator('#safety')).toHaveText('安全分类 A1，GWP 2088');
        await typeInto(page.getByLabel('充注量'), '2.4');
        await page.getByRole('button', { name: '求 CO₂ 当量' }).click();
        await expect(page.locator('#co2-result strong')).toHaveText('2.4 kg × 2088 = 5.01 t CO₂ 当量');
        await expect(page.locator('#co2-result')).toContainText('R32 675 × 50 % + R125 3500 × 50 %');
        await expect(page.locator('#announcement')).toContainText('2.4 kg × 2088 = 5.01 t CO₂ 当量');
        // Another refrigerant is another answer.
        await pickRefrigerant(page, 'R1234yf');
        await expect(page.locator('#co2-result')).toBeHidden();
        await expect(page.locator('#safety')).toHaveText('安全分类 A2L，GWP 0.501');
        await page.getByRole('button', { name: '求 CO₂ 当量' }).click();
        await expect(page.locator('#co2-result strong')).toHaveText('2.4 kg × 0.501 = 0.00120 t CO₂ 当量');
        await typeInto(page.getByLabel('充注量'), '0');
        await page.getByRole('button', { name: '求 CO₂ 当量' }).click();
        await expect(page.locator('#co2-result')).toHaveText('充注量“0”应大于 0 且不大于 100000 kg。');
    });

    test('inHg for a compound gauge\'s vacuum: beside psi, on the low side\'s reading', async ({ page }) => {
        await open(page);
        await expect(page.getByLabel('低压侧单位')).toBeHidden();
        await page.getByLabel('压力单位').selectOption('psi');
        await expect(page.getByLabel('低压侧单位')).toBeVisible();
        await expect(page.getByLabel('低压侧单位').locator('option')).toHaveText(['psi（表压）', 'inHg（真空）']);
        // A reading above the air has no place on the vacuum scale: the box
        // empties rather than hold a negative number of inches.
        await expect(page.locator('#low')).toHaveValue('81.2');
        await page.getByLabel('低压侧单位').selectOption('inHg');
        await expect(page.locator('#low')).toHaveValue('');
        await lookUp(page, { refrigerant: 'R1233zd(E)', low: '10', high: '7' });
        await expect(result(page, 'low')).toHaveText('7.78');
        await expect(page.locator('#low-result .reading')).toContainText('以低于大气压的英寸汞柱数（inHg，0 ℃）计');
        await expect(page.locator('#announcement')).toContainText('蒸发温度 to= 7.78 ℃。真空：低于外界大气压');
        // The printed query says the unit it was read in.
        await expect(page.locator('#print-query')).toContainText('压力表低压值Pd= 10 inHg（表压）（真空）');
        // The link takes the scale along.
        const link = await page.locator('#share').getAttribute('href');
        expect(new URL(link, page.url()).searchParams.get('lp')).toBe('inHg');
        // Kept on the device with the pressure unit, and not beside another.
        await page.reload();
        await expect(page.locator('html[data-ready=true]')).toBeAttached();
        await expect(page.getByLabel('低压侧单位')).toHaveValue('inHg');
        await page.getByLabel('压力单位').selectOption('kPa');
        await expect(page.getByLabel('低压侧单位')).toBeHidden();
        await expect(page.locator('#low-unit')).toHaveText('kPa（表压）');
        // In the temperature directions a gauge pressure is answered in psi,
        // the vacuum marked, as before.
        await page.getByLabel('根据温度查表压').check();
        await expect(page.getByLabel('低压侧单位')).toBeHidden();
    });
});

test.describe('the picker', () => {
    test.use({ viewport: { width: 360, height: 740 }, hasTouch: true });
    const picker = (page) => page.getByRole('combobox', { name: '制冷剂：' });

    test('a part of a name finds it; the arrow keys and Enter take one, Escape puts the old one back', async ({ page }) => {
        await open(page);
        await picker(page).click();
        await expect(page.getByRole('listbox')).toBeVisible();
        await expect(picker(page)).toHaveAttribute('aria-expanded', 'true');
        await page.keyboard.type('45');
        const options = page.getByRole('listbox').getByRole('option');
        const names = await options.allTextContents();
        expect(names.length).toBeGreaterThan(1);
        for (const name of names)
            expect(name).toContain('45');
        // In the list's order, the first ready for Enter.
        const all = JSON.parse(await page.locator('#info').textContent()).refrigerants.map((r) => r.name);
        expect(names).toEqual(all.filter((name) => name.includes('45')));
        const active = () => page.evaluate(() => document.getElementById(document.activeElement.getAttribute('aria-activedescendant'))?.dataset.name);
        expect(await active()).toBe(names[0]);
        await page.keyboard.press('ArrowDown');
        expect(await active()).toBe(names[1]);
        await page.keyboard.press('Enter');
        await expect(picker(page)).toHaveValue(names[1]);
        await expect(page.getByRole('listbox')).toBeHidden();
        await expect(page.locator('#safety')).toContainText('GWP');
        // Typed in another case and in full width, as the command line reads it.
        await typeInto(picker(page), 'ｒ３２');
        await expect(options).toHaveText(['R32']);
        await page.keyboard.press('Enter');
        await expect(picker(page)).toHaveValue('R32');
        // Escape: the list closes, then the name chosen comes back.
        await typeInto(picker(page), 'R99');
        await expect(page.locator('#refrigerant-none')).toHaveText('没有名称含“R99”的制冷剂');
        await page.keyboard.press('Escape');
        await expect(page.getByRole('listbox')).toBeHidden();
        await page.keyboard.press('Escape');
        await expect(picker(page)).toHaveValue('R32');
        // A part pasted at once finds its names as typing does.
        await picker(page).fill('R1233');
        await picker(page).press('Enter');
        await expect(picker(page)).toHaveValue('R1233zd(E)');
        // Leaving the box with a name typed whole takes it; anything else
        // gives way to the name chosen.
        await typeInto(picker(page), 'r134A');
        await page.keyboard.press('Tab');
        await expect(picker(page)).toHaveValue('R134a');
        await typeInto(picker(page), '134');
        await page.keyboard.press('Tab');
        await expect(picker(page)).toHaveValue('R134a');
    });

    test('the refrigerants used last stand above the whole list, at most five, kept on the device', async ({ page, browser }) => {
        await open(page);
        await expect(page.locator('#recent-group')).toBeHidden();
        for (const name of ['R32', 'R454B', 'R410A', 'R290', 'R404A', 'R32', 'R744'])
            await pickRefrigerant(page, name);
        await page.reload();
        await expect(page.locator('html[data-ready=true]')).toBeAttached();
        // Opened by a tap on its button, as with a thumb.
        await page.getByRole('button', { name: '列出全部制冷剂' }).tap();
        const recent = page.getByRole('group', { name: '最近使用' }).getByRole('option');
        await expect(recent).toHaveText(['R744', 'R32', 'R404A', 'R290', 'R410A']);
        // The whole list below keeps its order.
        const all = JSON.parse(await page.locator('#info').textContent()).refrigerants.map((r) => r.name);
        await expect(page.getByRole('group', { name: '全部制冷剂' }).getByRole('option')).toHaveText(all);
        const recentBox = await page.locator('#recent-group').boundingBox();
        const allBox = await page.locator('#all-group').boundingBox();
        expect(recentBox.y).toBeLessThan(allBox.y);
        // The list stays within the screen's width, and a tap takes a name.
        const list = await page.getByRole('listbox').boundingBox();
        expect(list.x + list.width).toBeLessThanOrEqual(360);
        await recent.nth(2).tap();
        await expect(picker(page)).toHaveValue('R404A');
        await expect(page.locator('#safety')).toHaveText('安全分类 A1，GWP 3922');
        // The start-up query is no use: R22 is not among them.
        expect(await recent.allTextContents()).not.toContain('R22');
        // Another device keeps none.
        const other = await browser.newContext();
        const fresh = await other.newPage();
        await open(fresh);
        await fresh.getByRole('button', { name: '列出全部制冷剂' }).click();
        await expect(fresh.locator('#recent-group')).toBeHidden();
        await other.close();
    });

    test('at 320 × 640 and at twice the text size the check and the list fit the screen', async ({ page }) => {
        for (const [width, height, font] of [[320, 640, null], [360, 740, '36px']]) {
            await page.setViewportSize({ width, height });
            await open(page);
            if (font)
                await page.evaluate((size) => { document.documentElement.style.fontSize = size; }, font);
            await checkCase(page, kCases[0]);
            await expect(page.locator('#charge-target .verdict strong')).toHaveText(kCases[0].verdict);
            expect(await page.evaluate(() => document.documentElement.scrollWidth), `${width} ${font}`).toBeLessThanOrEqual(width);
            await picker(page).click();
            const list = await page.getByRole('listbox').boundingBox();
            expect(list.x + list.width, `${width} ${font}`).toBeLessThanOrEqual(width);
            await page.keyboard.press('Escape');
        }
    });
});
