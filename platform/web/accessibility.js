// What a screen reader finds on the page: Qt draws the windows on canvases,
// so the program describes its windows and controls from Qt's accessibility
// interfaces (accessibility.cpp) and this keeps a copy of them in the page's
// own elements, with their roles, names, values, states and places, over
// the controls they stand for and out of the pointer's way. Pressing one,
// or typing into it, acts on the program as the user's own click or typing
// would. A reader hears each new result and notice. The page has one focus:
// its element is always the copy of the control the program has in focus
// (Qt's own typing element while that is a text box), and the keys pressed
// there go on to the program.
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

    // What this script takes of Qt 6.8's wasm platform, all in this one
    // place, as cmake/qt_assumptions.cmake lists it with the build's other
    // assumptions about Qt (the web tests fail where one no longer holds):
    // - its windows are elements '.qt-window' in the shadow root of
    //   '#qt-shadow-container', each drawn on a canvas that Qt makes
    //   editable (for the clipboard) and hides from readers;
    // - it types through an <input> of its own, which it puts in the page's
    //   body, focuses whenever any control of the program takes the focus
    //   and places at the caret (its style's left and top);
    // - a window's element takes the keys (keydown, keyup) for whichever
    //   window has the program's focus, read from the event's key, code,
    //   location, repeat and modifiers.
    // - in Chromium it listens for pastes on the document, as they go down
    //   to their element, and refuses them all while no box has the focus.
    const qt = {
        shadow: () => document.querySelector('#qt-shadow-container')?.shadowRoot || null,
        windows: () => [...(qt.shadow()?.querySelectorAll('.qt-window') || [])],
        input: () => typing || (typing = [...document.body.children].find((e) => e instanceof HTMLInputElement)) || null,
        isInput: (element) => !!element && element === qt.input(),
    };
    let typing = null;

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
            // The focus, while no control of the window has it.
            element.tabIndex = -1;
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
            // Qt's typing element, where it stands in for a box, is no node.
            const here = [...parent.children].filter((child) => child !== typing)[at] || null;
            if (here !== element) {
                parent.insertBefore(element, here);
            }
            at += 1;
        }
    }

    // The words of a notice: its texts, after its title.
    function noticeOf(node) {
        const texts = (node.items || []).filter((item) => item.role === 'text').map((item) => item.name);
        return [node.name, ...texts].join(': ');
    }

    // The control that has the program's focus: in the active window (else
    // the first a reader may reach), an open menu's highlighted entry before
    // all (the menu bar's entry stays highlighted while its menu is open),
    // else the focused control, else the window itself.
    let windowsNow = [];
    function programFocus() {
        const window = windowsNow.find((w) => w.active && !w.inert) || windowsNow.find((w) => !w.inert);
        let found = null;
        const visit = (nodes) => {
            for (const node of nodes) {
                if (node.focused && (!found || node.role === 'menuitem' || found.role !== 'menuitem')) {
                    found = node;
                }
                visit(node.items || []);
            }
        };
        visit(window ? window.items : []);
        return found || window || null;
    }
    const elementOf = (node) => node && elements.get(`${node.role}:${node.id}`);
    const typesInto = (node) => !!node && node.role === 'textbox' && !node.readonly;

    // Whether the page's focus is the program's to move: not on what else
    // the page offers (its note's button, the start again).
    function programsFocus(active) {
        return !active || active === document.body || root.contains(active) || qt.isInput(active) ||
            document.getElementById('screen').contains(active);
    }

    // Qt's own elements, as a reader meets them: no canvas is a focus stop
    // or editable, the title bars (which the copy names) and the canvases
    // stay hidden from readers, and the typing element is there only while
    // a text box has the program's focus, with that box's name and value.
    let composing = false;
    document.addEventListener('compositionstart', () => { composing = true; }, true);
    document.addEventListener('compositionend', () => { composing = false; }, true);
    // Qt's typing element stands in the copy for the box it types into, in
    // its place in the window: over it, in the reading order, in its window.
    // The box the program types into now, as it says at once (loader.js);
    // the copy may lag a moment behind it.
    let typingBox = null;
    function typeInto(id) {
        typingBox = id;
        const input = qt.input();
        if (input) {
            input.inert = !id;
        }
        const box = id && elements.get(`textbox:${id}`);
        if (!input || !box) {
            return;
        }
        if (box.nextElementSibling !== input) {
            const focused = document.activeElement === input;
            box.after(input);
            if (focused) {
                input.focus({preventScroll: true});
            }
        }
        input.classList.add('accessible-typing');
        for (const side of ['left', 'top', 'height']) {
            input.style.setProperty(`--${side}`, box.style[side]);
        }
    }

    function tameQtElements() {
        for (const qtWindow of qt.windows()) {
            const titleBar = qtWindow.querySelector('.title-bar');
            if (titleBar && titleBar.getAttribute('aria-hidden') !== 'true') {
                titleBar.setAttribute('aria-hidden', 'true');
            }
            for (const canvas of qtWindow.querySelectorAll('canvas')) {
                if (canvas.isContentEditable || canvas.hasAttribute('contenteditable')) {
                    canvas.removeAttribute('contenteditable');
                }
                canvas.setAttribute('aria-hidden', 'true');
            }
        }
        const input = qt.input();
        if (!input) {
            return;
        }
        input.inert = !typingBox;
        const box = typingBox && elements.get(`textbox:${typingBox}`)?.lenscalcNode;
        if (box) {
            typeInto(typingBox);
            input.setAttribute('aria-label', box.name);
            if (!composing && input.value !== box.value) {
                input.value = box.value;
            }
        } else if (!typingBox) {
            input.removeAttribute('aria-label');
        }
    }

    // The page's focus goes where the program's is: the copy of its control
    // (the copy of a text box gives way to Qt's typing element, so that no
    // two boxes have its name), or the active window.
    function follow() {
        const focus = programFocus();
        tameQtElements();
        for (const [key, element] of elements) {
            if (key.startsWith('textbox:')) {
                element.hidden = key === `textbox:${typingBox}`;
            }
        }
        // A box the copy still has in focus after the program has left it
        // waits for the copy to catch up: its copy would take the focus back.
        if (typesInto(focus) && focus.id !== typingBox) {
            return;
        }
        // A control with no focusable copy (the menu bar itself, between its
        // entries) leaves the focus on its window.
        let wanted = typingBox ? qt.input() : elementOf(focus);
        if (wanted && !typingBox && !wanted.hasAttribute('tabindex') && wanted.tabIndex < 0) {
            wanted = elementOf(windowsNow.find((w) => w.active && !w.inert) || windowsNow.find((w) => !w.inert));
        }
        const active = document.activeElement;
        if (wanted && wanted !== active && programsFocus(active)) {
            wanted.focus({preventScroll: true});
            followed = wanted;
        }
    }
    let followed = null;
    // A click on a canvas, or an element that went, leaves the focus on
    // nothing, and a browser that lets Qt focus a canvas puts it there: it
    // goes back to the program's.
    document.addEventListener('focusout', () => setTimeout(() => {
        const active = document.activeElement;
        if (!active || active === document.body) {
            follow();
        }
    }), true);
    document.addEventListener('focusin', (event) => {
        if (document.getElementById('screen').contains(event.target)) {
            setTimeout(follow);
        }
    }, true);

    // A key pressed on the copy (or on nothing) reaches the program as it
    // would on Qt's own window; the browser's own action for it (a button's
    // click, a Tab off the page) does not happen besides. On a menu entry
    // the program has not highlighted, Enter, Space and the arrows choose it
    // there, as a click does: only where a reader put the focus, not where
    // it followed the program.
    const opening = ['Enter', ' ', 'ArrowDown', 'ArrowUp'];
    function forward(event) {
        const target = qt.windows()[0];
        const from = event.target;
        // Qt takes the keys of its typing element itself, wherever it stands.
        if (!target || qt.isInput(from) ||
            !(root.contains(from) || from === document.body || from === document.documentElement)) {
            return;
        }
        event.preventDefault();
        event.stopPropagation();
        const node = from.lenscalcNode;
        if (node && node.role === 'menuitem' && !node.focused && from !== followed && opening.includes(event.key)) {
            if (event.type === 'keydown') {
                act(node.id, 'press');
            }
            return;
        }
        const {key, code, location, repeat, shiftKey, ctrlKey, altKey, metaKey} = event;
        target.dispatchEvent(new KeyboardEvent(event.type, {key, code, location, repeat, shiftKey, ctrlKey,
            altKey, metaKey, bubbles: true, cancelable: true, composed: true}));
    }
    // A value a reader sets on the typing element (no key, no input type)
    // goes to the box as typed text; Qt takes only what it typed itself.
    document.addEventListener('input', (event) => {
        if (qt.isInput(event.target) && !event.inputType && typingBox) {
            act(typingBox, 'text', event.target.value);
        }
    }, true);
    document.addEventListener('keydown', forward, true);
    document.addEventListener('keyup', forward, true);
    // A paste goes to the input it is made in: the copy's box takes it as
    // typed text (its input event). Qt's own handler, on the whole document,
    // refuses every paste while no box has the program's focus, its typing
    // element's too (inert then), and hands it to the program instead; while
    // a box has the focus Qt's typing element (which then stands in the
    // copy) takes the paste itself.
    window.addEventListener('paste', (event) => {
        if (qt.isInput(event.target) ? !typingBox : root.contains(event.target)) {
            event.stopPropagation();
        }
    }, true);

    const page = window.lenscalcPage = window.lenscalcPage || {};
    page.qt = qt;
    page.typeInto = typeInto;
    page.updateAccessibility = (json) => {
        const windows = JSON.parse(json);
        const seen = new Set();
        const heard = [];
        const notices = windows.filter((w) => w.role === 'alertdialog' && !elements.has(`${w.role}:${w.id}`));
        render(root, windows, seen, heard, false, {x: 0, y: 0});
        for (const [key, element] of elements) {
            if (!seen.has(key)) {
                // Qt keeps its typing element: it goes back to the body.
                if (typing && element.contains(typing)) {
                    document.body.append(typing);
                }
                element.remove();
                elements.delete(key);
            }
        }
        windowsNow = windows;
        follow();
        announce('alert', notices.map(noticeOf));
        announce('status', heard);
    };
})();
