// What a screen reader finds on the page: Qt draws the windows on canvases,
// so the program describes its windows and controls (platform/web_page.cpp)
// and this keeps a copy of them in the page's own elements, with their roles,
// names, values and places, invisible and out of the pointer's way. Pressing
// one of them, or typing into it, acts on the program as the user's own click
// or typing would.
'use strict';

(function () {
    const root = document.getElementById('accessible');
    const elements = new Map();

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
            element = document.createElement('p');
            break;
        case 'menuitem':
            element = document.createElement('div');
            element.setAttribute('role', 'menuitem');
            element.tabIndex = -1;
            if (node.items) {
                element.setAttribute('aria-haspopup', 'menu');
                const menu = document.createElement('div');
                menu.setAttribute('role', 'menu');
                element.append(menu);
                element.lenscalcItems = menu;
            } else {
                element.addEventListener('click', () => act(node.id, 'press'));
            }
            break;
        case 'dialog':
        case 'alertdialog':
            element = document.createElement('section');
            element.setAttribute('role', node.role);
            break;
        default:
            element = document.createElement('div');
            if (node.role !== 'none') {
                element.setAttribute('role', node.role);
            }
        }
        element.className = `accessible-${node.role}`;
        return element;
    }

    function place(element, rect) {
        element.style.left = `${rect.x}px`;
        element.style.top = `${rect.y}px`;
        element.style.width = `${rect.width}px`;
        element.style.height = `${rect.height}px`;
    }

    function apply(element, node) {
        switch (node.role) {
        case 'button':
        case 'text':
            if (element.textContent !== node.name) {
                element.textContent = node.name;
            }
            break;
        case 'textbox':
            if (element.value !== node.value) {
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
        case 'dialog':
        case 'alertdialog':
            element.setAttribute('aria-label', node.name);
            element.setAttribute('aria-modal', String(node.modal));
            element.inert = node.inert;
            break;
        default:
            if (node.name) {
                element.setAttribute('aria-label', node.name);
            }
        }
        if ('disabled' in element && node.role !== 'text') {
            element.disabled = !node.enabled;
        } else if (node.enabled === false) {
            element.setAttribute('aria-disabled', 'true');
        } else {
            element.removeAttribute('aria-disabled');
        }
        if (node.rect && ['button', 'radio', 'checkbox', 'textbox', 'text', 'menubar'].includes(node.role)) {
            place(element, node.rect);
        }
    }

    function render(parent, nodes, seen) {
        let at = 0;
        for (const node of nodes) {
            const key = `${node.role}:${node.id}`;
            let element = elements.get(key);
            if (!element) {
                element = make(node);
                elements.set(key, element);
            }
            seen.add(key);
            apply(element, node);
            if (node.items) {
                render(element.lenscalcItems || element, node.items, seen);
            }
            if (parent.children[at] !== element) {
                parent.insertBefore(element, parent.children[at] || null);
            }
            at += 1;
        }
    }

    const page = window.lenscalcPage = window.lenscalcPage || {};
    page.updateAccessibility = (json) => {
        const seen = new Set();
        render(root, JSON.parse(json), seen);
        for (const [key, element] of elements) {
            if (!seen.has(key)) {
                element.remove();
                elements.delete(key);
            }
        }
    };
})();
