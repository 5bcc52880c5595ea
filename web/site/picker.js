// The refrigerant picker: one box that takes a name or a part of one, and
// a list under it, the refrigerants used last on this device in a group
// above all of them (which keep the list's order). A combobox as WAI-ARIA
// has it: the focus stays in the box, the arrow keys move through the list
// (the option under them read by a screen reader through
// aria-activedescendant), Enter or a tap takes a name, Escape closes the
// list and then puts back the name chosen; a part of a name typed narrows
// the list to the names that hold it, as the engine reads names.

const kRecentKey = 'ptquery.recent';
const kMostRecent = 5;

export function createPicker({ input, opener, list, names, find, picked }) {
    const recentGroup = list.querySelector('#recent-group');
    const allGroup = list.querySelector('#all-group');
    const none = list.querySelector('#refrigerant-none');
    const allOptions = [...allGroup.querySelectorAll('[role=option]')];
    let chosen = names[0];
    let recent = storedRecent();

    function storedRecent() {
        try {
            const kept = JSON.parse(localStorage.getItem(kRecentKey) ?? '[]');
            return Array.isArray(kept) ? [...new Set(kept.filter((name) => names.includes(name)))].slice(0, kMostRecent) : [];
        } catch {
            return [];
        }
    }

    function remember(name) {
        recent = [name, ...recent.filter((other) => other !== name)].slice(0, kMostRecent);
        try {
            localStorage.setItem(kRecentKey, JSON.stringify(recent));
        } catch {
            // Private browsing may refuse storage: the list then lasts the visit.
        }
        drawRecent();
    }

    function drawRecent() {
        for (const option of recentGroup.querySelectorAll('[role=option]'))
            option.remove();
        recent.forEach((name, i) => {
            const option = document.createElement('li');
            option.setAttribute('role', 'option');
            option.id = `recent-${i}`;
            option.dataset.name = name;
            option.textContent = name;
            recentGroup.append(option);
        });
        markChosen();
    }

    function markChosen() {
        for (const option of list.querySelectorAll('[role=option]'))
            option.setAttribute('aria-selected', String(option.dataset.name === chosen));
    }

    const isOpen = () => !list.hidden;
    // The options the list shows when open: not left out, nor in a group left out.
    const shownOptions = () => [...list.querySelectorAll('[role=option]')].filter((option) => !option.hidden && !option.parentElement.hidden);
    const active = () => (input.getAttribute('aria-activedescendant') ? document.getElementById(input.getAttribute('aria-activedescendant')) : null);

    function setActive(option) {
        for (const other of list.querySelectorAll('.active'))
            other.classList.remove('active');
        if (!option) {
            input.removeAttribute('aria-activedescendant');
            return;
        }
        option.classList.add('active');
        input.setAttribute('aria-activedescendant', option.id);
        // Within the list's own box; the page does not move.
        const top = option.offsetTop;
        if (top < list.scrollTop)
            list.scrollTop = top;
        else if (top + option.offsetHeight > list.scrollTop + list.clientHeight)
            list.scrollTop = top + option.offsetHeight - list.clientHeight;
    }

    function setOpen(open) {
        list.hidden = !open;
        for (const control of [input, opener])
            control.setAttribute('aria-expanded', String(open));
        if (!open)
            setActive(null);
    }

    // The list for what the box holds: all of them, the recent group first,
    // while the box holds the name chosen (or nothing); else the names that
    // hold the text, with the one it names whole ready for Enter.
    function narrow() {
        const text = input.value.trim();
        const whole = text === '' || text === chosen;
        const found = whole ? null : find(text);
        const holding = found ? new Set(found.names) : null;
        for (const option of allOptions)
            option.hidden = holding !== null && !holding.has(option.dataset.name);
        recentGroup.hidden = !whole || recent.length === 0;
        const shown = shownOptions();
        none.hidden = shown.length > 0;
        none.textContent = shown.length ? '' : `没有名称含“${text}”的制冷剂`;
        if (whole)
            return shown.find((option) => option.dataset.name === chosen) ?? null;
        return shown.find((option) => option.dataset.name === found?.named) ?? shown[0] ?? null;
    }

    function open() {
        const ready = narrow();
        setOpen(true);
        setActive(ready);
    }

    // Takes a name: into the box, the list closed, and the page told when it
    // is another; a technician's choice is kept among the recent ones.
    function choose(name, { byHand = true } = {}) {
        const changed = name !== chosen;
        chosen = name;
        input.value = name;
        setOpen(false);
        markChosen();
        if (byHand)
            remember(name);
        if (changed)
            picked(name);
    }

    // Leaving the box: a name typed whole is taken, anything else gives way
    // to the name chosen. Before the engine can read names (`find` gives
    // nothing), the text waits for it.
    function settle() {
        const text = input.value.trim();
        setOpen(false);
        if (text !== chosen && text !== '') {
            const found = find(text);
            if (!found)
                return;
            if (found.named) {
                choose(found.named);
                return;
            }
        }
        input.value = chosen;
    }

    function move(step) {
        if (!isOpen()) {
            open();
            return;
        }
        const shown = shownOptions();
        if (!shown.length)
            return;
        const at = shown.indexOf(active());
        const next = at < 0 ? (step > 0 ? 0 : shown.length - 1) : Math.min(shown.length - 1, Math.max(0, at + step));
        setActive(shown[next]);
    }

    input.addEventListener('keydown', (event) => {
        if (event.isComposing)
            return;
        switch (event.key) {
        case 'ArrowDown':
            event.preventDefault();
            if (event.altKey)
                open();
            else
                move(1);
            break;
        case 'ArrowUp':
            event.preventDefault();
            if (event.altKey)
                setOpen(false);
            else
                move(-1);
            break;
        case 'PageDown':
        case 'PageUp':
            if (isOpen()) {
                event.preventDefault();
                move(event.key === 'PageDown' ? 10 : -10);
            }
            break;
        case 'Enter':
            // Enter takes the name under the arrow keys or typed whole; it
            // never sends the form.
            event.preventDefault();
            if (isOpen() && active())
                choose(active().dataset.name);
            else
                settle();
            break;
        case 'Escape':
            if (isOpen()) {
                event.preventDefault();
                setOpen(false);
            } else if (input.value !== chosen) {
                event.preventDefault();
                input.value = chosen;
            }
            break;
        default:
            break;
        }
    });
    input.addEventListener('input', () => {
        const ready = narrow();
        setOpen(true);
        setActive(ready);
    });
    // A tap or a click opens the list, the box's text selected so that
    // typing replaces it.
    input.addEventListener('click', () => {
        if (!isOpen())
            open();
    });
    input.addEventListener('focus', () => input.select());
    input.addEventListener('blur', () => {
        // A tap in the list keeps the focus (below); anything else leaves.
        settle();
    });
    opener.addEventListener('click', () => {
        if (isOpen()) {
            setOpen(false);
        } else {
            input.focus();
            open();
        }
    });
    // The box keeps the focus while a name in the list is pressed.
    list.addEventListener('pointerdown', (event) => event.preventDefault());
    opener.addEventListener('pointerdown', (event) => event.preventDefault());
    list.addEventListener('click', (event) => {
        const option = event.target.closest('[role=option]');
        if (option)
            choose(option.dataset.name);
    });
    // Another tab of the page used a refrigerant.
    window.addEventListener('storage', (event) => {
        if (event.key === kRecentKey) {
            recent = storedRecent();
            drawRecent();
        }
    });
    drawRecent();

    return {
        chosen: () => chosen,
        // A name set by the page (a link, what was typed before the script
        // ran): chosen without counting as used by hand unless said.
        set: (name, { byHand = false } = {}) => choose(name, { byHand }),
        // What is in the box now, before it is settled.
        typed: () => input.value.trim(),
        // Once names can be read: the list narrowed to what is typed, and a
        // text left in the box taken or given way.
        refresh: () => {
            if (isOpen())
                setActive(narrow());
            else
                settle();
        },
    };
}
