// The page as a screen reader has it: Chromium's accessibility tree, and
// what a reader does with its nodes. Shared by the tests of the shipped site.
'use strict';

const path = require('path');
const {shotDir, check} = require('./common.cjs');

// The accessibility tree as a reader has it: the nodes it does not ignore,
// each with its role, name, value, states and the window (dialog) and menu
// it is in.
async function tree(page) {
    const session = await page.target().createCDPSession();
    const {nodes} = await session.send('Accessibility.getFullAXTree');
    await session.detach();
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const list = [];
    const walk = (n, dialog, menu) => {
        if (!n) {
            return;
        }
        const role = n.role && n.role.value;
        const node = {
            role, name: (n.name && n.name.value) || '', value: n.value && n.value.value,
            dom: n.backendDOMNodeId, dialog, menu,
            ...Object.fromEntries((n.properties || []).map((p) => [p.name, p.value.value])),
        };
        const inner = ['dialog', 'alertdialog'].includes(role) && !n.ignored ? node : dialog;
        const innerMenu = ['menu', 'menubar'].includes(role) && !n.ignored ? node : menu;
        if (!n.ignored) {
            list.push(node);
        }
        for (const child of n.childIds || []) {
            walk(byId.get(child), inner, innerMenu);
        }
    };
    walk(nodes[0], null, null);
    return list;
}

class Reader {
    constructor(page) {
        this.page = page;
    }

    async nodes() {
        return tree(this.page);
    }

    // The node of that role and name (a RegExp or a string), in the window
    // of that name if one is given, waited for.
    async find(role, name, dialog) {
        for (let i = 0; i < 100; i += 1) {
            const found = (await this.nodes()).find((n) => n.role === role &&
                (name instanceof RegExp ? name.test(n.name) : n.name === name) &&
                (dialog === undefined || (n.dialog && n.dialog.name === dialog)));
            if (found) {
                return found;
            }
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        await this.page.screenshot({path: path.join(shotDir, 'shipped-failure.png')});
        throw new Error(`no ${role} "${name}"${dialog ? ` in "${dialog}"` : ''} for a screen reader`);
    }

    // The node the page's focus is on, as a reader follows it.
    async focused() {
        return (await this.nodes()).filter((n) => n.focused === true && n.role !== 'RootWebArea').at(-1) || null;
    }

    // The focus once it has come to a node of that name (and role, and
    // window), or where it is when it does not: the page's focus follows the
    // program's a moment after a key.
    async focusOn(name, role, dialog) {
        let node = null;
        for (let i = 0; i < 60; i += 1) {
            node = await this.focused();
            if (node && node.name === name && (role === undefined || node.role === role) &&
                (dialog === undefined || (node.dialog && node.dialog.name === dialog))) {
                return node;
            }
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        return node;
    }

    async until(what, predicate) {
        for (let i = 0; i < 100; i += 1) {
            const nodes = await this.nodes();
            if (predicate(nodes)) {
                return nodes;
            }
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        return null;
    }

    // What a reader does with a node, as NVDA or TalkBack do: its focus
    // there, then its default action, or the value typed in.
    async act(node, text) {
        const session = await this.page.target().createCDPSession();
        const {object} = await session.send('DOM.resolveNode', {backendNodeId: node.dom});
        await session.send('Runtime.callFunctionOn', {
            objectId: object.objectId, arguments: [{value: text === undefined ? null : text}],
            functionDeclaration: `function (text) {
                this.focus();
                if (text === null) {
                    this.click();
                } else {
                    this.value = text;
                    this.dispatchEvent(new InputEvent('input', {bubbles: true, data: text}));
                }
            }`,
        });
        await session.detach();
    }

    // What the page's element for a node says of itself to the browser.
    async property(node, name) {
        const session = await this.page.target().createCDPSession();
        const {object} = await session.send('DOM.resolveNode', {backendNodeId: node.dom});
        const {result} = await session.send('Runtime.callFunctionOn', {
            objectId: object.objectId, arguments: [{value: name}], returnByValue: true,
            functionDeclaration: 'function (name) { return this[name]; }',
        });
        await session.detach();
        return result.value;
    }

    async press(role, name, dialog) {
        await this.act(await this.find(role, name, dialog));
    }

    async type(name, text, dialog) {
        await this.act(await this.find('textbox', name, dialog), text);
    }

    async value(name, dialog) {
        return (await this.find('textbox', name, dialog)).value;
    }

    // A menu entry chosen through the menu: the names of its steps, an entry
    // of a submenu by its place there.
    async choose(top, index) {
        await this.press('menuitem', 'Критерий');
        if (index === undefined) {
            await this.press('menuitem', top);
            return;
        }
        await this.press('menuitem', top);
        const nodes = await this.until(`${top} open`, (all) => all.some((n) => n.name === top && n.expanded));
        const entries = nodes.filter((n) => n.role === 'menu' && n.name === top);
        check(`screen reader: "${top}" opens its submenu`, entries.length === 1, nodes.filter((n) => n.name === top));
        // The submenu's entries follow its node in the tree.
        const at = nodes.indexOf(entries[0]);
        const items = nodes.slice(at + 1).filter((n) => n.role === 'menuitem');
        await this.act(items[index]);
    }
}

module.exports = {tree, Reader};
