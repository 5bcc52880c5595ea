// What the browser tests do as a technician does: open the page, type into
// a box, look up.
import { expect } from '@playwright/test';

export async function typeInto(box, text) {
    await box.click();
    await box.press('Control+A');
    await box.press('Backspace');
    if (text)
        await box.pressSequentially(text);
}

export async function open(page, url = './') {
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(url);
    await expect(page.locator('html[data-ready=true]')).toBeAttached();
    return errors;
}

// Picks a refrigerant as a technician does: types its name into the
// picker and taps it in the list; a name already in the box stays.
export async function pickRefrigerant(page, name) {
    const box = page.getByRole('combobox', { name: '制冷剂：' });
    if (await box.inputValue() === name)
        return;
    await typeInto(box, name);
    await page.getByRole('option', { name, exact: true }).click();
    await expect(box).toHaveValue(name);
}

export async function lookUp(page, { refrigerant = 'R22', mode, low, high }) {
    await pickRefrigerant(page, refrigerant);
    if (mode)
        await page.getByLabel(mode).check();
    await typeInto(page.locator('#low'), low);
    await typeInto(page.locator('#high'), high);
    await page.getByRole('button', { name: '查询', exact: true }).click();
}

export const result = (page, side) => page.locator(`#${side}-result .number`);
export const note = (page, side) => page.locator(`#${side}-notes .note`);

