// The page: the window's lookup and a P–T chart of the chosen refrigerant,
// in the units kept on this device, and, loaded after the first answer,
// the charge check (charge.js). The numbers are the engine's, as written;
// the page only places them. An answer stands only beside the question it
// answers: a changed value takes away its side's answer, a changed
// refrigerant, direction, unit or air both.
import { ask, engineReady, loadEngine } from './engine.js';
import { createPicker } from './picker.js';
import { drawPlot } from './plot.js';

const $ = (id) => document.getElementById(id);
const kSettingsKey = 'ptquery.settings';
const kDefaults = { pressure: 'MPa', lowScale: '', temperature: 'C', air: 'kpa', airValue: '101.325' };
// The window's start-up texts, in MPa: shown only where the page reads MPa.
const kStartValues = { unit: 'MPa', low: '0.56', high: '2.2' };
// Every minus a keyboard or a paste may give: ASCII, U+2212, full width, small.
const kMinus = /^[-\u2212\uFF0D\uFE63]/;
// A link's value goes into its box at most this long.
const kMostLinkValue = 64;
const kSides = ['low', 'high'];

let info = null;
let settings = { ...kDefaults };
let picker = null;
// What the later parts of the page hear of: a changed question (a value,
// the refrigerant, the direction) and changed units.
const events = new EventTarget();
const tell = (name, detail = {}) => events.dispatchEvent(new CustomEvent(name, { detail }));
// The standing answer: the lookup's answer, the direction it was asked in,
// the address of its query, and each side's answer while its box is as it
// was asked (null once the box changes).
let standing = null;
// The chart of the chosen refrigerant in the chosen units.
let chart = null;
// Asked before the engine was there, to be answered once it is; and
// whether anything was typed into the lookup meanwhile.
const pending = new Set();
let typedWhileLoading = false;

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

// Kept units field by field: each that is not one the page offers falls
// back to the default.
function keptUnits(kept) {
    const valid = { pressure: kDefaults.pressure, lowScale: kDefaults.lowScale, temperature: kDefaults.temperature };
    if (kept === null || typeof kept !== 'object')
        return valid;
    if (info.pressureUnits.some((u) => u.key === kept.pressure))
        valid.pressure = kept.pressure;
    if (info.lowScales.some((u) => u.key === kept.lowScale && u.with === valid.pressure))
        valid.lowScale = kept.lowScale;
    if (info.temperatureUnits.some((u) => u.key === kept.temperature))
        valid.temperature = kept.temperature;
    return valid;
}

// The kept air, where the engine takes it; else the default air.
function keptAir(kept) {
    if (kept !== null && typeof kept === 'object' && (kept.air === 'kpa' || kept.air === 'altitude') &&
        typeof kept.airValue === 'string' &&
        ask('lookup', info.refrigerants[0].name, info.modes[0].key, '', '', kDefaults.pressure,
            kDefaults.temperature, airOf(kept), '').ok)
        return { air: kept.air, airValue: kept.airValue };
    return { air: kDefaults.air, airValue: kDefaults.airValue };
}

function saveSettings() {
    try {
        localStorage.setItem(kSettingsKey, JSON.stringify(settings));
    } catch {
        // Private browsing may refuse storage: the choice then lasts the visit.
    }
}

const airOf = (s) => `${s.air}:${s.airValue}`;
const mode = () => info.modes.find((m) => m.key === document.querySelector('input[name=mode]:checked').value);
const refrigerantName = () => picker?.chosen() ?? info.refrigerants[0].name;
const refrigerant = () => info.refrigerants.find((r) => r.name === refrigerantName());
const pressureSymbol = () => info.pressureUnits.find((u) => u.key === settings.pressure).symbol;
// The low side's scale where it is offered: beside its gauge's other scale,
// for a gauge reading typed (a compound gauge's vacuum in inHg).
const lowScaleOffered = (s, m) => m.toTemperature && m.gauge && info.lowScales.some((u) => u.with === s.pressure);
const lowScaleOf = (s, m = mode()) => (lowScaleOffered(s, m) ? s.lowScale : '');
const lowUnitOf = (s, m = mode()) => lowScaleOf(s, m) || s.pressure;
const unitSymbol = (key) => [...info.pressureUnits, ...info.lowScales].find((u) => u.key === key).symbol;
const temperatureUnit = () => info.temperatureUnits.find((u) => u.key === settings.temperature);
const temperatureSymbol = () => temperatureUnit().symbol;
const curveWord = (curve) => info.curveWords[curve] ?? '';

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
    const lowScale = lowScaleOf(settings, m);
    $('low-unit').textContent = lowScale ? `${unitSymbol(lowScale)}（真空）` : unit + kind;
    $('high-unit').textContent = unit + kind;
    // A compound gauge's two scales, chosen where the low side's unit is said.
    const offered = lowScaleOffered(settings, m);
    $('low-scale').hidden = !offered;
    $('low-unit').classList.toggle('for-readers', offered);
    if (offered) {
        $('low-scale').innerHTML = [`<option value="">${escapeHtml(unit + kind)}</option>`,
            ...info.lowScales.filter((u) => u.with === settings.pressure)
                .map((u) => `<option value="${escapeHtml(u.key)}">${escapeHtml(u.symbol)}（真空）</option>`)].join('');
        $('low-scale').value = lowScale;
    }
    for (const [id, what] of [['low', m.toTemperature ? 'pressure' : 'temperature'], ['high', m.toTemperature ? 'pressure' : 'temperature']])
        $(id).dataset.kind = what;
    $('safety').textContent = `安全分类 ${r.safetyClass}，${r.gwp}`;
    // Every other box's unit beside it.
    for (const unitText of document.querySelectorAll('.temperature-unit'))
        unitText.textContent = temperatureSymbol();
    for (const unitText of document.querySelectorAll('.difference-unit'))
        unitText.textContent = temperatureUnit().difference;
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

function showMessage(id, text) {
    $(id).textContent = text;
    $(id).hidden = !text;
}

// What a screen reader hears: one sentence in one status line, set once
// after each answer (a new text node each time, so that the same sentence
// again is said again); emptied, which is not read, when the answer goes.
function announce(text) {
    $('announcement').textContent = text;
}

// The engine's vacuum mark, with what it means.
const vacuumMark = (kind) => `<span class="${kind}" title="${escapeHtml(info.vacuumNote)}">${escapeHtml(info.vacuumMark)}</span>`;

// One side's answer: its caption and the value with its unit, and beside
// the value what it is (the curve of a blend) and what it is not (no
// saturation state, not to be trusted, a vacuum), in words.
function cardHtml(side) {
    const typed = side.inputVacuum
        ? `<p class="reading">${vacuumMark('vacuum')}${escapeHtml(side.vacuumNote.slice(info.vacuumMark.length))}</p>` : '';
    const unsure = side.marks.length > 0;
    let value = `<span class="number">${escapeHtml(side.output)}</span>`;
    if (side.answered)
        value = `<span class="amount">${value} <span class="unit">${escapeHtml(side.unit)}</span></span>`;
    for (const mark of side.marks)
        value += ` <span class="mark-word">${escapeHtml(mark)}</span>`;
    if (side.vacuum)
        value += ` ${vacuumMark('vacuum')}`;
    if (side.answered && curveWord(side.curve))
        value += ` <span class="curve">${escapeHtml(curveWord(side.curve))}</span>`;
    const classes = ['value', side.answered ? '' : 'outside', unsure ? 'unsure' : ''].filter(Boolean).join(' ');
    return `<h3>${escapeHtml(side.caption.trim())}</h3>${typed}<p class="${classes}">${value}</p>`;
}

// What the window puts in a result's tooltip, under both answers.
function notesHtml(side, name) {
    let html = '';
    if (side.mid !== undefined)
        html += `<p class="blend">泡点 ${escapeHtml(side.bubble)} ${escapeHtml(side.unit)}　露点 ${escapeHtml(side.dew)} ${escapeHtml(side.unit)}　` +
            `<strong>中点 ${escapeHtml(side.mid)} ${escapeHtml(side.unit)}</strong>（泡点与露点的平均值）</p>`;
    if (side.note)
        html += `<p class="note">${escapeHtml(side.note)}</p>`;
    return html ? `<section class="side-notes" id="${name}-notes"><h3>${escapeHtml(side.caption.trim())}</h3>${html}</section>` : '';
}

// A side's answer as a reader hears it: caption, value, unit, marks, curve;
// then its note.
function spoken(side) {
    const words = [side.caption.trim(), side.output];
    if (side.answered)
        words.push(side.unit);
    words.push(...side.marks);
    if (side.vacuum)
        words.push(info.vacuumMark);
    if (side.answered && curveWord(side.curve))
        words.push(curveWord(side.curve));
    return `${words.join(' ')}。${side.inputVacuum ? side.vacuumNote : ''}${side.note.replace(/\n/g, '')}`;
}

// The printed sheet's first lines: the query and its answers.
function printHtml() {
    if (!standing)
        return '';
    const { response, mode: m } = standing;
    const inputUnit = (side) => `${side.inputUnit}${m.toTemperature ? (m.gauge ? '（表压）' : '（绝对压力）') : ''}`;
    let html = `<p class="asked"><strong>查询：</strong>${escapeHtml(response.refrigerant)}，${escapeHtml(m.name)}，外界大气压 ${escapeHtml(response.atmosphere)} kPa</p>`;
    for (const [name, caption] of [['low', m.lowInput], ['high', m.highInput]]) {
        const side = standing.sides[name];
        if (!side)
            continue;
        const remarks = [curveWord(side.answered ? side.curve : ''), ...side.marks, side.vacuum ? info.vacuumMark : ''].filter(Boolean);
        html += `<p class="asked">${escapeHtml(caption.trim())} ${side.read ? `${escapeHtml(side.input)} ${escapeHtml(inputUnit(side))}` : '—'}` +
            `${side.inputVacuum ? `（${escapeHtml(info.vacuumMark)}）` : ''} → ${escapeHtml(side.caption.trim())} ${escapeHtml(side.output)}` +
            `${side.answered ? ` ${escapeHtml(side.unit)}` : ''}${remarks.length ? `（${remarks.map(escapeHtml).join('，')}）` : ''}</p>`;
    }
    return html;
}

// Shows what stands of the answer, and takes away whatever no longer does:
// the answers, their notes, the link, the printed query, the plot's points
// and the chart's marks.
function renderAnswer() {
    const sides = standing ? kSides.filter((name) => standing.sides[name]) : [];
    $('results').hidden = sides.length === 0;
    let notes = '';
    for (const name of kSides) {
        const side = standing?.sides[name];
        $(`${name}-result`).hidden = !side;
        $(`${name}-result`).innerHTML = side ? cardHtml(side) : '';
        notes += side ? notesHtml(side, name) : '';
    }
    $('result-notes').innerHTML = notes;
    $('source').textContent = sides.length ? info.refrigerants.find((r) => r.name === standing.response.refrigerant).source : '';
    // The link is to the whole query as asked: gone once either box changes.
    const whole = sides.length === kSides.length;
    $('share-line').hidden = !whole;
    $('share').href = whole ? standing.address : './';
    $('share-done').textContent = '';
    $('print-query').innerHTML = sides.length ? printHtml() : '';
    if (sides.length === 0)
        announce('');
    drawChartPlot();
    markChartRows();
}

function clearAnswer() {
    standing = null;
    showMessage('lookup-message', '');
    renderAnswer();
    tell('question');
}

function clearSide(name) {
    showMessage('lookup-message', '');
    tell('question');
    if (!standing?.sides[name])
        return;
    standing.sides[name] = null;
    renderAnswer();
    announce('');
}

// The address that opens the page on this query: refrigerant, direction,
// units, air and both values.
function shareAddress() {
    const parameters = new URLSearchParams({
        r: refrigerantName(), m: mode().key, low: $('low').value, high: $('high').value,
        p: settings.pressure, t: settings.temperature, air: airOf(settings),
    });
    if (lowScaleOf(settings))
        parameters.set('lp', lowScaleOf(settings));
    return `${location.pathname}?${parameters}`;
}

function query({ reveal = true } = {}) {
    if (!engineReady()) {
        pending.add('lookup');
        $('status').textContent = '正在载入计算程序，载入后即作答……';
        return;
    }
    const m = mode();
    const response = ask('lookup', refrigerantName(), m.key, $('low').value, $('high').value,
                         settings.pressure, settings.temperature, airOf(settings), lowScaleOf(settings, m));
    standing = null;
    if (!response.ok || response.outcome !== 'answered') {
        // Nothing on screen may pass for an answer to this query.
        renderAnswer();
        showMessage('lookup-message', response.message);
        announce(response.message);
        return;
    }
    showMessage('lookup-message', '');
    standing = { response, mode: m, units: { ...settings }, address: shareAddress(),
                 sides: { low: response.low, high: response.high } };
    renderAnswer();
    announce(kSides.map((name) => spoken(response[name])).join(''));
    // Both answers on screen; the focus stays where the query was asked.
    if (reveal)
        $('answers').scrollIntoView({ block: 'nearest' });
}

// The chart in `using` (the settings by default): the command line's chart
// model, each number written with the decimals it is shown with. Returns
// why it cannot be had, or '' once it is `chart` (when `keep`).
function loadChart(using = settings, keep = true) {
    const answer = ask('chart', refrigerantName(), using.pressure, using.temperature, airOf(using));
    if (!answer.ok)
        return answer.message;
    if (keep)
        chart = { ...answer, rows: answer.model.rows, entry: refrigerant() };
    return '';
}

// A number of the model as the command line wrote it: its decimals are the
// unit's, and a double read from a decimal of that many places gives it back.
const shown = (value, decimals) => (value === null || value === undefined ? '' : value.toFixed(decimals));

function columnsOf(entry) {
    const p = pressureSymbol();
    const [bubble, dew] = [curveWord('bubble'), curveWord('dew')];
    return entry.blend
        ? [['bubbleGauge', `${bubble}表压 ${p}`], ['bubbleAbsolute', `${bubble}绝对压力 ${p}`],
           ['dewGauge', `${dew}表压 ${p}`], ['dewAbsolute', `${dew}绝对压力 ${p}`], ['glide', `温度滑移 ${temperatureUnit().difference}`]]
        : [['gauge', `表压 ${p}`], ['absolute', `绝对压力 ${p}`]];
}

function renderChart() {
    if (!chart)
        return;
    const r = chart.entry;
    const t = temperatureSymbol();
    $('chart-head').innerHTML =
        `<p><strong>${escapeHtml(r.name)}</strong> ${escapeHtml(r.chemicalName)}，安全分类 ${escapeHtml(r.safetyClass)}，${escapeHtml(r.gwp)}，` +
        `临界温度 ${escapeHtml(chart.critical)} ${escapeHtml(t)}</p>` +
        `<p>数据来源：${escapeHtml(r.source)}</p>` +
        `<p>外界大气压 ${escapeHtml(chart.atmosphere)} kPa（表压由此换算）</p>`;
    const columns = columnsOf(r);
    const head = `<thead><tr><th scope="col">温度 ${escapeHtml(t)}</th>${columns.map(([, name]) => `<th scope="col">${escapeHtml(name)}</th>`).join('')}<th scope="col">备注</th></tr></thead>`;
    const body = chart.rows.map((row, i) => {
        const marks = [];
        if (row.aboveCriticalPoint)
            marks.push(info.aboveCriticalMark);
        if (row.unreliable)
            marks.push(info.unreliableMark);
        const cells = columns.map(([key]) => {
            const decimals = key === 'glide' ? chart.temperatureDecimals : chart.pressureDecimals;
            const vacuum = key.endsWith('auge') && row[key] !== null && row[key] < 0;
            return `<td${vacuum ? ' class="vacuum-cell"' : ''}>${shown(row[key], decimals)}${vacuum ? vacuumMark('mark') : ''}</td>`;
        }).join('');
        const rowClass = [row.aboveCriticalPoint ? 'critical' : '', row.unreliable ? 'unreliable' : ''].join(' ').trim();
        return `<tr data-row="${i}"${rowClass ? ` class="${rowClass}"` : ''}><th scope="row" tabindex="-1">${row.temperature}</th>${cells}` +
            `<td><span class="marks">${marks.join('；')}</span><span class="asked"></span></td></tr>`;
    }).join('');
    $('chart').innerHTML = head + `<tbody>${body}</tbody>`;
    // The printed chart: the command line's sheet, in the page's words.
    $('print-style').textContent = chart.printStyle;
    $('print-chart').innerHTML = chart.printBody;
    drawChartPlot();
    markChartRows();
}

// The row of the chart nearest a temperature, or none outside the chart.
function rowNear(temperature) {
    const rows = chart?.rows ?? [];
    if (!rows.length || temperature < rows[0].temperature - 0.5 || temperature > rows[rows.length - 1].temperature + 0.5)
        return null;
    let best = 0;
    rows.forEach((row, i) => {
        if (Math.abs(row.temperature - temperature) < Math.abs(rows[best].temperature - temperature))
            best = i;
    });
    return $('chart').querySelector(`tr[data-row="${best}"]`);
}

// The rows of the temperatures just answered, marked in words, and scrolled
// to in the table's box.
function markChartRows() {
    for (const row of $('chart').querySelectorAll('tr.answered')) {
        row.classList.remove('answered');
        row.querySelector('.asked').textContent = '';
    }
    if (!standing || !chart || standing.response.refrigerant !== chart.entry.name)
        return;
    const m = standing.mode;
    let first = null;
    for (const name of kSides) {
        const side = standing.sides[name];
        if (!side?.point)
            continue;
        const row = rowNear(side.point[0]);
        if (!row)
            continue;
        // The temperature as the page shows it: the answer, or the value asked.
        const temperature = m.toTemperature ? side.output : side.input;
        const caption = (m.toTemperature ? side.caption : m[`${name}Input`]).trim();
        const asked = row.querySelector('.asked');
        asked.textContent = `${asked.textContent ? `${asked.textContent}；` : ''}本次查询 ${caption} ${temperature} ${temperatureSymbol()}`;
        row.classList.add('answered');
        first ??= row;
    }
    if (first && $('chart-details').open)
        scrollRowIntoBox(first);
}

// The row in the middle of the table's box, below its header.
function scrollRowIntoBox(row) {
    const box = row.closest('.table-scroll');
    const head = box.querySelector('thead').offsetHeight;
    const at = row.getBoundingClientRect().top - box.getBoundingClientRect().top;
    box.scrollTop += at - head - (box.clientHeight - head - row.offsetHeight) / 2;
}

function jump() {
    const read = ask('number', $('jump-to').value);
    if (!read.ok) {
        showMessage('jump-message', read.message);
        return;
    }
    const row = rowNear(read.value);
    if (!row) {
        const rows = chart.rows;
        showMessage('jump-message', `表中温度为 ${rows[0].temperature} ~ ${rows[rows.length - 1].temperature} ${temperatureSymbol()}。`);
        return;
    }
    showMessage('jump-message', '');
    for (const other of $('chart').querySelectorAll('tr.jumped'))
        other.classList.remove('jumped');
    row.classList.add('jumped');
    scrollRowIntoBox(row);
    row.querySelector('th').focus({ preventScroll: true });
}

function drawChartPlot() {
    if (!chart)
        return;
    const r = chart.entry;
    const gauge = mode().gauge;
    const kind = gauge ? 'Gauge' : 'Absolute';
    const curves = r.blend
        ? [{ name: curveWord('bubble'), key: `bubble${kind}` }, { name: curveWord('dew'), key: `dew${kind}` }]
        : [{ name: r.name, key: kind.toLowerCase() }];
    const points = standing && standing.response.refrigerant === r.name && standing.mode.gauge === gauge
        ? kSides.map((name) => standing.sides[name]).filter((side) => side?.point)
            .map((side) => ({ at: side.point, name: side.caption.trim() }))
        : [];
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
        marks: { unreliable: info.unreliableMark, aboveCriticalPoint: info.aboveCriticalMark },
    });
    // The legend in the page's flow, so that it wraps at any size of text.
    $('plot-legend').innerHTML = curves.length > 1
        ? curves.map((curve, i) => `<li><svg class="sample" width="36" height="12" aria-hidden="true"><line class="curve-${i}" x1="0" x2="36" y1="6" y2="6"/></svg>${escapeHtml(curve.name)}</li>`).join('')
        : '';
    $('plot-caption').textContent = `${r.name}：${pressureName}（${pressureSymbol()}）对温度（${temperatureSymbol()}）` +
        (curves.length > 1 ? `；${curves[0].name}为实线，${curves[1].name}为虚线` : '') +
        (points.length ? '；圆点为刚查询的值' : '') + (criticalShown ? '；竖虚线为临界温度' : '') +
        (unreliable ? '；斜线区数据不可靠' : '') + '。';
}

function refreshChart() {
    const message = loadChart();
    showMessage('settings-message', message);
    if (!message)
        renderChart();
}

// A box's value written in another unit, never read again in it; a text
// that is no number stays as typed.
function convertBox(box, kind, from, to) {
    if (from === to || box.value.trim() === '')
        return;
    const converted = ask('convert', kind, from, to, box.value);
    if (converted.ok)
        box.value = converted.text;
}

// The unit a box's value is in under settings `s`: each box says what it
// holds (data-kind), the low box a pressure in the low side's scale.
function unitOfBox(box, s) {
    // A temperature or a difference of temperatures goes by the temperature unit.
    if (box.dataset.kind === 'pressure')
        return box.id === 'low' ? lowUnitOf(s) : s.pressure;
    return s.temperature;
}

// The boxes' values in the units of `next`, each from the unit it was
// typed in.
function convertBoxes(next) {
    for (const box of document.querySelectorAll('input[data-kind]'))
        convertBox(box, box.dataset.kind, unitOfBox(box, settings), unitOfBox(box, next));
}

// Settings taken into use: the boxes' values converted, the chart in them,
// the captions, the air; no answer given in the old ones stays.
function useSettings(next) {
    convertBoxes(next);
    settings = next;
    clearAnswer();
    tell('units');
    applySettingsToControls();
    applyCaptions();
    renderChart();
    showAir();
}

function settingsChanged() {
    const next = {
        pressure: $('pressure-unit').value,
        // The low side's scale goes with the pressure unit it is beside.
        lowScale: $('pressure-unit').value === settings.pressure && !$('low-scale').hidden ? $('low-scale').value : settings.lowScale,
        temperature: $('temperature-unit').value,
        air: document.querySelector('input[name=air]:checked').value,
        airValue: $('air-value').value.trim(),
    };
    if (next.air !== settings.air)
        next.airValue = next.air === 'kpa' ? kDefaults.airValue : '0';
    if (!info.lowScales.some((u) => u.key === next.lowScale && u.with === next.pressure))
        next.lowScale = '';
    // Enter in the air's box both changes and submits it: the second time
    // nothing is new, and what was said about the first stays.
    if (Object.keys(kDefaults).every((key) => next[key] === settings[key]))
        return;
    const message = loadChart(next);
    if (message) {
        // Keep what was valid, on screen too; say why the new value is not taken.
        applySettingsToControls();
        showMessage('settings-message', `${message}仍按 ${settings.air === 'kpa' ? '外界大气压' : '海拔'} ${settings.airValue} ${settings.air === 'kpa' ? 'kPa' : 'm'} 计算。`);
        return;
    }
    showMessage('settings-message', '');
    useSettings(next);
    saveSettings();
}

function showAir() {
    $('air-shown').textContent = chart ? `表压按外界大气压 ${chart.atmosphere} kPa 换算。` : '';
}

// Puts a minus sign before the box's number, or takes away whichever minus
// it has.
function toggleSign(box) {
    const text = box.value.trimStart();
    box.value = kMinus.test(text) ? text.slice(1) : `-${text}`;
    box.dispatchEvent(new Event('input', { bubbles: true }));
    box.focus();
}

// The system's share sheet where the browser has one, else the clipboard;
// either way the page says it was done.
async function share() {
    const url = new URL($('share').getAttribute('href'), location.href).href;
    const done = $('share-done');
    try {
        if (navigator.share) {
            await navigator.share({ title: document.title, url });
            done.textContent = '已打开分享。';
        } else {
            await navigator.clipboard.writeText(url);
            done.textContent = '链接已复制，可粘贴发送。';
        }
    } catch (error) {
        if (error?.name !== 'AbortError')
            done.textContent = '无法分享或复制：请长按“本次查询的链接”复制。';
    }
}

function wire() {
    for (const button of document.querySelectorAll('button.sign'))
        button.addEventListener('click', () => toggleSign($(button.dataset.for)));
    $('lookup').addEventListener('submit', (event) => {
        event.preventDefault();
        query();
    });
    // Asked before the charge check has arrived: answered once it has.
    for (const id of ['charge', 'co2'])
        $(id).addEventListener('submit', (event) => {
            event.preventDefault();
            if (!charge) {
                pending.add(id);
                $('status').textContent = '正在载入计算程序，载入后即作答……';
            }
        });
    $('jump').addEventListener('submit', (event) => {
        event.preventDefault();
        jump();
    });
    // Enter in a first box moves on to the second; in the second it asks.
    for (const [from, to] of [['low', 'high']])
        $(from).addEventListener('keydown', (event) => {
            if (event.key === 'Enter' && !event.isComposing) {
                event.preventDefault();
                $(to).focus();
            }
        });
    for (const name of kSides)
        $(name).addEventListener('input', () => {
            typedWhileLoading ||= !engineReady();
            clearSide(name);
        });
    $('modes').addEventListener('change', () => {
        // As the window does: a new direction starts with empty boxes.
        $('low').value = '';
        $('high').value = '';
        clearAnswer();
        applyCaptions();
        drawChartPlot();
    });
    $('units').addEventListener('change', settingsChanged);
    $('low-scale').addEventListener('change', settingsChanged);
    $('settings').addEventListener('change', settingsChanged);
    $('settings').addEventListener('submit', (event) => {
        event.preventDefault();
        settingsChanged();
    });
    $('share-button').addEventListener('click', share);
    $('chart-details').addEventListener('toggle', () => {
        const row = $('chart').querySelector('tr.answered');
        if ($('chart-details').open && row)
            scrollRowIntoBox(row);
    });
    // Another tab of the page changed the settings: this one takes them, so
    // that neither saves stale ones over the other's.
    window.addEventListener('storage', (event) => {
        if (event.key !== kSettingsKey || !engineReady())
            return;
        const kept = storedSettings();
        const next = { ...keptUnits(kept), ...keptAir(kept) };
        if (loadChart(next, false))
            return;
        loadChart(next);
        useSettings(next);
    });
    let width = window.innerWidth;
    window.addEventListener('resize', () => {
        if (window.innerWidth !== width) {
            width = window.innerWidth;
            drawChartPlot();
        }
    });
}

// A query given in the address (a shared link): each name read as the
// command line reads it; whatever the page cannot take is said, and then
// nothing is answered. Returns whether to answer it.
function applyAddress(given) {
    const named = ask('link', given.get('r') ?? '', given.get('m') ?? '', given.get('p') ?? '',
                      given.get('t') ?? '', given.get('air') ?? '', given.get('lp') ?? '');
    if (named.refrigerant)
        picker.set(named.refrigerant, { byHand: true });
    if (named.mode)
        for (const radio of document.querySelectorAll('input[name=mode]'))
            radio.checked = radio.value === named.mode;
    // The link's units and air for this visit: its values are in them.
    const [air, ...airValue] = (named.air ?? airOf(settings)).split(':');
    const pressure = named.pressure ?? settings.pressure;
    settings = { pressure, lowScale: named.lowScale === pressure ? '' : named.lowScale ?? (named.pressure ? '' : settings.lowScale),
                 temperature: named.temperature ?? settings.temperature, air, airValue: airValue.join(':') };
    $('low').value = (given.get('low') ?? '').slice(0, kMostLinkValue);
    $('high').value = (given.get('high') ?? '').slice(0, kMostLinkValue);
    if (!named.messages.length)
        return true;
    const message = [...named.messages, '此链接未作查询。'].join('\n');
    showMessage('lookup-message', message);
    announce(message);
    return false;
}

async function start() {
    // The engine's info answer, written into the page when the site was built.
    info = JSON.parse($('info').textContent);
    const typedEarly = [...document.querySelectorAll('input[data-kind]')].some((box) => box.value !== '');
    // A name typed into the picker before this script ran is read once the
    // engine can read it.
    const typedName = $('refrigerant').value;
    picker = createPicker({
        input: $('refrigerant'), opener: $('refrigerant-open'), list: $('refrigerant-list'),
        names: info.refrigerants.map((r) => r.name),
        find: (text) => (engineReady() ? ask('find', text) : null),
        picked: refrigerantPicked,
    });
    $('refrigerant').value = typedName;
    const kept = storedSettings();
    const given = new URLSearchParams(location.search);
    const fromAddress = given.has('r') || given.has('m');
    // Values typed before this script ran are in the page's first units:
    // the kept ones are taken, converting them, once the engine is there.
    if (!typedEarly)
        settings = { ...settings, ...keptUnits(kept) };
    applySettingsToControls();
    applyCaptions();
    wire();
    window.ptqueryReady = true;
    for (const form of window.ptqueryAsked)
        pending.add(form);
    if (!typedEarly && !fromAddress && settings.pressure === kStartValues.unit) {
        $('low').value = kStartValues.low;
        $('high').value = kStartValues.high;
    }
    if (pending.size)
        $('status').textContent = '正在载入计算程序，载入后即作答……';
    try {
        await loadEngine(window.ptqueryModule);
    } catch (error) {
        $('status').textContent = `无法载入计算程序：${error.message}`;
        return;
    }
    const air = keptAir(kept);
    // What was typed early was typed in the page's first units, the low
    // side's pressure on its gauge's own scale.
    if (typedEarly)
        convertBoxes({ ...settings, ...keptUnits(kept), lowScale: '' });
    settings = { ...settings, ...keptUnits(kept), ...(typedEarly ? { lowScale: '' } : {}), ...air };
    picker.refresh();
    let answerNow = $('low').value !== '' || $('high').value !== '';
    // A link opens its query, unless the technician has begun another.
    if (fromAddress && !typedEarly && !typedWhileLoading && !pending.size)
        answerNow = applyAddress(given);
    applySettingsToControls();
    applyCaptions();
    for (const control of document.querySelectorAll('[disabled]'))
        control.disabled = false;
    if (pending.has('lookup') || answerNow)
        query({ reveal: pending.has('lookup') });
    pending.delete('lookup');
    performance.mark('ptquery-first-answer');
    if (!pending.size && $('status').textContent.startsWith('正在载入'))
        $('status').textContent = '';
    // The chart's table and the charge check after the first answer is on
    // screen.
    await new Promise((next) => setTimeout(next));
    refreshChart();
    showAir();
    await startCharge();
    document.documentElement.dataset.ready = 'true';
    registerServiceWorker();
}

// The charge check, a module of its own: what it is told of the page, and
// what was asked of it before it came.
let charge = null;

async function startCharge() {
    const { startCharge: begin } = await import('./charge.js');
    charge = begin({
        ask, info, events, announce, showMessage,
        settings: () => settings, mode, refrigerant, lowScale: () => lowScaleOf(settings),
    });
    for (const form of pending)
        charge.answer(form);
    pending.clear();
    if ($('status').textContent.startsWith('正在载入'))
        $('status').textContent = '';
}

function refrigerantPicked() {
    clearAnswer();
    tell('refrigerant');
    applyCaptions();
    refreshChart();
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
