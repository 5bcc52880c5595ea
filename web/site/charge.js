// Checking a charge from the readings already typed in the lookup's boxes:
// the suction-line and liquid-line temperatures give superheat and
// subcooling, each beside the saturation temperature it was taken from; a
// metering device's target gives a verdict. And a charge's CO₂ equivalent.
// Loaded after the first answer; what it is told of the page comes in
// `page` (app.js). Its answers stand beside their questions as the
// lookup's do: whatever they were worked out from changes, they go.

const $ = (id) => document.getElementById(id);

function escapeHtml(text) {
    return String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

const kBoxes = ['suction', 'liquid', 'wet-bulb', 'dry-bulb', 'target'];

export function startCharge(page) {
    const { ask, info, events, announce, showMessage } = page;
    const metering = () => document.querySelector('input[name=metering]:checked').value;
    const temperatureUnit = () => info.temperatureUnits.find((u) => u.key === page.settings().temperature);
    let standing = false;
    let co2Standing = false;

    // The boxes a technician fills, in order, for the method chosen.
    const boxesInUse = () => kBoxes.filter((id) => !$(id).closest('[hidden]'));

    // Where the readings come from, said above the boxes that need them.
    function showReadings() {
        const m = page.mode();
        const settings = page.settings();
        const lowScale = page.lowScale();
        const symbolOf = (key) => [...info.pressureUnits, ...info.lowScales].find((u) => u.key === key).symbol;
        const unit = (side) => (m.toTemperature
            ? `${symbolOf(side === 'low' && lowScale ? lowScale : settings.pressure)}${m.gauge ? '（表压）' : '（绝对压力）'}`
            : temperatureUnit().symbol);
        const reading = (side) => {
            const text = $(side).value.trim();
            return `${m[`${side}Input`].trim()} ${text ? `${text} ${unit(side)}` : '（未输入）'}`;
        };
        $('charge-readings').textContent = `读数取自“查询”：${reading('low')}；${reading('high')}。`;
    }

    function showMethod() {
        const method = metering();
        $('orifice-inputs').hidden = method !== 'fixed-orifice';
        $('valve-inputs').hidden = method !== 'expansion-valve';
        const r = page.refrigerant();
        $('orifice-not-offered').hidden = r.fixedOrifice;
        $('orifice-not-offered').textContent = r.fixedOrifice ? '' : `此法不适用于 ${r.name}（计算时说明原因）。`;
        const unit = temperatureUnit();
        $('target-default').textContent = `未填则取 ${unit.targetSubcooling} ${unit.difference}。`;
    }

    function clear() {
        showMessage('charge-message', '');
        if (!standing)
            return;
        standing = false;
        $('charge-result').hidden = true;
        for (const id of ['superheat-result', 'subcooling-result', 'charge-column', 'charge-target'])
            $(id).innerHTML = '';
        announce('');
    }

    function clearCo2() {
        if (!co2Standing && $('co2-result').hidden)
            return;
        co2Standing = false;
        $('co2-result').hidden = true;
        $('co2-result').innerHTML = '';
        $('co2-result').classList.remove('message');
        announce('');
    }

    function figureHtml(figure, name) {
        const answered = figure.value !== null;
        const value = answered
            ? `<span class="amount"><span class="number">${escapeHtml(figure.value)}</span> <span class="unit">${escapeHtml(figure.unit)}</span></span>`
            : `<span class="number">${figure.asked ? '无法计算' : '未计算'}</span>`;
        const finding = figure.finding ? `<p class="finding"><strong>注意：</strong>${escapeHtml(figure.finding)}</p>` : '';
        return `<h3>${name}</h3><p class="value${answered ? '' : ' outside'}">${value}</p>` +
            `<p class="how">${escapeHtml(figure.text)}</p>${finding}`;
    }

    function check() {
        const m = page.mode();
        const settings = page.settings();
        const response = ask('charge', page.refrigerant().name, m.key, $('low').value, $('high').value,
                             settings.pressure, settings.temperature, `${settings.air}:${settings.airValue}`,
                             page.lowScale(), $('suction').value, $('liquid').value, metering(),
                             $('wet-bulb').value, $('dry-bulb').value, $('target').value);
        clear();
        if (!response.ok) {
            showMessage('charge-message', response.message);
            announce(response.message);
            return;
        }
        standing = true;
        $('superheat-result').innerHTML = figureHtml(response.superheat, '过热度');
        $('subcooling-result').innerHTML = figureHtml(response.subcooling, '过冷度');
        $('charge-column').hidden = !response.columnNote;
        $('charge-column').textContent = response.columnNote ?? '';
        const target = response.target;
        $('charge-target').hidden = !target;
        const verdict = target?.verdictSentence ?? '';
        const judged = target?.verdictWords ? verdict.slice(target.verdictWords.length) : verdict;
        $('charge-target').innerHTML = target
            ? `<p class="target">${escapeHtml(target.text)}</p>` +
              (verdict ? `<p class="verdict${target.verdict ? ` verdict-${target.verdict}` : ''}">判断：` +
                         `<strong>${escapeHtml(target.verdictWords ?? '')}</strong>${escapeHtml(judged)}</p>` : '')
            : '';
        $('charge-result').hidden = false;
        // One sentence, in the order on screen.
        const said = [response.superheat.text, response.superheat.finding, response.subcooling.text,
                      response.subcooling.finding, response.columnNote, target?.text,
                      verdict ? `判断：${verdict}` : null].filter(Boolean);
        announce(`${said.join('。')}。`);
        $('charge-result').scrollIntoView({ block: 'nearest' });
    }

    function co2() {
        const response = ask('co2', page.refrigerant().name, $('charge-kg').value);
        const out = $('co2-result');
        co2Standing = true;
        out.hidden = false;
        out.classList.toggle('message', !response.ok);
        out.innerHTML = response.ok
            ? `<strong>${escapeHtml(response.text)}</strong><br><span class="note">${escapeHtml(response.note)}</span>`
            : escapeHtml(response.message);
        announce(response.ok ? `${response.text}。${response.note}。` : response.message);
    }

    const answer = (form) => (form === 'co2' ? co2() : check());

    $('charge').addEventListener('submit', (event) => {
        event.preventDefault();
        check();
    });
    $('co2').addEventListener('submit', (event) => {
        event.preventDefault();
        co2();
    });
    // Enter in a box moves on to the next the method needs; in the last it asks.
    for (const id of kBoxes)
        $(id).addEventListener('keydown', (event) => {
            if (event.key !== 'Enter' || event.isComposing)
                return;
            const boxes = boxesInUse();
            const next = boxes[boxes.indexOf(id) + 1];
            if (next) {
                event.preventDefault();
                $(next).focus();
            }
        });
    $('charge').addEventListener('input', clear);
    // A box's change comes as it is left, after its input: only the method's
    // is news.
    $('charge').addEventListener('change', (event) => {
        if (event.target.name !== 'metering')
            return;
        showMethod();
        clear();
    });
    $('co2').addEventListener('input', clearCo2);
    events.addEventListener('question', () => {
        clear();
        showReadings();
    });
    events.addEventListener('refrigerant', () => {
        clearCo2();
        showMethod();
    });
    events.addEventListener('units', () => {
        clear();
        showReadings();
        showMethod();
    });
    showReadings();
    showMethod();
    return { answer };
}
