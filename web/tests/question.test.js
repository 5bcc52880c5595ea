// Every answer beside its own question: what a technician changes takes
// away what no longer answers it; a link, a unit and a typed value mean
// what they say; a value that is no ordinary answer says so beside it; and
// a screen reader hears one sentence, in order.
import { test, expect } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { lookUp, note, open, pickRefrigerant, result, typeInto } from './page_helpers.js';

const kCli = process.env.PTQUERY_NATIVE_CLI;
const query = (page) => page.getByRole('button', { name: '查询', exact: true });

// Nothing of an answer on screen: neither side, no note, no link.
async function expectNoAnswer(page, why) {
    await expect(page.locator('#results .result:visible'), why).toHaveCount(0);
    await expect(page.locator('#result-notes .note'), why).toHaveCount(0);
    await expect(page.locator('#share-line'), why).toBeHidden();
    await expect(page.locator('#plot svg circle.point'), why).toHaveCount(0);
}

test('editing a value takes its side\'s answer away; another refrigerant, direction, unit or air both', async ({ page }) => {
    await open(page);
    await page.getByLabel('压力单位').selectOption('psi');
    await page.getByLabel('温度单位').selectOption('F');
    const ask = () => lookUp(page, { refrigerant: 'R454B', low: '130', high: '400' });
    await ask();
    await expect(result(page, 'low')).toHaveText('50.29');
    await expect(page.locator('#share-line')).toBeVisible();
    await typeInto(page.locator('#low'), '60');
    await expect(page.locator('#low-result')).toBeHidden();
    await expect(note(page, 'low')).toHaveCount(0);
    await expect(page.locator('#announcement')).toBeEmpty();
    // The link was to 130 / 400: it goes too. The high side still answers its box.
    await expect(page.locator('#share-line')).toBeHidden();
    await expect(result(page, 'high')).toHaveText('120.83');
    await expect(page.locator('#plot svg circle.point')).toHaveCount(1);
    // The sign button changes a value as typing does.
    await page.locator('button.sign[data-for=high]').click();
    await expectNoAnswer(page, '± in the high box');

    const changes = [
        ['refrigerant', () => pickRefrigerant(page, 'R32')],
        ['direction', () => page.getByLabel('根据绝对压力查温度').check()],
        ['pressure unit', () => page.getByLabel('压力单位').selectOption('bar')],
        ['temperature unit', () => page.getByLabel('温度单位').selectOption('C')],
        ['air', async () => {
            await page.getByLabel('海拔 m（标准大气）').check();
            await typeInto(page.locator('#air-value'), '1500');
            await page.locator('#air-value').press('Enter');
        }],
    ];
    for (const [what, change] of changes) {
        await lookUp(page, { refrigerant: 'R454B', low: '10', high: '30' });
        await expect(result(page, 'high'), what).not.toBeEmpty();
        await change();
        await expectNoAnswer(page, what);
    }

    // The charge check: any of its inputs changed takes its result away,
    // the readings in the lookup's boxes too.
    const checked = page.locator('#charge-result');
    const compute = async () => {
        await typeInto(page.locator('#low'), '8');
        await typeInto(page.locator('#high'), '30');
        await typeInto(page.getByLabel('吸气管温度', { exact: true }), '10');
        await typeInto(page.getByLabel('液管温度', { exact: true }), '20');
        await page.getByRole('button', { name: '计算' }).click();
        await expect(checked).toContainText('过热度：');
        await expect(page.locator('#announcement')).toContainText('过热度：');
    };
    for (const [what, change] of [
        ['low reading', () => typeInto(page.locator('#low'), '9')],
        ['high reading', () => page.locator('button.sign[data-for=high]').click()],
        ['suction line', () => typeInto(page.getByLabel('吸气管温度', { exact: true }), '11')],
        ['liquid line', () => page.locator('button.sign[data-for=liquid]').click()],
        ['method', () => page.getByLabel('膨胀阀（热力或电子）：按过冷度').check()],
        ['refrigerant', () => pickRefrigerant(page, 'R410A')],
        ['unit', () => page.getByLabel('压力单位').selectOption('kPa')],
    ]) {
        await page.getByLabel('只求过热度与过冷度').check();
        await compute();
        await change();
        await expect(checked, what).toBeHidden();
        await expect(page.locator('#announcement'), what).toBeEmpty();
    }
});

test('a link\'s names are read as the command line reads them; what it cannot take is said and nothing answered', async ({ page }) => {
    await open(page, './?r=R454b&m=gauge-to-temp&low=130&high=400&p=PSI&t=f');
    await expect(page.getByRole('combobox', { name: '制冷剂：' })).toHaveValue('R454B');
    await expect(page.getByLabel('压力单位')).toHaveValue('psi');
    await expect(page.getByLabel('温度单位')).toHaveValue('F');
    await expect(result(page, 'low')).toHaveText('50.29');
    await expect(result(page, 'high')).toHaveText('120.83');
    // Full-width letters and digits, the letterlike ℉, another case of the direction.
    await open(page, './?r=Ｒ４５４ｂ&m=GAUGE-TO-TEMP&low=130&high=400&p=ｐｓｉ&t=℉');
    await expect(page.getByRole('combobox', { name: '制冷剂：' })).toHaveValue('R454B');
    await expect(page.getByLabel('温度单位')).toHaveValue('F');
    await expect(result(page, 'low')).toHaveText('50.29');

    for (const [address, said] of [
        ['./?r=R999&m=gauge-to-temp&low=0.5&high=2', '链接中的制冷剂“R999”未知。'],
        ['./?r=R22&m=gauge-to-temp&low=0.5&high=2&p=PSIA', '链接中的压力单位“PSIA”未知。'],
        ['./?r=R22&m=up&low=0.5&high=2', '链接中的查询方式“up”未知。'],
        ['./?r=R22&m=gauge-to-temp&low=0.5&high=2&air=altitude:99999', '链接中的海拔应在'],
        ['./?r=R22\u202E&m=gauge-to-temp&low=0.5&high=2', '链接中的制冷剂“R22\\u202E”未知。'],
        ['./?r=R22&m=gauge-to-temp&low=10&high=2&p=MPa&lp=inHg', '链接中的低压侧单位“inHg”不能与 MPa 同用。'],
        ['./?r=R22&m=gauge-to-temp&low=10&high=2&p=inHg', '链接中的压力单位“inHg”只用于低压侧：lp=inHg，与 p=psi 同给。'],
    ]) {
        await open(page, address);
        await expect(page.locator('#lookup-message'), address).toContainText(said);
        await expect(page.locator('#lookup-message'), address).toContainText('此链接未作查询。');
        await expectNoAnswer(page, address);
        await expect(page.locator('#announcement'), address).toContainText(said);
    }
});

test('a value that is no saturation state, or is not to be trusted, is marked beside the number in words', async ({ page }) => {
    await open(page);
    await lookUp(page, { refrigerant: 'R410A', mode: '根据温度查绝对压力', low: '75', high: '20' });
    await expect(page.locator('#low-result .value')).toHaveText('5.230 MPa 高于临界温度');
    await expect(page.locator('#high-result .value')).toHaveText('1.453 MPa');
    // Not in the look of an ordinary answer, whatever the colours.
    const look = (side) => page.locator(`#${side}-result .number`).evaluate((number) => {
        const style = getComputedStyle(number);
        return `${style.fontWeight} ${style.textDecorationLine} ${style.textDecorationStyle}`;
    });
    expect(await look('low')).not.toBe(await look('high'));
    // A reader hears the mark with the value.
    await expect(page.locator('#announcement')).toContainText('蒸发(绝对)压力Po= 5.230 MPa 高于临界温度。');
    await lookUp(page, { refrigerant: 'R417A', mode: '根据温度查绝对压力', low: '60', high: '20' });
    await expect(page.locator('#low-result .value')).toHaveText('2.157 MPa 数据不可靠 泡点');
    await expect(page.locator('#announcement')).toContainText('蒸发(绝对)压力Po= 2.157 MPa 数据不可靠 泡点。');
});

test('a value is read as the command line reads one: the whole text one number, or it is said not to be', async ({ page }) => {
    await open(page);
    for (const typed of ['0.56 psi', '0.5 6', '1 2', '0.56 … 9', '1,5', `0.5abc${'c'.repeat(10000)}`]) {
        await lookUp(page, { refrigerant: 'R22', low: typed.slice(0, 40), high: '2.2' });
        await expect(result(page, 'low'), typed.slice(0, 20)).toHaveText('不是数字');
        await expect(page.locator('#low-result .unit'), typed.slice(0, 20)).toHaveCount(0);
        const said = await note(page, 'low').textContent();
        expect(said, typed.slice(0, 20)).toMatch(/^“.*”不是数字，不作计算。$/);
        expect(said.length).toBeLessThan(50);
        await expect(result(page, 'high')).toHaveText('57.56');
    }
    await page.locator('#low').fill(`0.5abc${'c'.repeat(10000)}`);
    await query(page).click();
    await expect(note(page, 'low')).toHaveText('“0.5abccccccccccccccccccc…”不是数字，不作计算。');
    // What the command line takes, the page takes: full width, the minus sign,
    // an exponent, blanks at either end.
    for (const [refrigerant, typed, shown] of [['R22', '０．５６', '9.04'], ['R22', '5.6e-1', '9.04'],
                                               ['R22', ' 0.56 ', '9.04'], ['R290', '−0.05', '-56.46']]) {
        await lookUp(page, { refrigerant, low: typed, high: '2.2' });
        await expect(result(page, 'low'), typed).toHaveText(shown);
    }
});

test('a changed unit converts the values in the boxes; the units are chosen beside them', async ({ page }) => {
    await open(page);
    // Beside the boxes, on the first screen, above the first box.
    const units = await page.locator('#units').boundingBox();
    const low = await page.locator('#low').boundingBox();
    expect(units.y + units.height).toBeLessThanOrEqual(low.y);
    expect(low.y - (units.y + units.height)).toBeLessThan(80);
    await expect(result(page, 'low')).toHaveText('9.04');
    await page.getByLabel('压力单位').selectOption('psi');
    await expect(page.locator('#low')).toHaveValue('81.2');
    await expect(page.locator('#high')).toHaveValue('319.1');
    await query(page).click();
    // The same pressures, now in psi, as the command line reads them: not 0.56 psi.
    const expected = execFileSync(kCli, ['--pressure-unit', 'psi', 'lookup', 'R22', 'gauge-to-temp', '81.2', '319.1'], { encoding: 'utf8' });
    await expect(result(page, 'low')).toHaveText(expected.match(/低压侧：.* → (\S+) /)[1]);
    await expect(result(page, 'low')).toHaveText('9.04');
    await expect(result(page, 'high')).toHaveText('57.56');
    // Temperatures likewise, and the boxes of the charge check: its
    // temperatures and its target subcooling, a difference.
    await page.getByLabel('根据温度查表压').check();
    await typeInto(page.locator('#low'), '20');
    await typeInto(page.getByLabel('吸气管温度', { exact: true }), '10');
    await page.getByLabel('膨胀阀（热力或电子）：按过冷度').check();
    await typeInto(page.getByLabel('目标过冷度（铭牌）', { exact: true }), '5');
    await page.getByLabel('温度单位').selectOption('F');
    await expect(page.locator('#low')).toHaveValue('68.00');
    await expect(page.locator('#suction')).toHaveValue('50.00');
    await expect(page.locator('#target')).toHaveValue('9.00');
    await expect(page.locator('#target-unit')).toHaveText('℉');
    // A text that is no number is no value in any unit: it stays as typed.
    await typeInto(page.locator('#high'), 'abc');
    await page.getByLabel('温度单位').selectOption('C');
    await expect(page.locator('#high')).toHaveValue('abc');
    await expect(page.locator('#low')).toHaveValue('20.00');
});

test('the share button gives the link to the system\'s share sheet, or copies it, and says so', async ({ page, context }) => {
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await open(page);
    await lookUp(page, { refrigerant: 'R407C', low: '0.45', high: '1.9' });
    const link = new URL(await page.locator('#share').getAttribute('href'), page.url()).href;
    // Chromium on Linux has no share sheet: the link is copied.
    await page.getByRole('button', { name: '分享链接' }).click();
    await expect(page.locator('#share-done')).toHaveText('链接已复制，可粘贴发送。');
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(link);
    // Where the browser has one, the share sheet takes it.
    await page.evaluate(() => {
        window.shared = [];
        navigator.share = async (data) => { window.shared.push(data); };
    });
    await page.getByRole('button', { name: '分享链接' }).click();
    await expect(page.locator('#share-done')).toHaveText('已打开分享。');
    expect(await page.evaluate(() => window.shared)).toEqual([{ title: '压力-温度对照查询', url: link }]);
    // Closing the sheet unshared says nothing.
    await page.evaluate(() => {
        navigator.share = async () => { throw new DOMException('closed', 'AbortError'); };
    });
    await typeInto(page.locator('#high'), '1.9');
    await query(page).click();
    await page.getByRole('button', { name: '分享链接' }).click();
    await expect(page.locator('#share-done')).toBeEmpty();
});

test('a screen reader hears one sentence after a query, in order, and the focus stays', async ({ page }) => {
    await open(page);
    // What the page tells a reader as it happens: each change of a live
    // region (aria-live, or a role that is one), with the region's text then.
    await page.evaluate(() => {
        window.heard = [];
        const live = '[aria-live]:not([aria-live=off]), [role=status], [role=alert], [role=log], output';
        new MutationObserver((records) => {
            const regions = new Set(records.map((r) => (r.target.nodeType === 1 ? r.target : r.target.parentElement)?.closest(live)).filter(Boolean));
            for (const region of regions)
                window.heard.push({ id: region.id, role: region.getAttribute('role'), text: region.textContent });
        }).observe(document.body, { subtree: true, childList: true, characterData: true });
    });
    const heard = () => page.evaluate(() => window.heard.splice(0));
    await pickRefrigerant(page, 'R454B');
    await typeInto(page.locator('#low'), '0.8');
    await typeInto(page.locator('#high'), '2.6');
    await heard();
    await page.locator('#high').press('Enter');
    await expect(result(page, 'high')).toHaveText('46.88');
    await expect(page.locator('#high')).toBeFocused();
    expect(await heard()).toEqual([{
        id: 'announcement', role: 'status',
        text: '蒸发温度 to= 6.78 ℃ 露点。R454B：此值为露点温度；同一压力下泡点温度为 5.47 ℃，温度滑移 1.31 K。' +
              '组成在公差 (±1.0/±1.0) 以内时，同一压力下的此温度可相差 -0.21 ~ +0.21 K。' +
              '冷凝温度 tk= 46.88 ℃ 泡点。R454B：此值为泡点温度；同一压力下露点温度为 48.10 ℃，温度滑移 1.22 K。' +
              '组成在公差 (±1.0/±1.0) 以内时，同一压力下的此温度可相差 -0.20 ~ +0.19 K。',
    }]);
    // The same query again is heard again, once.
    await query(page).click();
    await expect(query(page)).toBeFocused();
    expect((await heard()).map((h) => h.id)).toEqual(['announcement']);
    // Outside the range: the side is named first.
    await typeInto(page.locator('#low'), '9');
    await query(page).click();
    const [outside, ...more] = (await heard()).filter((h) => h.text);
    expect(more).toEqual([]);
    expect(outside.text).toMatch(/^蒸发温度 to= 超出范围。R454B：适用范围：-0\.04312 ~ 5\.0828 MPa（表压）。超临界：.*冷凝温度 tk= 46\.88 ℃ 泡点。/);
    // No region but the one status line speaks of a query.
    const regions = await page.locator('[aria-live]:not([aria-live=off]), [role=status], [role=alert], output').evaluateAll((all) => all.map((e) => e.id));
    expect(regions).not.toContain('results');
    expect(await page.locator('#results [aria-live], #results [role=status]').count()).toBe(0);
    await expect(page.getByRole('status').filter({ hasText: '冷凝温度 tk=' })).toHaveCount(1);
});

test('one symbol a unit: ℃ and ℉ wherever the page writes a temperature', async ({ page }) => {
    await open(page);
    await page.getByLabel('温度单位').selectOption('F');
    await pickRefrigerant(page, 'R407C');
    await lookUp(page, { refrigerant: 'R407C', low: '0.45', high: '1.9' });
    await typeInto(page.getByLabel('吸气管温度', { exact: true }), '60');
    await page.getByRole('button', { name: '计算' }).click();
    await expect(page.locator('#superheat-result')).toContainText('露点 41.41 ℉');
    await expect(page.locator('#superheat-result')).toContainText('过热度：18.59 ℉');
    // A line temperature no line has is refused in the page's symbols too.
    await typeInto(page.getByLabel('吸气管温度', { exact: true }), '-500');
    await page.getByRole('button', { name: '计算' }).click();
    await expect(page.locator('#charge-message')).toHaveText(
        '吸气管温度“-500”低于绝对零度（-459.67 ℉）；R407C 的管路温度应在 -220 ~ 383 ℉ 之间。');
    await page.locator('#chart-details summary').click();
    await expect(page.locator('#chart thead th').nth(5)).toHaveText('温度滑移 ℉');
    expect(await page.locator('main').innerText()).not.toMatch(/°[CF]/);
});
