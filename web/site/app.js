// The page: the window's lookup, superheat and subcooling, and a P–T chart
// of the chosen refrigerant, in the units kept on this device. The numbers
// are the engine's, as written; the page only places them.
import { ask, loadEngine } from './engine.js';
import { drawPlot } from './plot.js';

const $ = (id) => document.getElementById(id);
const kSettingsKey = 'ptquery.settings';
const kDefaults = { pressure: 'MPa', temperature: 'C', air: 'kpa', airValue: '101.325' };

let info = null;
let settings = { ...kDefaults };
// What the plot marks: the states of the last answered lookup.
let lastPoints = null;

function escapeHtml(text) {
    return String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

function loadSettings() {
    try {
        const kept = JSON.parse(localStorage.getItem(kSettingsKey) ?? '{}');
        for (const key of Object.keys(kDefaults))
            if (typeof kept[key] === 'string')
                settings[key] = kept[key];
    } catch {
        settings = { ...kDefaults };
    }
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
const temperatureSymbol = () => info.temperatureUnits.find((u) => u.key === settings.temperature).symbol;

function fillControls() {
    $('refrigerant').innerHTML = info.refrigerants
        .map((r) => `<option value="${escapeHtml(r.name)}">${escapeHtml(r.name)}</option>`).join('');
    $('modes').insertAdjacentHTML('beforeend', info.modes.map((m, i) =>
        `<label><input type="radio" name="mode" value="${m.key}"${i === 0 ? ' checked' : ''}> ${escapeHtml(m.name)}</label>`).join(''));
    $('pressure-unit').innerHTML = info.pressureUnits
        .map((u) => `<option value="${escapeHtml(u.key)}">${escapeHtml(u.symbol)}</option>`).join('');
    $('temperature-unit').innerHTML = info.temperatureUnits
        .map((u) => `<option value="${u.key}">${escapeHtml(u.symbol)}</option>`).join('');
}

// The captions of the chosen mode, as the window labels its boxes, and the
// units the boxes are read in.
function applyCaptions() {
    const m = mode();
    $('low-label').textContent = m.lowInput.trim();
    $('high-label').textContent = m.highInput.trim();
    const unit = m.toTemperature ? pressureSymbol() : temperatureSymbol();
    const kind = m.toTemperature ? (m.gauge ? '（表压）' : '（绝对压力）') : '';
    $('low-unit').textContent = unit + kind;
    $('high-unit').textContent = unit + kind;
    $('line-refrigerant').textContent = `制冷剂：${$('refrigerant').value}（在“查询”中选择）`;
    $('gauge-unit').textContent = pressureSymbol();
    $('pipe-unit').textContent = temperatureSymbol();
}

function applySettingsToControls() {
    $('pressure-unit').value = settings.pressure;
    $('temperature-unit').value = settings.temperature;
    document.querySelector(`input[name=air][value=${settings.air}]`).checked = true;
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
    $('line-result').textContent = '';
    lastPoints = null;
}

function showMessage(id, text) {
    $(id).textContent = text;
    $(id).hidden = !text;
}

function resultHtml(side, source) {
    const vacuum = side.vacuum ? ' <span class="vacuum">真空</span>' : '';
    const unit = side.answered ? ` <span class="unit">${escapeHtml(side.unit)}</span>` : '';
    let html = `<h3>${escapeHtml(side.caption.trim())}</h3>` +
        `<p class="value${side.answered ? '' : ' outside'}"><span class="number">${escapeHtml(side.output)}</span>${unit}${vacuum}</p>`;
    if (side.mid !== undefined)
        html += `<p class="blend">泡点 ${escapeHtml(side.bubble)} ${escapeHtml(side.unit)}　露点 ${escapeHtml(side.dew)} ${escapeHtml(side.unit)}　` +
            `<strong>中点 ${escapeHtml(side.mid)} ${escapeHtml(side.unit)}</strong>（泡点与露点的平均值）</p>`;
    if (side.note)
        html += `<p class="note">${escapeHtml(side.note)}</p>`;
    return html + `<details class="source"><summary>数据来源</summary><p>${escapeHtml(source)}</p></details>`;
}

function query() {
    const m = mode();
    const answer = ask('lookup', $('refrigerant').value, m.key, $('low').value, $('high').value,
                       settings.pressure, settings.temperature, air());
    clearResults();
    if (!answer.ok || answer.outcome !== 'answered') {
        // Nothing on screen may pass for an answer to this query.
        showMessage('lookup-message', answer.message);
        drawChartPlot();
        return;
    }
    const source = refrigerant().source;
    const sides = [[answer.low, 'low-result'], [answer.high, 'high-result']];
    for (const [side, id] of sides) {
        $(id).innerHTML = resultHtml(side, source);
        $(id).hidden = false;
    }
    lastPoints = { refrigerant: answer.refrigerant, gauge: m.gauge,
                   points: sides.filter(([s]) => s.point).map(([s]) => ({ at: s.point, name: s.caption.trim() })) };
    drawChartPlot();
}

function lineReading() {
    const reading = document.querySelector('input[name=reading]:checked').value;
    const answer = ask('line', reading, $('refrigerant').value, $('gauge').value, $('pipe').value,
                       settings.pressure, settings.temperature, air());
    const out = $('line-result');
    out.classList.toggle('message', !answer.ok);
    out.textContent = answer.ok ? answer.text.trimEnd() : answer.message;
}

// The chart of the chosen refrigerant in the chosen units: its rows as the
// command line's CSV writes them, cells kept as written.
let chart = null;

function parseCsv(text) {
    const lines = text.trimEnd().split('\n');
    // "bubble_gauge_psi" is the column "bubble_gauge", in psi.
    const header = lines[0].split(',').map((name) => name.replace(/_(C|F|MPa|kPa|bar|psi|kgf\/cm2)$/, ''));
    return lines.slice(1).map((line) => {
        const cells = line.split(',');
        return Object.fromEntries(header.map((name, i) => [name, cells[i]]));
    });
}

function loadChart() {
    const answer = ask('chart', $('refrigerant').value, settings.pressure, settings.temperature, air());
    if (!answer.ok) {
        chart = null;
        return answer.message;
    }
    chart = { ...answer, rows: parseCsv(answer.csv), entry: refrigerant() };
    return '';
}

function renderChart() {
    if (!chart)
        return;
    const r = chart.entry;
    const t = temperatureSymbol();
    const p = pressureSymbol();
    $('chart-head').innerHTML =
        `<p><strong>${escapeHtml(r.name)}</strong> ${escapeHtml(r.chemicalName)}，安全分类 ${escapeHtml(r.safetyClass)}，` +
        `临界温度 ${escapeHtml(chart.critical)} ${escapeHtml(t)}</p>` +
        `<p>数据来源：${escapeHtml(r.source)}</p>` +
        `<p>外界大气压 ${escapeHtml(chart.atmosphere)} kPa（表压由此换算）</p>`;
    const columns = r.blend
        ? [['bubble_gauge', `泡点表压 ${p}`], ['bubble_absolute', `泡点绝对压力 ${p}`],
           ['dew_gauge', `露点表压 ${p}`], ['dew_absolute', `露点绝对压力 ${p}`], ['glide', `温度滑移 ${info.temperatureUnits.find((u) => u.key === settings.temperature).difference}`]]
        : [['gauge', `表压 ${p}`], ['absolute', `绝对压力 ${p}`]];
    const head = `<thead><tr><th scope="col">温度 ${escapeHtml(t)}</th>${columns.map(([, name]) => `<th scope="col">${escapeHtml(name)}</th>`).join('')}<th scope="col">备注</th></tr></thead>`;
    const body = chart.rows.map((row) => {
        const marks = [];
        if (row.above_critical === '1')
            marks.push('高于临界温度');
        if (row.unreliable === '1')
            marks.push('数据不可靠');
        const cells = columns.map(([key]) => {
            const vacuum = key.endsWith('gauge') && row[key].startsWith('-');
            return `<td${vacuum ? ' class="vacuum-cell" title="真空"' : ''}>${escapeHtml(row[key])}${vacuum ? '<span class="mark">真空</span>' : ''}</td>`;
        }).join('');
        const rowClass = [row.above_critical === '1' ? 'critical' : '', row.unreliable === '1' ? 'unreliable' : ''].join(' ').trim();
        return `<tr${rowClass ? ` class="${rowClass}"` : ''}><th scope="row">${escapeHtml(row.temperature)}</th>${cells}<td>${marks.join('；')}</td></tr>`;
    }).join('');
    $('chart').innerHTML = head + `<tbody>${body}</tbody>`;
    drawChartPlot();
}

function drawChartPlot() {
    if (!chart)
        return;
    const r = chart.entry;
    const gauge = mode().gauge;
    const kind = gauge ? 'gauge' : 'absolute';
    const curves = r.blend
        ? [{ name: '泡点', key: `bubble_${kind}` }, { name: '露点', key: `dew_${kind}` }]
        : [{ name: r.name, key: kind }];
    const points = lastPoints && lastPoints.refrigerant === r.name && lastPoints.gauge === gauge
        ? lastPoints.points : [];
    const pressureName = gauge ? '表压' : '绝对压力';
    const critical = Number(chart.critical);
    const temperatures = chart.rows.map((row) => Number(row.temperature));
    const criticalShown = critical >= Math.min(...temperatures) && critical <= Math.max(...temperatures);
    $('plot').innerHTML = drawPlot({
        rows: chart.rows,
        curves,
        critical,
        temperatureUnit: temperatureSymbol(),
        pressureLabel: `${pressureName} ${pressureSymbol()}`,
        points,
        title: `${r.name} 饱和${pressureName}与温度`,
    });
    $('plot-caption').textContent = `${r.name}：${pressureName}（${pressureSymbol()}）对温度（${temperatureSymbol()}）` +
        (points.length ? '；圆点为刚查询的值' : '') + (criticalShown ? '；虚线为临界温度' : '') + '。';
}

function refreshChart() {
    const message = loadChart();
    showMessage('settings-message', message);
    if (!message)
        renderChart();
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
    const previous = settings;
    settings = next;
    applySettingsToControls();
    const message = loadChart();
    if (message) {
        // Keep what was valid; say why the new value is not taken.
        settings = previous;
        showMessage('settings-message', message);
        return;
    }
    showMessage('settings-message', '');
    saveSettings();
    // Results in the old units would now be misread.
    clearResults();
    applyCaptions();
    renderChart();
    showAir();
}

function showAir() {
    $('air-shown').textContent = chart ? `表压按外界大气压 ${chart.atmosphere} kPa 换算。` : '';
}

// Puts a minus sign before the box's number, or takes it away.
function toggleSign(box) {
    const text = box.value.trimStart();
    box.value = text.startsWith('-') ? text.slice(1) : `-${text}`;
    box.focus();
}

function wire() {
    for (const button of document.querySelectorAll('button.sign'))
        button.addEventListener('click', () => toggleSign($(button.dataset.for)));
    $('lookup').addEventListener('submit', (event) => {
        event.preventDefault();
        query();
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
}

async function start() {
    loadSettings();
    try {
        await loadEngine();
    } catch (error) {
        $('status').textContent = `无法载入计算程序：${error.message}`;
        return;
    }
    info = ask('info');
    fillControls();
    applySettingsToControls();
    if (loadChart()) {
        // Kept settings that no longer read: back to the defaults.
        settings = { ...kDefaults };
        applySettingsToControls();
        loadChart();
    }
    applyCaptions();
    wire();
    query();
    performance.mark('ptquery-first-answer');
    // The chart's table after the first answer is on screen.
    await new Promise((next) => setTimeout(next));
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
