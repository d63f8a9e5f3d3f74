// What a screen reader finds on the page: Qt draws the windows on canvases,
// so the program describes its windows and controls from Qt's accessibility
// interfaces (accessibility.cpp) and this keeps a copy of them in the page's
// own elements, with their roles, names, values, states and places, over
// the controls they stand for and out of the pointer's way. Pressing one,
// or typing into it, acts on the program as the user's own click or typing
// would. A reader hears each new result and notice, and the focus follows
// the program's where the copy had it.
'use strict';

(function () {
    const root = document.getElementById('accessible');
    const elements = new Map();
    // What a reader says of itself: results as they come, notices at once.
    const spoken = {};
    for (const [role, live] of [['status', 'polite'], ['alert', 'assertive']]) {
        const region = document.createElement('div');
        region.setAttribute('role', role);
        region.setAttribute('aria-live', live);
        region.className = 'accessible-announcement';
        document.body.append(region);
        spoken[role] = region;
    }
    function announce(role, texts) {
        if (texts.length > 0) {
            spoken[role].textContent = texts.join('. ');
        }
    }

    // Whether the user works the program through these elements (a screen
    // reader, or Tab from the page's start) rather than on Qt's windows.
    // Qt moves the page's focus to a window it activates: only what the user
    // does elsewhere (a touch, a click, a key) ends working the copy.
    let workingCopy = false;
    document.addEventListener('focusin', (event) => {
        if (root.contains(event.target)) {
            workingCopy = true;
        }
    }, true);
    for (const type of ['pointerdown', 'keydown']) {
        document.addEventListener(type, (event) => {
            if (!root.contains(event.target)) {
                workingCopy = false;
            }
        }, true);
    }

    function act(id, action, text = '') {
        const program = window.lenscalc;
        if (program && program.lenscalcAct) {
            program.lenscalcAct(id, action, text);
        }
    }

    function make(node) {
        let element;
        switch (node.role) {
        case 'button':
            element = document.createElement('button');
            element.type = 'button';
            element.addEventListener('click', () => act(node.id, 'press'));
            break;
        case 'radio':
        case 'checkbox':
            element = document.createElement('input');
            element.type = node.role;
            // The program says what is checked.
            element.addEventListener('click', (event) => {
                event.preventDefault();
                act(node.id, 'press');
            });
            break;
        case 'textbox':
            element = document.createElement('input');
            element.type = 'text';
            element.autocomplete = 'off';
            element.addEventListener('focus', () => act(node.id, 'focus'));
            element.addEventListener('input', () => act(node.id, 'text', element.value));
            break;
        case 'text':
            element = document.createElement('span');
            break;
        case 'menuitem':
            element = document.createElement('div');
            element.setAttribute('role', 'menuitem');
            element.tabIndex = -1;
            element.lenscalcLabel = document.createElement('span');
            element.append(element.lenscalcLabel);
            element.addEventListener('click', (event) => {
                if (event.target === element) {
                    act(node.id, 'press');
                }
            });
            break;
        case 'group':
            element = document.createElement('div');
            element.setAttribute('role', 'group');
            break;
        case 'menubar':
            element = document.createElement('div');
            element.setAttribute('role', 'menubar');
            break;
        default: // a window, or a box
            element = document.createElement('section');
            element.setAttribute('role', node.role);
            // What its title bar's × does, at the window's end; a box
            // closes by its own buttons.
            if (node.role === 'dialog') {
                element.lenscalcClose = document.createElement('button');
                element.lenscalcClose.type = 'button';
                element.lenscalcClose.textContent = 'Закрыть окно';
                element.lenscalcClose.addEventListener('click', () => act(node.id, 'close'));
            }
        }
        element.className = `accessible-${node.role}`;
        return element;
    }

    // Over the control, from the corner of the element it is in.
    function place(element, rect, origin) {
        element.classList.add('accessible-placed');
        element.style.left = `${rect.x - origin.x}px`;
        element.style.top = `${rect.y - origin.y}px`;
        element.style.width = `${rect.width}px`;
        element.style.height = `${rect.height}px`;
    }

    // Sets an element to its node; returns what a reader should hear of the
    // change, if anything. Nothing of a window that has just opened: a
    // reader reads it as it comes.
    function apply(element, node, isNew, quiet, origin) {
        let heard = null;
        switch (node.role) {
        case 'button':
        case 'text':
            if (element.textContent !== node.name) {
                // A text the program wrote, such as its advice.
                if (!quiet && node.role === 'text') {
                    heard = node.name;
                }
                element.textContent = node.name;
            }
            break;
        case 'textbox':
            if (element.value !== node.value) {
                // A result the program wrote; what the user types is not
                // read back.
                if (!quiet && !isNew && !node.focused && node.value.trim() && element !== document.activeElement) {
                    heard = `${node.name}: ${node.value}`;
                }
                element.value = node.value;
            }
            element.readOnly = node.readonly;
            element.inputMode = node.inputmode;
            element.setAttribute('aria-label', node.name);
            break;
        case 'radio':
        case 'checkbox':
            element.checked = node.checked;
            element.setAttribute('aria-label', node.name);
            break;
        case 'menuitem':
            element.lenscalcLabel.textContent = node.name;
            element.setAttribute('aria-label', node.name);
            if (node.haspopup) {
                element.setAttribute('aria-haspopup', 'menu');
                element.setAttribute('aria-expanded', String(node.expanded));
                if (!element.lenscalcItems) {
                    element.lenscalcItems = document.createElement('div');
                    element.lenscalcItems.setAttribute('role', 'menu');
                    element.lenscalcItems.setAttribute('aria-label', node.name);
                    element.append(element.lenscalcItems);
                }
                element.lenscalcItems.hidden = !node.expanded;
            }
            if (node.checked !== undefined) {
                element.setAttribute('role', 'menuitemradio');
                element.setAttribute('aria-checked', String(node.checked));
            }
            break;
        case 'dialog':
        case 'alertdialog':
            element.setAttribute('aria-label', node.name);
            element.setAttribute('aria-modal', String(node.modal));
            element.inert = node.inert;
            if (element.lenscalcClose) {
                const {x, y, width} = node.rect;
                place(element.lenscalcClose, {x: x + width - 26, y: y - 26, width: 22, height: 22}, node.rect);
            }
            break;
        default:
            if (node.name) {
                element.setAttribute('aria-label', node.name);
            }
        }
        if ('disabled' in element && element.tagName !== 'SECTION') {
            element.disabled = !node.enabled;
        } else if (node.enabled === false) {
            element.setAttribute('aria-disabled', 'true');
        } else {
            element.removeAttribute('aria-disabled');
        }
        if (node.rect) {
            place(element, node.rect, origin);
        }
        element.classList.toggle('accessible-leaf', !node.items || node.items.length === 0);
        return heard;
    }

    function render(parent, nodes, seen, heard, quiet, origin) {
        let at = 0;
        for (const node of nodes) {
            const key = `${node.role}:${node.id}`;
            let element = elements.get(key);
            const isNew = !element;
            if (isNew) {
                element = make(node);
                elements.set(key, element);
            }
            seen.add(key);
            element.lenscalcNode = node;
            const hushed = quiet || (isNew && parent === root);
            const said = apply(element, node, isNew, hushed, origin);
            if (said) {
                heard.push(said);
            }
            if (node.items) {
                render(element.lenscalcItems || element, node.items, seen, heard, hushed, node.rect || origin);
            }
            if (element.lenscalcClose && element.lastElementChild !== element.lenscalcClose) {
                element.append(element.lenscalcClose);
            }
            if (parent.children[at] !== element) {
                parent.insertBefore(element, parent.children[at] || null);
            }
            at += 1;
        }
    }

    // The words of a notice: its texts, after its title.
    function noticeOf(node) {
        const texts = (node.items || []).filter((item) => item.role === 'text').map((item) => item.name);
        return [node.name, ...texts].join(': ');
    }

    // Where the program's focus is, in a window a reader may reach.
    function focusedElement() {
        for (const [, element] of elements) {
            const node = element.lenscalcNode;
            if (node && node.focused && !element.closest('[inert]') && node.role !== 'menuitem') {
                return element;
            }
        }
        return null;
    }

    // Qt's own elements, as a reader meets them: the canvas that has the
    // page's focus while the user works a window is named after the window;
    // the title bars, which the copy names already, are not read twice; the
    // element Qt types through is named after the box it types into.
    function nameQtElements() {
        const shadow = document.querySelector('#qt-shadow-container')?.shadowRoot;
        if (!shadow) {
            return;
        }
        for (const qtWindow of shadow.querySelectorAll('.qt-window')) {
            const title = qtWindow.querySelector('.title-bar .window-name')?.textContent || '';
            const titleBar = qtWindow.querySelector('.title-bar');
            if (titleBar && titleBar.getAttribute('aria-hidden') !== 'true') {
                titleBar.setAttribute('aria-hidden', 'true');
            }
            // Qt hides it from readers, which the focus there overrules.
            for (const canvas of qtWindow.querySelectorAll('canvas')) {
                if (canvas.getAttribute('aria-label') !== title) {
                    canvas.removeAttribute('aria-hidden');
                    canvas.setAttribute('aria-label', title);
                }
            }
        }
        const box = [...elements.values()].map((e) => e.lenscalcNode)
            .find((node) => node && node.role === 'textbox' && node.focused);
        for (const input of document.querySelectorAll('input')) {
            if (!root.contains(input)) {
                input.setAttribute('aria-label', box ? box.name : '');
            }
        }
    }

    const page = window.lenscalcPage = window.lenscalcPage || {};
    page.updateAccessibility = (json) => {
        const windows = JSON.parse(json);
        const seen = new Set();
        const heard = [];
        const notices = windows.filter((w) => w.role === 'alertdialog' && !elements.has(`${w.role}:${w.id}`));
        render(root, windows, seen, heard, false, {x: 0, y: 0});
        for (const [key, element] of elements) {
            if (!seen.has(key)) {
                element.remove();
                elements.delete(key);
            }
        }
        nameQtElements();
        announce('alert', notices.map(noticeOf));
        announce('status', heard);
        // The copy keeps the focus where the user had it there: into a box
        // that opens, back once it closes, never to the page's body.
        const active = document.activeElement;
        const lost = !active || active === document.body || !root.contains(active) || !!active.closest('[inert]');
        if (workingCopy && (lost || notices.length > 0)) {
            const focused = focusedElement();
            if (focused && focused !== active) {
                focused.focus();
            }
        }
    };
})();
