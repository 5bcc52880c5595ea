// Takes out of the site's JavaScript the lines that hold nothing but a //
// comment: they are a quarter of what a phone downloads of the scripts
// before its first answer (brotli), and the browser reads the rest the same.
// A line is taken out only where it begins outside every string, template
// and comment; a file whose strings, templates or comments do not close is
// left whole and said.
// Usage: node strip_comments.mjs FILE...
import { readFileSync, writeFileSync } from 'node:fs';

// Where each line begins: outside everything (true) or inside a template, a
// string or a block comment (false); null where the file does not scan.
function lineStarts(text) {
    const starts = [true];
    // What we are inside: 'code', a quote character, '`', '/*', or 'regex';
    // templates' ${ } nest, each ${ a code level on the stack.
    const stack = ['code'];
    let previous = ''; // the last character of code that is not a blank
    for (let i = 0; i < text.length; ++i) {
        const c = text[i];
        const top = stack[stack.length - 1];
        if (c === '\n') {
            if (top === "'" || top === '"' || top === 'regex')
                return null;
            starts.push(top === 'code');
            continue;
        }
        if (top === '/*') {
            if (c === '*' && text[i + 1] === '/') {
                stack.pop();
                ++i;
            }
        } else if (top === "'" || top === '"' || top === 'regex') {
            if (c === '\\')
                ++i;
            else if (top === 'regex' && c === '[')
                stack.push('[');
            else if (c === top || (top === 'regex' && c === '/'))
                stack.pop();
        } else if (top === '[') {
            if (c === '\\')
                ++i;
            else if (c === ']')
                stack.pop();
        } else if (top === '`') {
            if (c === '\\')
                ++i;
            else if (c === '`')
                stack.pop();
            else if (c === '$' && text[i + 1] === '{') {
                stack.push('${');
                ++i;
            }
        } else {
            // Code, at the top level or inside a template's ${ }.
            if (c === '/' && text[i + 1] === '/') {
                const end = text.indexOf('\n', i);
                i = (end < 0 ? text.length : end) - 1;
                continue;
            }
            if (c === '/' && text[i + 1] === '*') {
                stack.push('/*');
                ++i;
                continue;
            }
            if (c === "'" || c === '"' || c === '`')
                stack.push(c);
            else if (c === '/' && (previous === '' || '(,=:[!&|?{};+-*%<>~^'.includes(previous)))
                stack.push('regex');
            else if (c === '{')
                stack.push('code');
            else if (c === '}') {
                stack.pop();
                if (stack.length === 0)
                    return null;
            }
            if (!/\s/.test(c))
                previous = c;
        }
    }
    return stack.length === 1 && stack[0] === 'code' ? starts : null;
}

for (const file of process.argv.slice(2)) {
    const text = readFileSync(file, 'utf8');
    const starts = lineStarts(text);
    if (!starts) {
        console.error(`${file}: does not scan; left whole`);
        continue;
    }
    const lines = text.split('\n');
    writeFileSync(file, lines.filter((line, i) => !(starts[i] && /^\s*\/\//.test(line))).join('\n'));
}
