// The page: the window's lookup, superheat and subcooling, and a P–T chart
// of the chosen refrigerant, in the units kept on this device. The numbers
// are the engine's, as written; the page only places them.
import { ask, loadEngine } from './engine.js';
import { drawPlot } from './plot.js';

const $ = (id) => document.getElementById(id);
const kSettingsKey = 'ptquery.settings';
const kDefaults = { pressure: 'MPa', temperature: 'C', air: 'kpa', airValue: '101.325' };
// The window's start-up texts, in MPa: shown only where the page reads MPa.
const kStartValues = { unit: 'MPa', low: '0.56', high: '2.2' };
// Every minus a keyboard or a paste may give: ASCII, U+2212, full width, small.
const kMinus = /^[-\u2212\uFF0D\uFE63]/;

let info = null;
let settings = { ...kDefaults };
// What the plot marks: the states of the last answered lookup.
let lastPoints = null;

function escapeHtml(text) {
    return String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

function storedSettings() {
    try {
        return JSON.parse(localStorage.getItem(kSettingsKey) ?? '{}');
    } catch {
        return {};
    }
}

// Kept settings field by field: each that is not one the page offers falls
// back to the default, and an air value the engine refuses takes the
// default air with it.
function validSettings(kept) {
    const valid = { ...kDefaults };
    if (kept === null || typeof kept !== 'object')
        return valid;
    if (info.pressureUnits.some((u) => u.key === kept.pressure))
        valid.pressure = kept.pressure;
    if (info.temperatureUnits.some((u) => u.key === kept.temperature))
        valid.temperature = kept.temperature;
    if ((kept.air === 'kpa' || kept.air === 'altitude') && typeof kept.airValue === 'string') {
        const answer = ask('lookup', 'R22', 'gauge-to-temp', '', '', valid.pressure, valid.temperature, `${kept.air}:${kept.airValue}`);
        if (answer.ok) {
            valid.air = kept.air;
            valid.airValue = kept.airValue;
        }
    }
    return valid;
}

function saveSettings() {
    try {
        localStorage.setItem(kSettingsKey, JSON.stringify(settings));
    } catch {
        // Private browsing may refuse storage: the choice then lasts the visit.
    }
}

const air = () => `${settings.air}:${settings.airValue}`;
const mode = () => info.modes.find((m) => m.key === document.querySelector('input[name=mode]:checked').value);
const refrigerant = () => info.refrigerants.find((r) => r.name === $('refrigerant').value);
const pressureSymbol = () => info.pressureUnits.find((u) => u.key === settings.pressure).symbol;
const temperatureUnit = () => info.temperatureUnits.find((u) => u.key === settings.temperature);
const temperatureSymbol = () => temperatureUnit().symbol;

function fillControls() {
    $('refrigerant').innerHTML = info.refrigerants
        .map((r) => `<option value="${escapeHtml(r.name)}">${escapeHtml(r.name)}</option>`).join('');
    for (const label of $('modes').querySelectorAll('label'))
        label.remove();
    $('modes').insertAdjacentHTML('beforeend', info.modes.map((m, i) =>
        `<label><input type="radio" name="mode" value="${escapeHtml(m.key)}"${i === 0 ? ' checked' : ''}> ${escapeHtml(m.name)}</label>`).join(''));
    $('pressure-unit').innerHTML = info.pressureUnits
        .map((u) => `<option value="${escapeHtml(u.key)}">${escapeHtml(u.symbol)}</option>`).join('');
    $('temperature-unit').innerHTML = info.temperatureUnits
        .map((u) => `<option value="${escapeHtml(u.key)}">${escapeHtml(u.symbol)}</option>`).join('');
}

// The captions of the chosen mode, as the window labels its boxes, and the
// units the boxes are read in.
function applyCaptions() {
    const m = mode();
    const r = refrigerant();
    for (const [side, caption] of [['low', m.lowInput.trim()], ['high', m.highInput.trim()]]) {
        $(`${side}-label`).textContent = caption;
        document.querySelector(`button.sign[data-for=${side}]`).setAttribute('aria-label', `正负号：${caption}`);
    }
    const unit = m.toTemperature ? pressureSymbol() : temperatureSymbol();
    const kind = m.toTemperature ? (m.gauge ? '（表压）' : '（绝对压力）') : '';
    $('low-unit').textContent = unit + kind;
    $('high-unit').textContent = unit + kind;
    $('safety').textContent = `安全分类 ${r.safetyClass}`;
    $('line-refrigerant').textContent = `制冷剂：${r.name}（在“查询”中选择）`;
    $('gauge-unit').textContent = pressureSymbol();
    $('pipe-unit').textContent = temperatureSymbol();
}

function applySettingsToControls() {
    $('pressure-unit').value = settings.pressure;
    $('temperature-unit').value = settings.temperature;
    for (const radio of document.querySelectorAll('input[name=air]'))
        radio.checked = radio.value === settings.air;
    $('air-value').value = settings.airValue;
    $('air-label').textContent = settings.air === 'kpa' ? '大气压' : '海拔';
    $('air-unit').textContent = settings.air === 'kpa' ? 'kPa' : 'm';
}

function clearResults() {
    for (const id of ['low-result', 'high-result']) {
        $(id).hidden = true;
        $(id).innerHTML = '';
    }
    $('lookup-message').hidden = true;
    $('share-line').hidden = true;
    $('line-result').textContent = '';
    lastPoints = null;
}

function showMessage(id, text) {
    $(id).textContent = text;
    $(id).hidden = !text;
}

// The engine's vacuum mark, with what it means.
const vacuumMark = (kind) => `<span class="${kind}" title="${escapeHtml(info.vacuumNote)}">${escapeHtml(info.vacuumMark)}</span>`;

function resultHtml(side, entry) {
    const unit = side.answered ? ` <span class="unit">${escapeHtml(side.unit)}</span>` : '';
    const vacuum = side.vacuum ? ` ${vacuumMark('vacuum')}` : '';
    // A typed reading below 0 is said so above the answer, as the engine
    // words it ("真空：…", its mark first).
    const typed = side.inputVacuum
        ? `<p class="reading">${vacuumMark('vacuum')}${escapeHtml(info.vacuumNote.slice(info.vacuumMark.length))}</p>` : '';
    let html = `<h3>${escapeHtml(side.caption.trim())}</h3>${typed}` +
        `<p class="value${side.answered ? '' : ' outside'}"><span class="number">${escapeHtml(side.output)}</span>${unit}${vacuum}</p>`;
    if (side.mid !== undefined)
        html += `<p class="blend">泡点 ${escapeHtml(side.bubble)} ${escapeHtml(side.unit)}　露点 ${escapeHtml(side.dew)} ${escapeHtml(side.unit)}　` +
            `<strong>中点 ${escapeHtml(side.mid)} ${escapeHtml(side.unit)}</strong>（泡点与露点的平均值）</p>`;
    if (side.note)
        html += `<p class="note">${escapeHtml(side.note)}</p>`;
    return html + `<details class="source"><summary>数据来源</summary><p>${escapeHtml(entry.source)}</p></details>`;
}

// The address that opens the page on this query: refrigerant, direction,
// units, air and both values.
function shareAddress() {
    const parameters = new URLSearchParams({
        r: $('refrigerant').value, m: mode().key, low: $('low').value, high: $('high').value,
        p: settings.pressure, t: settings.temperature, air: air(),
    });
    return `${location.pathname}?${parameters}`;
}

function query({ reveal = false } = {}) {
    const m = mode();
    const answer = ask('lookup', $('refrigerant').value, m.key, $('low').value, $('high').value,
                       settings.pressure, settings.temperature, air());
    clearResults();
    if (!answer.ok || answer.outcome !== 'answered') {
        // Nothing on screen may pass for an answer to this query.
        showMessage('lookup-message', answer.message);
        drawChartPlot();
        if (reveal)
            $('lookup-message').scrollIntoView({ block: 'nearest' });
        return;
    }
    const entry = refrigerant();
    const sides = [[answer.low, 'low-result'], [answer.high, 'high-result']];
    for (const [side, id] of sides) {
        $(id).innerHTML = resultHtml(side, entry);
        $(id).hidden = false;
    }
    $('share').href = shareAddress();
    $('share-line').hidden = false;
    lastPoints = { refrigerant: answer.refrigerant, gauge: m.gauge,
                   points: sides.filter(([s]) => s.point).map(([s]) => ({ at: s.point, name: s.caption.trim() })) };
    drawChartPlot();
    if (reveal) {
        // The keyboard down and both answers on screen.
        document.activeElement?.blur();
        $('results').scrollIntoView({ block: 'nearest' });
    }
}

function lineReading() {
    const reading = document.querySelector('input[name=reading]:checked').value;
    const answer = ask('line', reading, $('refrigerant').value, $('gauge').value, $('pipe').value,
                       settings.pressure, settings.temperature, air());
    const out = $('line-result');
    out.classList.toggle('message', !answer.ok);
    out.textContent = answer.ok ? answer.text.trimEnd() : answer.message;
    document.activeElement?.blur();
    out.scrollIntoView({ block: 'nearest' });
}

// The chart of the chosen refrigerant in the chosen units: the command
// line's chart model, each number written with the decimals it is shown with.
let chart = null;

function loadChart() {
    const answer = ask('chart', $('refrigerant').value, settings.pressure, settings.temperature, air());
    if (!answer.ok) {
        chart = null;
        return answer.message;
    }
    chart = { ...answer, rows: answer.model.rows, entry: refrigerant() };
    return '';
}

// A number of the model as the command line wrote it: its decimals are the
// unit's, and a double read from a decimal of that many places gives it back.
const shown = (value, decimals) => (value === null || value === undefined ? '' : value.toFixed(decimals));

function columnsOf(entry) {
    const p = pressureSymbol();
    return entry.blend
        ? [['bubbleGauge', `泡点表压 ${p}`], ['bubbleAbsolute', `泡点绝对压力 ${p}`],
           ['dewGauge', `露点表压 ${p}`], ['dewAbsolute', `露点绝对压力 ${p}`], ['glide', `温度滑移 ${temperatureUnit().difference}`]]
        : [['gauge', `表压 ${p}`], ['absolute', `绝对压力 ${p}`]];
}

function renderChart() {
    if (!chart)
        return;
    const r = chart.entry;
    const t = temperatureSymbol();
    $('chart-head').innerHTML =
        `<p><strong>${escapeHtml(r.name)}</strong> ${escapeHtml(r.chemicalName)}，安全分类 ${escapeHtml(r.safetyClass)}，` +
        `临界温度 ${escapeHtml(chart.critical)} ${escapeHtml(t)}</p>` +
        `<p>数据来源：${escapeHtml(r.source)}</p>` +
        `<p>外界大气压 ${escapeHtml(chart.atmosphere)} kPa（表压由此换算）</p>`;
    const columns = columnsOf(r);
    const head = `<thead><tr><th scope="col">温度 ${escapeHtml(t)}</th>${columns.map(([, name]) => `<th scope="col">${escapeHtml(name)}</th>`).join('')}<th scope="col">备注</th></tr></thead>`;
    const body = chart.rows.map((row) => {
        const marks = [];
        if (row.aboveCriticalPoint)
            marks.push('高于临界温度');
        if (row.unreliable)
            marks.push('数据不可靠');
        const cells = columns.map(([key]) => {
            const decimals = key === 'glide' ? chart.temperatureDecimals : chart.pressureDecimals;
            const vacuum = key.endsWith('auge') && row[key] !== null && row[key] < 0;
            return `<td${vacuum ? ' class="vacuum-cell"' : ''}>${shown(row[key], decimals)}${vacuum ? vacuumMark('mark') : ''}</td>`;
        }).join('');
        const rowClass = [row.aboveCriticalPoint ? 'critical' : '', row.unreliable ? 'unreliable' : ''].join(' ').trim();
        return `<tr${rowClass ? ` class="${rowClass}"` : ''}><th scope="row">${row.temperature}</th>${cells}<td>${marks.join('；')}</td></tr>`;
    }).join('');
    $('chart').innerHTML = head + `<tbody>${body}</tbody>`;
    // The printed chart: the command line's sheet.
    $('print-style').textContent = chart.printStyle;
    $('print-chart').innerHTML = chart.printBody;
    drawChartPlot();
}

function drawChartPlot() {
    if (!chart)
        return;
    const r = chart.entry;
    const gauge = mode().gauge;
    const kind = gauge ? 'Gauge' : 'Absolute';
    const curves = r.blend
        ? [{ name: '泡点', key: `bubble${kind}` }, { name: '露点', key: `dew${kind}` }]
        : [{ name: r.name, key: kind.toLowerCase() }];
    const points = lastPoints && lastPoints.refrigerant === r.name && lastPoints.gauge === gauge
        ? lastPoints.points : [];
    const pressureName = gauge ? '表压' : '绝对压力';
    const critical = Number(chart.critical);
    const temperatures = chart.rows.map((row) => row.temperature);
    const criticalShown = critical >= Math.min(...temperatures) && critical <= Math.max(...temperatures);
    const unreliable = chart.rows.some((row) => row.unreliable);
    const width = Math.max(240, Math.floor($('plot').clientWidth || 520));
    // One unit of the drawing is one CSS pixel, so that its labels are the
    // size of the page's text.
    const fontSize = parseFloat(getComputedStyle(document.body).fontSize);
    $('plot').innerHTML = drawPlot({
        rows: chart.rows,
        curves,
        critical,
        temperatureUnit: temperatureSymbol(),
        pressureLabel: `${pressureName} ${pressureSymbol()}`,
        points,
        title: `${r.name} 饱和${pressureName}与温度`,
        width,
        height: Math.round(Math.min(width * 0.75, Math.max(16 * fontSize, window.innerHeight * 0.85))),
        fontSize,
    });
    $('plot-caption').textContent = `${r.name}：${pressureName}（${pressureSymbol()}）对温度（${temperatureSymbol()}）` +
        (points.length ? '；圆点为刚查询的值' : '') + (criticalShown ? '；虚线为临界温度' : '') +
        (unreliable ? '；斜线区数据不可靠' : '') + '。';
}

function refreshChart() {
    const message = loadChart();
    showMessage('settings-message', message);
    if (!message)
        renderChart();
}

// Settings taken into use: the chart in them, the captions, the air.
function useSettings() {
    clearResults();
    applySettingsToControls();
    applyCaptions();
    renderChart();
    showAir();
}

function settingsChanged() {
    const next = {
        pressure: $('pressure-unit').value,
        temperature: $('temperature-unit').value,
        air: document.querySelector('input[name=air]:checked').value,
        airValue: $('air-value').value.trim(),
    };
    if (next.air !== settings.air)
        next.airValue = next.air === 'kpa' ? kDefaults.airValue : '0';
    // Enter in the air's box both changes and submits it: the second time
    // nothing is new, and what was said about the first stays.
    if (Object.keys(kDefaults).every((key) => next[key] === settings[key]))
        return;
    const previous = settings;
    settings = next;
    const message = loadChart();
    if (message) {
        // Keep what was valid, on screen too; say why the new value is not taken.
        settings = previous;
        loadChart();
        applySettingsToControls();
        showMessage('settings-message', `${message}仍按 ${settings.air === 'kpa' ? '外界大气压' : '海拔'} ${settings.airValue} ${settings.air === 'kpa' ? 'kPa' : 'm'} 计算。`);
        return;
    }
    showMessage('settings-message', '');
    saveSettings();
    // Results in the old units would now be misread.
    useSettings();
}

function showAir() {
    $('air-shown').textContent = chart ? `表压按外界大气压 ${chart.atmosphere} kPa 换算。` : '';
}

// Puts a minus sign before the box's number, or takes away whichever minus
// it has.
function toggleSign(box) {
    const text = box.value.trimStart();
    box.value = kMinus.test(text) ? text.slice(1) : `-${text}`;
    box.focus();
}

function wire() {
    for (const button of document.querySelectorAll('button.sign'))
        button.addEventListener('click', () => toggleSign($(button.dataset.for)));
    $('lookup').addEventListener('submit', (event) => {
        event.preventDefault();
        query({ reveal: true });
    });
    $('line').addEventListener('submit', (event) => {
        event.preventDefault();
        lineReading();
    });
    $('modes').addEventListener('change', () => {
        // As the window does: a new direction starts with empty boxes.
        $('low').value = '';
        $('high').value = '';
        clearResults();
        applyCaptions();
        drawChartPlot();
    });
    $('refrigerant').addEventListener('change', () => {
        clearResults();
        applyCaptions();
        refreshChart();
    });
    $('settings').addEventListener('change', settingsChanged);
    $('settings').addEventListener('submit', (event) => {
        event.preventDefault();
        settingsChanged();
    });
    // Another tab of the page changed the settings: this one takes them, so
    // that neither saves stale ones over the other's.
    window.addEventListener('storage', (event) => {
        if (event.key !== kSettingsKey)
            return;
        settings = validSettings(storedSettings());
        if (loadChart())
            return;
        useSettings();
    });
    let width = window.innerWidth;
    window.addEventListener('resize', () => {
        if (window.innerWidth !== width) {
            width = window.innerWidth;
            drawChartPlot();
        }
    });
}

// A query given in the address (a shared link): its refrigerant, direction,
// units and values, each taken only if the page offers it.
function applyAddress() {
    const given = new URLSearchParams(location.search);
    if (!given.has('r') && !given.has('m'))
        return false;
    if (info.refrigerants.some((r) => r.name === given.get('r')))
        $('refrigerant').value = given.get('r');
    for (const radio of document.querySelectorAll('input[name=mode]'))
        radio.checked = radio.value === (info.modes.some((m) => m.key === given.get('m')) ? given.get('m') : info.modes[0].key);
    const [airKind, ...airValue] = (given.get('air') ?? '').split(':');
    settings = validSettings({ pressure: given.get('p'), temperature: given.get('t'), air: airKind, airValue: airValue.join(':') });
    $('low').value = (given.get('low') ?? '').slice(0, 64);
    $('high').value = (given.get('high') ?? '').slice(0, 64);
    return true;
}

async function start() {
    try {
        await loadEngine(window.ptqueryModule);
    } catch (error) {
        $('status').textContent = `无法载入计算程序：${error.message}`;
        return;
    }
    // The engine's info answer, written into the page when the site was built.
    info = JSON.parse($('info').textContent);
    fillControls();
    settings = validSettings(storedSettings());
    const fromAddress = applyAddress();
    if (!fromAddress && settings.pressure === kStartValues.unit) {
        $('low').value = kStartValues.low;
        $('high').value = kStartValues.high;
    }
    applySettingsToControls();
    applyCaptions();
    wire();
    for (const control of document.querySelectorAll('[disabled]'))
        control.disabled = false;
    if ($('low').value || $('high').value)
        query();
    performance.mark('ptquery-first-answer');
    // The chart's table after the first answer is on screen.
    await new Promise((next) => setTimeout(next));
    loadChart();
    renderChart();
    showAir();
    $('status').textContent = '';
    document.documentElement.dataset.ready = 'true';
    registerServiceWorker();
}

function registerServiceWorker() {
    if (!('serviceWorker' in navigator))
        return;
    const hadController = Boolean(navigator.serviceWorker.controller);
    navigator.serviceWorker.addEventListener('controllerchange', () => {
        // A new version took over and is kept for the next opening; this
        // page was loaded from the old one.
        if (hadController)
            $('status').textContent = '已更新到新版本，刷新后生效。';
    });
    navigator.serviceWorker.register('sw.js').then(
        () => navigator.serviceWorker.ready,
    ).then(() => {
        document.documentElement.dataset.offline = 'ready';
    }).catch(() => {
        // Without a service worker (plain http on a phone) the page still works online.
    });
}

start();
