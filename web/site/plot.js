// A P–T plot drawn as SVG: pressure against temperature for each curve,
// the critical temperature, the stretches the table marks, and the states
// just looked up. Its numbers are for placing lines; the figures people
// read are in the table. It is drawn at the size it is shown, one unit a
// CSS pixel, so that its labels are as large as the page's text; its
// legend is the page's, which wraps where a drawing would be cut off.

// However large the text, the curves get at least this much height.
const kLeastPlotHeight = 200;

function escapeXml(text) {
    return String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

// Steps of 1, 2 or 5 times a power of ten, about `count` of them over the span.
function ticks(low, high, count) {
    const rough = (high - low) / Math.max(1, count);
    const power = 10 ** Math.floor(Math.log10(rough));
    const step = [1, 2, 5, 10].map((f) => f * power).find((s) => s >= rough);
    const decimals = Math.max(0, -Math.floor(Math.log10(step)));
    const values = [];
    for (let i = Math.ceil(low / step); i * step <= high + step * 1e-9; ++i)
        values.push({ at: i * step, text: (i * step).toFixed(decimals) });
    return values;
}

export function drawPlot({ rows, curves, critical, temperatureUnit, pressureLabel, points, title, marks,
                           width = 520, height = 380, fontSize = 16 }) {
    const margin = { left: Math.round(fontSize * 4.2), right: Math.round(fontSize * 0.8),
                     top: Math.round(fontSize * 0.8), bottom: Math.round(fontSize * 3.4) };
    height = Math.max(height, margin.top + margin.bottom + kLeastPlotHeight);
    const temperatures = rows.map((row) => row.temperature);
    const pressures = curves.flatMap((c) => rows.map((row) => row[c.key]).filter((p) => p !== null));
    const tLow = Math.min(...temperatures);
    const tHigh = Math.max(...temperatures);
    const pLow = Math.min(0, ...pressures);
    const pHigh = Math.max(...pressures);
    const right = width - margin.right;
    const bottom = height - margin.bottom;
    const x = (t) => margin.left + (t - tLow) / (tHigh - tLow) * (right - margin.left);
    const y = (p) => bottom - (p - pLow) / (pHigh - pLow) * (bottom - margin.top);
    const parts = [`<defs><pattern id="hatch" width="8" height="8" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">` +
                   `<line class="hatch" x1="0" y1="0" x2="0" y2="8"/></pattern></defs>`];

    // Where the table marks its rows, from the first marked row on.
    const zones = [['unreliable', marks.unreliable], ['aboveCriticalPoint', marks.aboveCriticalPoint]];
    const zoneNames = [];
    for (const [flag, name] of zones) {
        const first = rows.find((row) => row[flag]);
        if (!first)
            continue;
        parts.push(`<rect class="zone ${flag === 'unreliable' ? 'unreliable' : 'supercritical'}" x="${x(first.temperature)}" y="${margin.top}" ` +
                   `width="${right - x(first.temperature)}" height="${bottom - margin.top}"><title>${escapeXml(name)}</title></rect>`);
        zoneNames.push(name);
    }
    // The zones' names go in the bottom right corner, inside the zones they
    // name and drawn last: the curves rise to the top right one, and would
    // cross them there. On a narrow plot a curve may still pass under a
    // name; its halo keeps it legible.
    const zoneLabels = zoneNames.map((name, i) =>
        `<text class="tick zone-label" x="${right - 4}" y="${bottom - fontSize * (0.4 + 1.2 * (zoneNames.length - 1 - i))}" text-anchor="end">` +
        `${escapeXml(name)}</text>`);

    const tickWidth = fontSize * 3.2;
    for (const tick of ticks(pLow, pHigh, Math.floor((bottom - margin.top) / (fontSize * 2.4))))
        parts.push(`<line class="grid" x1="${margin.left}" x2="${right}" y1="${y(tick.at)}" y2="${y(tick.at)}"/>`,
                   `<text class="tick" x="${margin.left - 6}" y="${y(tick.at) + fontSize * 0.35}" text-anchor="end">${tick.text}</text>`);
    for (const tick of ticks(tLow, tHigh, Math.floor((right - margin.left) / tickWidth)))
        parts.push(`<line class="grid" y1="${margin.top}" y2="${bottom}" x1="${x(tick.at)}" x2="${x(tick.at)}"/>`,
                   `<text class="tick" y="${bottom + fontSize * 1.3}" x="${x(tick.at)}" text-anchor="middle">${tick.text}</text>`);
    parts.push(`<text class="axis" x="${(right + margin.left) / 2}" y="${height - fontSize * 0.5}" text-anchor="middle">温度 ${escapeXml(temperatureUnit)}</text>`,
               `<text class="axis" x="${fontSize}" y="${(margin.top + bottom) / 2}" text-anchor="middle" transform="rotate(-90 ${fontSize} ${(margin.top + bottom) / 2})">${escapeXml(pressureLabel)}</text>`,
               `<rect class="frame" x="${margin.left}" y="${margin.top}" width="${right - margin.left}" height="${bottom - margin.top}"/>`);

    if (critical >= tLow && critical <= tHigh)
        parts.push(`<line class="critical" x1="${x(critical)}" x2="${x(critical)}" y1="${margin.top}" y2="${bottom}"><title>临界温度</title></line>`);

    curves.forEach((curve, i) => {
        const path = rows.filter((row) => row[curve.key] !== null)
            .map((row) => `${x(row.temperature).toFixed(1)},${y(row[curve.key]).toFixed(1)}`).join(' ');
        parts.push(`<polyline class="curve curve-${i}" points="${path}"><title>${escapeXml(curve.name)}</title></polyline>`);
    });

    for (const point of points) {
        const [t, p] = point.at;
        if (t < tLow || t > tHigh || p < pLow || p > pHigh)
            continue;
        parts.push(`<circle class="point" cx="${x(t)}" cy="${y(p)}" r="6"><title>${escapeXml(point.name)}</title></circle>`);
    }
    parts.push(...zoneLabels);
    return `<svg width="${width}" height="${height}" viewBox="0 0 ${width} ${height}" role="img" aria-label="${escapeXml(title)}" ` +
           `xmlns="http://www.w3.org/2000/svg" style="--plot-font: ${fontSize}px">${parts.join('')}</svg>`;
}
