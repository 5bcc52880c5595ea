// A P–T plot drawn as SVG: pressure against temperature for each curve,
// the critical temperature, and the states just looked up. Its numbers are
// for placing lines; the figures people read are in the table.

const kWidth = 520;
const kHeight = 380;
const kMargin = { left: 70, right: 14, top: 30, bottom: 52 };
const kColours = ['#0050a0', '#b00020'];

function escapeXml(text) {
    return String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

// Steps of 1, 2 or 5 times a power of ten, about `count` of them over the span.
function ticks(low, high, count) {
    const rough = (high - low) / count;
    const power = 10 ** Math.floor(Math.log10(rough));
    const step = [1, 2, 5, 10].map((f) => f * power).find((s) => s >= rough);
    const decimals = Math.max(0, -Math.floor(Math.log10(step)));
    const values = [];
    for (let i = Math.ceil(low / step); i * step <= high + step * 1e-9; ++i)
        values.push({ at: i * step, text: (i * step).toFixed(decimals) });
    return values;
}

export function drawPlot({ rows, curves, critical, temperatureUnit, pressureLabel, points, title }) {
    const temperatures = rows.map((row) => Number(row.temperature));
    const pressures = curves.flatMap((c) => rows.map((row) => Number(row[c.key])));
    const tLow = Math.min(...temperatures);
    const tHigh = Math.max(...temperatures);
    const pLow = Math.min(0, ...pressures);
    const pHigh = Math.max(...pressures);
    const x = (t) => kMargin.left + (t - tLow) / (tHigh - tLow) * (kWidth - kMargin.left - kMargin.right);
    const y = (p) => kHeight - kMargin.bottom - (p - pLow) / (pHigh - pLow) * (kHeight - kMargin.top - kMargin.bottom);
    const parts = [];

    for (const tick of ticks(pLow, pHigh, 6))
        parts.push(`<line class="grid" x1="${kMargin.left}" x2="${kWidth - kMargin.right}" y1="${y(tick.at)}" y2="${y(tick.at)}"/>`,
                   `<text class="tick" x="${kMargin.left - 6}" y="${y(tick.at) + 4}" text-anchor="end">${tick.text}</text>`);
    for (const tick of ticks(tLow, tHigh, 7))
        parts.push(`<line class="grid" y1="${kMargin.top}" y2="${kHeight - kMargin.bottom}" x1="${x(tick.at)}" x2="${x(tick.at)}"/>`,
                   `<text class="tick" y="${kHeight - kMargin.bottom + 20}" x="${x(tick.at)}" text-anchor="middle">${tick.text}</text>`);
    parts.push(`<text class="axis" x="${(kWidth + kMargin.left) / 2}" y="${kHeight - 10}" text-anchor="middle">温度 ${escapeXml(temperatureUnit)}</text>`,
               `<text class="axis" x="18" y="${kHeight / 2}" text-anchor="middle" transform="rotate(-90 18 ${kHeight / 2})">${escapeXml(pressureLabel)}</text>`,
               `<rect class="frame" x="${kMargin.left}" y="${kMargin.top}" width="${kWidth - kMargin.left - kMargin.right}" height="${kHeight - kMargin.top - kMargin.bottom}"/>`);

    if (critical >= tLow && critical <= tHigh)
        parts.push(`<line class="critical" x1="${x(critical)}" x2="${x(critical)}" y1="${kMargin.top}" y2="${kHeight - kMargin.bottom}"/>`,
                   `<text class="tick" x="${x(critical) - 4}" y="${kMargin.top + 14}" text-anchor="end">临界温度</text>`);

    curves.forEach((curve, i) => {
        const path = rows.map((row) => `${x(Number(row.temperature)).toFixed(1)},${y(Number(row[curve.key])).toFixed(1)}`).join(' ');
        parts.push(`<polyline class="curve" stroke="${kColours[i]}" points="${path}"><title>${escapeXml(curve.name)}</title></polyline>`);
        if (curves.length > 1)
            parts.push(`<line x1="${kMargin.left + 12 + i * 80}" x2="${kMargin.left + 36 + i * 80}" y1="14" y2="14" stroke="${kColours[i]}" stroke-width="3"/>`,
                       `<text class="tick" x="${kMargin.left + 40 + i * 80}" y="18">${escapeXml(curve.name)}</text>`);
    });

    for (const point of points) {
        const [t, p] = point.at;
        if (t < tLow || t > tHigh || p < pLow || p > pHigh)
            continue;
        parts.push(`<circle class="point" cx="${x(t)}" cy="${y(p)}" r="6"><title>${escapeXml(point.name)}</title></circle>`);
    }
    return `<svg viewBox="0 0 ${kWidth} ${kHeight}" role="img" aria-label="${escapeXml(title)}" xmlns="http://www.w3.org/2000/svg">${parts.join('')}</svg>`;
}
